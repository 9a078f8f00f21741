// Stage, custom and revenue events through the tracker into the event log; the services
// that are missing or will not start.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "PublisherFixture.h"
#include "engine/GameObject.h"
#include "publisher/AdDataSender.h"
#include "publisher/EventLog.h"
#include "publisher/EventsManager.h"
#include "publisher/HouseAdNetwork.h"
#include "publisher/OwnServices.h"

namespace {

using Json = nlohmann::ordered_json;
using Quillory::EventsManager;
using Quillory::EventTracker;

// Drives the events component and checks what it leaves as JSON lines in a log inside the test's
// folder. SetUp builds three services on one shared log and puts raw pointers to them in the
// static SDK slots; the fixture keeps ownership. Whatever a test wants different, such as an
// emptied slot or a forced status, has to be in place before StartEvents or Ready, because the
// services are looked up while the component starts. Records then reads the file back, and the
// base TearDown clears the slots and drops the engine before these members are destroyed.
class Events : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        // The base SetUp has just set this default to true, so this has to follow it.
        Quillory::NetworkPolicy::SetDefault(false);
        // The folder is known only after the base SetUp, and the log must exist before the
        // services that are given a reference to it.
        log = std::make_unique<Quillory::EventLog>(folder / "events.jsonl");
        analytics = std::make_unique<Quillory::AnalyticsService>(*log);
        attribution = std::make_unique<Quillory::AttributionService>(*log);
        appEvents = std::make_unique<Quillory::AppEvents>(*log);
        Quillory::PublisherSdks::analytics = analytics.get();
        Quillory::PublisherSdks::attribution = attribution.get();
        Quillory::PublisherSdks::appEvents = appEvents.get();
    }

    // Each call makes another object and overwrites manager, so a test that starts two keeps the
    // first pointer itself.
    EventsManager* StartEvents() {
        manager = engine::GameObject::Create("Events")->AddComponent<EventsManager>();
        return manager;
    }
    // Started and past the analytics check.
    void Ready() {
        // 120 frames are two seconds of game time. A failed assertion leaves only this helper, not
        // the test that called it.
        StartEvents();
        ASSERT_TRUE(FramesUntil([&] { return manager->tracker().IsAnalyticsReady(); }, 120));
    }

    // Reads the whole file again on each call, so the result is a snapshot. A missing file gives
    // an empty list, while a line that is not valid JSON throws. The ordered JSON type keeps keys
    // as written, which lets tests compare dumps as text.
    std::vector<Json> Records(const std::string& event) {
        std::vector<Json> found;
        std::ifstream in(log->file());
        for (std::string line; std::getline(in, line);) {
            Json j = Json::parse(line);
            if (j["event"] == event) found.push_back(j);
        }
        return found;
    }

    // Members are destroyed in reverse order, so the services go before the log they were built
    // on.
    std::unique_ptr<Quillory::EventLog> log;
    std::unique_ptr<Quillory::AnalyticsService> analytics;
    std::unique_ptr<Quillory::AttributionService> attribution;
    std::unique_ptr<Quillory::AppEvents> appEvents;
    EventsManager* manager = nullptr;
};

TEST(StageValue, TheNumberHasAtLeastThreeDigits) {
    struct Case {
        int number;
        const char* value;
    };
    // 0, 7 and 42 are padded with zeros; 1234 is longer than the padding and must come through
    // uncut.
    for (Case c : {Case{0, "Tutorial 000"}, Case{7, "Tutorial 007"}, Case{42, "Tutorial 042"},
                   Case{1234, "Tutorial 1234"}})
        EXPECT_EQ(EventTracker::StageValue(c.number, "Tutorial"), c.value);
}

TEST_F(Events, StageEventsCarryOneParameterNamedAfterTheStage) {
    Ready();
    manager->TryStage(7, "Tutorial");
    manager->ClearStage(1234, "Tutorial");
    ASSERT_EQ(Records("Try").size(), 1u);
    // Comparing the whole dump also fails on any extra parameter.
    EXPECT_EQ(Records("Try")[0]["parameters"].dump(), R"({"Tutorial":"Tutorial 007"})");
    EXPECT_EQ(Records("Clear")[0]["parameters"].dump(), R"({"Tutorial":"Tutorial 1234"})");
}

TEST_F(Events, ReadinessSetsTheUserIdAndOpensTheAppOnce) {
    Ready();
    // One record, however many frames Ready needed.
    ASSERT_EQ(Records(Quillory::AnalyticsService::EventAppOpen).size(), 1u);
    EXPECT_EQ(Records("app_open")[0]["user"], Quillory::Tallyon::CustomUserID());
    EXPECT_EQ(Records("activate_app").size(), 1u) << "the app-events layer started and reported";
}

TEST_F(Events, CustomEventsKeepTheirParametersInOrderAndMayHaveNone) {
    Ready();
    manager->LogCustomEvent("Island_Level", {{"Woodcutter", "1"}, {"Another", "2"}});
    manager->LogCustomEvent("Nothing_Else", {});
    // Woodcutter before Another is not alphabetical, so a container that sorts its keys would fail
    // here.
    EXPECT_EQ(Records("Island_Level")[0]["parameters"].dump(), R"({"Woodcutter":"1","Another":"2"})");
    ASSERT_EQ(Records("Nothing_Else").size(), 1u);
    // No parameters still means an empty object, not null.
    EXPECT_EQ(Records("Nothing_Else")[0]["parameters"].dump(), "{}");
}

TEST_F(Events, EventsBeforeTheAnalyticsCheckAnswersAreDropped) {
    StartEvents();
    manager->TryStage(0, "Tutorial");
    // Waiting for readiness tells dropping from queueing: an event held until the check answered
    // would show up in the log.
    ASSERT_TRUE(FramesUntil([&] { return manager->tracker().IsAnalyticsReady(); }, 120));
    EXPECT_TRUE(Records("Try").empty());
}

TEST_F(Events, WithoutTheAdSdkAWarningIsLoggedAndStageEventsStillWork) {
    LogLines lines;
    // SetUp leaves the mediation slot empty, and the warnings come during start-up, so the capture
    // has to exist before this call.
    Ready();
    EXPECT_TRUE(lines.Contains("the ad SDK is not integrated"));
    EXPECT_TRUE(lines.Contains("the second analytics SDK is not integrated"));
    manager->TryStage(1, "Tutorial");
    EXPECT_EQ(Records("Try").size(), 1u);
}

TEST_F(Events, WithoutTheAppEventsSdkAWarningIsLogged) {
    // Only the slot is emptied; the fixture still owns the service.
    Quillory::PublisherSdks::appEvents = nullptr;
    LogLines warnings(engine::LogLevel::Warning);
    Ready();
    EXPECT_TRUE(warnings.Contains("the app-events SDK is not integrated"));
}

TEST_F(Events, AnAppEventsSdkThatWillNotStartIsReported) {
    // Here the slot stays filled, which sets a failed start apart from a missing SDK.
    appEvents->failInit = true;
    LogLines warnings(engine::LogLevel::Warning);
    Ready();
    EXPECT_TRUE(warnings.Contains("the app-events SDK failed to initialise"));
    EXPECT_TRUE(Records("activate_app").empty());
}

TEST_F(Events, UnavailableAnalyticsSendNothingWhileAttributionStillGetsRevenue) {
    analytics->forcedStatus = Quillory::DependencyStatus::UnavailableMissing;
    ErrorLines errors;
    // Not Ready, since the check's answer shows up here as an error line and the test waits for
    // that instead.
    StartEvents();
    EXPECT_TRUE(FramesUntil([&] { return errors.Contains("UnavailableMissing"); }, 120));
    Frames(10);
    manager->TryStage(0, "Tutorial");
    manager->LogCustomEvent("Island_Level", {{"Woodcutter", "1"}});
    EXPECT_EQ(analytics->eventsLogged(), 0);
    // This call goes to attribution without passing through the manager, so the analytics status
    // does not hold it back.
    Quillory::AdDataSender::SendAdData({"unit", "INTER", "Quillory House", "", 0.004});
    EXPECT_EQ(attribution->revenueRecords(), 1);
}

TEST_F(Events, EveryAdRevenueBecomesAnAdImpressionWithItsFiveParametersInOrder) {
    auto* network = engine::GameObject::Create("Net")->AddComponent<Quillory::HouseAdNetwork>();
    // The slot is filled before Ready so that the tracker finds the network as it starts. The
    // network sits on its own object and outlives the tracker below.
    Quillory::PublisherSdks::mediation = network;
    Ready();
    network->Interstitial.OnAdRevenuePaidEvent.Invoke("unit", {"unit", "INTER", "Quillory House", "", 0.004});
    network->Banner.OnAdRevenuePaidEvent.Invoke("unit", {"unit", "BANNER", "Quillory House", "", 0.0004});
    auto impressions = Records("ad_impression");
    ASSERT_EQ(impressions.size(), 2u);
    // The currency is not among the values passed in; USD is added on the way.
    EXPECT_EQ(impressions[0]["parameters"].dump(),
              R"({"ad_platform":"Quillory House","ad_source":"Quillory House","ad_format":"INTER","currency":"USD","value":0.004})");
    EXPECT_EQ(impressions[1]["parameters"]["ad_format"], "BANNER");

    // The tracker goes with its component; the network's events no longer reach it.
    engine::GameObject::Destroy(manager->gameObject);
    // Gives the destruction a frame to take effect; manager must not be used after this.
    Frames(1);
    network->Rewarded.OnAdRevenuePaidEvent.Invoke("unit", {"unit", "REWARDED", "Quillory House", "", 0.01});
    EXPECT_EQ(Records("ad_impression").size(), 2u);
}

TEST_F(Events, TheAttributionRecordCarriesADigestOfTheAdUnitNeverTheId) {
    Quillory::AdDataSender::SendAdData({"unit-secret-1", "REWARDED", "Quillory House", "box", 0.012});
    auto records = Records("ad_revenue");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["currency"], "USD");
    EXPECT_EQ(records[0]["revenue"], 0.012);
    EXPECT_EQ(records[0]["placement"], "box");
    EXPECT_EQ(records[0]["adUnit"].get<std::string>().size(), 8u);
    // Searches the whole record, so the id cannot turn up under another key either.
    EXPECT_EQ(records[0].dump().find("unit-secret-1"), std::string::npos);
}

TEST_F(Events, TheLogMovesAsideWhenFullAndKeepsOneOlderFile) {
    Quillory::EventLog small(folder / "small.jsonl", 300);
    Json record;
    // As compact JSON this record is 92 characters, so at most three fit in 300 bytes with their
    // line ends. Ten writes therefore move the log aside more than once and have to replace an
    // existing older file.
    record["event"] = std::string(80, 'x');
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(small.Write(record));
    EXPECT_TRUE(std::filesystem::exists(small.olderFile()));
    EXPECT_LE(std::filesystem::file_size(small.file()), 300u);
    EXPECT_LE(std::filesystem::file_size(small.olderFile()), 300u);
}

TEST_F(Events, ASecondEventsComponentRemovesItself) {
    StartEvents();
    EventsManager* first = manager;
    StartEvents();
    // Gives the second component a frame to remove itself; manager points at that one now, so only
    // the saved pointer is compared.
    Frames(1);
    EXPECT_EQ(EventsManager::instance, first);
}

}  // namespace
