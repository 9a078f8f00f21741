/*
 * Posts a small JSON report about the device and user when the stored date differs from today's
 * UTC date. The constructor settles the address, Access compares the dates, and
 * CreateFormAndPostV2 fills bodyBuffer for PostAccessV2 to send. onWebRequestComplete then either
 * stores today's date or schedules another post of the same body.
 */
#include "publisher/Accessor.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "publisher/Identifier.h"
#include "publisher/PublisherSettings.h"
#include "publisher/Tallyon.h"

namespace Quillory {

namespace {

// Strips the trailing slashes first because kPath begins with one; a base ending in "//" still
// yields a single slash before "client/access".
std::string EndpointURL(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + Accessor::kPath;
}

}  // namespace

// An empty URL is the off switch: CreateFormAndPostV2 returns on it, so a missing or refused
// address ends here with one log line.
Accessor::Accessor(engine::HttpClient& http_) : http(http_) {
    RETRY_THRESHOLD = 3;
    engine::LogInfo("[TALLYON] ACCESSOR");
    const std::string& endpoint = PublisherSettings::Current().accessEndpoint;
    if (!endpoint.empty()) {
        URL = EndpointURL(endpoint);
    } else if (!OnPhone()) {
        // The development setup reports "access" on every start to the local server.
        URL = kDevelopmentURL;
        engine::Settings* store = engine::Settings::Current();
        // "TEST" matches no short date, so the report is due again, and it isn't "new", so it goes
        // out as "access". Without a stored date nothing is written, which leaves the first report
        // an "install".
        if (store && store->HasKey(LAST_ACCESS)) store->SetString(LAST_ACCESS, "TEST");
    }
    std::string refusal = URL.empty() ? "no access endpoint is set" : engine::HttpClient::Refusal(URL);
    if (!refusal.empty()) {
        engine::LogError("[TALLYON] The access report is off: " + refusal);
        URL.clear();
    }
}

Accessor::~Accessor() {
    if (call) call->Cancel();
}

bool Accessor::OnPhone() {
    std::string name = engine::Platform::PlatformName();
    return name == "Android" || name == "iOS";
}

std::string Accessor::CountryCode() const {
    return engine::Platform::LocaleRegion();
}

std::string Accessor::Platform() const {
    std::string name = engine::Platform::PlatformName();
    if (name == "Android") return "android";
    if (name == "iOS") return "ios";
    return "unknown";
}

// tm_mon counts from 0 and tm_year from 1900, hence the additions: 1714608000 gives month 4, day
// 2, year 124, and so "5/2/2024".
std::string Accessor::ShortDate(std::int64_t unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return std::to_string(utc.tm_mon + 1) + "/" + std::to_string(utc.tm_mday) + "/" +
           std::to_string(utc.tm_year + 1900);
}

std::string Accessor::AccessData::Json() const {
    nlohmann::ordered_json j;
    j["cc"] = cc;
    j["platform"] = platform;
    j["packageName"] = packageName;
    j["cuid"] = cuid;
    j["idfv"] = idfv;
    j["idfa"] = idfa;
    j["accessType"] = accessType;
    return j.dump();
}

void Accessor::Access() {
    bool today = DidAccessToday();
    engine::LogInfo(std::string("[TALLYON] Did Access Today? ") + (today ? "True" : "False"));
    if (!today) CreateFormAndPostV2();
}

// Also sets isInstall, which Form reads, so it has to run before the report is built. With no
// settings store the date falls back to "new", which equals no short date and marks an install.
bool Accessor::DidAccessToday() {
    engine::Settings* store = engine::Settings::Current();
    std::string last = store ? store->GetString(LAST_ACCESS, "new") : "new";
    isInstall = last == "new";
    return ShortDate(engine::Platform::UnixTime()) == last;
}

Accessor::AccessData Accessor::Form() const {
    const Identifier& id = *Tallyon::identifier;
    AccessData data;
    data.cc = CountryCode();
    data.platform = Platform();
    data.packageName = engine::Platform::PackageIdentifier();
    data.cuid = id.CustomUser();
    data.idfv = id.ForVendor();
    // With tracking off the advertising id is sent as an empty string; the key stays in the JSON.
    data.idfa = id.TrackingEnabled() ? id.ForAdvertising() : "";
    data.accessType = isInstall ? "install" : "access";
    return data;
}

void Accessor::CreateFormAndPostV2() {
    if (URL.empty() || !Tallyon::identifier) return;
    if (!NetworkPolicy::Allowed()) {
        engine::LogInfo("[TALLYON] The network is off; no access report is sent");
        return;
    }
    engine::LogInfo("[TALLYON] Posting V2 " + URL);
    // The body is built once and kept in the member, so a retry sends the same report without
    // asking for the ids again.
    bodyBuffer = Form().Json();
    PostAccessV2();
}

void Accessor::PostAccessV2() {
    engine::HttpRequest request;
    request.url = URL;
    request.body = bodyBuffer;
    request.headers = {{"Content-Type", "application/json"}};
    // The reply may arrive after this object is gone; the weak pointer has then expired and the
    // callback leaves "this" alone.
    std::weak_ptr<int> live = alive;
    call = http.Post(std::move(request), [this, live](const engine::HttpResult& result) {
        if (!live.expired()) onWebRequestComplete(result);
    });
}

void Accessor::onWebRequestComplete(const engine::HttpResult& result) {
    call.reset();
    bool failed = !result.transport || result.status >= 400;
    if (!failed) {
        engine::LogInfo("[TALLYON] SUCCESSFUL: " + std::to_string(result.status));
        // The date is stored only after a success, so a day whose posts failed still counts as
        // unreported at the next Access.
        if (engine::Settings* store = engine::Settings::Current())
            store->SetString(LAST_ACCESS, ShortDate(engine::Platform::UnixTime()));
        bodyBuffer.clear();
        return;
    }
    engine::LogWarning("[TALLYON] ERROR: " + std::to_string(result.status));
    // With a threshold of 3, a report gets its first post and at most three more.
    if (retryCount >= RETRY_THRESHOLD) return;
    ++retryCount;
    float delay = static_cast<float>(retryCount * RETRY_DELAY_MILLISECOND) / 1000.f;
    std::weak_ptr<int> live = alive;
    engine::Tween::DelayedCall(delay, [this, live] {
        if (!live.expired()) PostAccessV2();
    })->SetLink(alive);
}

}  // namespace Quillory
