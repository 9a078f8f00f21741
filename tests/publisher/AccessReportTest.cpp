// The daily access report against a loopback server: what is sent, when, and what is kept.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>

#include "LoopbackServer.h"
#include "engine/Time.h"
#include "PublisherFixture.h"

namespace {

using Quillory::Accessor;
using Quillory::Tallyon;

// Runs the once-a-day access report against a server on this machine and compares what arrived
// with what was stored. A test sets the clock, the settings or the server's answers, starts the
// module, plays frames, and then reads the received requests and the stored date. Frame ties wall
// time to the game clock, so pauses that last seconds of play pass quickly. Stored settings
// survive a Shutdown within a test, which is how a second Start knows about the first. Tests put
// their settings in place before the module starts.
class AccessReport : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        http = std::make_unique<engine::HttpClient>();
        Tallyon::http = http.get();
        UseEndpoint(server.Base());
    }
    // Tallyon::http is a plain pointer to this client, so the client is destroyed only after the
    // base teardown has run.
    void TearDown() override {
        PublisherFixture::TearDown();
        http.reset();
    }

    void UseEndpoint(const std::string& base) {
        Quillory::PublisherSettings s;
        s.accessEndpoint = base;
        Quillory::PublisherSettings::SetCurrent(s);
    }

    // One frame; a transfer under way is given the wall time it needs first, so that on the
    // game clock the loopback server answers at once.
    void Frame() {
        // Three seconds is the longest a frame waits in wall time; after that the tick goes ahead
        // with the transfer still open, so a stuck answer cannot hang the loop.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (http->UnderWay() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Tick(kStep);
    }
    // Counts sixty frames to the second and drops any fraction of a frame: 2 seconds are 120
    // frames.
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }

    // A start of the app: the module starts and plays until its report is done.
    void Start(float seconds = 2) {
        // Stopping first lets one test start the app several times, each time from what the
        // settings hold.
        Tallyon::Shutdown();
        Tallyon::initialize();
        Play(seconds);
    }

    // Throws if request i never came or its body is not JSON, which is why tests assert the count
    // before reading.
    nlohmann::json Body(std::size_t i) { return nlohmann::json::parse(server.Requests().at(i).body); }
    // The fallback marks a date that was never written, which an empty string could not do.
    std::string Stored() { return settings().GetString(Accessor::LAST_ACCESS, "(none)"); }

    LoopbackServer server;
    std::unique_ptr<engine::HttpClient> http;
};

TEST_F(AccessReport, FirstStartReportsInstallAndTheSameDayNothingMore) {
    Start();
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_EQ(Body(0)["accessType"], "install");
    EXPECT_EQ(Stored(), "5/1/2024");

    engine::Platform::OverrideUnixTime(kMay1At10 + 13 * 3600);  // 23:00 UTC, same day
    Start();
    EXPECT_EQ(server.Count(), 1u) << "one report a UTC day";
}

TEST_F(AccessReport, ANewUtcDayReportsAccessWhateverTheLocalDate) {
    // Ten hours behind UTC: 23:30 and 00:30 UTC are both the afternoon of 1 May here.
    const char* oldZone = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv gave; afterwards oldZone only tells
    // whether a value existed.
    std::string kept = oldZone ? oldZone : "";
    // In a POSIX zone string a positive offset lies west of Greenwich, so 23:30 UTC is 13:30 here
    // and the second start falls at 14:30 on the same local date.
    setenv("TZ", "XYZ+10", 1);
    tzset();
    const std::int64_t lateMay1 = 1714606200;  // 2024-05-01 23:30 UTC
    engine::Platform::OverrideUnixTime(lateMay1);
    Start();
    engine::Platform::OverrideUnixTime(lateMay1 + 3600);  // 2024-05-02 00:30 UTC
    Start();
    // Restored ahead of the assertions, since a failed ASSERT leaves the test at once and the zone
    // would carry over into later tests.
    oldZone ? setenv("TZ", kept.c_str(), 1) : unsetenv("TZ");
    tzset();

    ASSERT_EQ(server.Count(), 2u);
    EXPECT_EQ(Body(0)["accessType"], "install");
    EXPECT_EQ(Body(1)["accessType"], "access");
    EXPECT_EQ(Stored(), "5/2/2024");
}

TEST_F(AccessReport, FailuresAreTriedAgainAfterThreeSixAndNineSeconds) {
    server.Answer({500, 500, 500, 500});
    Tallyon::initialize();
    std::vector<double> arrivals;
    // The pauses add up to 3 + 6 + 9 = 18 seconds, so thirty seconds of frames leave about twelve
    // in which a fifth post would show.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        std::size_t before = server.Count();
        Frame();
        if (server.Count() > before) arrivals.push_back(engine::Time::time());
    }
    ASSERT_EQ(arrivals.size(), 4u) << "the first post and three retries, then nothing";
    // Each retry waits 3 s times its number after the failed answer reached the game.
    EXPECT_NEAR(arrivals[1] - arrivals[0], 3, 0.1);
    EXPECT_NEAR(arrivals[2] - arrivals[1], 6, 0.1);
    EXPECT_NEAR(arrivals[3] - arrivals[2], 9, 0.1);
    EXPECT_EQ(Stored(), "(none)") << "no failure is taken for a report";

    Start();  // the next start of the app, the server fixed
    ASSERT_EQ(server.Count(), 5u);
    EXPECT_EQ(Body(4)["accessType"], "install");
    EXPECT_EQ(Stored(), "5/1/2024");
}

TEST_F(AccessReport, ARetryThatSucceedsStoresTheDay) {
    // Only the first answer is a failure, and five seconds of play cover the three-second pause
    // before the retry.
    server.Answer({503});
    Start(5);
    ASSERT_EQ(server.Count(), 2u);
    EXPECT_EQ(Body(1)["accessType"], "install");
    EXPECT_EQ(Stored(), "5/1/2024");
}

TEST_F(AccessReport, TheBodyIsCompactJsonWithTheSevenKeysInOrder) {
    // LC_ALL and LC_CTYPE take precedence over LANG, so they are cleared to let the country code
    // come from ko_KR.
    setenv("LANG", "ko_KR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    Start();
    ASSERT_EQ(server.Count(), 1u);
    LoopbackServer::Received got = server.Requests()[0];
    EXPECT_EQ(got.contentType, "application/json");
    std::string cuid = Tallyon::CustomUserID();
    // Compared as text, because parsing would hide the order of the keys and any spacing.
    EXPECT_EQ(got.body, std::string(R"({"cc":"KR","platform":"unknown","packageName":"com.quillory.test",)") +
                            R"("cuid":")" + cuid + R"(","idfv":")" + kDeviceId +
                            R"(","idfa":"","accessType":"install"})");
}

// The name becomes part of the generated test name, so it must be unique and free of spaces and
// punctuation.
struct TrackingCase {
    const char* name;
    bool trackingAllowed;
    const char* expectedIdfa;
};

class AccessReportTracking : public AccessReport, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(AccessReportTracking, TheAdvertisingIdGoesOnlyWithTrackingAllowed) {
    // Both cases supply the same identifier, so an empty idfa in the refused case comes from the
    // permission and not from a missing id.
    engine::Platform::OverrideAdvertisingIdentifier(
        engine::AdvertisingAnswer{"38400000-8cf0-11bd-b23e-10b96e40000d", GetParam().trackingAllowed, ""});
    Start();
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_EQ(Body(0)["idfa"], GetParam().expectedIdfa);
    EXPECT_EQ(Body(0)["idfv"], kDeviceId);
    EXPECT_EQ(Body(0)["cuid"].get<std::string>().size(), 32u);
    // The -1 fallback tells a refusal stored as 0 from a setting that was never written.
    EXPECT_EQ(settings().GetInt(Quillory::Identifier::trackingEnabled, -1), GetParam().trackingAllowed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessReportTracking,
                         ::testing::Values(TrackingCase{"Allowed", true, "38400000-8cf0-11bd-b23e-10b96e40000d"},
                                           TrackingCase{"Refused", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessReport, TheCustomUserIdIsMadeOnFirstReadAndNeverChanges) {
    ASSERT_FALSE(Tallyon::accessor);
    std::string first = Tallyon::CustomUserID();
    EXPECT_TRUE(Tallyon::accessor) << "reading it starts the module";
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}")));
    // The id is the digest of the device id followed directly by the decimal Unix time of the
    // first read.
    EXPECT_EQ(first, Quillory::Identifier::HashMd5(std::string(kDeviceId) + std::to_string(kMay1At10)));

    Play(2);
    ASSERT_EQ(server.Count(), 1u);
    EXPECT_EQ(Body(0)["cuid"], first);

    // Hashing again at this later time would give another value, so an equal id must have been
    // kept.
    engine::Platform::OverrideUnixTime(kMay1At10 + 86400 * 3);
    EXPECT_EQ(Tallyon::CustomUserID(), first);
    Tallyon::Shutdown();
    EXPECT_EQ(Tallyon::CustomUserID(), first) << "kept across starts";
}

TEST(AccessReportDigest, Md5IsLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Quillory::Identifier::HashMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Quillory::Identifier::HashMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // These three bytes are the UTF-8 form of the single character U+C12C; the digest covers the
    // bytes, not the code point.
    EXPECT_EQ(Quillory::Identifier::HashMd5("\xec\x84\xac"), "a4567106837fe2cab5e7762538816f61");
}

TEST_F(AccessReport, AServerThatNeverAnswersLeavesTheFramesOnTimeAndQuittingQuick) {
    server.Hold(std::chrono::milliseconds(4000));
    Tallyon::initialize();
    double slowest = 0;
    for (int i = 0; i < 60; ++i) {
        auto start = std::chrono::steady_clock::now();
        // Ticks directly instead of through Frame, which would itself wait for the open transfer
        // and spoil the measurement.
        engine->Tick(kStep);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Makes sure a request is really being held; otherwise the quit below would be timed with
    // nothing in flight.
    ASSERT_TRUE(FramesUntil([&] { return server.Count() == 1; }, 60));
    EXPECT_LT(slowest, 0.25) << "no frame waits for the network";
    auto start = std::chrono::steady_clock::now();
    Tallyon::Shutdown();
    http.reset();  // the app quitting while the server still holds the answer
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
}

TEST_F(AccessReport, NothingIsSentWithTheNetworkOff) {
    settings().SetInt(Quillory::NetworkPolicy::kSetting, 0);
    LogLines log;
    Start();
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_TRUE(log.Contains("[TALLYON] The network is off"));
    EXPECT_EQ(Stored(), "(none)");
}

TEST_F(AccessReport, APlainHttpEndpointElsewhereIsRefusedBeforeAnythingIsSent) {
    UseEndpoint("http://access.example.com");
    ErrorLines errors;
    Start();
    EXPECT_TRUE(errors.Contains("[TALLYON] The access report is off: plain http"));
    EXPECT_TRUE(Tallyon::accessor->URL.empty());
    // The refused address is not the loopback server, so the client is asked for open transfers
    // instead of counting arrivals.
    EXPECT_EQ(http->UnderWay(), 0u);
}

TEST_F(AccessReport, TheDesktopWithoutAnEndpointReportsToTheDevelopmentServerAsAccess) {
    UseEndpoint("");
    // A stored date means this is not a first start, so isInstall has to come out false.
    settings().SetString(Accessor::LAST_ACCESS, "5/1/2024");
    Tallyon::initialize();
    EXPECT_EQ(Tallyon::accessor->URL, "http://127.0.0.1:8888/client/access");
    EXPECT_EQ(Stored(), "TEST") << "so that every start reports";
    EXPECT_FALSE(Tallyon::accessor->isInstall);
}

TEST(AccessDate, TheShortDateIsTheUtcDay) {
    EXPECT_EQ(Accessor::ShortDate(0), "1/1/1970");
    EXPECT_EQ(Accessor::ShortDate(1714606200), "5/1/2024");
    // One hour after the line above, across midnight UTC; month and day carry no leading zeros.
    EXPECT_EQ(Accessor::ShortDate(1714609800), "5/2/2024");
}

}  // namespace
