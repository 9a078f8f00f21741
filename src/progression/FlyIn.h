#pragma once
// What the six fly-in effects share: the records they credit, the HUD they show it on, the
// scatter of a HUD coin and the pop, rise and fade of a world label.

#include <functional>
#include <memory>

#include "economy/Amount.h"
#include "economy/PlayerData.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Graphic;
class RectTransform;
class Sequence;
class Transform;
class Tween;
}  // namespace engine

class UIManager;

namespace fly_in {

// The player's resources, or nullptr (logged for who) when there is no persistence component.
PlayerData::Resource* PlayerResource(const char* who);
// The HUD, or nullptr (logged for who).
UIManager* Hud(const char* who);

// A colour of 8 bits a channel.
constexpr engine::Color Rgba(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

// Puts the coin over the screen position of target on the HUD canvas, moves it by a random
// point of the unit disc times rand over 0.25 s, then makes it a child of icon where it is.
std::shared_ptr<engine::Tween> Scatter(engine::RectTransform* rect, engine::Vector3 target, int rand,
                                       engine::RectTransform* icon);

// The parts of a world label: its root, its text's object and the two pictures that fade.
struct Label {
    engine::Transform* root = nullptr;
    engine::Transform* text = nullptr;
    engine::Graphic* sprite = nullptr;
    engine::Graphic* goldText = nullptr;
};

// Faces the label to the three-quarter camera.
void FaceCamera(engine::Transform* root);
// Scales root and text to scale over 0.25 s; meanwhile raises root by rise and fades both
// pictures to alpha (in-circular) over 1 s; atEnd runs at 1 s.
std::shared_ptr<engine::Sequence> PopRiseFade(const Label& label, float scale, float rise,
                                              engine::Color alpha, std::function<void()> atEnd);
// Back in its pool at scale 0 with its resting colours, ready to pop up like new.
void ReturnLabel(const Label& label, engine::Color currentColor);
// Credits a fifth of amount five times, 0.05 s apart, then returns the label.
engine::Routine PayGoldLabel(Amount amount, Label label, engine::Color currentColor);

}  // namespace fly_in
