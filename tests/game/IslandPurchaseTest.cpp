// Buying an island on the real scene: the sign's price and colour, the popup and its confirm,
// what the purchase commits at once, and the rise that follows, to the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/PinchCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/AnalyticsEvents.h"
#include "ui/IslandPop.h"
#include "ui/WorldIslandCanvas.h"

namespace {

using DarazaZorude::Managers;

// One analytics event as it was sent, copied so that it can be checked after the call that raised
// it.
struct Logged {
    std::string name;
    Quillory::EventParameters parameters;
};

class IslandPurchaseTest : public GameTest {
protected:
    // The event source is static and outlives the fixture, while the listener captures this. The
    // destructor therefore has to remove it, or a later test's event would reach a destroyed
    // object.
    IslandPurchaseTest() {
        listener =
            AnalyticsEvents::logged.Add([this](const std::string& name, const Quillory::EventParameters& p) {
                events.push_back({name, p});
            });
    }
    ~IslandPurchaseTest() override { AnalyticsEvents::logged.Remove(listener); }

    // The game with `owned` islands, the next one's sign started.
    void Open(int owned) {
        Start({.islands = owned});
        Frames(2);
    }
    WorldIslandCanvas* Sign(int i) { return manager->island[static_cast<std::size_t>(i)].canvas; }
    bool SignShown(int i) { return Sign(i)->gameObject->activeInHierarchy(); }
    // The manager may still point at a popup that has been hidden, so only an active one counts as
    // open. A popup of another kind also gives null.
    IslandPop* Popup() {
        engine::GameObject* shown = Managers::instance->currentPopup;
        return shown && shown->activeSelf() ? shown->GetComponent<IslandPop>() : nullptr;
    }
    void Confirm() {
        ASSERT_NE(Popup(), nullptr) << "no island popup open";
        Popup()->enter->onClick.Invoke();
    }
    engine::Color PriceColour(int i) { return Sign(i)->goldText->color; }
    static bool Red(engine::Color c) { return c.r == 1 && c.g == 0 && c.b == 0; }

    std::vector<Logged> events;
    engine::ListenerId listener = 0;
};

// Covers the inclusive limit: gold equal to the price is enough. The island count and the event
// follow the confirm at once, but the gold reaches 0 only after the HUD has counted it down.
TEST_F(IslandPurchaseTest, GoldExactlyThePriceBuysTheIsland) {
    Open(3);
    Gold() = Sign(3)->cost;
    Sign(3)->GetButton();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->mainText->text, CSVReader::language.Text(3, "ISLAND MAIN"));
    EXPECT_EQ(Popup()->enterText->text, CSVReader::balance.Text(3, "ISLAND"));
    EXPECT_EQ(Popup()->title->text, CSVReader::language.Text(1, "POPUP TITLE"));

    Confirm();
    EXPECT_EQ(Map().Count(), 4) << "committed in the confirm's own tap";
    EXPECT_EQ(Popup(), nullptr) << "the popup closed";
    EXPECT_EQ(Managers::instance->popupDictionary["Island"].size(), 1u) << "back in its queue";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Island_Level");
    EXPECT_EQ(events[0].parameters, (Quillory::EventParameters{{CSVReader::balance.Text(3, "NAME"), "1"}}));
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(0)) << "the price is paid through the HUD's count-down";
}

TEST_F(IslandPurchaseTest, OneGoldShortOpensNothing) {
    Open(3);
    Gold() = Sign(3)->cost - Amount(1);
    Sign(3)->GetButton();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Map().Count(), 3);
    EXPECT_TRUE(events.empty());
}

// The four amounts alternate between short and sufficient, so each step needs a colour change:
// red, white, red, white. A stale colour cannot pass.
TEST_F(IslandPurchaseTest, ThePriceTurnsWhiteAndRedWithinASecondOfTheGold) {
    Open(3);
    const Amount price = Sign(3)->cost;
    for (const Amount& gold : {price - Amount(1), price, price - Amount(1), price + Amount(1)}) {
        Gold() = gold;
        // The colour may lag by up to a second; 1.02 adds about one frame to that.
        Seconds(1.02f);
        EXPECT_EQ(Red(PriceColour(3)), gold < price) << "gold " << gold.ToString();
    }
}

// The popup object is reused, so its confirm action must be dropped on closing. If it stayed, the
// second opening would leave two actions and one tap would buy twice; gold for three times the
// price is there so that money alone would not hide it.
TEST_F(IslandPurchaseTest, APopupClosedWithoutConfirmingForgetsItsAction) {
    Open(3);
    Gold() = Sign(3)->cost * Amount(3);
    Sign(3)->GetButton();
    IslandPop* pop = Popup();
    ASSERT_NE(pop, nullptr);
    pop->exit->onClick.Invoke();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(pop->enter->onClick.Count(), 0u);

    Sign(3)->GetButton();
    ASSERT_EQ(Popup(), pop) << "the same popup, used again";
    EXPECT_EQ(pop->enter->onClick.Count(), 1u);
    Confirm();
    EXPECT_EQ(Map().Count(), 4) << "one purchase, not two";
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(pop->enter->onClick.Count(), 0u);
}

// Steps frame by frame after a confirmed purchase, notes when each stage of the rise first holds,
// and compares that frame with the schedule.
TEST_F(IslandPurchaseTest, TheRiseLandsOnItsMoments) {
    Open(3);
    Gold() = Sign(3)->cost;
    GameManager::Island& island = manager->island[3];
    engine::PinchCamera* pinch = manager->cam.pinchCamera;
    ASSERT_NE(pinch, nullptr);
    ASSERT_GE(island.bridge.size(), 3u);
    const int ui = engine::LayerMask::NameToLayer(UIManager::uiLayer);
    auto uiDrawn = [ui] { return (engine::Camera::main()->cullingMask.value >> ui) & 1; };

    Sign(3)->GetButton();
    Confirm();
    EXPECT_TRUE(island.parent->activeSelf());
    EXPECT_FALSE(uiDrawn()) << "the world's labels are hidden during the rise";

    // The frame (counted from the confirm) on which each moment first holds.
    struct Moment {
        const char* what;
        float seconds;
        std::function<bool()> holds;
        // Still -1 at the end means the moment never came, which fails the comparison below since
        // the earliest is due at frame 60.
        int frame = -1;
    };
    Builder* house = island.builder;
    std::vector<Moment> moments{
        {"zoomed out", 1.0f, [&] { return pinch->zoom == pinch->zoomMax; }},
        {"risen", 3.5f, [&] { return island.parent->transform()->position().y == 0; }},
        {"house popped", 3.8f, [&] { return house->gameObject->activeSelf(); }},
        {"house registered", 4.3f,
         [&] {
             const auto& owned = manager->components.getBuilders;
             return std::find(owned.begin(), owned.end(), house) != owned.end();
         }},
        {"labels back", 4.3f, [&] { return uiDrawn() == 1; }},
        {"next sign", 5.3f, [&] { return SignShown(4); }},
    };
    // Bridge pieces appear 0.3 seconds apart: 4.3, 4.6, 4.9 and so on. The index is captured by
    // value because the checks run after this loop has ended.
    for (std::size_t k = 0; k < island.bridge.size(); ++k)
        moments.push_back({"bridge", 4.3f + 0.3f * static_cast<float>(k),
                           [&island, k] { return island.bridge[k]->activeSelf(); }});
    // Seven seconds run past the next sign at 5.3, so a late moment is still recorded and reported
    // with its real frame.
    for (int frame = 1; frame <= 7 * 60; ++frame) {
        Frames(1);
        for (Moment& m : moments)
            if (m.frame < 0 && m.holds()) m.frame = frame;
        // At one second the zoom out is finished but the island has not begun to move; it rises
        // between 1.0 and 3.5 seconds.
        if (frame == 60) {
            EXPECT_EQ(island.parent->transform()->position().y, GameManager::kSunkenHeight);
        }
    }
    // Seconds become frames at 60 a second, so 3.5 is frame 210, with one frame allowed either
    // way.
    for (const Moment& m : moments)
        EXPECT_NEAR(m.frame, m.seconds * 60, 1) << m.what << " at " << m.seconds << " s";
}

// Index 4 is the last island. Waiting seven seconds passes the moment a next sign would appear, so
// its absence is real and not merely early.
TEST_F(IslandPurchaseTest, TheLastIslandShowsNoFurtherSign) {
    Open(4);
    Gold() = Sign(4)->cost;
    Sign(4)->GetButton();
    Confirm();
    Seconds(7);
    EXPECT_EQ(Map().Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(SignShown(i)) << "island " << i;
    EXPECT_EQ(manager->components.getBuilders.size(), 5u);
}

}  // namespace
