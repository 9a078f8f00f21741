#pragma once
// Listeners for single pointer events on an object (a title screen's "touch to start").
// It takes only the kinds of event that have listeners, so the rest still reach the objects
// above it (a scroll view keeps its drags).

#include <map>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component, public PointerHandler {
public:
    using Listeners = Action<const PointerEventData&>;

    // The listeners of one kind of event, made on first use.
    Listeners& On(EventTriggerType type) { return entries[type]; }
    ListenerId AddListener(EventTriggerType type, Listeners::Listener listener) {
        return On(type).Add(std::move(listener));
    }

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

private:
    static bool Matches(EventTriggerType trigger, PointerEventType type);
    std::map<EventTriggerType, Listeners> entries;
};

}  // namespace engine
