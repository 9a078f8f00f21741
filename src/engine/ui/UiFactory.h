#pragma once
// Making UI objects in code, where an editor would have made them.

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class EventSystem;
class ScrollRect;
class Slider;
}  // namespace engine

namespace engine::ui {

// An active object with a RectTransform under parent (anchors and pivot centred, size
// 100 x 100, anchored at (0, 0)).
RectTransform* CreateUIObject(std::string name, Transform* parent = nullptr);

// A root canvas: screen space unless told otherwise.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0,
                     RenderMode mode = RenderMode::ScreenSpaceOverlay);

// The event system, kept across scene loads; the existing one when there is one.
EventSystem* CreateEventSystem();

// Stretches rect over its whole parent (anchors 0..1, no margins).
void Stretch(RectTransform* rect);

// A scroll view: the object (with the ScrollRect) holds a clipped "Viewport" stretched over
// it, which holds the "Content" anchored at its top, as wide as the viewport.
ScrollRect* CreateScrollView(std::string name, Transform* parent, Vector2 size, Vector2 contentSize);

// A slider: a "Background" image, a "Fill Area" with its "Fill" image, and a round "Handle".
Slider* CreateSlider(std::string name, Transform* parent, Vector2 size);

}  // namespace engine::ui
