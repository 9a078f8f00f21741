#pragma once
// The publisher's splash: the logo's fade animation plays while the next scene loads in the
// background. The animation's two events let the loaded scene in (OnFadeComplete) and, once
// the splash has faded off over it, take the splash down (DestroyCanvas).
//
// The splash lives on the object of its scene transfer, which is kept across the scene load
// so that the splash can still fade out over the scene it let in.

#include "engine/Component.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
}  // namespace engine

class AsyncSceneTransfer;

class QuillorySplash : public engine::Component {
public:
    static constexpr const char* kFadeComplete = "OnFadeComplete";
    static constexpr const char* kDestroyCanvas = "DestroyCanvas";

    AsyncSceneTransfer* _sceneTransfer = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    engine::Animator* _fadeAnimator = nullptr;
    engine::Image* _logoImage = nullptr;

    // Keeps the transfer's object across scene loads and takes the animator's two events.
    void Awake() override;

    void OnFadeComplete();
    void DestroyCanvas();
};
