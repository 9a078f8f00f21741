#pragma once
// The publisher's daily-access module: it starts once, after the app's first scene, makes the
// install's custom user id and sends the daily access report (see Accessor).

#include <memory>
#include <string>

#include "publisher/Accessor.h"
#include "publisher/Identifier.h"
#include "publisher/Referrer.h"

namespace Quillory {

class Tallyon {
public:
    static inline std::unique_ptr<Identifier> identifier;
    static inline std::unique_ptr<Referrer> referrer;
    static inline std::unique_ptr<Accessor> accessor;
    // Who posts the report: the app's shared client unless a test gives its own.
    static inline engine::HttpClient* http = nullptr;

    static void initialize();
    static void AfterSceneLoad() { initialize(); }
    // Starts the module first if it has not started.
    static std::string CustomUserID();

    static void OnIdentifierReady() { TryToSetAccessReady(); }
    static void OnReferrerReady() { TryToSetAccessReady(); }
    static void TryToSetAccessReady();
    static bool IsReadyToAccess();
    static void OnAccessReady();

    // Drops the module and whatever it has under way (the app quits, a test starts afresh).
    static void Shutdown();
};

}  // namespace Quillory
