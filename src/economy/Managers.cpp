/*
 * Hands out reusable instances by name, takes them back, and dims the screen behind popups and
 * scroll lists. Init has to run first, because it creates the queue of each configured name and a
 * later request for a name without a queue is refused. A hand-out looks at the front of the queue
 * through NextGrowing or NextPanel and pops it only when the checks have passed; a return goes
 * through Requeue, which finds the queue by the object's own name. Particle systems differ: they
 * go straight to the back of their queue and stay there while they play.
 */
#include "economy/Managers.h"

#include <algorithm>

#include "economy/AudioManager.h"
#include "economy/LoadManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace DarazaZorude {

using engine::GameObject;

void Managers::Awake() {
    if (!instance) instance = this;
    // Only the registered instance links itself to the records. LoadManager has to be registered
    // by now, as nothing else in this class makes the link.
    if (instance == this && LoadManager::instance) LoadManager::instance->links.pools = this;
}

void Managers::OnDestroy() {
    // Cleared only if it points here, so that destroying a second instance leaves the link of the
    // registered one in place.
    if (LoadManager::instance && LoadManager::instance->links.pools == this)
        LoadManager::instance->links.pools = nullptr;
    if (instance == this) instance = nullptr;
}

// ---- building ----------------------------------------------------------------------------

void Managers::Init() {
    if (!instance) instance = this;
    for (const Pool& pool : pools) {
        // The lookup creates the queue even when the size is 0 or the template is missing. That
        // makes the name a configured one, so a later request grows the pool instead of being
        // refused as unknown. Two entries with the same tag fill one queue.
        Queue& queue = poolDictionary[pool.tag];
        for (int i = 0; i < pool.size; ++i)
            if (GameObject* made = Make("Pool/", pool.tag, PoolParent())) queue.push_back(made);
    }
    for (const Popup& popup : popups) {
        Queue& queue = popupDictionary[popup.name];
        // One instance per name, which is why NextPanel can read an empty queue as "already out".
        if (GameObject* made = Make("Popup/", popup.name, PopupParent())) queue.push_back(made);
    }
    for (const Scroll_UI& scroll : scroll_UI) {
        Queue& queue = scrollDictionary[scroll.name];
        if (GameObject* made = Make("Scroll/", scroll.name, PopupParent())) queue.push_back(made);
    }
    for (const ParticlePool& particle : particles) {
        auto& queue = particleDictionary[particle.name];
        GameObject* made = Make("Particles/", particle.name, transform());
        if (!made) continue;
        // The queue holds the component rather than its object, so SpawnParticle needs no lookup
        // when it plays one.
        if (auto* system = made->GetComponent<engine::ParticleSystem>())
            queue.push_back(system);
        else
            engine::LogError("Managers: the template \"Particles/" + particle.name +
                             "\" has no particle system");
    }
    for (const OBJ& object : objects) {
        Queue& queue = objDictionary[object.name];
        for (int i = 0; i < object.size; ++i) {
            GameObject* made = Make("Dynamic/", object.name, transform());
            if (!made) continue;
            // Hidden until SpawnPoolObject places it. The game manager may draw on these queues in
            // the call at the end, so that call has to stay behind this loop.
            made->SetActive(false);
            queue.push_back(made);
        }
    }
    // The game manager places the saved map objects; until it exists there is no one to ask.
    if (gameManager) gameManager->SpawnPoolObject();
}

EconomyHud* Managers::Hud() {
    return LoadManager::instance ? LoadManager::instance->links.hud : nullptr;
}

engine::Transform* Managers::PoolParent() const {
    if (EconomyHud* hud = Hud()) return hud->PoolParent();
    engine::LogError("Managers: no HUD to parent pooled instances to");
    return nullptr;
}

engine::Transform* Managers::PopupParent() const {
    if (EconomyHud* hud = Hud()) return hud->PopupParent();
    engine::LogError("Managers: no HUD to parent popups to");
    return nullptr;
}

GameObject* Managers::Make(const std::string& folder, const std::string& name, engine::Transform* parent) {
    GameObject* made = engine::Resources::Instantiate(folder + name, parent);
    // Requeue finds the home queue by this name, so an instance has to keep it while it is out.
    if (made) made->name = name;
    return made;
}

// ---- queues ------------------------------------------------------------------------------

std::map<std::string, Managers::Queue>& Managers::Dictionary(Kind kind) {
    switch (kind) {
        case Kind::Pool:
            return poolDictionary;
        case Kind::Popup:
            return popupDictionary;
        case Kind::Scroll:
            return scrollDictionary;
        case Kind::Object:
            break;
    }
    return objDictionary;
}

const char* Managers::KindName(Kind kind) {
    switch (kind) {
        case Kind::Pool:
            return "pool";
        case Kind::Popup:
            return "popup";
        case Kind::Scroll:
            return "scroll list";
        case Kind::Object:
            break;
    }
    return "map object";
}

// Searches with find, since operator[] would create an empty queue for an unknown name and make it
// look configured from then on.
Managers::Queue* Managers::QueueOf(Kind kind, const std::string& name) {
    auto& dictionary = Dictionary(kind);
    auto found = dictionary.find(name);
    if (found != dictionary.end()) return &found->second;
    engine::LogError(std::string("Managers: no ") + KindName(kind) + " named \"" + name +
                     "\"; nothing handed out");
    return nullptr;
}

// Only peeks: the instance stays at the front until the caller pops it, so a caller whose own
// check fails leaves it available. With a pool of 2 and both out, the third request makes a new
// instance, and the pool holds 3 once all are back.
GameObject* Managers::NextGrowing(Kind kind, const std::string& name) {
    Queue* queue = QueueOf(kind, name);
    if (!queue) return nullptr;
    if (queue->empty()) {
        GameObject* made =
            kind == Kind::Pool ? Make("Pool/", name, PoolParent()) : Make("Dynamic/", name, transform());
        if (!made) return nullptr;
        if (kind == Kind::Object) made->SetActive(false);
        queue->push_back(made);
    }
    return queue->front();
}

// Does not grow the queue, unlike NextGrowing: a second copy of a panel must not appear beside the
// first.
GameObject* Managers::NextPanel(Kind kind, const std::string& name) {
    Queue* queue = QueueOf(kind, name);
    if (!queue) return nullptr;
    if (queue->empty()) {
        engine::LogError(std::string("Managers: the ") + KindName(kind) + " \"" + name +
                         "\" is already out; nothing handed out");
        return nullptr;
    }
    return queue->front();
}

// All refusals come before the first change to the object, so a refused one keeps its state, scale
// and parent. A null parent means that the object stays under its present one; it is queued all
// the same.
bool Managers::Requeue(Kind kind, GameObject* object, engine::Transform* parent) {
    if (!object) {
        engine::LogError(std::string("Managers: no ") + KindName(kind) + " to take back");
        return false;
    }
    Queue* queue = QueueOf(kind, object->name);
    if (!queue) return false;
    // Queued twice, one instance would later be handed out twice at once.
    if (std::find(queue->begin(), queue->end(), object) != queue->end()) {
        engine::LogError(std::string("Managers: the ") + KindName(kind) + " \"" + object->name +
                         "\" is back already; not queued again");
        return false;
    }
    object->SetActive(false);
    // Zero is the scale from which SpawnPoolObject lets the object grow when it is handed out
    // again.
    if (kind == Kind::Object) object->transform()->SetLocalScale(engine::Vector3::zero());
    if (parent) object->transform()->SetParent(parent);
    queue->push_back(object);
    return true;
}

void Managers::LogMissingComponent(const char* what, const GameObject* object) {
    engine::LogError(std::string("Managers: the ") + what + " \"" + (object ? object->name : "(none)") +
                     "\" lacks the component asked for; nothing done");
}

// ---- pools -------------------------------------------------------------------------------

GameObject* Managers::SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                    engine::Quaternion rotation) {
    GameObject* next = NextGrowing(Kind::Pool, tag);
    if (!next) return nullptr;
    // NextGrowing has just found this queue and left `next` at its front, so the pop removes
    // exactly that instance. It is placed before it is activated, so that it does not show at its
    // old spot.
    poolDictionary[tag].pop_front();
    next->transform()->SetPosition(position);
    next->transform()->SetRotation(rotation);
    next->SetActive(true);
    return next;
}

void Managers::ReturnToPool(GameObject* object) {
    Requeue(Kind::Pool, object, PoolParent());
}

// ---- popups and scroll lists -------------------------------------------------------------

void Managers::ShowPopup(GameObject* popup) {
    // The caller must pass the popup that NextPanel returned, since the pop takes whatever is at
    // the front.
    popupDictionary[popup->name].pop_front();
    currentPopup = popup;
    FadeOn();
    popup->SetActive(true);
    if (AudioManager::instance) AudioManager::instance->SFXPlay(AudioManager::buttonClick);
    // Comes last, so that the pop-in starts on a panel that is already active.
    if (auto* panel = popup->GetComponent<PooledPanel>()) panel->Active();
}

void Managers::ReturnPopup(GameObject* object) {
    // A refused return, such as a second one of the same popup, must not lift the dimming that
    // another panel may need.
    if (Requeue(Kind::Popup, object, nullptr)) FadeOff();
}

void Managers::SpawnScroll(const std::string& name) {
    GameObject* scroll = NextPanel(Kind::Scroll, name);
    if (!scroll) return;
    scrollDictionary[name].pop_front();
    currentScroll = scroll;
    FadeOn();
    scroll->SetActive(true);
    if (AudioManager::instance) AudioManager::instance->SFXPlay(AudioManager::buttonClick);
    if (auto* panel = scroll->GetComponent<PooledPanel>()) panel->Active();
}

void Managers::ReturnScroll(GameObject* object) {
    if (!Requeue(Kind::Scroll, object, nullptr)) return;
    FadeOff();
    currentScroll = nullptr;
}

// ---- particles ---------------------------------------------------------------------------

engine::ParticleSystem* Managers::SpawnParticle(const std::string& name, engine::Vector3 position) {
    auto found = particleDictionary.find(name);
    if (found == particleDictionary.end() || found->second.empty()) {
        engine::LogError("Managers: no particle effect named \"" + name + "\"; nothing played");
        return nullptr;
    }
    auto& queue = found->second;
    engine::ParticleSystem* system = queue.front();
    // Moving the front to the back takes the systems in turn. With A and B queued under one name,
    // three requests play A, B and A again, the last one moving A even if it is still playing.
    queue.pop_front();
    system->transform()->SetPosition(position);
    system->Play();
    queue.push_back(system);
    return system;
}

// ---- map objects -------------------------------------------------------------------------

GameObject* Managers::SpawnPoolObject(const std::string& name, engine::Vector3 position,
                                      engine::Quaternion rotation) {
    GameObject* next = NextGrowing(Kind::Object, name);
    if (!next) return nullptr;
    objDictionary[name].pop_front();
    engine::Transform* t = next->transform();
    t->SetPosition(position);
    t->SetEulerAngles(rotation.EulerAngles());
    // Given-back objects sit at scale zero, so they grow into view.
    engine::DOScale(t, 1.f, 0.25f);
    next->SetActive(true);
    return next;
}

// Works without a component type, so it does not look for a PooledRewardBox and schedules no next
// box as the template does.
void Managers::ReturnToObj(GameObject* object) {
    Requeue(Kind::Object, object, transform());
}

void Managers::ReplaceRewardBoxLater() {
    StartCoroutine(ReplaceRewardBox());
}

engine::Routine Managers::ReplaceRewardBox() {
    // The game manager is looked up after the wait, so what counts is whether one is set when the
    // 20 seconds are over.
    co_await engine::Wait(rewardBoxDelay);
    if (gameManager)
        gameManager->RandomRewardBox();
    else
        engine::LogWarning("Managers: no game manager to bring out the next reward box");
}

// ---- dimming -----------------------------------------------------------------------------

void Managers::FadeOn() {
    if (!fadeImg) {
        engine::LogError("Managers: no fade image to dim the screen with");
        return;
    }
    // A fade-out still running would take the dimming away again at once.
    if (fade) fade->Kill();
    fade.reset();
    fadeImg->gameObject->SetActive(true);
    // Sets the whole colour again, because a finished FadeOff leaves alpha at 0 and a killed one
    // leaves it somewhere between 0 and the start value.
    fadeImg->color = currentColor;
}

void Managers::FadeOff() {
    if (!fadeImg) {
        engine::LogError("Managers: no fade image to lift");
        return;
    }
    // The callbacks capture this copy and not `this`, so the tween does not depend on Managers
    // while it runs.
    engine::Image* image = fadeImg;
    auto tween = engine::Tween::To([image] { return image->color.a; },
                                   [image](float a) { image->color.a = a; }, 0.f, 0.25f);
    // The image is deactivated only on completion, as hiding it now would cut off the
    // quarter-second fade.
    tween->SetEase(engine::Ease::Flash)->SetLink(image->gameObject->LifeToken())->OnComplete([image] {
        image->gameObject->SetActive(false);
    });
    // Kept so that FadeOn can stop it.
    fade = tween;
}

}  // namespace DarazaZorude
