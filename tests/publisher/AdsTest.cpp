// The ad component over the house network: staged loading, retries, the interstitial timer,
// rewarded videos, sound around ads, and what never reaches the log.

#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "publisher/AdBanner.h"
#include "publisher/AdCard.h"
#include "publisher/AdsManager.h"
#include "publisher/EventLog.h"
#include "publisher/HouseAdNetwork.h"
#include "publisher/OwnServices.h"
#include "publisher/TimeInterstitialShower.h"

namespace {

using Quillory::AdCard;
using Quillory::AdsManager;
using Quillory::HouseAdNetwork;
using Format = Quillory::HouseAdNetwork::Format;

// Drives the ad component on the game clock against a house network that can be told to fail loads
// or displays. The fixture publishes the settings, wires up the attribution service and the
// network, and only then do tests start the component. From there the network's record of loads
// shows when each format was requested, while AdCard::current shows what is on screen and offers
// the close button to tap. Closing an ad matters as much as showing it: it restores the sound and
// arms the timer for the next interstitial. Expected times are sums of the short durations chosen
// in SetUp.
constexpr const char* kKey = "k3y-FOR-tests_only-0123456789";

// Owns the event log and the attribution service; the network and the ad component belong to their
// game objects, so the fixture keeps plain pointers to them.
class Ads : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        // The counter is static and would otherwise carry the ads of earlier tests into this one.
        AdsManager::adsShown = 0;
        Quillory::PublisherSettings s;
        s.sdkKey = kKey;
        Quillory::QuilloryAdUnitID ids;
        ids.AOS_has_IS = ids.AOS_has_RV = ids.AOS_has_BN = true;
        ids.AOS_IS_AdUnitID = "unit-is-7f3a";
        ids.AOS_RV_AdUnitID = "unit-rv-91bc";
        ids.AOS_BN_AdUnitID = "unit-bn-44de";
        s.adUnitIDs = ids;
        // The timing checks build on these values: a load answers after 0.5 s, an interstitial can
        // be closed after 5 s, and a rewarded clip runs for 10 s.
        s.house.loadSeconds = 0.5f;
        s.house.interstitialCloseAfter = 5;
        s.house.rewardedSeconds = 10;
        Quillory::PublisherSettings::SetCurrent(s);

        log = std::make_unique<Quillory::EventLog>(folder / "events.jsonl");
        attribution = std::make_unique<Quillory::AttributionService>(*log);
        Quillory::PublisherSdks::attribution = attribution.get();
        engine::GameObject* services = engine::GameObject::Create("Services");
        network = services->AddComponent<HouseAdNetwork>();
        network->settings = s.house;
        Quillory::CPVideoList games;
        games.list.push_back({"Puffin Sails", Quillory::PromoClip{"Puffin Sails", "Race the tides"}, 1, "",
                              "https://play.google.com/store/apps/details?id=com.quillory.puffinsails"});
        network->SetCreatives(games);
        Quillory::PublisherSdks::mediation = network;
    }

    void TearDown() override {
        // The tween manager is shared between tests, so timers still running are killed here and
        // cannot fire in the next test.
        engine::TweenManager::Main().KillAll(false);
        PublisherFixture::TearDown();
    }

    // The ad component starts; the SDK answers on the next frame.
    AdsManager* StartAds(AdsManager::AdLoadingOrder order = AdsManager::AdLoadingOrder::Banner_Inter_Reward) {
        engine::GameObject* object = engine::GameObject::Create("Ads");
        object->SetActive(false);
        ads = object->AddComponent<AdsManager>();
        ads->adLoadingOrder = order;
        object->SetActive(true);
        return ads;
    }

    // Started, consented, all three formats loaded.
    void AllLoaded() {
        StartAds();
        // The last load is asked for about 6 s after consent and takes 0.5 s, so 7.5 s leaves a
        // margin of roughly one second.
        Seconds(7.5f);
        ASSERT_TRUE(ads->IsInterstitialReady());
        ASSERT_TRUE(ads->IsRewardedReady());
    }

    // Picks one format out of the network's record, in the order of the requests; the size is the
    // number of loads asked for, failed ones included.
    std::vector<double> LoadTimes(Format format) {
        std::vector<double> times;
        for (const auto& load : network->loads())
            if (load.format == format) times.push_back(load.time);
        return times;
    }

    float Volume() { return engine->audio().masterVolume(); }
    void Tap(engine::Button* button) { button->onClick.Invoke(); }

    std::unique_ptr<Quillory::EventLog> log;
    std::unique_ptr<Quillory::AttributionService> attribution;
    HouseAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(Ads, TheDefaultOrderCreatesTheBannerAtOnceThenLoadsTheInterstitialAndTheRewardedThreeSecondsApart) {
    StartAds();
    Frames(2);
    ASSERT_TRUE(network->IsInitialized());
    EXPECT_EQ(ads->privacyString, "1---");
    EXPECT_TRUE(network->consent());
    EXPECT_FALSE(network->doNotSell());
    // Taken once the SDK has answered, as the three-second stages count from consent. The 0.02
    // tolerance is a little more than one frame at sixty a second.
    double consented = engine::Time::time();
    EXPECT_TRUE(ads->isBannerCreated);
    ASSERT_NE(network->banner(), nullptr);
    EXPECT_FALSE(network->bannerVisible()) << "shown only when asked";
    Seconds(7);
    ASSERT_EQ(LoadTimes(Format::Interstitial).size(), 1u);
    ASSERT_EQ(LoadTimes(Format::Rewarded).size(), 1u);
    EXPECT_NEAR(LoadTimes(Format::Interstitial)[0] - consented, 3, 0.02);
    EXPECT_NEAR(LoadTimes(Format::Rewarded)[0] - consented, 6, 0.02);
}

// Slot numbers stand for formats: 0 is the banner, 1 the interstitial and 2 the rewarded video.
// Reward_Banner_Inter therefore reads 2, 0, 1.
TEST(AdLoadingOrder, EachOrderPacksItsThreeSlots) {
    using Order = AdsManager::AdLoadingOrder;
    struct Case {
        Order order;
        int first, second, third;
    };
    for (Case c : {Case{Order::Inter_Reward_Banner, 1, 2, 0}, Case{Order::Inter_Banner_Reward, 1, 0, 2},
                   Case{Order::Reward_Inter_Banner, 2, 1, 0}, Case{Order::Reward_Banner_Inter, 2, 0, 1},
                   Case{Order::Banner_Inter_Reward, 0, 1, 2}, Case{Order::Banner_Reward_Inter, 0, 2, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.order));
        EXPECT_EQ(AdsManager::Slot(c.order, 0), c.first);
        EXPECT_EQ(AdsManager::Slot(c.order, 1), c.second);
        EXPECT_EQ(AdsManager::Slot(c.order, 2), c.third);
    }
}

TEST_F(Ads, ThreeFailedLoadsAreTriedAgainAfterTwoFourAndEightSecondsAndASuccessStartsOver) {
    network->FailNextLoads(Format::Interstitial, 3);
    // This order puts the interstitial first, so its retries begin at once. Its loads fall at
    // about 0, 2.5, 7 and 15.5 s and the last is ready at 16 s, inside the twenty played.
    StartAds(AdsManager::AdLoadingOrder::Inter_Reward_Banner);
    Seconds(20);
    std::vector<double> loads = LoadTimes(Format::Interstitial);
    ASSERT_EQ(loads.size(), 4u);
    // Each answer takes the network's half second; the pause follows it.
    EXPECT_NEAR(loads[1] - loads[0], 0.5 + 2, 0.02);
    EXPECT_NEAR(loads[2] - loads[1], 0.5 + 4, 0.02);
    EXPECT_NEAR(loads[3] - loads[2], 0.5 + 8, 0.02);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_EQ(ads->retryAttempt_IS, 0);

    // After the success, the next failure waits two seconds again.
    ads->ShowInterstitial();
    network->FailNextLoads(Format::Interstitial, 1);
    // Outlasts the five-second countdown, so the close button works when tapped.
    Seconds(5.5f);
    Tap(AdCard::current->closeButton());
    Seconds(4);
    loads = LoadTimes(Format::Interstitial);
    ASSERT_EQ(loads.size(), 6u);
    // Loads 4 and 5, counted from zero, are the new failure and its retry; a counter that had not
    // started over would have waited longer than two seconds.
    EXPECT_NEAR(loads[5] - loads[4], 0.5 + 2, 0.02);
}

TEST_F(Ads, ClosingARewardedVideoPaysOnceReArmsTheTimerAndRestoresTheSound) {
    AllLoaded();
    // A level other than 1 shows that closing the ad sets full volume and does not bring back the
    // earlier level.
    engine->audio().SetMasterVolume(0.25f);
    int paid = 0;
    ads->ShowRewardedVideo([&] { ++paid; });
    ASSERT_NE(AdCard::current, nullptr);
    EXPECT_EQ(AdCard::current->kind(), AdCard::Kind::Rewarded);
    // Just past the ten-second clip, so the reward has been paid before the close button is
    // tapped.
    Seconds(10.2f);
    EXPECT_EQ(paid, 1) << "paid when the clip ends";
    Tap(AdCard::current->closeButton());
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(AdCard::current, nullptr);
    EXPECT_FLOAT_EQ(Volume(), 1);
    ASSERT_TRUE(ads->interstitialSequence && ads->interstitialSequence->IsPlaying());

    // Sixty seconds later the interstitial comes, silent until it is closed.
    Seconds(59.5f);
    EXPECT_EQ(AdCard::current, nullptr);
    // Together with the 59.5 s before, this comes to 60.1 s and crosses the sixty-second mark.
    Seconds(0.6f);
    ASSERT_NE(AdCard::current, nullptr);
    EXPECT_EQ(AdCard::current->kind(), AdCard::Kind::Interstitial);
    EXPECT_FLOAT_EQ(Volume(), 0);
    EXPECT_FALSE(AdCard::current->Closable()) << "the countdown runs first";
    Seconds(5.1f);
    Tap(AdCard::current->closeButton());
    EXPECT_FLOAT_EQ(Volume(), 1);
    // The rewarded video and the interstitial both count.
    EXPECT_EQ(AdsManager::adsShown, 2);
}

TEST_F(Ads, ARewardedVideoClosedEarlyPaysNothing) {
    AllLoaded();
    int paid = 0;
    ads->ShowRewardedVideo([&] { ++paid; });
    // Six seconds is late enough to close the video but short of the ten that earn the reward.
    Seconds(6);
    ASSERT_TRUE(AdCard::current->Closable());
    Tap(AdCard::current->closeButton());
    // Runs past the point where the clip would have ended, so a late payment would show, and gives
    // the next load time to finish.
    Seconds(10);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ads->IsRewardedReady()) << "the next one loaded";
}

TEST_F(Ads, AnInterstitialThatFailsToShowLeavesTheSoundOnAndLoadsAnother) {
    AllLoaded();
    network->FailNextDisplays(Format::Interstitial, 1);
    // Counted beforehand because AllLoaded has already caused a load.
    std::size_t before = LoadTimes(Format::Interstitial).size();
    ads->ShowInterstitial();
    EXPECT_EQ(AdCard::current, nullptr);
    EXPECT_FLOAT_EQ(Volume(), 1);
    // The replacement is requested at once, without a retry pause; half a second later it is
    // ready.
    EXPECT_EQ(LoadTimes(Format::Interstitial).size(), before + 1);
    Seconds(1);
    EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(Ads, ARewardedVideoWithoutARewardWarnsAndStillShows) {
    AllLoaded();
    LogLines log(engine::LogLevel::Warning);
    // An empty function stands for a missing reward: the component warns but does not refuse the
    // ad.
    ads->ShowRewardedVideo({});
    EXPECT_TRUE(log.Contains("[AdsManager] CANNOT show rewarded video without reward!"));
    ASSERT_NE(AdCard::current, nullptr);
    Seconds(10.5f);
    Tap(AdCard::current->closeButton());  // no reward to pay: nothing breaks
    EXPECT_EQ(AdCard::current, nullptr);
}

TEST_F(Ads, ARewardedRequestWithNothingLoadedOnlyLoads) {
    StartAds();
    // The request goes out at about 6 s and is answered at 6.5 s, so at 6.1 s nothing is ready
    // yet.
    Seconds(6.1f);  // the rewarded load has just been asked for
    int paid = 0;
    ads->ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(AdCard::current, nullptr);
    // Long enough for the load to finish and a whole ten-second clip to play, had the request been
    // remembered.
    Seconds(12);
    EXPECT_EQ(paid, 0) << "the reward is dropped, not kept for later";
}

TEST_F(Ads, TheTimerFiringWithNothingReadyLoadsAndFallsIdle) {
    AllLoaded();
    // The interstitial already loaded is not affected and can still be shown; a hundred failures
    // last well beyond the sixty seconds of the timer.
    network->FailNextLoads(Format::Interstitial, 100);
    ads->ShowInterstitial();
    Seconds(5.1f);
    Tap(AdCard::current->closeButton());  // re-arms; the reload fails from now on
    Seconds(61);
    EXPECT_EQ(AdCard::current, nullptr);
    // Having found nothing to show, the timer does not arm itself again.
    EXPECT_FALSE(ads->interstitialSequence->IsPlaying());
}

TEST_F(Ads, EveryImpressionsRevenueReachesTheAttributionHook) {
    AllLoaded();
    ads->ShowBanner();
    ads->ShowInterstitial();
    // The service is created anew for each test, so the count starts from nothing.
    EXPECT_EQ(attribution->revenueRecords(), 2) << "the banner's impression and the interstitial's";
    EXPECT_TRUE(network->bannerVisible());
    ads->HideBannder();
    EXPECT_FALSE(network->bannerVisible());
}

TEST_F(Ads, WithoutTheAdUnitIdsNothingLoadsAndTheErrorSaysSo) {
    Quillory::PublisherSettings s = Quillory::PublisherSettings::Current();
    s.adUnitIDs.reset();
    Quillory::PublisherSettings::SetCurrent(s);
    ErrorLines errors;
    StartAds();
    // Covers all three loading stages, at 0, 3 and 6 s, so a format that still loaded would be
    // seen.
    Seconds(8);
    EXPECT_TRUE(errors.Contains("[AdsManager] There should only be 1 Ad unit ID object"));
    EXPECT_TRUE(network->loads().empty());
    EXPECT_FALSE(ads->isBannerCreated);
}

TEST_F(Ads, AnEmptyIdCountsAsNoFormat) {
    Quillory::PublisherSettings s = Quillory::PublisherSettings::Current();
    // AOS_has_RV stays true, so the empty id alone is what switches the format off.
    s.adUnitIDs->AOS_RV_AdUnitID.clear();
    Quillory::PublisherSettings::SetCurrent(s);
    StartAds();
    Seconds(8);
    EXPECT_TRUE(ads->IsInterstitialValid());
    EXPECT_FALSE(ads->IsRewardedValid());
    EXPECT_TRUE(LoadTimes(Format::Rewarded).empty());
}

TEST_F(Ads, TheKeyAndTheAdUnitIdsNeverReachTheLog) {
    // Capturing begins before the component starts, so lines written during initialization and
    // loading are checked too.
    LogLines lines;
    AllLoaded();
    ads->ShowBanner();
    ads->ShowRewardedVideo([] {});
    Seconds(10.5f);
    Tap(AdCard::current->closeButton());
    // Lets the timer bring up an interstitial, so that all three formats have been shown before
    // the search.
    Seconds(61);
    ASSERT_NE(AdCard::current, nullptr);
    // Without this check the search below would also pass if the key had never been handed over.
    EXPECT_EQ(network->sdkKey(), kKey) << "the SDK got it";
    for (const char* secret : {kKey, "unit-is-7f3a", "unit-rv-91bc", "unit-bn-44de"}) {
        EXPECT_FALSE(lines.Contains(secret)) << secret;
        auto text = engine::ReadWholeFile(folder / "events.jsonl");
        EXPECT_EQ(text.value_or("").find(secret), std::string::npos) << secret;
    }
}

TEST_F(Ads, TheIntervalCheckShowsOnlyOnceTheIntervalHasPassedSinceTheLastClosedAd) {
    AllLoaded();
    auto* shower = engine::GameObject::Create("Shower")->AddComponent<Quillory::TimeInterstitialShower>();
    shower->SetInterval(20);
    Frames(1);  // its start takes the time
    shower->CheckTimeAndShowInterstitial();
    EXPECT_EQ(AdCard::current, nullptr);
    Seconds(20.2f);
    shower->CheckTimeAndShowInterstitial();
    ASSERT_NE(AdCard::current, nullptr);
    Seconds(5.1f);
    Tap(AdCard::current->closeButton());  // the closed ad resets the interval
    // About 27 s have passed since the shower started and the reload needs only half a second, so
    // the refusal can only come from the interval having been reset.
    Seconds(2);
    shower->CheckTimeAndShowInterstitial();
    EXPECT_EQ(AdCard::current, nullptr);
}

TEST_F(Ads, ASecondAdComponentRemovesItself) {
    StartAds();
    // The second StartAds overwrites the member, so the first component is remembered here.
    AdsManager* first = ads;
    StartAds();
    Frames(1);
    EXPECT_EQ(AdsManager::instance, first);
    EXPECT_EQ(engine::GameObject::Find("Ads")->GetComponent<AdsManager>(), first);
}

}  // namespace
