// The main quest chain in the whole game: counting by the game manager's hooks, the red dot,
// the quest popup's progress and Confirm, the three rewards and the end of the chain; and the
// shipped chain itself.

#include <gtest/gtest.h>

#include <fstream>

#include "content/quests/QuestContent.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "economy/TableContent.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/Get_Gold.h"
#include "progression/Get_Heart.h"
#include "progression/Get_Ticket.h"
#include "progression/MainQuest.h"
#include "progression/QuestPop.h"
#include "support/GameTest.h"
#include "villagers/Human.h"

namespace {

using DarazaZorude::Managers;
using Type = MainQuest::Type;
using Check = MainQuest::Check;
using Kind = MainQuest::Reward::Kind;

// Builds a quest from the parts a test varies and fills in the rest, so that the result can be
// both shown and paid. With the defaults it has no level check and pays 500 gold. The target is
// text, like the counter it is held against.
MainQuest::Quest Make(Type type, const char* maximum, Check check = Check::None, int island = 0,
                      MainQuest::Reward reward = {Kind::Gold, "500"}) {
    MainQuest::Quest q;
    q.name = "test";
    q.type = type;
    q.maximum = maximum;
    q.check = check;
    q.island = island;
    q.reward = reward;
    q.rewardSprite = "Coin";
    return q;
}

class QuestTest : public GameTest {
protected:
    MainQuest& Chain() { return *Records().mainQuest; }
    // The game with a chain of its own, wired as the scene start wires the shipped one.
    void StartWith(std::vector<MainQuest::Quest> chain, const GameStart& start = {.islands = 1}) {
        // The order matters: manager->quest exists only in a started game, and SetEvent comes last
        // so that it works on the new chain. ASavedCounterAtItsTargetShowsTheDotAgainAtStart
        // depends on this, because it raises no event of its own before it looks at the dot.
        Start(start);
        Chain().SetQuests(std::move(chain));
        manager->quest.SetEvent();
    }
    bool DotLit() { return manager->quest.questRedDot->activeSelf(); }
    // The counter is stored as text, so tests compare it with "3" and not with 3. A reference is
    // returned, so each call reads the player's current value.
    const std::string& Counter() { return Player().quest_Currenty; }
    QuestPop* OpenPopup() {
        // One frame is run before the popup is handed back, so that what it does on its first
        // frame is over when a test reads its texts and buttons.
        auto* pop = Managers::instance->SpwanPopup<QuestPop>(Managers::pop_Quest);
        Frames(1);
        return pop;
    }
    // Icons of a pool waiting in it (those out have left its queue).
    static int Waiting(const char* pool) {
        // An icon counts as waiting only while it is inactive. Tests call this before and after a
        // reward and take the difference as the number of icons sent out.
        int n = 0;
        for (engine::GameObject* icon : Managers::instance->poolDictionary[pool]) n += icon->activeSelf() ? 0 : 1;
        return n;
    }
};

// Island 2 is the one this quest type counts. Its purchase takes the counter from 0 to 1, the same
// event for island 1 leaves it at 1, and the level-up of island 2 makes it 2. The target of 10 is
// never reached, so completion plays no part.
TEST_F(QuestTest, AnIslandQuestCountsOnlyItsOwnIslandsEvents) {
    StartWith({Make(Type::Island_Fish, "10")});
    manager->IslandBuyEvent(2);
    EXPECT_EQ(Counter(), "1");
    manager->IslandBuyEvent(1);
    // AddMinion is given the quest type's number, hence the cast. Minion_Fish is a near miss for
    // Island_Fish, and it must not count here.
    manager->AddMinion(static_cast<int>(Type::Minion_Fish));
    manager->GarbageEvent();
    EXPECT_EQ(Counter(), "1") << "other islands, minions and garbage count nothing here";
    manager->IslandLevelUp(2);
    EXPECT_EQ(Counter(), "2") << "buying the island counts as its event too";
}

// The dot stands for equality with the target, not for having reached it: with a target of 3 it is
// dark at 2, lit at 3 and dark again at 4.
TEST_F(QuestTest, TheRedDotLightsWhenTheCounterReadsTheTargetAndNotAgainPastIt) {
    StartWith({Make(Type::Minion_Wood, "3")});
    for (int i = 0; i < 2; ++i) manager->AddMinion(static_cast<int>(Type::Minion_Wood));
    EXPECT_FALSE(DotLit());
    manager->AddMinion(static_cast<int>(Type::Minion_Wood));
    EXPECT_EQ(Counter(), "3");
    EXPECT_TRUE(DotLit());
    // A quarter of a second falls inside the pulse, when the scale is more than a tenth above
    // rest. The pulse is applied to the dot's parent, so the scale is read there.
    Seconds(0.25f);
    EXPECT_GT(manager->quest.questRedDot->transform()->parent()->localScale().x, 1.1f) << "the button pulses";
    // Stopping the animation must also put the scale back to exactly 1; otherwise a button stopped
    // in mid-pulse would stay enlarged.
    manager->RedDotAnimationKill(manager->quest.questRedDot);
    EXPECT_EQ(manager->quest.questRedDot->transform()->parent()->localScale().x, 1.f);
    manager->AddMinion(static_cast<int>(Type::Minion_Wood));
    EXPECT_EQ(Counter(), "4");
    EXPECT_FALSE(DotLit()) << "a fourth count reads no longer as the target";
}

// One level of island 0 against a target of 10. The confirm field is the expected state of both
// the popup's button and the red dot.
struct ProgressCase {
    const char* name;
    int level;
    const char* shown;
    bool confirm;
};

class QuestProgressTest : public QuestTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(QuestProgressTest, ThePopupShowsTheCheckedLevelAndConfirmsOnlyAtTheTarget) {
    StartWith({Make(Type::Island_Wood, "10", Check::IslandLevel, 0)});
    // The level is written straight into the map and no event is raised, so the numbers in the
    // popup can come only from the quest's check and not from counting.
    Map().level[0] = GetParam().level;
    QuestPop* pop = OpenPopup();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->progressText->text, GetParam().shown);
    EXPECT_EQ(pop->enter->interactable, GetParam().confirm);
    // The text row follows the quest's place in the chain, so this made-up quest shows the shipped
    // text of row 0.
    EXPECT_EQ(pop->mainText->text, CSVReader::quest.Text(0, "TEXT"));
    // The text may run past the target but the bar may not: level 12 reads "12/10" with the bar at
    // 1, and level 5 fills it to 0.5.
    EXPECT_NEAR(pop->progressBar->fillAmount(), std::min(1.f, GetParam().level / 10.f), 1e-6);
    EXPECT_EQ(DotLit(), GetParam().confirm) << "the check lights the dot once the target is reached";
}

// The last argument names each case by its name field. GoogleTest needs such names to be unique
// and made of letters, digits or underscores, so they cannot contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, QuestProgressTest,
                         ::testing::Values(ProgressCase{"Above", 12, "12/10", true},
                                           ProgressCase{"At", 10, "10/10", true},
                                           ProgressCase{"Below", 5, "5/10", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTest, AClaimedRewardResetsTheCounterMovesOnAndClosesThePopup) {
    // The second quest has a level check, which is why the counter reads 1 and not 0 right after
    // the claim. Its target of 50 is far off, so the dot must go dark. Gold starts at 0 so that
    // the final sum is the reward alone.
    StartWith({Make(Type::Garbage, "1"), Make(Type::Island_Wood, "50", Check::IslandLevel, 0)},
              {.islands = 1, .gold = Amount(0)});
    manager->GarbageEvent();
    ASSERT_TRUE(DotLit());
    // This has to be read before Confirm, because the coins leave the pool during the click
    // itself; no frame is run between the click and the second count.
    const int coins = Waiting(Managers::pool_Gold);
    QuestPop* pop = OpenPopup();
    ASSERT_TRUE(pop->enter->interactable);
    pop->enter->onClick.Invoke();
    EXPECT_EQ(Player().questLevel, 1);
    EXPECT_EQ(Counter(), "1") << "zeroed, then the next quest's check read island 0's level";
    EXPECT_FALSE(pop->gameObject->activeSelf()) << "the popup closed";
    EXPECT_FALSE(DotLit());
    EXPECT_EQ(coins - Waiting(Managers::pool_Gold), 5);
    // The gold is credited by the coins and not by the click. Each of the five carries 500 / 5 =
    // 100, and two seconds are enough for them all to arrive.
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(500)) << "five coins of a fifth each";
    pop = OpenPopup();
    EXPECT_EQ(pop->progressText->text, "1/50");
    EXPECT_FALSE(pop->enter->interactable);
}

// The pool is where a reward's icons come from, and icons is how many must leave it. In these
// cases tickets send one icon each, while 40 happiness goes as five icons of 8 and 1000 gold as
// five of 200.
struct RewardCase {
    const char* name;
    MainQuest::Reward reward;
    const char* pool;
    int icons;
};

class QuestRewardTest : public QuestTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(QuestRewardTest, EachRewardSendsItsIconsAndCreditsTheWholeAmount) {
    const RewardCase& c = GetParam();
    // The second quest keeps the chain from ending with the reward, so this tests an ordinary step
    // from one quest to the next.
    StartWith({Make(Type::Garbage, "1", Check::None, 0, c.reward), Make(Type::Garbage, "1")});
    const int tickets = Player().ticket;
    const int happiness = Player().current_happiness;
    const Amount gold = Gold();
    const int waiting = Waiting(c.pool);
    // NextQuest is called directly, with no garbage event before it, so the test covers the
    // payment alone and not the condition on the Confirm button.
    Chain().NextQuest();
    EXPECT_EQ(waiting - Waiting(c.pool), c.icons);
    Seconds(2);
    const int amount = std::stoi(c.reward.amount);
    switch (c.reward.kind) {
        case Kind::Ticket: EXPECT_EQ(Player().ticket, tickets + amount); break;
        case Kind::Happiness: EXPECT_EQ(Player().current_happiness, happiness + amount); break;
        case Kind::Gold: EXPECT_EQ(Gold(), gold + Amount(amount)); break;
    }
    EXPECT_EQ(Waiting(c.pool), waiting) << "every icon went home";
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestRewardTest,
                         ::testing::Values(RewardCase{"ThreeTickets", {Kind::Ticket, "3"}, Managers::pool_Ticket, 3},
                                           RewardCase{"OneTicket", {Kind::Ticket, "1"}, Managers::pool_Ticket, 1},
                                           RewardCase{"Happiness", {Kind::Happiness, "40"}, Managers::pool_Heart, 5},
                                           RewardCase{"Gold", {Kind::Gold, "1000"}, Managers::pool_Gold, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a single quest, a questLevel of 1 is one past the last index. Done() is then true and
// Current() is null, so the event hooks, NextQuest and the popup must all cope with having no
// current quest.
TEST_F(QuestTest, AfterTheLastQuestTheChainIsDoneAndStaysQuiet) {
    StartWith({Make(Type::Garbage, "1")});
    manager->GarbageEvent();
    Chain().NextQuest();
    ASSERT_EQ(Player().questLevel, 1);
    EXPECT_TRUE(Chain().Done());
    EXPECT_EQ(Chain().Current(), nullptr);
    manager->GarbageEvent();
    manager->IslandBuyEvent(0);
    EXPECT_EQ(Counter(), "0") << "nothing counts once every quest is done";
    // questLevel must stop at the chain's length. The popup takes its text row from it, and the
    // table holds just one row beyond the shipped quests.
    Chain().NextQuest();
    EXPECT_EQ(Player().questLevel, 1) << "there is nothing more to reward";
    QuestPop* pop = OpenPopup();
    EXPECT_EQ(pop->mainText->text, CSVReader::quest.Text(1, "TEXT")) << "the table's row after the last quest";
    EXPECT_FALSE(pop->enter->interactable);
    EXPECT_FALSE(pop->rewardImage->gameObject->activeSelf());
    EXPECT_FALSE(DotLit());
}

TEST_F(QuestTest, ASavedCounterAtItsTargetShowsTheDotAgainAtStart) {
    // The counter is set before the start, as a loaded save would have it. No event follows, so
    // the dot has to be lit while the game and the chain are set up.
    Player().quest_Currenty = "3";
    StartWith({Make(Type::Garbage, "3")});
    EXPECT_TRUE(DotLit());
}

// ---- garbage pickups and the chain ----

struct PickupCase {
    const char* name;
    Type current;
    const char* after;
};

class QuestPickupTest : public QuestTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(QuestPickupTest, APickupCountsOnlyForAGarbageQuest) {
    // The unlocked character and the piece of garbage go into the records before the start, so
    // that the scene comes up with a villager and a "Can" to use below.
    Records().player.character.unlockCharacters[0] = "Liam";
    Records().mapData.dynamic_Building.Dynamic_Building_Create("Can", {-20, 0, 14}, {});
    StartWith({Make(GetParam().current, "5")});
    // The counter is set after the start and short of the target of 5, so one more pickup makes it
    // 3 without completing the quest.
    Player().quest_Currenty = "2";
    // The villager's pickup is called directly, so the test does not depend on anyone walking to
    // the piece.
    manager->components.human.front()->GarbargeAppend(
        Managers::instance->objDictionary["Can"].back());
    EXPECT_EQ(Records().mapData.dynamic_Building.Count(), 0) << "the piece was picked up";
    EXPECT_EQ(Counter(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestPickupTest,
                         ::testing::Values(PickupCase{"GarbageQuest", Type::Garbage, "3"},
                                           PickupCase{"IslandQuest", Type::Island_Wood, "2"},
                                           PickupCase{"GoldQuest", Type::Get_Gold, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the shipped chain ----

TEST_F(QuestTest, TheShippedChainHasATextForEveryQuestAndForTheEndInBothLanguages) {
    // A plain Start keeps the shipped chain, which StartWith would replace.
    Start();
    ASSERT_EQ(Chain().quests.size(), static_cast<std::size_t>(table_content::kQuestCount));
    for (const char* language : {"English", "Korean"}) {
        CSVReader::Enable(language);
        // The table has one row more than the chain has quests, for the text shown after the last
        // one. That is also why the loop below runs up to and including quests.size().
        ASSERT_EQ(CSVReader::quest.size(), Chain().quests.size() + 1) << language;
        for (std::size_t i = 0; i <= Chain().quests.size(); ++i)
            EXPECT_FALSE(CSVReader::quest.Text(i, "TEXT").empty()) << language << " row " << i;
    }
    for (const MainQuest::Quest& q : Chain().quests) {
        // This relies on the order of the enum: island and minion types come first and end with
        // Minion_Milk. A type added on the wrong side of it would be held to the wrong rule here.
        const bool island = static_cast<int>(q.type) <= static_cast<int>(Type::Minion_Milk);
        EXPECT_EQ(island, q.check != Check::None) << q.name << ": island and minion quests read the map";
        EXPECT_FALSE(q.getReward.empty()) << q.name;
    }
}

// A broken chain and a fragment of the error it must cause. The length is right when more is 0; -1
// leaves one quest out and 1 adds one.
struct BadChain {
    const char* name;
    const char* quest;  // the first quest's JSON; the others are sound
    const char* says;
    int more = 0;  // quests beyond or short of the chain's length
};

class BadQuestChainTest : public ::testing::TestWithParam<BadChain> {};

TEST_P(BadQuestChainTest, IsAContentErrorNamingTheQuest) {
    // One file a case: the cases may run side by side.
    const auto file =
        std::filesystem::temp_directory_path() / (std::string("island-quests-") + GetParam().name + ".json");
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // the loader opens the file.
        std::ofstream out(file);
        out << "{\"quests\": [" << GetParam().quest;
        // Counting starts at 1 because the case's own quest is number 0. With more at 0 the file
        // therefore holds exactly kQuestCount quests, and only the first can be the reason for the
        // error.
        for (int i = 1; i < table_content::kQuestCount + GetParam().more; ++i)
            out << ", {\"name\": \"n\", \"type\": \"Garbage\", \"maximum\": \"1\", \"rewardSprite\": \"Coin\", "
                   "\"reward\": {\"kind\": \"Gold\", \"amount\": \"5\"}}";
        out << "]}";
    }
    try {
        content::quests::LoadQuestChain(file);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

// A macro and not a function, because adjacent string literals are joined at compile time into one
// constant that BadChain can point to without owning it. All three arguments must therefore be
// literals, and reward is a whole JSON object with its own braces.
#define QUEST(type, maximum, reward) \
    "{\"name\": \"q\", \"type\": \"" type "\", \"maximum\": \"" maximum "\", \"rewardSprite\": \"Coin\", " \
    "\"reward\": " reward "}"

// The first six cases spoil quest 0 in a chain of the right length. The last two have a sound
// quest 0 and miss the length by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadQuestChainTest,
    ::testing::Values(
        BadChain{"UnknownType", QUEST("Island_Moon", "1", "{\"kind\": \"Gold\", \"amount\": \"5\"}"), "quest 0: unknown"},
        BadChain{"LeadingZero", QUEST("Garbage", "03", "{\"kind\": \"Gold\", \"amount\": \"5\"}"), "quest 0: \"maximum\""},
        BadChain{"ZeroTarget", QUEST("Garbage", "0", "{\"kind\": \"Gold\", \"amount\": \"5\"}"), "quest 0: \"maximum\""},
        BadChain{"NegativeReward", QUEST("Garbage", "1", "{\"kind\": \"Gold\", \"amount\": \"-5\"}"), "above 0"},
        BadChain{"HugeTickets", QUEST("Garbage", "1", "{\"kind\": \"Ticket\", \"amount\": \"99999999999\"}"), "1,000,000"},
        BadChain{"CheckWithoutIsland",
                 "{\"name\": \"q\", \"type\": \"Island_Wood\", \"maximum\": \"5\", \"check\": \"IslandLevel\", "
                 "\"rewardSprite\": \"Coin\", \"reward\": {\"kind\": \"Gold\", \"amount\": \"5\"}}",
                 "needs \"island\""},
        BadChain{"OneQuestShort", QUEST("Garbage", "1", "{\"kind\": \"Gold\", \"amount\": \"5\"}"), "holds", -1},
        BadChain{"OneQuestMore", QUEST("Garbage", "1", "{\"kind\": \"Gold\", \"amount\": \"5\"}"), "holds", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
