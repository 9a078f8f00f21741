#pragma once
// What the game asks of the device it runs on: its language and region, who it is (platform,
// package, device and advertising ids), the wall clock, opening a link in the system's
// browser, and HTTP(S) requests that run off the frame loop.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The answer of the system's advertising-id service.
struct AdvertisingAnswer {
    std::string advertisingId;  // empty when unavailable
    bool trackingEnabled = false;
    std::string error;  // empty when the service answered
};

class Platform {
public:
    // The system language by its English name ("Korean", "English", ...), from the locale
    // unless a test or the command line overrides it.
    static std::string SystemLanguage();
    static void OverrideSystemLanguage(std::optional<std::string> language);
    // "Linux", "Android", "iOS", "WebGL" ...
    static std::string PlatformName();

    // The locale's region code ("KR" for ko_KR.UTF-8), empty when the locale names none.
    static std::string LocaleRegion();

    // The app's package identifier ("com.example.app"); the app sets it at start.
    static std::string PackageIdentifier();
    static void SetPackageIdentifier(std::string id);

    // A stable id of this device for this app: 32 hex digits. On the desktop it is derived
    // from the machine id and the package identifier (the machine id itself never leaves the
    // machine); where there is none, a random id is made once and kept in the settings.
    static std::string DeviceUniqueIdentifier();
    static void OverrideDeviceUniqueIdentifier(std::optional<std::string> id);

    // Asks the system for the advertising id; answer runs on the main thread. False (and no
    // call) where the platform has no such service, the desktop among them.
    static bool RequestAdvertisingIdentifier(std::function<void(const AdvertisingAnswer&)> answer);
    // Tests stand in for a phone's service: the answer is given at once.
    static void OverrideAdvertisingIdentifier(std::optional<AdvertisingAnswer> answer);

    // Seconds since 1970-01-01 UTC from the wall clock (game time is Time, never this).
    static std::int64_t UnixTime();
    static void OverrideUnixTime(std::optional<std::int64_t> seconds);

    // Opens an http or https link with what the app registered (the desktop's browser).
    // Any other scheme is refused; false when refused or when nothing can open links.
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static bool IsWebLink(const std::string& url);

private:
    static std::optional<std::string>& LanguageOverride();
};

// ---- HTTP ----------------------------------------------------------------------------------

struct HttpRequest {
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 20;
};

struct HttpResult {
    long status = 0;         // the HTTP status; 0 when no response arrived
    bool transport = false;  // a response arrived (whatever its status)
    std::string error;       // why no response arrived, or why the request was refused
    std::string body;        // the first kMaxBody bytes of the response
    static constexpr std::size_t kMaxBody = 64 * 1024;
    bool ok() const { return transport && status >= 200 && status < 300; }
};

// One transfer. Done() turns true on the worker; Result() is complete from then on.
class HttpCall {
public:
    bool Done() const { return done.load(std::memory_order_acquire); }
    const HttpResult& Result() const { return result; }
    // The transfer is dropped; it ends as an error with no response.
    void Cancel() { cancelled.store(true, std::memory_order_release); }

private:
    friend class HttpClient;
    void Finish(HttpResult r) {
        result = std::move(r);
        done.store(true, std::memory_order_release);
    }
    HttpResult result;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
};

// POSTs on one worker thread; the frame loop never waits for the network. Only https links,
// with the peer's certificate and host name verified, and plain http to this machine's
// loopback addresses (the development server) are sent; redirects are not followed. The
// destructor drops what is still under way at once.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResult&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the POST and returns at once.
    std::shared_ptr<HttpCall> Post(HttpRequest request);
    // The same, with done run on the main thread by the routines of the running engine, on the
    // first frame after the transfer ended. Nothing runs if that engine is gone by then.
    std::shared_ptr<HttpCall> Post(HttpRequest request, Completion done);
    // Drops every transfer under way (each ends as an error).
    void CancelAll();
    std::size_t UnderWay() const;

    // Why a link may not be sent, or empty when it may.
    static std::string Refusal(const std::string& url);

    // The app's shared client, made on first use.
    static HttpClient& Shared();

private:
    struct Worker;
    std::unique_ptr<Worker> worker;
};

}  // namespace engine
