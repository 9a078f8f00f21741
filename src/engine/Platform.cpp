/*
 * Answers questions about the device (language, region, platform, identity, time), opens web
 * links, and sends HTTP POSTs without holding up the caller. The device answers look first at a
 * process-wide set of overrides, and only then at environment variables, the machine id, the
 * settings or the clock. A POST becomes a transfer that passes through a queue to one worker
 * thread, which drives curl and finishes the shared HttpCall the caller holds. With a completion,
 * a routine waits for that call and hands the result over from the routine scheduler, not from the
 * worker. The Emscripten build keeps the same shape but finishes each call at once, with an error.
 */
#include "engine/Platform.h"

#if defined(__EMSCRIPTEN__)
#include <unistd.h>  // getentropy: the browser's crypto.getRandomValues
#else
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Settings.h"

namespace engine {

namespace {

// An empty optional means no override, so the caller asks the system. Advertising has no system
// source here, so when empty the request is declined; packageId always has a value.
struct Overrides {
    std::optional<std::string> deviceId;
    std::optional<AdvertisingAnswer> advertising;
    std::optional<std::int64_t> unixTime;
    std::string packageId = "unknown";
    std::function<bool(const std::string&)> urlOpener;
};

// Built on first use, so code running during static initialization may call it. It has no lock:
// the HTTP worker reads none of these values, and that must stay so while the setters write them
// unguarded.
Overrides& Device() {
    static Overrides overrides;
    return overrides;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: the byte 0x5C gives '5' and then 'c', so the text is twice as long as
        // the input.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}

#if !defined(__EMSCRIPTEN__)
// 64 hex digits, or an empty string when the digest fails.
std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    return Hex(digest, length);
}

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        // Reading with >> drops the trailing newline. A missing file, or an id shorter than 16
        // characters, moves on to the next path.
        if (in >> id && id.size() >= 16) return id;
    }
    return {};
}
#endif

bool FillRandom(unsigned char* bytes, std::size_t count) {
#if defined(__EMSCRIPTEN__)
    return getentropy(bytes, count) == 0;
#else
    return RAND_bytes(bytes, static_cast<int>(count)) == 1;
#endif
}

// A random id kept in the settings, for machines without a machine id.
std::string KeptRandomId() {
    static constexpr const char* kKey = "Platform_DeviceId";
    Settings* settings = Settings::Current();
    // 32 characters are the 16 bytes below in hex; a stored value of another length is replaced.
    // With no settings the id is not kept, so the next call makes a new one.
    if (settings && settings->GetString(kKey).size() == 32) return settings->GetString(kKey);
    unsigned char bytes[16];
    if (!FillRandom(bytes, sizeof bytes)) return std::string(32, '0');
    std::string id = Hex(bytes, sizeof bytes);
    if (settings) settings->SetString(kKey, id);
    return id;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 0x7F.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "scheme://host[:port]/..." -> host (brackets kept off an IPv6 literal), lower case.
std::string HostOf(std::string_view url) {
    std::size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    start += 3;
    // The authority stops at the first of these, so an '@' or ':' in a path or query does not
    // count in the checks below.
    std::size_t end = url.find_first_of("/?#", start);
    std::string_view authority = url.substr(start, end == std::string_view::npos ? url.npos : end - start);
    if (authority.find('@') != std::string_view::npos) return {};  // no credentials in links
    // Must come before the cut at ':', since an IPv6 literal has colons of its own: "[::1]:8080"
    // gives "::1", where the cut would leave "[". A missing closing bracket gives no host.
    if (authority.starts_with("[")) {
        std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : Lowered(authority.substr(1, close - 1));
    }
    // Without a port find returns npos and substr keeps the whole authority; "HOST:80" gives
    // "host".
    return Lowered(authority.substr(0, authority.find(':')));
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

}  // namespace

// ---- language, platform, identity ----------------------------------------------------------

std::optional<std::string>& Platform::LanguageOverride() {
    static std::optional<std::string> language;
    return language;
}

void Platform::OverrideSystemLanguage(std::optional<std::string> language) {
    LanguageOverride() = std::move(language);
}

std::string Platform::SystemLanguage() {
    if (LanguageOverride()) return *LanguageOverride();
    // The usual precedence of the POSIX locale variables.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // Unset and empty variables are passed over; the first one with a value decides alone.
        // With LC_ALL=fr_FR the answer is "Unknown" even when LANG is ko_KR.
        if (!value || !*value) continue;
        std::string_view v(value);
        if (v.starts_with("ko")) return "Korean";
        if (v.starts_with("en") || v == "C" || v.starts_with("C.") || v == "POSIX") return "English";
        return "Unknown";
    }
    return "English";
}

// Settled at compile time. A target with no branch of its own counts as Linux.
std::string Platform::PlatformName() {
#if defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

// Two upper-case letters, or empty when no region can be read. "ko_KR.UTF-8" has its underscore at
// 2 and gives "KR"; "C.UTF-8" has none and "es_419" yields "41", so both give an empty string. As
// with the language, the first variable that is set decides alone.
std::string Platform::LocaleRegion() {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string_view v(value);  // language[_REGION][.codeset][@modifier]
        std::size_t underscore = v.find('_');
        if (underscore == std::string_view::npos) return {};
        std::string_view region = v.substr(underscore + 1, 2);
        bool letters = region.size() == 2 && std::isalpha(static_cast<unsigned char>(region[0])) &&
                       std::isalpha(static_cast<unsigned char>(region[1]));
        if (!letters) return {};
        return {static_cast<char>(std::toupper(static_cast<unsigned char>(region[0]))),
                static_cast<char>(std::toupper(static_cast<unsigned char>(region[1])))};
    }
    return {};
}

std::string Platform::PackageIdentifier() {
    return Device().packageId;
}

void Platform::SetPackageIdentifier(std::string id) {
    Device().packageId = std::move(id);
}

std::string Platform::DeviceUniqueIdentifier() {
    if (Device().deviceId) return *Device().deviceId;
#if defined(__EMSCRIPTEN__)
    return KeptRandomId();  // a page has no machine id to derive one from
#else
    std::string machine = MachineId();
    if (machine.empty()) return KeptRandomId();
    // Hashing the package id with the machine id gives each package its own id on one machine and
    // keeps the raw machine id out of the result. The package id must therefore be set before this
    // is first asked, or the answer changes. The cut to 32 digits matches the length of
    // KeptRandomId's ids.
    return Sha256Hex(PackageIdentifier() + "\n" + machine).substr(0, 32);
#endif
}

void Platform::OverrideDeviceUniqueIdentifier(std::optional<std::string> id) {
    Device().deviceId = std::move(id);
}

// Returns whether there is an answer. The callback runs before this returns, and may be null.
bool Platform::RequestAdvertisingIdentifier(std::function<void(const AdvertisingAnswer&)> answer) {
    if (!Device().advertising) return false;
    if (answer) answer(*Device().advertising);
    return true;
}

void Platform::OverrideAdvertisingIdentifier(std::optional<AdvertisingAnswer> answer) {
    Device().advertising = std::move(answer);
}

std::int64_t Platform::UnixTime() {
    if (Device().unixTime) return *Device().unixTime;
    using namespace std::chrono;
    // Whole seconds; the fraction is dropped.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Platform::OverrideUnixTime(std::optional<std::int64_t> seconds) {
    Device().unixTime = seconds;
}

// ---- links ---------------------------------------------------------------------------------

bool Platform::IsWebLink(const std::string& url) {
    std::string lower = Lowered(url);
    bool scheme = lower.starts_with("https://") || lower.starts_with("http://");
    // Refuses spaces, control characters and bytes outside ASCII, so a link holding such
    // characters must arrive percent-encoded.
    bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
    return scheme && printable && !HostOf(url).empty();
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        LogWarning("Platform: not opening a link that is not http or https");
        return false;
    }
    if (!Device().urlOpener) {
        LogWarning("Platform: nothing here opens links");
        return false;
    }
    // The opener only gets links that passed IsWebLink, and its own verdict is returned.
    return Device().urlOpener(url);
}

void Platform::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Device().urlOpener = std::move(opener);
}

// ---- HTTP ----------------------------------------------------------------------------------

std::string HttpClient::Refusal(const std::string& url) {
    // An empty result means the request may go; Worker::Start relies on that. Passing this test
    // also means that HostOf finds a host below.
    if (!Platform::IsWebLink(url)) return "not an http or https link";
    std::string lower = Lowered(url);
    if (lower.starts_with("http://") && !IsLoopbackHost(HostOf(url)))
        return "plain http is only sent to this machine; use https";
    return {};
}

#if defined(__EMSCRIPTEN__)
// The browser build sends nothing: the publisher's services keep their desktop default (no
// network), and a call made anyway ends at once, refused.
struct HttpClient::Worker {
    struct Transfer {
        std::shared_ptr<HttpCall> call;
        HttpRequest request;
    };
    // Stays 0: each call ends inside Queue.
    std::atomic<std::size_t> underWay{0};
    void Queue(std::unique_ptr<Transfer> transfer) {
        // Finished before Post returns, so the caller receives a call that is already done.
        transfer->call->Finish({0, false, "the browser build has no network", {}});
    }
    void CancelAll() {}
};
#else
// The worker owns a curl multi handle and every easy handle; the main thread only queues
// calls and wakes it. Results travel back through HttpCall's atomic flag.
struct HttpClient::Worker {
    struct Transfer {
        std::shared_ptr<HttpCall> call;
        HttpRequest request;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        char error[CURL_ERROR_SIZE] = {};
    };

    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queued;
    // Keyed by easy handle, since that is what curl's done message names. Only the worker thread
    // touches this map, so it needs no mutex, unlike queued and calls.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::atomic<std::size_t> underWay{0};
    std::atomic<bool> stop{false};
    std::vector<std::shared_ptr<HttpCall>> calls;  // under mutex: what CancelAll reaches
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // Started last, because Loop uses multi at once.
        thread = std::thread([this] { Loop(); });
    }

    ~Worker() {
        // The order matters: the flag, then the wakeup to cut short a poll, then the join. Loop
        // ends every remaining transfer on its way out, so no easy handle is left in multi when it
        // is cleaned up.
        stop = true;
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void Queue(std::unique_ptr<Transfer> transfer) {
        // Counted before the worker can see the transfer; otherwise End could subtract first and
        // wrap the unsigned count.
        ++underWay;
        {
            std::lock_guard lock(mutex);
            // Forgets finished calls, so the list does not grow with every request ever sent.
            std::erase_if(calls, [](const std::shared_ptr<HttpCall>& c) { return c->Done(); });
            calls.push_back(transfer->call);
            queued.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi);
    }

    // Only marks the calls. The worker ends them on its next pass, in Start or DropCancelled, so
    // they may not be done when this returns.
    void CancelAll() {
        {
            std::lock_guard lock(mutex);
            for (const auto& call : calls) call->Cancel();
        }
        curl_multi_wakeup(multi);
    }

    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
        auto* body = static_cast<std::string*>(user);
        std::size_t bytes = size * count;
        // The min keeps this unsigned subtraction from wrapping.
        std::size_t room = HttpResult::kMaxBody - std::min(body->size(), HttpResult::kMaxBody);
        body->append(data, std::min(bytes, room));
        // Reports all bytes as taken even when some were dropped: a smaller number would make curl
        // fail the transfer. An oversized answer thus succeeds with its body cut at kMaxBody.
        return bytes;
    }

    void Start(std::unique_ptr<Transfer> t) {
        // Catches a call cancelled while it was still queued, before any connection is made.
        if (t->call->cancelled.load(std::memory_order_acquire)) {
            End(std::move(t), {0, false, "cancelled", {}});
            return;
        }
        std::string refusal = Refusal(t->request.url);
        t->easy = refusal.empty() ? curl_easy_init() : nullptr;
        if (!t->easy) {
            End(std::move(t), {0, false, refusal.empty() ? "cannot start a transfer" : refusal, {}});
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Refusal judged this URL only; following a redirect could lead to one it would have
        // turned down.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Timeouts must not use signals, as this runs off the main thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t->request.connectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, t->request.timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Must precede COPYPOSTFIELDS, which copies this many bytes; without it curl would stop at
        // the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t->request.body.c_str());
        for (const auto& [name, value] : t->request.headers)
            t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
        // No "Expect: 100-continue" pause before the body.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::Collect);
        // curl keeps pointers into the Transfer (body and error), which stay good because moving
        // the unique_ptr into running does not move the object itself.
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_multi_add_handle(multi, e);
        running.emplace(e, std::move(t));
    }

    // The one way out for every transfer, begun or not; easy and headers may still be null. The
    // count drops after Finish, so a transfer no longer counted already has its result.
    void End(std::unique_ptr<Transfer> t, HttpResult result) {
        if (t->easy) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        curl_slist_free_all(t->headers);
        t->call->Finish(std::move(result));
        --underWay;
    }

    void Finished(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        HttpResult result;
        if (code == CURLE_OK) {
            // Any HTTP status arrives here, a 404 too: transport says that an answer came, not
            // that the server was content. The status must be read before End frees the handle.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            result.transport = true;
            result.body = std::move(t->body);
        } else {
            result.error = t->error[0] ? t->error : curl_easy_strerror(code);
        }
        End(std::move(t), std::move(result));
    }

    void DropCancelled(bool all) {
        for (auto it = running.begin(); it != running.end();) {
            if (all || it->second->call->cancelled.load(std::memory_order_acquire)) {
                std::unique_ptr<Transfer> t = std::move(it->second);
                // Taken out of the map before End frees the handle that is its key.
                it = running.erase(it);
                End(std::move(t), {0, false, "cancelled", {}});
            } else {
                ++it;
            }
        }
    }

    void Loop() {
        while (!stop) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                // Only the swap holds the lock, so Queue does not wait while transfers are set up.
                fresh.swap(queued);
            }
            for (auto& t : fresh) Start(std::move(t));
            DropCancelled(false);
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            // Finished frees the handle and with it the message, so both values are passed by copy
            // and the message is not read again.
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) Finished(message->easy_handle, message->data.result);
            // Sleeps until there is network activity, a wakeup or 100 ms have passed. A wakeup
            // sent before the poll begins still ends it, so a transfer queued just after the swap
            // is not left waiting.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        // Quitting: nothing waits for a slow server.
        std::deque<std::unique_ptr<Transfer>> rest;
        {
            std::lock_guard lock(mutex);
            rest.swap(queued);
        }
        for (auto& t : rest) End(std::move(t), {0, false, "cancelled", {}});
        DropCancelled(true);
    }
};
#endif

HttpClient::HttpClient() : worker(std::make_unique<Worker>()) {}

// Defaulted here, where Worker is a complete type that unique_ptr can delete. On desktop this
// joins the worker, and calls still unfinished end as cancelled.
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpCall> HttpClient::Post(HttpRequest request) {
    auto transfer = std::make_unique<Worker::Transfer>();
    transfer->call = std::make_shared<HttpCall>();
    transfer->request = std::move(request);
    // Copied first, since the transfer then belongs to the worker, which may finish and free it
    // before Post returns.
    std::shared_ptr<HttpCall> call = transfer->call;
    worker->Queue(std::move(transfer));
    return call;
}

namespace {
Routine DeliverWhenDone(std::shared_ptr<HttpCall> call, HttpClient::Completion done) {
    // The frame keeps call alive; the predicate holds a plain pointer (GCC 12 mishandles a
    // temporary awaitable whose closure owns a shared_ptr).
    const HttpCall* watched = call.get();
    // The result is read only once Done is true, after the worker has finished writing it.
    co_await WaitUntil{[watched] { return watched->Done(); }};
    done(call->Result());
}
}  // namespace

std::shared_ptr<HttpCall> HttpClient::Post(HttpRequest request, Completion done) {
    std::shared_ptr<HttpCall> call = Post(std::move(request));
    RoutineScheduler* routines = RoutineScheduler::Current();
    // The request is already on its way by now; without a scheduler only the completion is lost,
    // and the caller can still watch the returned call.
    if (!routines) {
        LogError("HttpClient: no engine runs to hand the answer back to");
        return call;
    }
    routines->Start(DeliverWhenDone(call, std::move(done)), nullptr);
    return call;
}

void HttpClient::CancelAll() {
    worker->CancelAll();
}

std::size_t HttpClient::UnderWay() const {
    return worker->underWay.load();
}

HttpClient& HttpClient::Shared() {
    // Created on first use, which on desktop also starts the worker thread; destroyed at normal
    // program exit, which joins it.
    static HttpClient client;
    return client;
}

}  // namespace engine
