/*
 * Runs building during play: brings handles out, takes payment, records placements and sets them
 * up again at start. Start gives each handle a pointer to the shared rules and fills in pay and
 * placed, through which the handles reach Pay and Placed. Restore then recreates the objects of
 * the map record, and CountBuilt works out counts and prices from that same record, so nothing
 * about them is stored apart. Each slot shows its entry's data, which is why CountBuilt writes
 * there before it refreshes the slot.
 */
#include "content/build/BuildMenu.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "content/meshes/BuildMeshes.h"
#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "economy/scene/GameManager.h"
#include "editing/Instance_Road.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshSurface.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "production/Builder.h"
#include "production/House_Effect.h"
#include "ui/SlotImpomation.h"
#include "ui/UIManager.h"

namespace content {

namespace {

using engine::Vector3;
using Set = Road_Set::Set;

MapData& Map() {
    return LoadManager::instance->mapData;
}

void RebuildSurfaces() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (manager->humanSurface) manager->humanSurface->RequestRebuild();
    if (manager->aiSurface) manager->aiSurface->RequestRebuild();
}

// A placed lamp's light joins the scene's street lamps: as bright as they are now, and faded
// with them from dusk to dawn.
void JoinTheLamps(engine::GameObject* copy) {
    if (!GameManager::instance) return;
    std::vector<engine::Light*>& lamps = GameManager::instance->cam.light_2;
    // The model lamp is picked before new lights are appended. With no lamp in the scene, the
    // copy's lights keep the values of their template.
    const engine::Light* like = lamps.empty() ? nullptr : lamps.front();
    for (engine::Light* light : copy->GetComponentsInChildren<engine::Light>(true)) {
        if (like) {
            light->color = like->color;
            light->range = like->range;
            light->intensity = like->intensity;
        }
        lamps.push_back(light);
    }
}

// The road tiles built so far, by grid cell, so that a restored tile joins the tiles laid
// before it just as the handle's sensor joined them.
class RoadJoiner {
public:
    explicit RoadJoiner(float tile) : tile(tile) {}

    // Each pair of neighbours is joined once, when the later of the two arrives. For a new tile in
    // cell (3, 5) and one already in (3, 6), the new tile opens its Up side and the older one
    // hides its Down edge.
    void Join(Instance_Road& road, Vector3 at) {
        const Cell cell = CellOf(at);
        // Each neighbour as the new tile sees it, and the edge of the neighbour that faces it.
        const std::pair<Cell, std::pair<Set, Set>> around[] = {
            {{cell.first, cell.second + 1}, {Set::Up, Set::Down}},
            {{cell.first, cell.second - 1}, {Set::Down, Set::Up}},
            {{cell.first + 1, cell.second}, {Set::Right, Set::Left}},
            {{cell.first - 1, cell.second}, {Set::Left, Set::Right}},
        };
        for (const auto& [where, sides] : around) {
            auto it = laid.find(where);
            if (it == laid.end()) continue;
            // The older tile's edges may be null, as a model without that edge yields an empty
            // entry.
            for (engine::MeshRenderer* edge : it->second->EdgesOf(sides.second))
                if (edge) edge->gameObject->SetActive(false);
            road.Delete_Road(sides.first);
        }
        road.Check();
        // Entered after the search. A second tile in the same cell takes the place of the first
        // for later neighbours.
        laid[cell] = &road;
    }

private:
    using Cell = std::pair<long, long>;
    // Rounding to the nearest cell absorbs small errors in saved positions: with a tile of 4, x =
    // 7.9 gives 1.975 and so cell 2.
    Cell CellOf(Vector3 at) const { return {std::lround(at.x / tile), std::lround(at.z / tile)}; }

    float tile;
    std::map<Cell, Instance_Road*> laid;
};

}  // namespace

// ---- the handle ----

void BuildMenu::Show(int i) {
    if (i < 0 || i >= static_cast<int>(entries.size())) return;
    Entry& entry = entries[static_cast<std::size_t>(i)];
    if (!entry.handle || !IslandOwned(entry)) return;
    // Comes before shown is set, since it clears shown; it also keeps two handles from being out
    // together.
    HideHandle();
    shown = entry.handle;
    PublicManager::ScreenCenter(shown->gameObject);
    const float grid = shown->gridSize;
    const Vector3 at = shown->transform()->position();
    // Snaps the view's centre to the handle's grid and puts it at height 0. With a grid of 2, x =
    // 7.3 gives 3.65, rounds to 4 and lands on 8.
    shown->transform()->SetPosition(
        {engine::RoundToEven(at.x / grid) * grid, 0, engine::RoundToEven(at.z / grid) * grid});
    shown->gameObject->SetActive(true);
    if (rotateButton) rotateButton->gameObject->SetActive(entry.item.tab != BuildItem::Tab::Roads);
    if (placeButton) placeButton->gameObject->SetActive(true);
}

// May be called with nothing out; BuildPanelWatch does so whenever the layout is disabled.
void BuildMenu::HideHandle() {
    if (shown) shown->gameObject->SetActive(false);
    shown = nullptr;
    if (rotateButton) rotateButton->gameObject->SetActive(false);
    if (placeButton) placeButton->gameObject->SetActive(false);
}

// ---- paying and keeping ----

BuildMenu::Entry* BuildMenu::EntryOf(const Create_OBJ& handle) {
    for (Entry& entry : entries)
        if (entry.handle == &handle) return &entry;
    return nullptr;
}

// Only houses depend on an island. The test for a negative number comes first, so Owns is not
// asked about an island that does not exist.
bool BuildMenu::IslandOwned(const Entry& entry) const {
    return !entry.item.house || (entry.island >= 0 && Map().island.Owns(entry.island));
}

// The index is not checked here, unlike in Show, so i must be a valid entry. Gold equal to the
// price is enough.
bool BuildMenu::CanBuild(int i) const {
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    if (!entry.slot || entry.data.current >= entry.data.maximum || !IslandOwned(entry)) return false;
    return !(LoadManager::instance->player.resource.current_Gold < entry.slot->price());
}

// Returns whether the placement may go on. A handle that belongs to no entry passes without
// payment; otherwise the conditions are tested again here, as gold or room may have changed since
// the handle came out.
bool BuildMenu::Pay(Create_OBJ& handle) {
    Entry* entry = EntryOf(handle);
    if (!entry) return true;
    const int i = static_cast<int>(entry - entries.data());
    if (!CanBuild(i)) return false;
    const Amount price = entry->slot->price();
    UIManager* hud = UIManager::instance;
    // The coroutine needs an active HUD to run on; without one the gold is taken directly.
    if (hud && hud->isActiveAndEnabled())
        hud->StartCoroutine(hud->Consume_Resource(price));
    else
        LoadManager::instance->player.resource.Subtract_Gold(price);
    entry->slot->CreateObject();
    entry->slot->Impomation();
    return true;
}

// Records the copy under its template path, the key by which Restore and CountBuilt find it. The
// angles are read once, so the record and the house's start use the same ones.
void BuildMenu::Placed(Create_OBJ& handle, engine::GameObject* copy) {
    const Vector3 euler = copy->transform()->eulerAngles();
    Map().placed_Object.Add(handle.origin_Template, copy->transform()->position(), euler);
    JoinTheLamps(copy);
    if (handle.buildingName != Create_OBJ::Name::None) StartPlacedHouse(copy, euler);
}

void BuildMenu::StartPlacedHouse(engine::GameObject* copy, Vector3 euler) {
    auto* house = copy->GetComponentInChildren<Builder>(true);
    if (!house) {
        engine::LogError("build mode: \"" + copy->name + "\" holds no house to start");
        return;
    }
    house->gameObject->SetActive(true);
    // The turn goes to the parent of the house model, while the Builder's own local rotation is
    // reset below.
    if (house->oBJ.house && house->oBJ.house->parent())
        house->oBJ.house->parent()->SetLocalEulerAngles(euler);
    house->transform()->SetLocalRotation(engine::Quaternion::identity());
    house->MinionSetting();
    house->LoadLevel();
    // Navigation is rebuilt when the house's effect reports it, not at this moment.
    if (house->house_Effect) house->house_Effect->navigationRebuild.Add([] { RebuildSurfaces(); });
}

// ---- start: what was built before ----

void BuildMenu::Start() {
    if (!LoadManager::instance) return;
    for (Entry& entry : entries)
        if (entry.handle) {
            // Handles hold the address of rules, so filling in pay and placed afterwards still
            // reaches them.
            entry.handle->rules = &rules;
            entry.handle->create_setParent = placedParent;
        }
    rules.pay = [this](Create_OBJ& handle) { return Pay(handle); };
    rules.placed = [this](Create_OBJ& handle, engine::GameObject* copy) { Placed(handle, copy); };
    Restore();
    CountBuilt();
}

void BuildMenu::Restore() {
    const PlacedObjects& placed = Map().placed_Object;
    RoadJoiner roads(kRoadTile);
    std::set<std::string> unknown;
    for (const PlacedObjects::Entry& saved : placed.entries) {
        const Entry* entry = nullptr;
        for (const Entry& e : entries)
            if (e.item.TemplatePath() == saved.type) entry = &e;
        // Kept in the record all the same: a later version of the content may know it again.
        if (!entry || (entry->item.house && !IslandOwned(*entry))) {
            // The insert succeeds only the first time, so each unknown type is logged once however
            // many copies are saved.
            if (unknown.insert(saved.type).second)
                engine::LogError("build mode: a saved \"" + saved.type +
                                 "\" cannot be built here; it stays saved");
            continue;
        }
        engine::GameObject* copy = engine::Resources::Instantiate(saved.type, placedParent);
        if (!copy) continue;
        copy->transform()->SetPosition(saved.pos);
        copy->transform()->SetEulerAngles(saved.rot);
        // Roads join in the order of the record, each one to the tiles restored before it.
        if (auto* road = copy->GetComponent<Instance_Road>()) roads.Join(*road, saved.pos);
        JoinTheLamps(copy);
        if (entry->item.house) StartPlacedHouse(copy, saved.rot);
    }
    // One request after the loop covers everything restored, instead of one for each object.
    if (placed.Count() > 0) RebuildSurfaces();
}

void BuildMenu::CountBuilt() {
    const PlacedObjects& placed = Map().placed_Object;
    for (Entry& entry : entries) {
        // Objects that Restore skipped are counted as well, because they remain in the record.
        const auto built = static_cast<std::int32_t>(placed.CountOf(entry.item.TemplatePath()));
        // Starts from the catalogue's price, not from data.price, so a second call does not raise
        // it twice. A price of 100 with balance 2 and three built gives 200, 400, 800; with a
        // maximum of 2 it stops at 400.
        Amount price = Amount::Parse(entry.item.slot.price);
        for (std::int32_t k = 0; k < built && k < entry.data.maximum; ++k)
            price = price * Amount(entry.data.balance);
        entry.data.price = price.ToString();
        entry.data.current = built;
        if (entry.slot && entry.slot->isActiveAndEnabled()) entry.slot->Impomation();
    }
}

}  // namespace content
