#include "publisher/Identifier.h"

#include <openssl/evp.h>

#include <memory>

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
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        engine::LogError("[TALLYON] MD5 is not available");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

void Identifier::initialize() {
    bool asked = engine::Platform::RequestAdvertisingIdentifier([this](const engine::AdvertisingAnswer& answer) {
        RequestAdvertisingIDCallback(answer.advertisingId, answer.trackingEnabled, answer.error);
    });
    if (!asked)
        RequestAdvertisingIDCallback("", false,
                                     engine::Platform::PlatformName() + " does not support Advertising Identifiers.");
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId, bool tracking,
                                              const std::string& errorMsg) {
    if (!errorMsg.empty()) engine::LogInfo("[TALLYON] " + errorMsg);
    forAdvertising = advertisingId;
    SetTrackingEnabled(tracking);
    isIdentifierReady = true;
    if (onIdentifierReady) onIdentifierReady();
}

std::string Identifier::ForVendor() const {
    return engine::Platform::DeviceUniqueIdentifier();
}

std::string Identifier::CustomUser() const {
    engine::Settings* store = Store();
    if (store && !store->GetString(Idcu).empty()) return store->GetString(Idcu);
    std::string id = HashMd5(ForVendor() + std::to_string(engine::Platform::UnixTime()));
    if (store) store->SetString(Idcu, id);
    return id;
}

bool Identifier::TrackingEnabled() const {
    engine::Settings* store = Store();
    return !store || store->GetInt(trackingEnabled, 1) == 1;
}

void Identifier::SetTrackingEnabled(bool enabled) {
    if (engine::Settings* store = Store()) store->SetInt(trackingEnabled, enabled ? 1 : 0);
}

}  // namespace Quillory
