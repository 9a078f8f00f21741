#pragma once
// Sends the game's progress and the ads' revenue to the analytics service once it is ready.
// Until then every event is dropped, not queued.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "publisher/AdMediation.h"
#include "publisher/Listeners.h"

namespace Quillory {

class AnalyticsService;

// Event parameters in the order they are given.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class EventTracker {
public:
    void initialize();
    void OnAnalyticsInitialized();

    void TryStage(int stageNum, const std::string& stageName);
    void ClearStage(int stageNum, const std::string& stageName);
    void LogCustomEvent(const std::string& eventName, const EventParameters& parameters);
    void TrackAdRevenue(const std::string& adUnitId, const AdInfo& adInfo);

    bool IsAnalyticsReady() const { return _isAnalyticsReady; }
    // "Tutorial" and 7 give "Tutorial 007"; at least three digits, more in full.
    static std::string StageValue(int stageNum, const std::string& stageName);

private:
    void LogStage(const char* event, int stageNum, const std::string& stageName);

    bool _isAnalyticsReady = true;
    AnalyticsService* _app = nullptr;
    Listeners revenue;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // the dependency check's answer may outlive us
};

}  // namespace Quillory
