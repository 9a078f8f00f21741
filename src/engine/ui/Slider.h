#pragma once
// A value between minValue and maxValue shown by a fill rectangle (stretched from the start
// to the value) and a handle (placed at the value); pressing or dragging on it sets the value.
// Setting the value clamps it (and rounds it with wholeNumbers); listeners hear changes only.

#include "engine/Events.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    Action<float> onValueChanged;

    float minValue() const { return min; }
    float maxValue() const { return max; }
    bool wholeNumbers() const { return whole; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return current; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value) { SetValue(Lerp(min, max, value)); }

    // Puts the fill and the handle where the value is.
    void UpdateVisuals();

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    bool Horizontal() const;
    bool Reversed() const;
    void SetFromPointer(Vector2 screenPosition);

    float min = 0, max = 1, current = 0;
    bool whole = false;
};

}  // namespace engine
