/*
 * Sets up the publisher's services once per run and registers them for other components to find.
 * Awake loads the settings, then builds the log, the layers that write to it and the ad network,
 * and last publishes pointers to them. Start begins the daily module, and OnDestroy undoes the
 * registration.
 */
#include "publisher/PublisherServices.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "publisher/AdsManager.h"
#include "publisher/CPVideoList.h"
#include "publisher/EventLog.h"
#include "publisher/HouseAdNetwork.h"
#include "publisher/OwnServices.h"
#include "publisher/PublisherSdks.h"
#include "publisher/PublisherSettings.h"
#include "publisher/Tallyon.h"

namespace Quillory {

// Defined here because the header only declares the types held by unique_ptr, and destroying those
// needs the full types.
PublisherServices::PublisherServices() = default;
PublisherServices::~PublisherServices() = default;

PublisherServices* PublisherServices::Ensure() {
    if (instance) return instance;
    engine::GameObject* object = engine::GameObject::Create("Quillory Services");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<PublisherServices>();
}

void PublisherServices::Awake() {
    // A second copy removes itself before touching the settings or the registered services.
    if (instance && instance != this) {
        engine::GameObject::Destroy(gameObject);
        return;
    }
    instance = this;
    AdsManager::adsShown = 0;  // a new run counts from nought
    const engine::DataFolder& data = engine::Engine::Current()->data();
    PublisherSettings::SetCurrent(
        PublisherSettings::Load(PublisherSettings::DefaultsFile(), data.PathOf(PublisherSettings::kFileName)));
    // The layers below keep a reference to this log, so it is made first; declared first as well,
    // it is destroyed after them.
    log = std::make_unique<EventLog>(data.Root() / "publisher" / "events.jsonl");
    analyticsService = std::make_unique<AnalyticsService>(*log);
    attributionService = std::make_unique<AttributionService>(*log);
    appEvents = std::make_unique<AppEvents>(*log);

    network = gameObject->AddComponent<HouseAdNetwork>();
    // Needs the settings made current above.
    network->settings = PublisherSettings::Current().house;
    network->SetCreatives(CPVideoList::LoadResource());

    // These pointers are borrowed: this object stays the owner and clears them in OnDestroy.
    PublisherSdks::mediation = network;
    PublisherSdks::analytics = analyticsService.get();
    PublisherSdks::attribution = attributionService.get();
    PublisherSdks::appEvents = appEvents.get();
}

// The first frame after the first scene loaded.
void PublisherServices::Start() {
    Tallyon::AfterSceneLoad();
}

void PublisherServices::OnDestroy() {
    // A duplicate discarded in Awake also ends here and must not shut down the real one's
    // services.
    if (instance != this) return;
    instance = nullptr;
    // Shut down while the roles are still registered; clearing them comes last.
    Tallyon::Shutdown();
    PublisherSdks::Clear();
}

}  // namespace Quillory
