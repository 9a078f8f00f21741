/*
 * Starts the app-events, analytics and second analytics services from one surviving component.
 * Awake settles which instance stays, then starts the services in turn; an absent one is logged
 * and does not hold up the others. The app-events service is activated at the start and again
 * whenever the app returns.
 */
#include "publisher/EventsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "publisher/OwnServices.h"
#include "publisher/PublisherSdks.h"

namespace Quillory {

void EventsManager::Awake() {
    // A duplicate leaves before starting anything, so the services are not started a second time.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject);
        return;
    }
    instance = this;
    StartAppEvents();
    _eventTracker.initialize();
    StartSecondAnalytics();
}

void EventsManager::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the instance that stays.
    if (instance == this) instance = nullptr;
}

void EventsManager::StartAppEvents() {
    try {
        AppEvents* social = PublisherSdks::appEvents;
        if (!social) {
            engine::LogWarning("[Quillory] the app-events SDK is not integrated");
            return;
        }
        if (social->IsInitialized())
            social->ActivateApp();
        else
            social->Init([this] { OnSocialInitialization(); });
    } catch (const std::exception& e) {
        engine::LogError(e.what());
        engine::LogWarning("[Quillory] the app-events SDK failed to start");
    }
}

void EventsManager::OnSocialInitialization() {
    AppEvents* social = PublisherSdks::appEvents;
    if (social && social->IsInitialized())
        social->ActivateApp();
    else
        engine::LogWarning("[Quillory] the app-events SDK failed to initialise");
}

void EventsManager::StartSecondAnalytics() {
    SecondAnalytics* second = PublisherSdks::secondAnalytics;
    if (!second) {
        // This build ships none by choice: said, but not as a warning.
        engine::LogInfo("[Quillory] the second analytics SDK is not integrated");
        return;
    }
    engine::LogInfo("[Quillory] " + second->Describe());
    second->Initialize();
}

void EventsManager::OnApplicationPause(bool paused) {
    if (paused || instance != this) return;
    AppEvents* social = PublisherSdks::appEvents;
    // Checked before the call, since OnSocialInitialization would otherwise log a failure on every
    // return to the app without a started service.
    if (social && social->IsInitialized()) OnSocialInitialization();
}

}  // namespace Quillory
