// A settings file whose "Tutorial_Level" is no tutorial level, or one lost with the level in it:
// the game keeps the player's progress, taking the level the saved game shows reached, and says
// so.

#include "TutorialFixture.h"

namespace {

using namespace tutorial_test;

// How far the saved game had come, as its records show it.
enum class Progress { Fresh, VillagerBought, CanOut, QuestClaimed, IslandOwned };

struct BadLevelCase {
    std::string stored;  // the member's JSON in the settings file; empty: no settings file
    Progress progress;
    int level;  // what the game goes on with
    bool cleared;
    std::string guide;  // shown after the title
    friend std::ostream& operator<<(std::ostream& out, const BadLevelCase& c) {
        return out << (c.stored.empty() ? "no file" : c.stored) << ", progress "
                   << static_cast<int>(c.progress);
    }
};

GameBoot BootWith(const std::string& stored) {
    if (stored.empty()) return {};
    return {.files = {{"settings.json", "{\"" + std::string(TutorialGuide::kLevel) + "\": " + stored + "}"}}};
}

// A game whose records have come as far as `progress`, started from its settings file.
class ProgressTest : public TutorialTest {
protected:
    explicit ProgressTest(GameBoot boot) : TutorialTest(std::move(boot)) {}

    void Reach(Progress progress) {
        if (progress >= Progress::VillagerBought) {
            Records().player.character.unlockCharacters[0] = "Liam";
            Player().ticket = 0;
        }
        if (progress == Progress::CanOut) Saved().Dynamic_Building_Create("Can", {0, 0, 0}, {0, 0, 0});
        if (progress >= Progress::QuestClaimed) {
            Player().questLevel = 1;
            Gold() = Amount(1300);
        }
        if (progress == Progress::IslandOwned) Own(1);
    }
    // The title, with the stored settings as the file left them.
    void StartFromTheFile() {
        Start({.title = true});
        PassTheTitle();
    }
};

class BadLevelTest : public ProgressTest, public ::testing::WithParamInterface<BadLevelCase> {
protected:
    BadLevelTest() : ProgressTest(BootWith(GetParam().stored)) {}
};

TEST_P(BadLevelTest, TheLevelTheSavedGameShowsIsKeptAndLogged) {
    const BadLevelCase& c = GetParam();
    Reach(c.progress);
    ErrorLines errors;
    StartFromTheFile();
    EXPECT_EQ(Level(), c.level);
    EXPECT_EQ(TutorialGuide::Cleared(), c.cleared);
    EXPECT_EQ(GuideName(), c.guide);
    const bool mended = c.progress != Progress::Fresh || !c.stored.empty();
    EXPECT_EQ(errors.Contains(TutorialGuide::kLevel), mended) << "a mended level is reported";
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadLevelTest,
    ::testing::Values(BadLevelCase{"-1", Progress::Fresh, 0, false, "Tutorial/0"},
                      BadLevelCase{"5", Progress::VillagerBought, 1, false, "Tutorial/1"},
                      BadLevelCase{"2147483647", Progress::CanOut, 3, false, "Tutorial/3"},
                      BadLevelCase{"-2147483648", Progress::QuestClaimed, 4, false, "Tutorial/4"},
                      BadLevelCase{"\"three\"", Progress::IslandOwned, 4, true, "none"},
                      BadLevelCase{"\"\"", Progress::VillagerBought, 1, false, "Tutorial/1"},
                      BadLevelCase{"", Progress::Fresh, 0, false, "Tutorial/0"},
                      BadLevelCase{"", Progress::VillagerBought, 1, false, "Tutorial/1"},
                      BadLevelCase{"", Progress::IslandOwned, 4, true, "none"}));

// A "Tutorial_Clear" neither 0 nor 1 would show no guide and start no reward box or ads: the
// island 0 the saved game owns, or not, says which it was.
struct BadClearCase {
    std::string settings;  // the settings file
    Progress progress;
    bool cleared;
    int level;
    std::string guide;
    friend std::ostream& operator<<(std::ostream& out, const BadClearCase& c) { return out << c.settings; }
};

class BadClearTest : public ProgressTest, public ::testing::WithParamInterface<BadClearCase> {
protected:
    BadClearTest() : ProgressTest({.files = {{"settings.json", GetParam().settings}}}) {}
};

TEST_P(BadClearTest, TheSavedGameSaysWhetherTheTutorialIsOver) {
    const BadClearCase& c = GetParam();
    Reach(c.progress);
    ErrorLines errors;
    StartFromTheFile();
    EXPECT_EQ(engine.settings().GetInt(TutorialGuide::kClear), c.cleared ? 1 : 0);
    EXPECT_EQ(GuideName(), c.guide);
    if (!c.cleared) {
        EXPECT_EQ(Level(), c.level);
    }
    EXPECT_EQ(Quillory::AdsManager::instance->interstitialSequence != nullptr, c.cleared)
        << "the start's ads follow a cleared tutorial only";
    EXPECT_TRUE(errors.Contains(TutorialGuide::kClear));
}

INSTANTIATE_TEST_SUITE_P(Values, BadClearTest,
                         ::testing::Values(BadClearCase{R"({"Tutorial_Clear": 2, "Tutorial_Level": 4})",
                                                        Progress::IslandOwned, true, 4, "none"},
                                           BadClearCase{R"({"Tutorial_Clear": -1, "Tutorial_Level": 4})",
                                                        Progress::QuestClaimed, false, 4, "Tutorial/4"},
                                           BadClearCase{R"({"Tutorial_Clear": "yes"})",
                                                        Progress::VillagerBought, false, 1, "Tutorial/1"}));

// From the level found, the guides lead to the end as from a stored one.
class BadLevelPlayTest : public TutorialTest {
protected:
    BadLevelPlayTest() : TutorialTest(BootWith("99")) {}
};

TEST_F(BadLevelPlayTest, TheGuidesOfTheLevelFoundLeadToTheEnd) {
    Records().player.character.unlockCharacters[0] = "Liam";
    Player().ticket = 0;
    Player().questLevel = 1;
    Gold() = Amount(1300);
    Start({.title = true});
    PassTheTitle();
    for (const char* guide : {"Tutorial/4", "Tutorial/4-Buy"}) {
        ASSERT_EQ(GuideName(), guide);
        const TutorialGuide* before = TutorialGuide::current;
        TapTheGuide();
        ASSERT_TRUE(RunUntil([before] { return TutorialGuide::current != before; }, 5)) << guide;
        Seconds(1);
    }
    EXPECT_TRUE(TutorialGuide::Cleared());
    EXPECT_EQ(Map().Count(), 1);
}

// A whole number past 32 bits never reaches the game: the settings store leaves it out (with
// its own warning), so the level reads as none stored, the first start's.
class OversizedLevelTest : public TutorialTest {
protected:
    OversizedLevelTest() : TutorialTest(BootWith("99999999999")) {}
};

TEST_F(OversizedLevelTest, ReadsAsAFirstStart) {
    Start({.title = true});
    PassTheTitle();
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(GuideName(), "Tutorial/0");
}

}  // namespace
