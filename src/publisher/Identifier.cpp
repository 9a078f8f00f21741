/*
 * Gives an install its identifiers and remembers the player's tracking choice. The advertising
 * answer, whether from the system or made up on the spot, goes through one callback that stores
 * it, marks it ready and then tells the listener. The custom id and the tracking flag live in the
 * engine's settings, looked up at each use.
 */
#include "publisher/Identifier.h"

#include "engine/Digest.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Settings.h"

namespace Quillory {

namespace {
engine::Settings* Store() {
    return engine::Settings::Current();
}
}  // namespace

std::string Identifier::HashMd5(std::string_view text) {
    std::string hex = engine::Md5Hex(text);
    if (hex.empty()) engine::LogError("[TALLYON] MD5 is not available");
    return hex;
}

void Identifier::initialize() {
    bool asked = engine::Platform::RequestAdvertisingIdentifier([this](const engine::AdvertisingAnswer& answer) {
        RequestAdvertisingIDCallback(answer.advertisingId, answer.trackingEnabled, answer.error);
    });
    // Without system support the same callback runs at once, so the listener is still told,
    // possibly before initialize returns. Tracking is then stored as off.
    if (!asked)
        RequestAdvertisingIDCallback("", false,
                                     engine::Platform::PlatformName() + " does not support Advertising Identifiers.");
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId, bool tracking,
                                              const std::string& errorMsg) {
    if (!errorMsg.empty()) engine::LogInfo("[TALLYON] " + errorMsg);
    forAdvertising = advertisingId;
    SetTrackingEnabled(tracking);
    // Set after the id and the flag and before the listener, which can therefore read all three.
    isIdentifierReady = true;
    if (onIdentifierReady) onIdentifierReady();
}

std::string Identifier::ForVendor() const {
    return engine::Platform::DeviceUniqueIdentifier();
}

std::string Identifier::CustomUser() const {
    engine::Settings* store = Store();
    // An empty stored id counts as missing and is made anew. With no settings store nothing is
    // kept, so a later call can give another id.
    if (store && !store->GetString(Idcu).empty()) return store->GetString(Idcu);
    std::string id = HashMd5(ForVendor() + std::to_string(engine::Platform::UnixTime()));
    if (store) store->SetString(Idcu, id);
    return id;
}

bool Identifier::TrackingEnabled() const {
    engine::Settings* store = Store();
    // An unset flag reads as allowed, and so does a missing store.
    return !store || store->GetInt(trackingEnabled, 1) == 1;
}

void Identifier::SetTrackingEnabled(bool enabled) {
    if (engine::Settings* store = Store()) store->SetInt(trackingEnabled, enabled ? 1 : 0);
}

}  // namespace Quillory
