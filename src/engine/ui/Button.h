#pragma once
// A control that calls its listeners when clicked: pressed and released over it while
// interactable.

#include "engine/Events.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Action<> onClick;

    bool HandlesPointer(PointerEventType type) const override {
        return type == PointerEventType::Click || Selectable::HandlesPointer(type);
    }
    void OnPointer(PointerEventType type, PointerEventData& data) override {
        Selectable::OnPointer(type, data);
        if (type == PointerEventType::Click && isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
