#pragma once
// The game scene's title overlay, made by the HUD. It fades a veil and the title picture in
// while the player's camera glides from its opening size to the scene camera's; only then can
// the player zoom and pan, and only after the fade-in does a tap count. The first tap fades
// the title out, builds the HUD, brings the world's panels in and shows the tutorial's guide
// when the tutorial is not finished.

#include <memory>

#include "engine/Component.h"

namespace engine {
class Image;
class PinchCamera;
class Sequence;
class Tweener;
}  // namespace engine

class TitleEffect : public engine::Component {
public:
    static constexpr float kVeilAlpha = 0.5f;
    static constexpr float kFadeInTime = 2;  // the veil, then the title
    static constexpr float kGlideTime = 2.5f;
    static constexpr float kFadeOutTime = 0.5f;
    static constexpr const char* kTutorialFolder = "Tutorial/";
    static constexpr const char* kTutorialClear = "Tutorial_Clear";
    static constexpr const char* kTutorialLevel = "Tutorial_Level";
    // The tutorial level whose guide the title does not show: the game brings that one itself.
    static constexpr int kLevelWithoutGuide = 2;

    engine::Image* fade = nullptr;   // the full-screen veil
    engine::Image* title = nullptr;  // the title picture
    // The player's zoom, whose virtual camera glides in. Empty: the game manager's, else the
    // scene's pinch camera, found when the title wakes (or at its first frame, if the cameras
    // come after the HUD).
    engine::PinchCamera* pinchCamera = nullptr;

    // The title on screen, if any: found without a name search (the autoplayer asks each frame).
    static inline TitleEffect* current = nullptr;

    void Awake() override {
        current = this;
        OnAwake();
    }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
    void Start() override;

    void OnAwake();
    // The first tap after the fade-in.
    void Disable();

    // Whether a tap is taken now (the fade-in has ended and no tap has come yet).
    bool AcceptsTap() const { return tapHandler; }

private:
    void FadeIn();
    bool GlideIn();
    void OnFadedOut();
    static void ShowTutorialGuide();
    static engine::PinchCamera* FindPinchCamera();

    std::shared_ptr<engine::Sequence> fadeSequence;
    std::shared_ptr<engine::Tweener> glide;
    bool tapHandler = false;
    bool gliding = false;
};
