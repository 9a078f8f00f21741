#pragma once
// The game's own analytics, attribution and app-events layers, in the roles the publisher's
// outside SDKs play on a phone. They report to the event log of the data folder; nothing here
// touches the network.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "publisher/EventLog.h"

namespace Quillory {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailablePermission, UnavailableOther };
std::string ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class AnalyticsService {
public:
    static constexpr const char* EventAppOpen = "app_open";

    explicit AnalyticsService(EventLog& log) : log(log) {}

    // Checks off the frame loop that the event log can be written; answer runs on the main
    // thread on a later frame. A test may decide the status instead.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
    std::optional<DependencyStatus> forcedStatus;

    void SetUserId(std::string id) { userId = std::move(id); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
    long long eventsLogged() const { return logged; }

private:
    EventLog& log;
    std::string userId;
    long long logged = 0;
};

struct AdRevenueRecord {
    std::string source;    // the mediation platform
    std::string currency;  // "USD"
    double revenue = 0;
    std::string adUnitId, networkName, placement;
};

class AttributionService {
public:
    explicit AttributionService(EventLog& log) : log(log) {}
    void SetCustomerUserId(std::string id) { customUserId = std::move(id); }
    const std::string& CustomerUserId() const { return customUserId; }
    // The ad-unit id goes out as a short digest: the ids stay settings, never written out.
    void TrackAdRevenue(const AdRevenueRecord& record);
    long long revenueRecords() const { return records; }

private:
    EventLog& log;
    std::string customUserId;
    long long records = 0;
};

class AppEvents {
public:
    explicit AppEvents(EventLog& log) : log(log) {}
    bool IsInitialized() const { return initialized; }
    void Init(const std::function<void()>& done);
    void ActivateApp();
    bool failInit = false;  // a test's stand-in for an SDK that will not start

private:
    EventLog& log;
    bool initialized = false;
};

// An optional second analytics SDK; this build ships none.
class SecondAnalytics {
public:
    virtual ~SecondAnalytics() = default;
    virtual std::string Describe() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace Quillory
