#pragma once
// A placement handle: a ghost of one buildable thing standing in the scene. In create mode the
// touch controller drags it on its grid; Rotation turns its model by 90 degrees; Create puts a
// copy of its template where it stands and steps the handle aside for the next one.
//
// The handle tints its model to say whether the spot is good: white while it stands on ground
// (a collider tagged "Ground" touches its trigger) and its footprint overlaps nothing on the
// "Building" layer, disableColor otherwise. The tint itself is the flag Create tests.
//
// A handle starts off the ground (isCreate true, tinted) until its first ground contact, so a
// handle shown over the sea is never taken for a good spot.
//
// What a placement means to the game above (paying, recording, leaving create mode, the camera
// trip, the walking surfaces) comes in through PlacementRules, which the build menu sets.

#include <functional>
#include <string>

#include "editing/PlacementHandle.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

class Create_OBJ;

// The game's side of a placement; every hook may be left empty.
struct PlacementRules {
    // Asked before a copy is made: takes the price. False: nothing is built.
    std::function<bool(Create_OBJ& handle)> pay;
    // Told of every copy made, once it stands and before its pop (the map record keeps it).
    std::function<void(Create_OBJ& handle, engine::GameObject* copy)> placed;
    // Back to play mode (the HUD's create toggle).
    std::function<void()> leaveCreateMode;
    // The follow camera's trip: size, target, and the action run 1 s later.
    std::function<void(float size, engine::Transform* target, std::function<void()> action)> followCam;
    std::function<void()> rebuildWorkerSurface;
    std::function<void()> rebuildVillagerSurface;
};

class Create_OBJ : public PlacementHandle {
public:
    enum class Name { Human_House = 0, Wood_House, Stone_House, Fish_House, Milk_House, Farmer_House, None };

    static constexpr const char* kGroundTag = "Ground";
    static constexpr const char* kBuildingLayer = "Building";

    Name buildingName = Name::None;
    engine::Vector3 canvasPosition;
    float clampMax = 0;
    float gridSize = 1;
    engine::Transform* parent = nullptr;
    std::string origin_Template;  // the resource path of what a confirmation copies
    engine::GameObject* building = nullptr;
    engine::Transform* create_setParent = nullptr;
    float nextGridPosition = 0;
    // The copy the last confirmation made (none after a refused one): the subclasses' follow-ups
    // act on it.
    engine::GameObject* copy_Finder = nullptr;
    engine::LayerMask layerMask;
    engine::Transform* target = nullptr;
    bool uiTouch = false;
    float posY = 0;
    engine::BoxCollider* boxCollider = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::LayerMask overlabBox_layerMask;
    engine::Color disableColor{1, 0.35f, 0.35f, 0.75f};
    bool isCreate = true;  // true while off the ground: the handle cannot create
    // Ground colliders touching now: an island's ground may be several overlapping shapes, and
    // leaving one while standing on another is no step off the ground.
    int groundContacts = 0;

    PlacementRules* rules = nullptr;

    float GridSize() const override { return gridSize; }

    virtual void Rotation();
    virtual void Create();
    void OverlapBox();
    // The validity display: anything but disableColor (in any channel) is valid.
    bool ShowsValid() const;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    // Steps 2 to 5 of a confirmation once it is known to go ahead: the copy (told to the
    // rules), the step aside, the pop and a fresh validity test. Returns the copy (nullptr if
    // the template is missing).
    engine::GameObject* PlaceCopy();
    // Whether a confirmation goes ahead: a valid spot, and the price paid.
    bool MayCreate();
    bool Pay();
    void Tell(engine::GameObject* copy);
    engine::GameObject* Instantiate();
    void SetTint(engine::Color color);
};
