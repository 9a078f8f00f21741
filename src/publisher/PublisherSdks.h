#pragma once
// Which of the outside services this run has, by role. The publisher's persistent services
// object fills it at boot; a role left empty is an SDK not integrated in this build (or in a
// test), and the components that use it say so in the log and carry on.

namespace Quillory {

class AdMediation;
class AnalyticsService;
class AttributionService;
class AppEvents;
class SecondAnalytics;

struct PublisherSdks {
    static inline AdMediation* mediation = nullptr;
    static inline AnalyticsService* analytics = nullptr;
    static inline AttributionService* attribution = nullptr;
    static inline AppEvents* appEvents = nullptr;
    static inline SecondAnalytics* secondAnalytics = nullptr;

    static void Clear() {
        mediation = nullptr;
        analytics = nullptr;
        attribution = nullptr;
        appEvents = nullptr;
        secondAnalytics = nullptr;
    }
};

}  // namespace Quillory
