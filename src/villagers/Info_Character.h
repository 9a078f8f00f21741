#pragma once
// A villager's avatar model: who it is in a word (its job and the bonus it brings), the parts of
// its look with the index each was made from, and its animator. Every time the model is switched
// on it takes one of five idle poses at random ("Motion" 0 to 4), so a crowd never stands in
// step. The HUD lists the live ones in its character_Info record.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

class Info_Character : public engine::Component {
public:
    static constexpr int kMotions = 5;  // the idle poses, "Motion" 0..4

    std::string job;
    std::string buff;
    engine::MeshRenderer* hair = nullptr;
    engine::MeshRenderer* costume = nullptr;
    engine::MeshRenderer* cap = nullptr;
    engine::MeshRenderer* eye = nullptr;
    int hairIndex = 0;
    int costumeIndex = 0;
    int capIndex = 0;
    engine::Vector2 eyeColorIndex;
    engine::Vector2 hairColorIndex;
    engine::Animator* animator = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Keeps the five look indices; nothing is rebuilt from them.
    void AvatorSaveIndex(int hair, int costume, int cap, engine::Vector2 eyeColor, engine::Vector2 hairColor);
};
