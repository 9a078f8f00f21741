// The avatar model's part: an idle pose drawn every time it is switched on, its look indices
// kept, and the HUD's list of the models that live.

#include <gtest/gtest.h>

#include <set>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TestSupport.h"
#include "ui/UIManager.h"
#include "villagers/Info_Character.h"

namespace {

using engine::GameObject;

// Switches avatar models off and on and checks the idle pose each one draws, the look indices it
// stores and the HUD's list of live models. Switching a model on writes a pose number into its
// animator's Motion parameter, which the tests read back. Models enter the HUD's list without the
// tests adding them, so the HUD is created before any model.
const char* kController = R"({
  "parameters": [{"name": "Motion", "type": "float"}],
  "clips": [{"name": "idle", "length": 1, "loop": true}],
  "states": [{"name": "Idle", "clip": "idle"}], "transitions": []})";

class InfoCharacterTest : public ::testing::Test {
protected:
    Info_Character* MakeAvatar() {
        GameObject* model = GameObject::Create("Avatar");
        model->SetActive(false);
        auto* animator = model->AddComponent<engine::Animator>();
        animator->SetController(std::make_shared<const engine::AnimatorController>(
            engine::AnimatorController::FromJson(kController)));
        // -1 is not a pose, so a Motion still at -1 after switching on would show that nothing was
        // drawn.
        animator->SetFloat("Motion", -1);
        auto* avatar = model->AddComponent<Info_Character>();
        model->SetActive(true);
        return avatar;
    }

    engine::Engine engine{engine::EngineOptions{CleanTestFolder("villagers", "avatar"), 9}};
    // Declared after the engine because members are initialised in order, and objects are created
    // inside a running engine.
    UIManager* hud = GameObject::Create("HUD")->AddComponent<UIManager>();
};

TEST_F(InfoCharacterTest, EverySwitchOnTakesOneOfTheFiveIdlePoses) {
    Info_Character* avatar = MakeAvatar();
    ASSERT_EQ(avatar->animator, avatar->gameObject->GetComponent<engine::Animator>());
    std::set<float> poses;
    for (int i = 0; i < 200; ++i) {
        avatar->gameObject->SetActive(false);
        // Put back to -1 each round, so that the last round's pose can't pass for a new draw.
        avatar->animator->SetFloat("Motion", -1);
        avatar->gameObject->SetActive(true);
        const float motion = avatar->animator->GetFloat("Motion");
        ASSERT_EQ(motion, std::floor(motion)) << "a whole pose, never a blend";
        ASSERT_GE(motion, 0);
        ASSERT_LE(motion, Info_Character::kMotions - 1);
        poses.insert(motion);
    }
    // With even odds, the chance that 200 draws miss a given pose is 0.8 to the power 200,
    // practically nothing.
    EXPECT_EQ(poses.size(), static_cast<std::size_t>(Info_Character::kMotions)) << "each pose comes up";
}

TEST_F(InfoCharacterTest, AvatorSaveIndexKeepsTheFiveIndices) {
    Info_Character* avatar = MakeAvatar();
    // All the values differ, so two arguments stored in each other's place would be noticed.
    avatar->AvatorSaveIndex(3, 7, 2, {1, 4}, {5, 6});
    EXPECT_EQ(avatar->hairIndex, 3);
    EXPECT_EQ(avatar->costumeIndex, 7);
    EXPECT_EQ(avatar->capIndex, 2);
    EXPECT_EQ(avatar->eyeColorIndex, (engine::Vector2{1, 4}));
    EXPECT_EQ(avatar->hairColorIndex, (engine::Vector2{5, 6}));
}

TEST_F(InfoCharacterTest, TheHudListsTheLiveModels) {
    Info_Character* first = MakeAvatar();
    Info_Character* second = MakeAvatar();
    EXPECT_EQ(hud->character_Info.info_Characters, (std::vector<Info_Character*>{first, second}));
    GameObject::Destroy(first->gameObject);
    // The destroyed model is checked for only after a tick, which lets the destruction go through.
    engine.Tick(1.f / 60);
    EXPECT_EQ(hud->character_Info.info_Characters, (std::vector<Info_Character*>{second}));
}

}  // namespace
