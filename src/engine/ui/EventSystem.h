#pragma once
// Turns touches and the mouse into UI events, and casts the UI ray.
//
// Each frame (its Update) it reads engine::Input: every finger is a pointer; the left mouse
// button is one more while no finger is down. A press goes to the top-most ray-cast target
// under the pointer: Down to the nearest handler of Down above it (else of Click), which
// becomes the pressed object. Moving farther than dragThreshold starts a drag on the nearest
// Drag handler and, when that is another object, takes the press back (Up, no click). The
// release sends Up to the pressed object and Click when the release is over that same
// object; a cancelled touch clicks nothing. The mouse wheel scrolls the handler under it.
//
// The ray cast sees active graphics with raycastTarget set, inside their RectMask2D clips,
// not below a canvas group that blocks no ray casts: screen-space canvases first (higher
// sortingOrder first, and within a canvas what is drawn later first), then world-space
// canvases seen by the world camera, nearest first.

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float distance = 0;  // from the world camera; 0 on screen-space canvases
};

class EventSystem : public Component {
public:
    static constexpr int kMousePointerId = -1;

    // The live event system enabled last, or nullptr.
    static EventSystem* current() { return currentSystem; }

    float dragThreshold = 10;  // pixels

    // The selectable pressed last (nullptr after a press on nothing selectable).
    GameObject* currentSelectedGameObject() const { return selected.get(); }
    void SetSelectedGameObject(GameObject* object) { selected = ObjectRef(object); }

    void Process();

    // Hits under a screen position, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // Whether RaycastAll would hit anything there, found without sorting or listing the hits.
    static bool IsPointerOverUI(Vector2 screenPosition);

    // The object at or above object whose active handler takes the type, or nullptr.
    static GameObject* FindHandler(GameObject* object, PointerEventType type);
    // Gives the event to every active handler of the type on target; false when none took it.
    static bool Execute(GameObject* target, PointerEventType type, PointerEventData& data);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

private:
    struct Pointer {
        PointerEventData data;
        ObjectRef press, drag;
        bool eligibleForClick = false;
    };

    void Press(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Release(int id, Vector2 position, bool canceled);
    void ProcessMouse();
    void Scroll(Vector2 position, float delta);
    // Fresh object pointers for a handler to read.
    static void Refresh(Pointer& p, GameObject* under);

    std::map<int, Pointer> pointers;
    ObjectRef selected;
    static inline EventSystem* currentSystem = nullptr;
};

}  // namespace engine
