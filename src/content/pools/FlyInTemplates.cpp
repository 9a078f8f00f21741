/*
 * Builds inactive template objects for flying rewards under a given parent. Two function templates
 * do the work: one makes a flat UI coin, the other a world-space label with a picture and a
 * number, and the public functions only choose the component type, object name and sprite. Each
 * template hands the component the parts it has just made and reads the starting size or colour
 * back from it, so the component's own defaults decide the first look.
 */
#include "content/pools/FlyInTemplates.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "progression/Get_Gold.h"
#include "progression/Get_Happiness.h"
#include "progression/Get_Heart.h"
#include "progression/Get_SpriteGold.h"
#include "progression/Get_Ticket.h"
#include "progression/World_Gold.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

// A label's canvas units per world unit: a 200-unit label is four world units wide.
constexpr float kLabelCanvasScale = 0.02f;

// Coin must offer rect and currentSize. The size is read after AddComponent, so the picture starts
// at whatever size the component type sets.
template <typename Coin>
engine::GameObject* BuildCoin(engine::Transform* parent, const char* name, const char* sprite) {
    engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent);
    engine::GameObject* object = rect->gameObject;
    object->SetActive(false);  // wakes when spawned
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;  // flying coins never take a tap
    auto* coin = object->AddComponent<Coin>();
    coin->rect = rect;
    rect->SetSizeDelta(coin->currentSize);
    return object;
}

// Label must offer sprite, goldText and currentColor. The component is added to the root last,
// because it is given the image and text made before it.
template <typename Label>
engine::GameObject* BuildLabel(engine::Transform* parent, const char* name, const char* sprite) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    // This comes on top of being inactive: once active, the label still shows nothing until its
    // root is scaled up.
    root->transform()->SetLocalScale(Vector3::zero());

    engine::RectTransform* canvasRect = engine::ui::CreateUIObject("Canvas", root->transform());
    canvasRect->SetSizeDelta({200, 80});
    canvasRect->SetLocalScale(Vector3::one() * kLabelCanvasScale);
    canvasRect->gameObject->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;

    engine::RectTransform* picture = engine::ui::CreateUIObject("Sprite", canvasRect);
    picture->SetSizeDelta({64, 64});
    picture->SetAnchoredPosition({-62, 0});
    auto* image = picture->gameObject->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;

    engine::RectTransform* number = engine::ui::CreateUIObject("Text", canvasRect);
    // Measured from the canvas centre, the picture spans x -94 to -30 and the number -30 to 100,
    // so they meet without overlapping and end at the canvas's right edge.
    number->SetSizeDelta({130, 80});
    number->SetAnchoredPosition({35, 0});
    // The number has a zero scale of its own, so scaling up the root alone shows only the picture.
    number->SetLocalScale(Vector3::zero());
    auto* text = number->gameObject->AddComponent<engine::Text>();
    text->fontSize = 44;
    text->bold = true;
    text->wrap = false;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->raycastTarget = false;

    auto* label = root->AddComponent<Label>();
    label->sprite = image;
    label->goldText = text;
    image->color = label->currentColor;
    text->color = label->currentColor;
    return root;
}

}  // namespace

engine::GameObject* BuildGoldCoin(engine::Transform* parent) {
    return BuildCoin<Get_Gold>(parent, "Pool_Gold", "Coin");
}
engine::GameObject* BuildHeartCoin(engine::Transform* parent) {
    return BuildCoin<Get_Heart>(parent, "Pool_Heart", "Heart");
}
engine::GameObject* BuildTicketCoin(engine::Transform* parent) {
    return BuildCoin<Get_Ticket>(parent, "Pool_Ticket", "Ticket");
}
engine::GameObject* BuildSpriteGoldLabel(engine::Transform* parent) {
    return BuildLabel<Get_SpriteGold>(parent, "Pool_SpriteGold", "Coin");
}
engine::GameObject* BuildWorldGoldLabel(engine::Transform* parent) {
    return BuildLabel<World_Gold>(parent, "Pool_WorldGold", "Coin");
}
engine::GameObject* BuildHappinessLabel(engine::Transform* parent) {
    return BuildLabel<Get_Happiness>(parent, "Pool_Happiness", "Heart");
}

}  // namespace content
