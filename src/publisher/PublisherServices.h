#pragma once
// The publisher's services for the whole run, made once at boot and kept across scene loads:
// the publisher's settings, the event log, the analytics, attribution and app-events layers
// and the house ad network, registered as this run's SDKs. After the first scene it starts
// the daily-access module.

#include <memory>

#include "engine/Component.h"

namespace Quillory {

class AnalyticsService;
class AppEvents;
class AttributionService;
class EventLog;
class HouseAdNetwork;

class PublisherServices : public engine::Component {
public:
    static inline PublisherServices* instance = nullptr;

    // The one object holding the services; made on the first call.
    static PublisherServices* Ensure();

    EventLog& eventLog() { return *log; }
    AnalyticsService& analytics() { return *analyticsService; }
    AttributionService& attribution() { return *attributionService; }
    HouseAdNetwork& ads() { return *network; }

    PublisherServices();
    ~PublisherServices() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<EventLog> log;
    std::unique_ptr<AnalyticsService> analyticsService;
    std::unique_ptr<AttributionService> attributionService;
    std::unique_ptr<AppEvents> appEvents;
    HouseAdNetwork* network = nullptr;
};

}  // namespace Quillory
