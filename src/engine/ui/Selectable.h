#pragma once
// The base of the UI controls: an interactable flag and a colour tint of its target graphic
// (normal, pressed while held, disabled while it or a canvas group above it is not
// interactable).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    static constexpr std::uint32_t kKind = kind::Selectable;
    using KindOwner = Selectable;
    Selectable() { AddKind(kKind); }

    bool interactable = true;
    // Tinted by the transition; a graphic on the same object when left empty.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed; }

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    // The tint is only seen: while nothing draws the frames it waits for the next drawn one.
    void LateUpdate() override;

protected:
    void ApplyTint();

private:
    bool pressed = false;
};

}  // namespace engine
