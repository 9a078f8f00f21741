// The popup base and a build-menu slot on their own: texts by popup kind, the listeners a
// close clears, the pop-in; a slot's price, count, affordability and the price of the next.

#include <gtest/gtest.h>

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/TestSupport.h"
#include "ui/SlotImpomation.h"
#include "ui/SpawnPopup.h"

namespace {

// Runs popups and slots through a real engine, with small object trees built by hand instead of
// assets. Each test has its own engine, a HUD canvas and a LoadManager on an emptied folder.
// MakePopup and MakeSlot create the root switched off, fill in its references and switch it on
// last, so the enabling code meets a complete object. Tests then invoke button events or step time
// with Seconds, and read the widgets back against the language table or the slot's data.
class PopupAndSlotTest : public ::testing::Test {
protected:
    PopupAndSlotTest() {
        load = engine::GameObject::Create("LoadManager")
                   ->AddComponent<LoadManager>(engine::DataFolder(CleanTestFolder("ui")), "English");
    }

    // The given text is a marker: a test can tell whether the component under test replaced it or
    // left it alone.
    engine::Text* TextChild(engine::Transform* parent, const char* name, const char* shown) {
        auto* text = engine::ui::CreateUIObject(name, parent)->gameObject->AddComponent<engine::Text>();
        text->text = shown;
        return text;
    }
    // A popup built inactive, as the pools keep it, switched on like the pools do.
    SpawnPopup* MakePopup(SpawnPopup::Popup kind, bool withTitle) {
        engine::RectTransform* root = engine::ui::CreateUIObject("Popup", canvas->transform());
        root->gameObject->SetActive(false);
        auto* pop = root->gameObject->AddComponent<SpawnPopup>();
        pop->popup = kind;
        // A null title stands for a popup whose heading is fixed in its asset, so the popup has no
        // title text to fill.
        pop->title = withTitle ? TextChild(root, "Title", "asset title") : nullptr;
        pop->enterText = TextChild(root, "Enter Text", "asset caption");
        pop->enter = engine::ui::CreateUIObject("Enter", root)->gameObject->AddComponent<engine::Button>();
        pop->exit = engine::ui::CreateUIObject("Exit", root)->gameObject->AddComponent<engine::Button>();
        root->gameObject->SetActive(true);
        return pop;
    }
    // Rounds to whole frames: 0.15 s gives 0.15 * 60 + 0.5 = 9.5, cut to 9 ticks. The added half
    // keeps a float product just under a whole number from losing a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(1.f / 60.f);
    }
    // A reference into the live player data, so assigning to it changes what the slots compare
    // their price with.
    Amount& Gold() { return load->player.resource.current_Gold; }

    // Declared before canvas because members are initialised in declaration order: the engine
    // exists before CreateCanvas runs, and both exist before the constructor body adds the
    // LoadManager.
    engine::Engine engine{engine::EngineOptions{{}, 5}};
    LoadManager* load = nullptr;
    engine::Canvas* canvas = engine::ui::CreateCanvas("HUD");
};

// ---- popups ----

TEST_F(PopupAndSlotTest, APopupShowsTheTitleAndCaptionOfItsKind) {
    for (auto kind : {SpawnPopup::Popup::Garbage, SpawnPopup::Popup::Island, SpawnPopup::Popup::Reward}) {
        SpawnPopup* pop = MakePopup(kind, true);
        // The enum's numeric value doubles as the row of the language table, so reordering the
        // kinds would shift the texts.
        const auto row = static_cast<std::size_t>(kind);
        EXPECT_EQ(pop->title->text, CSVReader::language.Text(row, "POPUP TITLE"));
        EXPECT_EQ(pop->enterText->text, CSVReader::language.Text(row, "POP ENTER"));
    }
}

TEST_F(PopupAndSlotTest, APopupWithoutATitleKeepsWhatItsAssetShows) {
    SpawnPopup* pop = MakePopup(SpawnPopup::Popup::Quest, false);
    engine::Text* assetTitle = TextChild(pop->transform(), "Own Title", "asset title");
    // The extra title was added after the popup was first enabled, so it is switched off and on to
    // run the enabling code with that title present.
    pop->gameObject->SetActive(false);
    pop->gameObject->SetActive(true);
    EXPECT_EQ(assetTitle->text, "asset title");
    EXPECT_EQ(pop->enterText->text, CSVReader::language.Text(2, "POP ENTER"));
}

TEST_F(PopupAndSlotTest, ClosingClearsTheEnterListenersSoAReusedPopupNeverFiresTheOldAction) {
    SpawnPopup* pop = MakePopup(SpawnPopup::Popup::Garbage, true);
    int old = 0, fresh = 0;
    pop->enter->onClick.Add([&old] { ++old; });
    // Closes the way a player does, through the exit listener the popup bound itself.
    pop->exit->onClick.Invoke();
    EXPECT_FALSE(pop->gameObject->activeSelf());
    EXPECT_EQ(pop->enter->onClick.Count(), 0u);

    pop->gameObject->SetActive(true);
    pop->enter->onClick.Add([&fresh] { ++fresh; });
    pop->enter->onClick.Invoke();
    // The enter button was pressed once since reopening; a listener left from the first use would
    // have raised this to 1.
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(pop->exit->onClick.Count(), 1u) << "the exit is bound once, on the first enable";
}

TEST_F(PopupAndSlotTest, APopupPopsInToItsSize) {
    SpawnPopup* pop = MakePopup(SpawnPopup::Popup::Setting, true);
    pop->Active();
    // The three stops fall after 9, 18 and 27 frames: just under full size, just over it, then
    // full size. The last check is exact, so the pop-in must end on 1 itself and not merely near
    // it.
    Seconds(0.15f);
    EXPECT_NEAR(pop->transform()->localScale().x, 0.95f, 1e-4);
    Seconds(0.15f);
    EXPECT_NEAR(pop->transform()->localScale().x, 1.05f, 1e-4);
    Seconds(0.15f);
    EXPECT_EQ(pop->transform()->localScale().x, 1.0f);
}

// ---- build-menu slots ----

class SlotTest : public PopupAndSlotTest {
protected:
    // The slot keeps a pointer to the caller's data, so what CreateObject writes to the price and
    // the count can be read back from the same variable.
    SlotImpomation* MakeSlot(SlotData& data) {
        engine::RectTransform* root = engine::ui::CreateUIObject("Slot", canvas->transform());
        root->gameObject->SetActive(false);
        auto* slot = root->gameObject->AddComponent<SlotImpomation>();
        slot->slotData = &data;
        slot->priceText = TextChild(root, "Price", "");
        slot->countText = TextChild(root, "Count", "");
        slot->createButton =
            engine::ui::CreateUIObject("Create", root)->gameObject->AddComponent<engine::Button>();
        root->gameObject->SetActive(true);
        return slot;
    }
};

TEST_F(SlotTest, ASlotAtItsMaximumIsOffAndChecksNothing) {
    // Price 1500, a factor of 2 for the next one, 3 built out of 3. The gold below is far more
    // than the price, so the button is off because of the count.
    SlotData data{"1500", 2, 3, 3};
    Gold() = Amount(1000000);
    SlotImpomation* slot = MakeSlot(data);
    Seconds(0.1f);
    EXPECT_EQ(slot->countText->text, "3 / 3");
    EXPECT_EQ(slot->priceText->text, "1.5A");
    EXPECT_FALSE(slot->Checking());
    EXPECT_FALSE(slot->createButton->interactable);
}

TEST_F(SlotTest, TheCreateButtonFollowsTheGoldEveryFrame) {
    SlotData data{"1500", 2, 0, 3};
    SlotImpomation* slot = MakeSlot(data);
    ASSERT_TRUE(slot->Checking());
    // One short, exactly enough, one short again: gold equal to the price must enable the button,
    // and losing it must disable the button again.
    for (const Amount& gold : {Amount(1499), Amount(1500), Amount(1499)}) {
        Gold() = gold;
        Seconds(1.f / 60.f);
        const bool affordable = !(gold < Amount(1500));
        EXPECT_EQ(slot->createButton->interactable, affordable) << gold.ToString();
        EXPECT_EQ(slot->priceText->color, affordable ? engine::Color::white() : engine::Color(1, 0, 0, 1));
    }
    slot->gameObject->SetActive(false);
    EXPECT_FALSE(slot->Checking()) << "switching the slot off stops the check";
}

TEST_F(SlotTest, EachItemBuiltMultipliesThePriceOfTheNext) {
    SlotData data{"1500", 3, 0, 2};
    SlotImpomation* slot = MakeSlot(data);
    // Takes the price from 1500 to 1500 * 3 = 4500 and the count from 0 to 1; with a maximum of 2
    // the slot still has room and goes on checking.
    slot->CreateObject();
    EXPECT_EQ(data.price, "4500");
    EXPECT_EQ(data.current, 1);
    slot->gameObject->SetActive(false);
    slot->gameObject->SetActive(true);
    EXPECT_EQ(slot->price(), Amount(4500));
    EXPECT_EQ(slot->countText->text, "1 / 2");
    EXPECT_TRUE(slot->Checking());
}

}  // namespace
