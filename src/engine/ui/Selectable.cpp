/*
 * Keeps a graphic's tint in step with the pressed flag and with whether the control is
 * interactable. Pointer events and disabling apply it at once, while LateUpdate catches changes
 * made directly to the public fields or a canvas group.
 */
#include "engine/ui/Selectable.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::On(gameObject).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up;
}

void Selectable::OnPointer(PointerEventType type, PointerEventData&) {
    // Interactability is sampled at the press; ApplyTint tests it again, so the disabled colour
    // wins over the pressed one.
    if (type == PointerEventType::Down) pressed = IsInteractable();
    if (type == PointerEventType::Up) pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    if (Engine::CurrentFramesDrawn()) ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    if (!IsInteractable())
        targetGraphic->tint = colors.disabledColor;
    else
        targetGraphic->tint = pressed ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine
