/*
 * Creates the identifier, referrer and accessor, then requests access when the first two are
 * ready. Each ready callback checks both, so either may finish first.
 */
#include "publisher/Tallyon.h"

#include "engine/Log.h"

namespace Quillory {

void Tallyon::initialize() {
    if (accessor) {
        engine::LogInfo("[TALLYON] Already initialized");
        return;
    }
    engine::LogInfo("[TALLYON] INIT");
    // All three objects must exist before the initialize calls below, since the referrer calls
    // back from inside its own.
    identifier = std::make_unique<Identifier>(&Tallyon::OnIdentifierReady);
    referrer = std::make_unique<Referrer>(&Tallyon::OnReferrerReady);
    accessor = std::make_unique<Accessor>(http ? *http : engine::HttpClient::Shared());
    identifier->initialize();
    referrer->initialize();
}

std::string Tallyon::CustomUserID() {
    if (!accessor) initialize();
    return identifier->CustomUser();
}

void Tallyon::TryToSetAccessReady() {
    if (IsReadyToAccess()) OnAccessReady();
}

bool Tallyon::IsReadyToAccess() {
    return identifier && referrer && accessor && identifier->IsIdentifierReady() && referrer->IsReferrerReady();
}

void Tallyon::OnAccessReady() {
    accessor->Access();
}

void Tallyon::Shutdown() {
    // A null accessor lets initialize run again.
    accessor.reset();
    referrer.reset();
    identifier.reset();
}

}  // namespace Quillory
