#pragma once
// The build menu at work: one slot per item in the create layout's tabs, one placement handle
// per item, and the rules a placement follows. Pressing a slot brings its handle out at the
// middle of the view; the Turn and Place buttons act on the handle that is out; leaving the
// create layout puts it away.
//
// A placement pays the slot's price when it is confirmed (a handle brought out and put away
// costs nothing) and is kept in the map record. At start the menu builds again what the record
// holds, and each slot's count and price follow from what was built, so a restart neither
// frees the items nor resets their prices.

#include <string>
#include <vector>

#include "content/build/BuildCatalogue.h"
#include "editing/Create_OBJ.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class Builder;
class SlotImpomation;

namespace content {

class BuildMenu : public engine::Component {
public:
    struct Entry {
        BuildItem item;
        SlotData data;
        SlotImpomation* slot = nullptr;
        Create_OBJ* handle = nullptr;
        int island = -1;  // a house's island number
    };

    // The scene's menu while it lives (the autoplayer plays through it).
    static inline BuildMenu* current = nullptr;

    std::vector<Entry> entries;
    PlacementRules rules;
    engine::Transform* placedParent = nullptr;  // where placed objects go
    engine::Button* rotateButton = nullptr;
    engine::Button* placeButton = nullptr;

    // Brings out the handle of entry i (nothing for a house of an island not owned).
    void Show(int i);
    void HideHandle();
    Create_OBJ* ShownHandle() const { return shown; }
    // Whether entry i can be built now: room left, its island owned, and the player can pay.
    bool CanBuild(int i) const;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
    void Start() override;

    // A placed house standing: turned as its handle was, started as its island's house is.
    static void StartPlacedHouse(engine::GameObject* copy, engine::Vector3 euler);

private:
    Entry* EntryOf(const Create_OBJ& handle);
    bool Pay(Create_OBJ& handle);
    void Placed(Create_OBJ& handle, engine::GameObject* copy);
    // What the map record holds, built again in building order.
    void Restore();
    void CountBuilt();
    bool IslandOwned(const Entry& entry) const;

    Create_OBJ* shown = nullptr;
};

// Puts the menu's handle away when the create layout goes (it sits on the layout's panel).
class BuildPanelWatch : public engine::Component {
public:
    BuildMenu* menu = nullptr;
    void OnDisable() override {
        if (menu && !gameObject->IsDestroyed()) menu->HideHandle();
    }
};

}  // namespace content
