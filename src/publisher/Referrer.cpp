/*
 * Keeps an optional network number in the settings store, where a missing key means unknown, and
 * announces readiness through a callback.
 */
#include "publisher/Referrer.h"

#include "engine/Settings.h"

namespace Quillory {

std::optional<int> Referrer::Network() const {
    engine::Settings* store = engine::Settings::Current();
    if (!store || !store->HasKey(referrer)) return std::nullopt;
    return store->GetInt(referrer);
}

void Referrer::SetNetwork(std::optional<int> network) {
    engine::Settings* store = engine::Settings::Current();
    if (!store) return;
    if (network)
        store->SetInt(referrer, *network);
    else
        store->DeleteKey(referrer);
}

void Referrer::CompleteFind() {
    // Set before the callback, because Tallyon's listener asks IsReferrerReady at once.
    isReferrerReady = true;
    if (onReferrerReady) onReferrerReady();
}

}  // namespace Quillory
