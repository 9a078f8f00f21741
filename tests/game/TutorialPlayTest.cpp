#include "TutorialFixture.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace {

using namespace tutorial_test;

// ---- the whole tutorial, as a new player plays it ----

class FullTutorialTest : public TutorialTest {
protected:
    // Taps the guides on the screen until none is up (or the tutorial is over).
    void FollowGuides(double limit = 30) {
        const double until = engine::Time::time() + limit;
        while (engine::Time::time() < until && !TutorialGuide::Cleared()) {
            if (!TutorialGuide::current) {
                Seconds(0.5f);
                if (!TutorialGuide::current) return;
            }
            const TutorialGuide* before = TutorialGuide::current;
            TapTheGuide();
            ASSERT_TRUE(RunUntil([before] { return TutorialGuide::current != before; }, 5))
                << GuideName() << " did not move on";
            // Each guide's step (a list, a popup, a zoom) plays out before the next tap.
            Seconds(1.5f);
        }
    }
    // Taps a piece of garbage where it stands (the can, or any piece on the screen) and
    // confirms the popup that sends a villager to it.
    void CleanTheCan() {
        engine::Camera* view = engine::Camera::main();
        std::optional<engine::Vector2> at;
        engine::World::Current()->ForEachLiveComponent([&](engine::Component* c) {
            auto* piece = dynamic_cast<::Garbage*>(c);
            if (at || !piece || !piece->gameObject->activeInHierarchy()) return;
            const engine::Vector3 p = view->WorldToScreenPoint(piece->transform()->position() + engine::Vector3{0, 1, 0});
            if (p.z > 0 && p.x > 0 && p.y > 0 && p.x < engine::Screen::width() && p.y < engine::Screen::height())
                at = engine::Vector2{p.x, p.y};
        });
        ASSERT_TRUE(at.has_value()) << "a piece of garbage is on the screen";
        FingerTap(*at);
        Seconds(0.5f);
        auto* pop = Managers::instance->currentPopup->GetComponent<SpawnPopup>();
        ASSERT_TRUE(pop && pop->gameObject->activeSelf()) << "the garbage popup is open";
        ASSERT_TRUE(pop->enter->IsInteractable()) << "a villager is free to go";
        FingerTap(CentreOf(pop->enter->gameObject));
    }
};

TEST_F(FullTutorialTest, AFreshGameIsLedFromTheFirstVillagerToTheFirstIsland) {
    StartAt(0);
    FollowGuides();
    EXPECT_EQ(Level(), 3) << "the can has washed up, the guides wait for the garbage quest";
    EXPECT_EQ(Player().current_Humun, 1);
    CleanTheCan();
    ASSERT_TRUE(RunUntil([] { return TutorialGuide::current != nullptr; }, 40)) << "the quest's guide comes";
    EXPECT_EQ(GuideName(), "Tutorial/3");
    FollowGuides();
    EXPECT_EQ(engine.settings().GetInt(TutorialGuide::kClear), 1);
    EXPECT_EQ(Map().Count(), 1) << "island 0 is bought";
    EXPECT_FALSE(Gold() < Amount(0)) << "the island was paid for with what the tutorial gave";
    EXPECT_EQ(TutorialGuide::current, nullptr);
}

struct RestartCase {
    int level;          // where the game was left
    bool guideAtTitle;  // the title hands over to a guide
    friend std::ostream& operator<<(std::ostream& out, const RestartCase& c) { return out << "level " << c.level; }
};

class TutorialRestartTest : public FullTutorialTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(TutorialRestartTest, AGameLeftAtALevelPicksUpAndStillReachesTheEnd) {
    const int level = GetParam().level;
    // What the records hold by then: the villager and the spots from level 1, the can from level 3.
    if (level >= 1) {
        Records().player.character.unlockCharacters[0] = "Liam";
        Player().ticket = 0;
        for (engine::Vector3 spot : {engine::Vector3{-16, 0, 24.5f}, engine::Vector3{-20, 0, 14}})
            Saved().spawnPosition.push_back(spot);
    }
    if (level == 3) Saved().Dynamic_Building_Create("Can", {0, 0, 0}, {0, 0, 0});
    if (level == 4) Gold() = Amount(1300);  // the can's gold and the quest's, kept
    if (level >= 3) Player().questLevel = level == 4 ? 1 : 0;
    StartAt(level);
    EXPECT_EQ(TutorialGuide::current != nullptr, GetParam().guideAtTitle);
    FollowGuides();
    if (!TutorialGuide::Cleared()) {
        // The garbage quest done, as a villager's pickup tells it (the fresh game above cleans
        // its can through the touch input); its guide leads on.
        EXPECT_EQ(TutorialGuide::current, nullptr) << "no guide until the garbage quest is done";
        Records().events.garbageEvent();
        ASSERT_NE(TutorialGuide::current, nullptr);
        FollowGuides();
    }
    EXPECT_EQ(engine.settings().GetInt(TutorialGuide::kClear), 1);
    EXPECT_EQ(Map().Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialRestartTest,
                         ::testing::Values(RestartCase{1, true}, RestartCase{2, false}, RestartCase{3, true},
                                           RestartCase{4, true}));

}  // namespace
