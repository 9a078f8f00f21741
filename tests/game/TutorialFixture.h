#pragma once
// The game as a new player meets it, title first, with the tutorial's progress as stored; and
// the guide on the screen, tapped through the touch input.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "progression/RewardObject.h"
#include "progression/TutorialGuide.h"
#include "publisher/AdsManager.h"
#include "support/GameTest.h"
#include "ui/IslandPop.h"
#include "villagers/Garbage.h"

namespace tutorial_test {

using DarazaZorude::Managers;


inline std::string GuideName() {
    return TutorialGuide::current ? TutorialGuide::current->gameObject->name : "none";
}

inline engine::Vector2 CentreOf(const engine::GameObject* object) {
    engine::Vector3 sum;
    for (const engine::Vector3& c : object->transform()->asRect()->GetWorldCorners()) sum = sum + c;
    return {sum.x / 4, sum.y / 4};
}

class TutorialTest : public GameTest {
protected:
    using GameTest::GameTest;
    // The game as a player meets it: the title first, with the stored progress given.
    void StartAt(int level, int cleared = 0) {
        Start({.title = true, .settings = {{TutorialGuide::kLevel, level}, {TutorialGuide::kClear, cleared}}});
        PassTheTitle();
    }
    void PassTheTitle() {
        ASSERT_TRUE(RunUntil([] { return TitleEffect::current && TitleEffect::current->AcceptsTap(); }, 10));
        FingerTap({540, 960});
        Seconds(1);
    }
    // Taps the guide's button through the touch input, where the guide shows it.
    void TapTheGuide() {
        ASSERT_NE(TutorialGuide::current, nullptr);
        Seconds(0.5f);  // it settles over its spot
        FingerTap(CentreOf(TutorialGuide::current->button->gameObject));
    }
    static int Level() { return TutorialGuide::Level(); }
    MapData::Building& Saved() { return Records().mapData.dynamic_Building; }
};

}  // namespace tutorial_test
