#pragma once
// Who this install is: the custom user id made once and kept in the settings, the device's
// own id, and the advertising id with whether the player allows tracking.

#include <functional>
#include <string>
#include <string_view>

namespace Quillory {

class Identifier {
public:
    static constexpr const char* Idcu = "PREF_IDCU";
    static constexpr const char* trackingEnabled = "PREF_TRACKING_ENABLED";

    explicit Identifier(std::function<void()> onIdentifierReady) : onIdentifierReady(std::move(onIdentifierReady)) {}

    // Asks the system for the advertising id; where it cannot answer, answers at once with none.
    void initialize();
    void RequestAdvertisingIDCallback(const std::string& advertisingId, bool tracking, const std::string& errorMsg);

    bool IsIdentifierReady() const { return isIdentifierReady; }
    const std::string& ForAdvertising() const { return forAdvertising; }
    std::string ForVendor() const;
    // Made on first use from the device id and the time, then kept: 32 lowercase hex digits.
    std::string CustomUser() const;
    bool TrackingEnabled() const;
    void SetTrackingEnabled(bool enabled);

    static std::string HashMd5(std::string_view text);

private:
    bool isIdentifierReady = false;
    std::function<void()> onIdentifierReady;
    std::string forAdvertising;
};

}  // namespace Quillory
