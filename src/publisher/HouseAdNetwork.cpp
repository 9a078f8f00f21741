/*
 * Acts as an ad network that fills its slots with the publisher's own promoted games.
 * InitializeSdk must have been answered before Load or CreateBanner does anything. A full-screen
 * unit goes from Load through the timed Answer to ready, and Show spends that state by opening an
 * AdCard whose callbacks become the format's events. Banners follow their own path: created
 * hidden, then shown with a refresh loop that earns until they are hidden. Both paths draw games
 * from one rotating counter.
 */
#include "publisher/HouseAdNetwork.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "publisher/AdBanner.h"
#include "publisher/AdCard.h"

namespace Quillory {

namespace {

const char* FormatName(HouseAdNetwork::Format format) {
    switch (format) {
        case HouseAdNetwork::Format::Interstitial: return "INTER";
        case HouseAdNetwork::Format::Rewarded: return "REWARDED";
        case HouseAdNetwork::Format::Banner: return "BANNER";
    }
    return "INTER";
}

// What one impression of each format earns, in US dollars.
double RevenueOf(HouseAdNetwork::Format format) {
    switch (format) {
        case HouseAdNetwork::Format::Interstitial: return 0.004;
        case HouseAdNetwork::Format::Rewarded: return 0.012;
        case HouseAdNetwork::Format::Banner: return 0.0004;
    }
    return 0;
}

// Stands in when the promotion data has nothing to show.
const VideoAndUrl& Fallback() {
    static const VideoAndUrl entry{"Quillory", PromoClip{"Quillory", "Games for quiet moments"}, 1, "", ""};
    return entry;
}

}  // namespace

void HouseAdNetwork::SetCreatives(CPVideoList list) {
    creatives = std::move(list);
    // Removing entries without a clip here lets Show and the banner code read videoClip unchecked.
    std::erase_if(creatives.list, [](const VideoAndUrl& v) { return !v.videoClip; });
}

void HouseAdNetwork::OnDestroy() {
    if (bannerView) engine::GameObject::Destroy(bannerView->gameObject);
    bannerView = nullptr;
    if (AdCard::current) AdCard::current->Close();
}

void HouseAdNetwork::InitializeSdk() {
    StartCoroutine(Announce());
}

engine::Routine HouseAdNetwork::Announce() {
    // Waiting a frame keeps the event from firing inside InitializeSdk, so a caller can still
    // subscribe just after the call.
    co_await engine::NextFrame();
    // Set before the event, because a listener may call Load from it and Load ignores calls until
    // this is true.
    initialized = true;
    OnSdkInitializedEvent.Invoke();
}

std::size_t HouseAdNetwork::NextCreative() {
    if (creatives.list.empty()) return 0;
    // Three games give 0, 1, 2, 0 and so on. An empty list gives 0 as well, so callers must check
    // for that before indexing.
    return nextCreative++ % creatives.list.size();
}

AdInfo HouseAdNetwork::InfoOf(const std::string& id, Format format) const {
    return {id, FormatName(format), kNetworkName, "", RevenueOf(format)};
}

FullScreenAdEvents& HouseAdNetwork::EventsOf(Format format) {
    return format == Format::Rewarded ? static_cast<FullScreenAdEvents&>(Rewarded) : Interstitial;
}

bool HouseAdNetwork::Ready(const std::string& id) const {
    auto it = units.find(id);
    return it != units.end() && it->second.ready;
}

void HouseAdNetwork::Load(const std::string& id, Format format) {
    if (!initialized) return;
    Unit& unit = units[id];
    unit.format = format;
    // A unit has at most one load running and one ad in store. Further calls are dropped without
    // an event until the load fails or Show uses up the ad.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    loadLog.push_back({format, engine::Time::time()});
    StartCoroutine(Answer(id));
}

// The id is taken by value because the coroutine runs on after Load has returned, when a reference
// could be dangling.
engine::Routine HouseAdNetwork::Answer(std::string id) {
    co_await engine::Wait(settings.loadSeconds);
    Unit& unit = units[id];
    unit.loading = false;
    int& failures = loadFailures[unit.format];
    // Pending failures for the format are used up first, one per answer; only then does chance
    // decide. With 2 pending, two loads fail and the third is drawn. The draw is below 1, so a
    // fill rate of 1 fills every time and 0 never does.
    bool filled = failures <= 0 && std::uniform_real_distribution<double>(0, 1)(random) < settings.fillRate;
    if (failures > 0) --failures;
    if (!filled) {
        EventsOf(unit.format).OnAdLoadFailedEvent.Invoke(id, AdError{kNoFill, "No Fill"});
        co_return;
    }
    unit.ready = true;
    // The unit's state is complete before the event goes out, since a listener may call Show at
    // once.
    unit.creative = NextCreative();
    EventsOf(unit.format).OnAdLoadedEvent.Invoke(id, InfoOf(id, unit.format));
}

void HouseAdNetwork::Show(const std::string& id, Format format) {
    FullScreenAdEvents& events = EventsOf(format);
    AdInfo info = InfoOf(id, format);
    Unit& unit = units[id];
    int& failures = displayFailures[format];
    // If an open card is the only obstacle, the loaded ad stays ready for a later try. A pending
    // display failure uses up both itself and the loaded ad.
    if (!unit.ready || failures > 0 || AdCard::current) {
        if (unit.ready && failures > 0) {
            --failures;
            unit.ready = false;
        }
        events.OnAdDisplayFailedEvent.Invoke(id, AdError{unit.ready ? kDisplayFailed : kNotReady, "Ad display failed"},
                                             info);
        return;
    }
    // Cleared before any event, so a listener can already load the next ad while this one is on
    // screen.
    unit.ready = false;
    // The list may have been replaced since the load, so the stored index is wrapped again: index
    // 4 with three games left gives 1.
    const VideoAndUrl& game = creatives.list.empty() ? Fallback() : creatives.list[unit.creative % creatives.count()];
    AdCard::Spec spec;
    spec.kind = format == Format::Rewarded ? AdCard::Kind::Rewarded : AdCard::Kind::Interstitial;
    spec.clip = *game.videoClip;
    spec.storeUrl = game.url();
    spec.closeAfter = settings.interstitialCloseAfter;
    spec.rewardSeconds = settings.rewardedSeconds;
    // The card calls back later, perhaps after this component is gone; the callbacks test this
    // token before using its events.
    std::weak_ptr<void> live = Lifetime();
    AdCard::Callbacks callbacks;
    callbacks.clicked = [this, live, &events, id, info] {
        if (!live.expired()) events.OnAdClickedEvent.Invoke(id, info);
    };
    callbacks.rewarded = [this, live, id, info] {
        if (!live.expired()) Rewarded.OnAdReceivedRewardEvent.Invoke(id, AdReward{"reward", 1}, info);
    };
    callbacks.closed = [live, &events, id, info] {
        if (!live.expired()) events.OnAdHiddenEvent.Invoke(id, info);
    };
    AdCard::Open(spec, std::move(callbacks));
    ++shownCount;
    events.OnAdDisplayedEvent.Invoke(id, info);
    // The impression earns on display, whether or not a reward follows.
    events.OnAdRevenuePaidEvent.Invoke(id, info);
}

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    // There is one banner at a time, so later calls do nothing, even with another unit id.
    if (!initialized || bannerView) return;
    bannerUnit = adUnitId;
    const VideoAndUrl& game = creatives.list.empty() ? Fallback() : creatives.list[NextCreative()];
    bannerView = AdBanner::Create(*game.videoClip, game.url());
    bannerView->gameObject->SetActive(false);
    Banner.OnAdLoadedEvent.Invoke(adUnitId, InfoOf(adUnitId, Format::Banner));
}

bool HouseAdNetwork::bannerVisible() const {
    return bannerView && bannerView->gameObject->activeSelf();
}

void HouseAdNetwork::ShowBanner(const std::string& adUnitId) {
    // A visible banner is left alone, as a second refresh loop would count its impressions twice.
    if (!bannerView || adUnitId != bannerUnit || bannerVisible()) return;
    bannerView->gameObject->SetActive(true);
    bannerRefresh = StartCoroutine(RefreshBanner(adUnitId));
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId) {
    if (!bannerView || adUnitId != bannerUnit) return;
    bannerView->gameObject->SetActive(false);
    // Stopping the loop keeps a hidden banner from earning.
    bannerRefresh.Stop();
}

// A shown banner counts an impression now and at every refresh, with the next game.
engine::Routine HouseAdNetwork::RefreshBanner(std::string id) {
    while (true) {
        // The impression is counted before the wait and the game changed after it. With a refresh
        // of 30 seconds, a banner shown for 70 counts at 0, 30 and 60: three impressions, 0.0012
        // dollars.
        Banner.OnAdRevenuePaidEvent.Invoke(id, InfoOf(id, Format::Banner));
        co_await engine::Wait(settings.bannerRefreshSeconds);
        if (!creatives.list.empty()) {
            const VideoAndUrl& game = creatives.list[NextCreative()];
            bannerView->Show(*game.videoClip, game.url());
        }
    }
}

}  // namespace Quillory
