#pragma once
// Pointer events as the event system delivers them. A component takes a kind of event by
// deriving from PointerHandler and saying so in HandlesPointer; the event system gives each
// event to the nearest object, from the one hit upwards, with an active handler for it.

#include <memory>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class PointerEventType { Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEventData {
    int pointerId = 0;  // the finger id, or EventSystem::kMousePointerId
    Vector2 position;   // screen pixels, origin bottom-left
    Vector2 delta;      // since the last event of this pointer
    Vector2 pressPosition;
    float scrollDelta = 0;
    GameObject* pointerCurrentRaycast = nullptr;  // the top-most UI object under the pointer
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;            // the object that takes the drag
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventType type) const = 0;
    virtual void OnPointer(PointerEventType type, PointerEventData& data) = 0;
};

// A pointer to an object that knows when the object is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object);
    GameObject* get() const { return life.expired() ? nullptr : object; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }

private:
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
};

}  // namespace engine
