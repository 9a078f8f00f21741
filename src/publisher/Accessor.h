#pragma once
// The daily access report: at most one successful POST a UTC day to the publisher's access
// endpoint, "install" until the first one succeeds and "access" after that. A failed post is
// tried again after 3, 6 and 9 seconds; the transfer itself runs off the frame loop.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Platform.h"

namespace engine {
class Tween;
}

namespace Quillory {

class Accessor {
public:
    static constexpr const char* LAST_ACCESS = "PREF_LAST_ACCESS_DATE";
    static constexpr int RETRY_DELAY_MILLISECOND = 3000;
    static constexpr const char* kPath = "/client/access";
    static constexpr const char* kDevelopmentURL = "http://127.0.0.1:8888/client/access";

    // The request body; Json() writes its members in this order, compact.
    struct AccessData {
        std::string cc, platform, packageName, cuid, idfv, idfa, accessType;
        std::string Json() const;
    };

    explicit Accessor(engine::HttpClient& http);
    ~Accessor();
    Accessor(const Accessor&) = delete;
    Accessor& operator=(const Accessor&) = delete;

    int RETRY_THRESHOLD = 0;
    std::string URL;
    bool isInstall = false;
    int retryCount = 0;
    std::string bodyBuffer;

    std::string CountryCode() const;
    std::string Platform() const;

    void Access();
    bool DidAccessToday();
    void CreateFormAndPostV2();
    void PostAccessV2();
    void onWebRequestComplete(const engine::HttpResult& result);

    // The UTC day of a Unix time in the short date form the report keeps ("5/2/2024").
    static std::string ShortDate(std::int64_t unixTime);
    bool Posting() const { return call && !call->Done(); }

private:
    static bool OnPhone();
    AccessData Form() const;

    engine::HttpClient& http;
    std::shared_ptr<engine::HttpCall> call;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace Quillory
