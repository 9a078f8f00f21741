/*
 * Registers each avatar with the HUD's list in Awake and removes it in OnDestroy, so the list
 * holds no destroyed avatar. Both steps are skipped when there is no HUD.
 */
#include "villagers/Info_Character.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "ui/UIManager.h"

void Info_Character::Awake() {
    // An animator assigned beforehand is kept.
    if (!animator) animator = gameObject->GetComponent<engine::Animator>();
    if (UIManager* hud = UIManager::instance) hud->character_Info.info_Characters.push_back(this);
}

void Info_Character::OnEnable() {
    // The upper bound is excluded, so 5 poses give 0 to 4.
    if (animator) animator->SetFloat("Motion", static_cast<float>(engine::Random::Range(0, kMotions)));
}

void Info_Character::OnDestroy() {
    UIManager* hud = UIManager::instance;
    if (!hud) return;
    auto& list = hud->character_Info.info_Characters;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Info_Character::AvatorSaveIndex(int hair_, int costume_, int cap_, engine::Vector2 eyeColor,
                                     engine::Vector2 hairColor) {
    hairIndex = hair_;
    costumeIndex = costume_;
    capIndex = cap_;
    eyeColorIndex = eyeColor;
    hairColorIndex = hairColor;
}
