/*
 * Turns analytics events, ad revenue and app activation into JSON records for the event log they
 * share. Each record starts from the same stamp of time, service and event, then gains its own
 * fields. The dependency check runs off the frame loop, and a routine polls for its result so that
 * the answer is given from the routine scheduler. App-events records are written only after a
 * successful Init.
 */
#include "publisher/OwnServices.h"

#include <future>
#include <memory>

#include "engine/Digest.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "engine/Threads.h"

namespace Quillory {

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys as they were inserted, so records begin with time, service and
// event.
Json Stamped(const char* service, const std::string& event) {
    Json record;
    record["time"] = engine::Platform::UnixTime();
    record["service"] = service;
    record["event"] = event;
    return record;
}

engine::Routine AnswerWhenReady(std::shared_ptr<std::future<DependencyStatus>> check,
                                std::function<void(DependencyStatus)> answer) {
    // A plain pointer in the predicate: the frame keeps check alive (GCC 12 mishandles a
    // temporary awaitable whose closure owns a shared_ptr).
    const std::future<DependencyStatus>* pending = check.get();
    // A wait of zero seconds only asks whether the result is there, so the frame loop is never
    // held up.
    co_await engine::WaitUntil{
        [pending] { return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    // A future gives its result once, and get would throw here anything the check threw.
    answer(check->get());
}

// Keeps the first 8 of the 32 hex digits: enough to tell units apart in the log. An empty digest
// stays empty, since substr from 0 is valid on an empty string.
std::string ShortDigest(const std::string& text) {
    return engine::Md5Hex(text).substr(0, 8);
}

}  // namespace

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "UnavailableOther";
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    // Copied here so that the worker never reads the member, which may change on the main thread
    // meanwhile.
    std::optional<DependencyStatus> forced = forcedStatus;
    // The check holds its own copy of the path: the log may be gone before it ends.
    std::filesystem::path file = log.file();
    auto check = std::make_shared<std::future<DependencyStatus>>(engine::RunOffTheFrame([forced, file] {
        if (forced) return *forced;
        return EventLog::Writable(file) ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    }));
    engine::RoutineScheduler* routines = engine::RoutineScheduler::Current();
    // With no scheduler the answer is never called; the log line is the only sign.
    if (!routines) {
        engine::LogError("[Quillory] no engine runs to hand the analytics check back to");
        return;
    }
    routines->Start(AnswerWhenReady(std::move(check), std::move(answer)), nullptr);
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Json record = Stamped("analytics", name);
    if (!userId.empty()) record["user"] = userId;
    Json values = Json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    record["parameters"] = std::move(values);
    // Counts events handed to the log, whatever becomes of the write.
    ++logged;
    log.Write(record);
}

void AttributionService::TrackAdRevenue(const AdRevenueRecord& r) {
    Json record = Stamped("attribution", "ad_revenue");
    if (!customUserId.empty()) record["user"] = customUserId;
    record["source"] = r.source;
    record["currency"] = r.currency;
    record["revenue"] = r.revenue;
    record["adUnit"] = ShortDigest(r.adUnitId);
    record["network"] = r.networkName;
    record["placement"] = r.placement;
    ++records;
    log.Write(record);
}

void AppEvents::Init(const std::function<void()>& done) {
    // done runs on failure too, so a caller has to ask IsInitialized before relying on the
    // service.
    initialized = !failInit;
    if (done) done();
}

void AppEvents::ActivateApp() {
    if (initialized) log.Write(Stamped("app_events", "activate_app"));
}

}  // namespace Quillory
