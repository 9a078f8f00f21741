/*
 * Builds ready-made UI objects in code: each function creates rectangles through CreateUIObject,
 * sets their anchors and sizes, adds components and connects them. The composite widgets return
 * the component on their root object, through which the caller reaches the parts. In a hierarchy
 * parents are created before children, and the controlling component comes last, when the parts it
 * refers to exist.
 */
#include "engine/ui/UiFactory.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

RectTransform* CreateUIObject(std::string name, Transform* parent) {
    // The cast relies on CreateWith having made the RectTransform the object's transform.
    auto* rect = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>(std::move(name), parent)->transform());
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

Canvas* CreateCanvas(std::string name, int sortingOrder, RenderMode mode) {
    GameObject* object = CreateUIObject(std::move(name))->gameObject;
    auto* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
    // Called once the mode and order are set, so that it works with the final values.
    canvas->ApplyScreen();
    return canvas;
}

EventSystem* CreateEventSystem() {
    // An existing event system is reused, so calling this again adds no second one.
    if (EventSystem* existing = EventSystem::current()) return existing;
    GameObject* object = GameObject::Create("EventSystem");
    GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<EventSystem>();
}

// With anchors on the parent's corners and no size difference, the rectangle covers its parent and
// follows its size.
void Stretch(RectTransform* rect) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

ScrollRect* CreateScrollView(std::string name, Transform* parent, Vector2 size, Vector2 contentSize) {
    RectTransform* root = CreateUIObject(std::move(name), parent);
    root->SetSizeDelta(size);
    RectTransform* viewport = CreateUIObject("Viewport", root);
    Stretch(viewport);
    viewport->gameObject->AddComponent<RectMask2D>();
    // Catches the drags that start between the items.
    viewport->gameObject->AddComponent<Image>()->color = Color::clear();
    RectTransform* content = CreateUIObject("Content", viewport);
    // Pinned to the viewport's top edge with the pivot there, so a taller content extends
    // downwards. The width comes from the anchors, which is why the size delta below has 0 for x.
    content->SetAnchorsAndPivot({0, 1}, {1, 1}, {0.5f, 1});
    content->SetSizeDelta({0, contentSize.y});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = root->gameObject->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    return scroll;
}

Slider* CreateSlider(std::string name, Transform* parent, Vector2 size) {
    RectTransform* root = CreateUIObject(std::move(name), parent);
    root->SetSizeDelta(size);
    RectTransform* background = CreateUIObject("Background", root);
    Stretch(background);
    auto* backImage = background->gameObject->AddComponent<Image>();
    backImage->color = Color::Hex(0x2B3A4A, 0.6f);
    // A radius of half the height makes the ends fully round.
    backImage->cornerRadius = size.y / 2;
    // The slider writes the fill's anchors as fractions of its parent, so this area defines the
    // full length of the fill.
    RectTransform* area = CreateUIObject("Fill Area", root);
    Stretch(area);
    RectTransform* fill = CreateUIObject("Fill", area);
    Stretch(fill);
    auto* fillImage = fill->gameObject->AddComponent<Image>();
    fillImage->color = Color::Hex(0x6DBCFC);
    fillImage->cornerRadius = size.y / 2;
    // The handle's parent is also the area the slider measures the pointer against.
    RectTransform* handleArea = CreateUIObject("Handle Slide Area", root);
    Stretch(handleArea);
    RectTransform* handle = CreateUIObject("Handle", handleArea);
    // For a height of 20 this is 28 wide and 8 more than the parent's height, also 28, so the
    // handle is round.
    handle->SetSizeDelta({size.y * 1.4f, size.y * 0.4f});  // the anchors stretch it over the height
    handle->SetAnchoredPosition({0, 0});
    auto* handleImage = handle->gameObject->AddComponent<Image>();
    handleImage->sprite = "Circle";
    auto* slider = root->gameObject->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
    // Assigning the rectangles redraws nothing by itself; this puts the fill and handle at the
    // starting value.
    slider->UpdateVisuals();
    return slider;
}

}  // namespace engine::ui
