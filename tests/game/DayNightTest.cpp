// The day/night cycle on a few lights, a night decoration and two houses, stepped at 8 frames a
// second so that every phase boundary falls exactly on a frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CSVReader.h"
#include "economy/EconomyFixture.h"
#include "economy/scene/GetCamera.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Time.h"
#include "engine/VirtualCamera.h"
#include "production/Builder.h"
#include "production/House_Effect.h"

namespace {

using engine::Color;

// An eighth has an exact binary form, so adding it up brings no rounding and clocks can be
// compared with EXPECT_EQ: 60 s are 480 frames and 5 s are 40.
constexpr float kDt = 0.125f;

// Carries no behaviour of its own. It is the component the cycle is bound to, and destroying its
// object ends the cycle.
class Host : public engine::Component {};

class DayNightTest : public EngineTest {
protected:
    // Builds a daytime scene: lamps at 0 and night pieces hidden, so whatever lights up or appears
    // later was changed by the cycle. The controller passed to Bind is null. Houses added to the
    // list after Bind still take part, which the test of a house bought at night relies on.
    DayNightTest() {
        host = engine::GameObject::Create("Game Manager")->AddComponent<Host>();
        cam.main_Light =
            engine::GameObject::Create("Sun")->AddComponent<engine::Light>(engine::LightType::Directional);
        cam.light_1 = {Lamp("Lamp 1a"), Lamp("Lamp 1b")};
        cam.light_2 = {Lamp("Lamp 2")};
        cam.housePm = engine::GameObject::Create("House PM");
        cam.housePm->SetActive(false);
        cam.deepOriginColor = Color::Hex(0x2080C0);
        cam.deepColor = Color::Hex(0x102040);
        AddHouse();
        AddHouse();
        cam.Bind(*host, controller, houses);
    }

    engine::Light* Lamp(const char* name) {
        auto* lamp = engine::GameObject::Create(name)->AddComponent<engine::Light>(engine::LightType::Point);
        lamp->intensity = 0;
        return lamp;
    }

    void AddHouse() {
        engine::GameObject* object = engine::GameObject::Create("House");
        Builder* house = object->AddComponent<Builder>();
        house->house_Effect = object->AddComponent<House_Effect>();
        // The night group is a child of its house and starts hidden, so it takes a dusk to show
        // it.
        house->house_Effect->pm = engine::GameObject::Create("Night lights", object->transform());
        house->house_Effect->pm->SetActive(false);
        houses.push_back(house);
    }

    // Starts the cycle with the sun at the given intensity; the clock of the call is the start.
    void StartWithSun(float intensity) {
        Frames(1, kDt);
        // This value picks the phase Setting begins in: 1 is day, with dusk 60 s away; 0.5 counts
        // as night, with dawn 10 s away; 0 starts no cycle. It therefore has to be written before
        // the call.
        cam.main_Light->intensity = intensity;
        start = engine::Time::time();
        cam.Setting();
    }

    // Steps until the clock is `seconds` after the start.
    void RunTo(double seconds) {
        while (engine::Time::time() < start + seconds - kDt / 2) Frames(1, kDt);
    }

    float Sun() const { return cam.main_Light->intensity; }
    Color Sea() const { return engine.renderSettings.backgroundColor; }
    // True only if the decoration and every house's group are active. It follows house, effect and
    // group without null checks, so it is for scenes whose houses have all three.
    bool NightShown() const {
        for (Builder* house : houses)
            if (!house->house_Effect->pm->activeSelf()) return false;
        return cam.housePm->activeSelf();
    }
    // Not the negation of NightShown: when some pieces are active and others are not, both return
    // false, so a half-finished switch fails either expectation.
    bool NightHidden() const {
        for (Builder* house : houses)
            if (house->house_Effect->pm->activeSelf()) return false;
        return !cam.housePm->activeSelf();
    }

    // Runs the next fade and reports the frames in which the sun and the sea moved.
    struct FadeRecord {
        std::vector<double> sunFrames, seaFrames;  // clocks of the frames that changed each
    };
    // Runs to fromSeconds without recording, then compares the values before and after each frame
    // and notes the clock after the step. A frame that changes neither value leaves no entry, so
    // the window may be wider than the fade.
    FadeRecord RecordFade(double fromSeconds, double toSeconds) {
        RunTo(fromSeconds);
        FadeRecord record;
        while (engine::Time::time() < start + toSeconds - kDt / 2) {
            float sun = Sun();
            Color sea = Sea();
            Frames(1, kDt);
            if (Sun() != sun) record.sunFrames.push_back(engine::Time::time());
            if (!(Sea() == sea)) record.seaFrames.push_back(engine::Time::time());
        }
        return record;
    }

    Host* host = nullptr;
    Controller* controller = nullptr;
    std::vector<Builder*> houses;
    GetCamera cam;
    double start = 0;
};

// Compares red, green and blue and leaves alpha out. The tolerance of 1e-4 absorbs blending error
// yet is far below one step of an 8-bit channel, about 0.0039.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
}

TEST_F(DayNightTest, SettingSetsTheLensesAndTheSeaBeforeTheCycle) {
    auto* main = engine::GameObject::Create("CM Main")->AddComponent<engine::VirtualCamera>();
    auto* follow = engine::GameObject::Create("CM Follow")->AddComponent<engine::VirtualCamera>();
    cam.main_Camera = main;
    cam.follow_Camera = follow;
    // Black is not the day colour, so the check at the end can pass only if Setting wrote the
    // background itself.
    engine.renderSettings.backgroundColor = Color::black();
    StartWithSun(1);
    EXPECT_EQ(main->lens.nearClipPlane, -20);
    EXPECT_EQ(follow->lens.nearClipPlane, -20);
    ExpectColor(Sea(), cam.deepOriginColor, "the sea starts at its day colour");
}

TEST_F(DayNightTest, FullSunReachesDuskSixtySecondsAfterStart) {
    StartWithSun(1);
    // 59.875 s, the last frame before dusk: sun, lamps and night pieces must all be untouched.
    RunTo(60 - kDt);
    EXPECT_EQ(Sun(), 1);
    EXPECT_TRUE(NightHidden());
    EXPECT_EQ(cam.light_2[0]->intensity, 0);

    RunTo(60);
    EXPECT_TRUE(NightShown()) << "dusk shows the houses' night groups and the night decoration";
    EXPECT_EQ(Sun(), 1) << "a fade made on a frame first moves on the next";
    RunTo(60 + kDt);
    EXPECT_LT(Sun(), 1);
    EXPECT_GT(cam.light_2[0]->intensity, 0);
}

TEST_F(DayNightTest, HalfSunReachesDawnTenSecondsAfterStart) {
    // Lamps start dark in the fixture, so they are lit by hand to their night levels; otherwise
    // dawn would have nothing to dim.
    for (engine::Light* lamp : cam.light_1) lamp->intensity = 1;
    cam.light_2[0]->intensity = 9;
    StartWithSun(0.5f);
    RunTo(10 - kDt);
    EXPECT_EQ(Sun(), 0.5f);
    EXPECT_EQ(cam.light_2[0]->intensity, 9);

    // The wait ends on this frame but the sun moves on the next one, at 10.125 s, the same
    // one-frame delay as at dusk.
    RunTo(10);
    EXPECT_EQ(Sun(), 0.5f);
    RunTo(10 + kDt);
    EXPECT_GT(Sun(), 0.5f);
    EXPECT_LT(cam.light_2[0]->intensity, 9);
    EXPECT_LT(cam.light_1[1]->intensity, 1);
}

TEST_F(DayNightTest, DuskMovesTheSunAndTheSeaTogetherForFiveSeconds) {
    StartWithSun(1);
    // The window opens a second early and closes five seconds late, so a stray change on either
    // side of the fade would break the frame count.
    FadeRecord dusk = RecordFade(59, 70);
    ASSERT_FALSE(dusk.sunFrames.empty());
    // Equal lists mean that sun and sea moved on exactly the same frames, not merely equally
    // often.
    EXPECT_EQ(dusk.sunFrames, dusk.seaFrames);
    // 40 frames of 1/8 s from the frame after dusk begins: exactly 5 s of frame time.
    EXPECT_EQ(dusk.sunFrames.size(), 40u);
    EXPECT_EQ(dusk.sunFrames.front(), start + 60 + kDt);
    EXPECT_EQ(dusk.sunFrames.back(), start + 65);
    EXPECT_EQ(Sun(), GetCamera::kNightSun);
    ExpectColor(Sea(), cam.deepColor, "night sea");
}

TEST_F(DayNightTest, DawnMovesTheSunAndTheSeaTogetherForFiveSeconds) {
    StartWithSun(0.5f);
    // Set after StartWithSun because Setting paints the sea in its day colour; from the night
    // colour, dawn has a visible way to go back.
    engine.renderSettings.backgroundColor = cam.deepColor;
    FadeRecord dawn = RecordFade(9, 20);
    ASSERT_FALSE(dawn.sunFrames.empty());
    EXPECT_EQ(dawn.sunFrames, dawn.seaFrames);
    EXPECT_EQ(dawn.sunFrames.size(), 40u);
    EXPECT_EQ(Sun(), 1);
    ExpectColor(Sea(), cam.deepOriginColor, "day sea");
}

TEST_F(DayNightTest, ACycleIsDayDuskNightDawn) {
    StartWithSun(1);
    // 60 s of day plus 5 s of dusk. The lamps have reached their night levels, 9 for light_2 and 1
    // for light_1.
    RunTo(65);
    EXPECT_EQ(Sun(), GetCamera::kNightSun);
    EXPECT_EQ(cam.light_2[0]->intensity, 9);
    for (engine::Light* lamp : cam.light_1) EXPECT_EQ(lamp->intensity, 1);
    EXPECT_TRUE(NightShown());

    // Dusk lands at 65 s, the night's 10 s end at 75 s and dawn moves from the frame after.
    RunTo(75);
    EXPECT_EQ(Sun(), GetCamera::kNightSun);
    RunTo(75 + kDt);
    EXPECT_GT(Sun(), GetCamera::kNightSun);
    EXPECT_TRUE(NightShown()) << "the night pieces stay until dawn is over";

    // 75 s plus 5 s of dawn. The night pieces go on the frame on which sun and lamps land on their
    // day values.
    RunTo(80);
    EXPECT_EQ(Sun(), 1);
    EXPECT_EQ(cam.light_2[0]->intensity, 0);
    for (engine::Light* lamp : cam.light_1) EXPECT_EQ(lamp->intensity, 0);
    EXPECT_TRUE(NightHidden());

    // And the next day lasts 60 s again.
    RunTo(140);
    EXPECT_EQ(Sun(), 1);
    EXPECT_TRUE(NightShown());
    RunTo(140 + kDt);
    EXPECT_LT(Sun(), 1);
}

// At the game's own 60 frames a second, every part of the cycle is a whole number of frames:
// 3,600 of day, 300 of dusk, 600 of night and 300 of dawn.
TEST_F(DayNightTest, ACycleIsExactlyFourThousandEightHundredFramesAndAHundredAreEightThousandSeconds) {
    // Unlike an eighth, 1/60 has no exact binary form, so sums of it carry rounding error. The
    // test counts frames instead of comparing clocks, and a wait that ran a frame long or short
    // would show.
    constexpr float kFrame = 1.f / 60.f;
    constexpr int kCycle = 4800;
    Frames(1, kFrame);
    cam.main_Light->intensity = 1;
    // Taken just before Setting, so every count below is in frames since the cycle began.
    const unsigned long long first = engine::Time::frameCount();
    cam.Setting();
    // The frames on which the sun leaves full day (dusk's first step) and reaches it again.
    std::vector<unsigned long long> dusks, days;
    float sun = Sun();
    // Looks for the two edges only: leaving full sun marks a dusk, returning to exactly 1 marks a
    // new day. Frames within a phase add nothing.
    auto step = [&] {
        Frames(1, kFrame);
        if (sun == 1 && Sun() < 1) dusks.push_back(engine::Time::frameCount() - first);
        if (sun < 1 && Sun() == 1) days.push_back(engine::Time::frameCount() - first);
        sun = Sun();
    };
    // 100 cycles of 4,800 frames plus 3,601 make 483,601, the very frame on which the 101st dusk
    // first moves the sun.
    for (int f = 0; f < 100 * kCycle + 3601; ++f) step();  // up to the 101st dusk
    // These stop the test on a wrong count, since the lines below index into both lists.
    ASSERT_EQ(dusks.size(), 101u);
    ASSERT_EQ(days.size(), 100u);
    EXPECT_EQ(dusks[0], 3601u) << "60 s of day, then dusk moves from the next frame";
    EXPECT_EQ(days[0], 4800u) << "the first cycle ends exactly 80 s after it began";
    // Checking each gap, not just the total, names the first cycle that drifts and keeps a long
    // one from being hidden by a short one.
    for (size_t i = 1; i < dusks.size(); ++i) EXPECT_EQ(dusks[i] - dusks[i - 1], 4800u) << "cycle " << i;
    // A hundred cycles: 480,000 frames of 1/60 s, exactly 8,000 s of frame time.
    EXPECT_EQ(days[99], 100u * kCycle);
    EXPECT_EQ(days[99] / 60, 8000u);
    EXPECT_EQ(days[99] % 60, 0u);
}

TEST_F(DayNightTest, AHouseBoughtAtNightShowsItsNightGroupFromTheNextDusk) {
    StartWithSun(1);
    // One second into the night: this dusk has already shown the groups, so the new house has
    // missed it.
    RunTo(66);
    AddHouse();
    EXPECT_FALSE(houses.back()->house_Effect->pm->activeSelf());
    // Within the second day, which runs from 80 s to 140 s. The dawn in between left the group
    // hidden as well.
    RunTo(100);
    EXPECT_FALSE(houses.back()->house_Effect->pm->activeSelf());
    // One second after the second dusk, which goes through the list as it stands then and so finds
    // the new house.
    RunTo(141);
    EXPECT_TRUE(houses.back()->house_Effect->pm->activeSelf());
}

// At zero the sun matches neither the day nor the night start, so Setting leaves it alone and
// nothing runs even after 200 s.
TEST_F(DayNightTest, ASunAtZeroHasNoCycle) {
    StartWithSun(0);
    RunTo(200);
    EXPECT_EQ(Sun(), 0);
    EXPECT_TRUE(NightHidden());
    EXPECT_FALSE(cam.cycle.IsRunning());
}

TEST_F(DayNightTest, HousesWithoutNightPiecesAreSkipped) {
    // The three gaps a house can have: an effect without a night group, a house without an effect,
    // and an empty entry in the list. Dusk must step over each and still show the decoration and
    // finish its fade. NightShown would follow these null pointers, so the decoration is checked
    // directly.
    houses[0]->house_Effect->pm = nullptr;
    houses[1]->house_Effect = nullptr;
    houses.push_back(nullptr);
    StartWithSun(1);
    RunTo(70);
    EXPECT_TRUE(cam.housePm->activeSelf());
    EXPECT_EQ(Sun(), GetCamera::kNightSun);
}

TEST_F(DayNightTest, WithoutASunTheCycleLogsAndDoesNotStart) {
    LogCapture log;
    // Removed after the fixture has bound the scene, so it is Setting that meets the missing
    // light. It reports one error and returns without a cycle.
    cam.main_Light = nullptr;
    Frames(1, kDt);
    cam.Setting();
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(cam.cycle.IsRunning());
}

TEST_F(DayNightTest, TheDayEndsWithItsGameManager) {
    StartWithSun(1);
    RunTo(30);
    // Halfway through the day's 60 s wait. The wait dies with its owner, so the dusk due at 60 s
    // never comes.
    engine::GameObject::Destroy(host->gameObject);
    RunTo(200);
    EXPECT_EQ(Sun(), 1);
    EXPECT_TRUE(NightHidden());
}

TEST_F(DayNightTest, TheDuskEndsWithItsGameManager) {
    StartWithSun(1);
    // One second into the five of dusk. The fade stops where it is, so long after its due end the
    // sun still stands between its night level and 1.
    RunTo(61);
    engine::GameObject::Destroy(host->gameObject);
    RunTo(200);
    EXPECT_GT(Sun(), GetCamera::kNightSun);
    EXPECT_LT(Sun(), 1);
}

// ---- the look -------------------------------------------------------------------------------

TEST_F(DayNightTest, TheShippedLookTintsTheSunAndTheSkyThroughDusk) {
    DayNightLook look = LoadDayNightLook(CSVReader::AssetsFolder() / "daynight.json");
    // The look has to be in place before Setting runs, because that call already paints the sea
    // with the look's day colour.
    cam.SetLook(look);
    // Sun colour and ambient light are put at their day values by hand, so the scene starts as the
    // look describes the day.
    cam.main_Light->color = look.sun.day;
    engine.renderSettings.ambientLight = look.ambient.day;
    StartWithSun(1);
    ExpectColor(Sea(), look.seaDay, "day sea from the look");

    // 60 s plus half of the 5 s fade. The look's dusk colour is a stop on the way, reached in the
    // middle, and the night colour follows at the end.
    RunTo(62.5);  // halfway through dusk
    ExpectColor(cam.main_Light->color, look.sun.dusk, "sun at mid-dusk");
    ExpectColor(engine.renderSettings.ambientLight, look.ambient.dusk, "sky at mid-dusk");
    RunTo(65);
    ExpectColor(cam.main_Light->color, look.sun.night, "night sun");
    ExpectColor(engine.renderSettings.ambientLight, look.ambient.night, "night sky");
    ExpectColor(Sea(), look.seaNight, "night sea from the look");
    // The look takes whole numbers for lamp levels while a light's intensity is a float, hence the
    // cast.
    EXPECT_EQ(cam.light_2[0]->intensity, static_cast<float>(look.light_2Night));
    EXPECT_EQ(cam.light_1[0]->intensity, static_cast<float>(look.light_1Night));

    RunTo(77.5);  // halfway through dawn (see ACycleIsDayDuskNightDawn)
    ExpectColor(cam.main_Light->color, look.sun.dawn, "sun at mid-dawn");
    RunTo(80);
    ExpectColor(cam.main_Light->color, look.sun.day, "day sun again");
    ExpectColor(engine.renderSettings.ambientLight, look.ambient.day, "day sky again");
}

TEST(DayNightLook, ReadsEveryValue) {
    // The second argument only names the source for error messages; nothing is read from disk. The
    // values checked below all differ, so two keys read in each other's place would show.
    DayNightLook look = ParseDayNightLook(R"({
        "sun": {"day": "#FFFFFF", "dusk": "#FF8000", "night": "#0000FF", "dawn": "#FF00FF"},
        "ambient": {"day": "#808080", "dusk": "#804040", "night": "#202040", "dawn": "#806060"},
        "sea": {"day": "#1E6FA8", "night": "#000000"},
        "lamps": {"light_1": 2, "light_2": 7, "color": "#FFC878", "range": 12.5}
    })",
                                          "test.json");
    EXPECT_EQ(look.sun.dusk, Color::Hex(0xFF8000));
    EXPECT_EQ(look.ambient.night, Color::Hex(0x202040));
    EXPECT_EQ(look.seaDay, Color::Hex(0x1E6FA8));
    EXPECT_EQ(look.light_1Night, 2);
    EXPECT_EQ(look.light_2Night, 7);
    EXPECT_EQ(look.lampColor, Color::Hex(0xFFC878));
    EXPECT_EQ(look.lampRange, 12.5f);
}

// The case's test name, the text to parse, and the key or word that the error message has to
// contain.
struct BadLook {
    std::string what, json, named;
};

class DayNightLookErrors : public testing::TestWithParam<BadLook> {};

TEST_P(DayNightLookErrors, NameTheFileAndTheKey) {
    const BadLook& bad = GetParam();
    try {
        ParseDayNightLook(bad.json, "daynight.json");
        // Reached only if the bad text was accepted. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "accepted: " << bad.json;
    } catch (const ContentError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("daynight.json"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.named), std::string::npos) << message;
    }
}

// Builds a look that is valid except for the two pieces passed in. Both go in as raw JSON, so a
// colour must bring its own quotes; this is what lets a case pass the bare number 16744448, which
// equals 0xFF8000, and have it refused for its type.
std::string Look(const std::string& sunDusk, const std::string& lamps) {
    return R"({"sun": {"day": "#FFFFFF", "dusk": )" + sunDusk + R"(, "night": "#0000FF", "dawn": "#FF00FF"},
        "ambient": {"day": "#808080", "dusk": "#804040", "night": "#202040", "dawn": "#806060"},
        "sea": {"day": "#1E6FA8", "night": "#000000"}, "lamps": )" +
           lamps + "}";
}
// A valid lamps block, for the cases whose only mistake is the dusk colour.
const std::string kLamps = R"({"light_1": 1, "light_2": 9, "color": "#FFC878", "range": 14})";

// Some cases lack several keys, and the name expected is the one reported first: NoSea has an
// empty sun too and must name sun.day, and FractionalLamp stops at light_1 although the rest of
// the block is absent. A change in reading order would change these names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayNightLookErrors,
    testing::Values(
        BadLook{"NotJson", "{", "JSON"}, BadLook{"NoSea", R"({"sun": {}, "ambient": {}})", "sun.day"},
        BadLook{"ShortColour", Look(R"("#FF80")", kLamps), "sun.dusk"},
        BadLook{"NotHex", Look(R"("#GG8000")", kLamps), "sun.dusk"},
        BadLook{"ColourAsNumber", Look("16744448", kLamps), "sun.dusk"},
        BadLook{"NoLamps", Look(R"("#FF8000")", "{}"), "lamps.light_1"},
        BadLook{"FractionalLamp", Look(R"("#FF8000")", R"({"light_1": 1.5})"), "lamps.light_1"},
        BadLook{"LampTooBright",
                Look(R"("#FF8000")", R"({"light_1": 1, "light_2": 90, "color": "#FFFFFF", "range": 1})"),
                "lamps.light_2"},
        BadLook{"NoRange", Look(R"("#FF8000")", R"({"light_1": 1, "light_2": 9, "color": "#FFFFFF"})"),
                "lamps.range"}),
    [](const testing::TestParamInfo<BadLook>& info) { return info.param.what; });

// A file that is not there raises the same exception type as one with bad content, so a caller
// needs a single handler for both.
TEST(DayNightLook, AMissingFileIsAContentError) {
    EXPECT_THROW(LoadDayNightLook(std::filesystem::path(ISLAND_TEST_TMP) / "no-such-look.json"),
                 ContentError);
}

}  // namespace
