#include "publisher/OwnServices.h"

#include <openssl/evp.h>

#include <future>
#include <memory>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Routine.h"

namespace Quillory {

namespace {

using Json = nlohmann::ordered_json;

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
    co_await engine::WaitUntil{
        [pending] { return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    answer(check->get());
}

std::string ShortDigest(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < 4 && i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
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
    return "UnavailableOther";
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    std::optional<DependencyStatus> forced = forcedStatus;
    // The check holds its own copy of the path: the log may be gone before it ends.
    std::filesystem::path file = log.file();
    auto check = std::make_shared<std::future<DependencyStatus>>(std::async(std::launch::async, [forced, file] {
        if (forced) return *forced;
        return EventLog::Writable(file) ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    }));
    engine::RoutineScheduler* routines = engine::RoutineScheduler::Current();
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
    initialized = !failInit;
    if (done) done();
}

void AppEvents::ActivateApp() {
    if (initialized) log.Write(Stamped("app_events", "activate_app"));
}

}  // namespace Quillory
