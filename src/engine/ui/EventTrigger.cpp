/*
 * Matches an object's listeners to the events it is offered. HandlesPointer tells which kinds it
 * takes and OnPointer calls their listeners, both by running every entry through Matches, which
 * has no trigger for Scroll or InitializePotentialDrag.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

bool EventTrigger::Matches(EventTriggerType trigger, PointerEventType type) {
    switch (trigger) {
        case EventTriggerType::PointerDown:
            return type == PointerEventType::Down;
        case EventTriggerType::PointerUp:
            return type == PointerEventType::Up;
        case EventTriggerType::PointerClick:
            return type == PointerEventType::Click;
        case EventTriggerType::BeginDrag:
            return type == PointerEventType::BeginDrag;
        case EventTriggerType::Drag:
            return type == PointerEventType::Drag;
        case EventTriggerType::EndDrag:
            return type == PointerEventType::EndDrag;
    }
    return false;
}

// An entry without listeners does not count, since On makes one just by being called.
bool EventTrigger::HandlesPointer(PointerEventType type) const {
    for (const auto& [trigger, listeners] : entries)
        if (Matches(trigger, type) && !listeners.Empty()) return true;
    return false;
}

void EventTrigger::OnPointer(PointerEventType type, PointerEventData& data) {
    for (auto& [trigger, listeners] : entries)
        if (Matches(trigger, type)) listeners.Invoke(data);
}

}  // namespace engine
