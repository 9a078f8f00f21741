#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {

namespace {
// Queries want real penetration: boxes laid edge to edge on a grid do not overlap.
constexpr float kQueryMargin = -1e-4f;
constexpr float kInfinity = Physics::kInfinity;

struct Contact {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    bool operator<(const Contact& o) const { return key < o.key; }
};

}  // namespace

// What one world has registered: its enabled colliders and bodies, in enabling order, and
// the contacts that have begun (sorted by key).
struct PhysicsScene {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Contact> contacts;
    std::uint32_t nextId = 1;
    // The colliders under a body (each knows which body): every contact needs one, and most
    // colliders are under none. Worked out again when a collider or a body comes or goes, or
    // anything changes its parent.
    std::vector<Collider*> bodied;
    bool bodiedStale = true;
    unsigned long long bodiedHierarchy = 0;
    bool Empty() const { return colliders.empty() && bodies.empty() && contacts.empty(); }
};

namespace {
std::unordered_map<const World*, PhysicsScene>& Scenes() {
    static std::unordered_map<const World*, PhysicsScene> scenes;
    return scenes;
}

PhysicsScene* SceneOf(const World* world) {
    auto it = Scenes().find(world);
    return it == Scenes().end() ? nullptr : &it->second;
}

void DropIfEmpty(const World* world) {
    if (PhysicsScene* s = SceneOf(world); s && s->Empty()) Scenes().erase(world);
}

void Deliver(Collider* to, Collider* other, bool enter) {
    GameObject* o = to->gameObject;
    if (!o->activeInHierarchy() || o->IsDestroyed()) return;
    // By index: a handler may add components.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

void DeliverBoth(const Contact& c, bool enter) {
    Deliver(c.a, c.b, enter);
    Deliver(c.b, c.a, enter);
}

bool Passes(const Collider* c, LayerMask mask, QueryTriggers triggers) {
    return mask.Contains(c->gameObject->layer) && !(c->isTrigger && triggers == QueryTriggers::Ignore);
}

// The enabled colliders of the running world (queries run no game code, so no copy).
const std::vector<Collider*>& CurrentColliders() {
    static const std::vector<Collider*> none;
    PhysicsScene* scene = SceneOf(World::Current());
    return scene ? scene->colliders : none;
}
}  // namespace

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-9f) {
        enter = 0;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0;
}

// --- Queries --------------------------------------------------------------------------------

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    for (Collider* c : CurrentColliders()) {
        if (!Passes(c, mask, triggers)) continue;
        if (auto hit = c->Shape().Raycast(ray, maxDistance))
            hits.push_back({c, c->transform(), ray.GetPoint(hit->distance), hit->normal, hit->distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit,
                      QueryTriggers triggers) {
    std::optional<RaycastHit> nearest;
    for (Collider* c : CurrentColliders()) {
        if (!Passes(c, mask, triggers)) continue;
        float reach = nearest ? nearest->distance : maxDistance;
        auto h = c->Shape().Raycast(ray, reach);
        if (h && (!nearest || h->distance < nearest->distance))
            nearest = RaycastHit{c, c->transform(), ray.GetPoint(h->distance), h->normal, h->distance};
    }
    if (nearest && hit) *hit = *nearest;
    return nearest.has_value();
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           LayerMask mask, QueryTriggers triggers) {
    ColliderShape box = ColliderShape::Box(center, rotation, halfExtents);
    std::vector<Collider*> found;
    for (Collider* c : CurrentColliders())
        if (Passes(c, mask, triggers) && box.Overlaps(c->Shape(), kQueryMargin)) found.push_back(c);
    return found;
}

// --- Registration ---------------------------------------------------------------------------

void Physics::Add(Collider* c) {
    c->world = World::Current();
    PhysicsScene& scene = Scenes()[c->world];
    c->id = scene.nextId++;
    c->bodyObject = nullptr;
    scene.colliders.push_back(c);
    scene.bodiedStale = true;
}

void Physics::Remove(Collider* c) {
    const World* world = c->world;
    PhysicsScene* scene = SceneOf(world);
    c->id = 0;
    c->world = nullptr;
    c->bodyObject = nullptr;
    if (!scene) return;
    std::erase(scene->colliders, c);
    std::erase(scene->bodied, c);
    scene->bodiedStale = true;
    std::vector<Contact> ended;
    std::erase_if(scene->contacts, [&](const Contact& k) {
        bool mine = k.a == c || k.b == c;
        if (mine) ended.push_back(k);
        return mine;
    });
    // The contacts are gone before any handler runs, so handlers may disable more colliders.
    for (const Contact& k : ended) DeliverBoth(k, false);
    DropIfEmpty(world);
}

void Physics::Add(Rigidbody* body) {
    body->world = World::Current();
    PhysicsScene& scene = Scenes()[body->world];
    scene.bodies.push_back(body);
    scene.bodiedStale = true;
}

void Physics::Remove(Rigidbody* body) {
    const World* world = body->world;
    body->world = nullptr;
    if (PhysicsScene* scene = SceneOf(world)) {
        std::erase(scene->bodies, body);
        scene->bodiedStale = true;
        DropIfEmpty(world);
    }
}

// --- Step -----------------------------------------------------------------------------------

namespace {
void Integrate(const std::vector<Rigidbody*>& bodies, float dt) {
    for (Rigidbody* body : bodies) body->Integrate(dt);
}

struct Candidate {
    Collider* collider;
    const ColliderShape* shape;
    const GameObject* body;  // the object of the attached body, or nullptr
};

Vector3 Least(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Most(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

bool MayPair(const Candidate& a, const Candidate& b) {
    if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
    if (!a.body && !b.body) return false;
    return a.body != b.body && a.collider->gameObject != b.collider->gameObject;
}
}  // namespace

// The nearest body above a collider is the one it reports for. Only the bodies' own subtrees
// are walked, so a world of scenery and few bodies pays next to nothing.
void Physics::FindBodied(PhysicsScene& scene, const World* world) {
    for (Collider* c : scene.bodied) c->bodyObject = nullptr;
    scene.bodied.clear();
    std::vector<const GameObject*> bodyObjects;
    for (const Rigidbody* b : scene.bodies) bodyObjects.push_back(b->gameObject);
    auto nearestBody = [&](const Collider* c) -> const GameObject* {
        for (const Transform* t = c->transform(); t; t = t->parent())
            if (std::find(bodyObjects.begin(), bodyObjects.end(), t->gameObject) != bodyObjects.end())
                return t->gameObject;
        return nullptr;
    };
    std::vector<const Transform*> open;
    for (const GameObject* o : bodyObjects) open.push_back(o->transform());
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        for (const auto& component : t->gameObject->Components()) {
            if (!component->HasKind(kind::Collider)) continue;
            auto* c = static_cast<Collider*>(component.get());
            if (c->id == 0 || c->world != world || c->bodyObject) continue;  // off, elsewhere, or seen
            c->bodyObject = nearestBody(c);
            scene.bodied.push_back(c);
        }
        for (const Transform* child : t->Children()) open.push_back(child);
    }
    scene.bodiedStale = false;
    scene.bodiedHierarchy = Transform::hierarchyRevision();
}

namespace {
// Every pair needs a collider under a body, and those are few: they are sorted along x, and
// each collider under none is tested only against those that start before it ends there,
// once it comes near the box round them all.
std::vector<Contact> FindContacts(const PhysicsScene& scene) {
    if (scene.bodied.empty()) return {};
    std::vector<Candidate> bodied;
    bodied.reserve(scene.bodied.size());
    ColliderShape reach;  // only its bounds: round every collider under a body
    reach.boundsMin = {kInfinity, kInfinity, kInfinity};
    reach.boundsMax = -reach.boundsMin;
    for (Collider* c : scene.bodied) {
        bodied.push_back({c, &c->Shape(), c->physicsBody()});
        reach.boundsMin = Least(reach.boundsMin, bodied.back().shape->boundsMin);
        reach.boundsMax = Most(reach.boundsMax, bodied.back().shape->boundsMax);
    }
    std::sort(bodied.begin(), bodied.end(), [](const Candidate& a, const Candidate& b) {
        return a.shape->boundsMin.x < b.shape->boundsMin.x;
    });

    std::vector<Contact> found;
    auto test = [&](const Candidate& a, const Candidate& b) {
        if (!MayPair(a, b) || !a.shape->Overlaps(*b.shape, Physics::contactOffset)) return;
        Collider* first = a.collider->physicsId() < b.collider->physicsId() ? a.collider : b.collider;
        Collider* second = first == a.collider ? b.collider : a.collider;
        found.push_back({std::uint64_t{first->physicsId()} << 32 | second->physicsId(), first, second});
    };
    // Those that start beyond a's end along x by the offset are apart (as Overlaps would find).
    auto beyond = [](const Candidate& b, const ColliderShape& a) {
        return b.shape->boundsMin.x - a.boundsMax.x >= Physics::contactOffset;
    };
    for (size_t i = 0; i < bodied.size(); ++i)
        for (size_t j = i + 1; j < bodied.size() && !beyond(bodied[j], *bodied[i].shape); ++j)
            test(bodied[i], bodied[j]);
    for (Collider* c : scene.colliders) {
        if (c->physicsBody()) continue;
        const Candidate free{c, &c->Shape(), nullptr};
        if (!free.shape->BoundsOverlap(reach, Physics::contactOffset)) continue;
        for (size_t j = 0; j < bodied.size() && !beyond(bodied[j], *free.shape); ++j) test(free, bodied[j]);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

void Physics::Step(float dt) {
    const World* world = World::Current();
    PhysicsScene* scene = SceneOf(world);
    if (!scene) return;
    Integrate(scene->bodies, dt);

    if (scene->bodiedStale || scene->bodiedHierarchy != Transform::hierarchyRevision()) FindBodied(*scene, world);
    std::vector<Contact> now = FindContacts(*scene);
    std::vector<Contact> ended, begun, kept;
    std::set_difference(scene->contacts.begin(), scene->contacts.end(), now.begin(), now.end(),
                        std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), scene->contacts.begin(), scene->contacts.end(),
                        std::back_inserter(begun));
    std::set_intersection(scene->contacts.begin(), scene->contacts.end(), now.begin(), now.end(),
                          std::back_inserter(kept));
    scene->contacts = std::move(kept);

    // Handlers may disable colliders (which ends their contacts at once) but objects are freed
    // only at the end of the frame, so every pointer here stays valid.
    for (const Contact& c : ended) DeliverBoth(c, false);
    for (const Contact& c : begun) {
        scene = SceneOf(world);
        bool stillEnabled = c.a->physicsId() == c.key >> 32 && c.b->physicsId() == (c.key & 0xFFFFFFFFu);
        if (!scene || !stillEnabled) continue;
        scene->contacts.insert(std::upper_bound(scene->contacts.begin(), scene->contacts.end(), c), c);
        DeliverBoth(c, true);
    }
}

}  // namespace engine
