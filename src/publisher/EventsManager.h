#pragma once
// The component the game reports its progress to: it starts the analytics, app-events and
// optional second analytics services when created and forwards every event to its tracker.

#include <string>

#include "engine/Component.h"
#include "publisher/EventTracker.h"

namespace Quillory {

class EventsManager : public engine::Component {
public:
    static inline EventsManager* instance = nullptr;

    void TryStage(int stageNum, const std::string& stageName) { _eventTracker.TryStage(stageNum, stageName); }
    void ClearStage(int stageNum, const std::string& stageName) {
        _eventTracker.ClearStage(stageNum, stageName);
    }
    void LogCustomEvent(const std::string& eventName, const EventParameters& parameters) {
        _eventTracker.LogCustomEvent(eventName, parameters);
    }
    // The app-events service's start answered (and again each time the app comes back).
    void OnSocialInitialization();
    const EventTracker& tracker() const { return _eventTracker; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartAppEvents();
    void StartSecondAnalytics();

    EventTracker _eventTracker;
};

}  // namespace Quillory
