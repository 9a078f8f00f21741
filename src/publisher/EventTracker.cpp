/*
 * Passes stage progress, custom events and ad revenue to the analytics service. initialize starts
 * the service's dependency check; only a good answer sets _app and leads to
 * OnAnalyticsInitialized, which subscribes to the revenue events of the three ad formats, sets the
 * user id and logs the app's opening. The logging methods need both the ready flag and _app, and
 * return without a trace otherwise.
 */
#include "publisher/EventTracker.h"

#include <cstdio>

#include "engine/Log.h"
#include "publisher/OwnServices.h"
#include "publisher/PublisherSdks.h"
#include "publisher/PublisherSettings.h"
#include "publisher/Tallyon.h"

namespace Quillory {

void EventTracker::initialize() {
    // The flag starts out true, so it is cleared here to hold events back while the check runs.
    _isAnalyticsReady = false;
    AnalyticsService* analytics = PublisherSdks::analytics;
    if (!analytics) {
        engine::LogError("[Quillory] analytics dependencies are unresolved: the analytics SDK is not integrated");
        return;
    }
    // The callback holds a plain this pointer; the weak token lets it find out that the tracker is
    // gone before touching any member.
    std::weak_ptr<int> live = alive;
    analytics->CheckAndFixDependenciesAsync([this, live, analytics](DependencyStatus status) {
        // The tracker or the services may have gone while the check ran.
        if (live.expired() || PublisherSdks::analytics != analytics) return;
        if (status != DependencyStatus::Available) {
            engine::LogError("[Quillory] could not resolve all analytics dependencies: " + ToString(status));
            return;
        }
        // Must be set before the call below, which uses _app for the user id and the opening
        // event.
        _app = analytics;
        OnAnalyticsInitialized();
    });
}

void EventTracker::OnAnalyticsInitialized() {
    _isAnalyticsReady = true;
    try {
        if (AdMediation* ads = PublisherSdks::mediation) {
            auto track = [this](std::string id, AdInfo info) { TrackAdRevenue(id, info); };
            // Old subscriptions go first; otherwise a second initialisation would report each paid
            // impression twice.
            revenue.RemoveAll();
            revenue.Add(ads->Lifetime(), ads->Interstitial.OnAdRevenuePaidEvent, track);
            revenue.Add(ads->Lifetime(), ads->Rewarded.OnAdRevenuePaidEvent, track);
            revenue.Add(ads->Lifetime(), ads->Banner.OnAdRevenuePaidEvent, track);
        } else {
            engine::LogWarning("[Quillory] the ad SDK is not integrated; ad revenue is not tracked");
        }
    } catch (const std::exception& e) {
        engine::LogError(std::string("[Quillory] ad revenue tracking failed: ") + e.what());
    }
    if (!_app) return;
    _app->SetUserId(Tallyon::CustomUserID());
    _app->LogEvent(AnalyticsService::EventAppOpen);
}

std::string EventTracker::StageValue(int stageNum, const std::string& stageName) {
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 are enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", stageNum);
    return stageName + " " + digits;
}

void EventTracker::LogStage(const char* event, int stageNum, const std::string& stageName) {
    if (!_isAnalyticsReady || !_app) return;
    // The stage name serves as the parameter's name and again inside its value: TryStage(7,
    // "Tutorial") sends the event "Try" with Tutorial = "Tutorial 007".
    _app->LogEvent(event, {{stageName, StageValue(stageNum, stageName)}});
}

void EventTracker::TryStage(int stageNum, const std::string& stageName) {
    LogStage("Try", stageNum, stageName);
}

void EventTracker::ClearStage(int stageNum, const std::string& stageName) {
    LogStage("Clear", stageNum, stageName);
}

void EventTracker::LogCustomEvent(const std::string& eventName, const EventParameters& parameters) {
    if (!_isAnalyticsReady || !_app) return;
    std::vector<AnalyticsParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) list.push_back({name, value});
    _app->LogEvent(eventName, list);
}

// The ad-unit id is accepted to fit the revenue events but is not sent. The platform name comes
// from the settings, the source, format and value from the ad itself, and the currency is fixed.
void EventTracker::TrackAdRevenue(const std::string&, const AdInfo& adInfo) {
    if (!_isAnalyticsReady || !_app) return;
    _app->LogEvent("ad_impression", {{"ad_platform", PublisherSettings::Current().mediationPlatformName},
                                     {"ad_source", adInfo.NetworkName},
                                     {"ad_format", adInfo.AdFormat},
                                     {"currency", std::string("USD")},
                                     {"value", adInfo.Revenue}});
}

}  // namespace Quillory
