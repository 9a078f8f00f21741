/*
 * Holds static helpers that share very little state: the waits in randomWait, filled by Set, and
 * the tier a card list remembers. ScreenCenter and ScreenCenterPosition both rest on
 * CenterGroundPoint and differ only in what they do when it finds nothing. The two size effects
 * both begin in PopStart, which flattens and shows the object, and then queue their own tweens.
 * Draw turns a random value into a whole number and leaves the choice of entry to DrawAt.
 */
#include "economy/PublicManager.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

void PublicManager::Set() {
    for (size_t i = 0; i < randomWait.size(); ++i)
        randomWait[i] = engine::WaitForSeconds{5.f * static_cast<float>(i + 1)};
}

void PublicManager::WorldToViewportPoint(Vector3 target, engine::RectTransform* rectObj,
                                         engine::RectTransform* mainCanvas) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !rectObj || !mainCanvas) {
        engine::LogError("WorldToViewportPoint: no main camera, rectangle or canvas; nothing placed");
        return;
    }
    Vector3 v = camera->WorldToViewportPoint(target);
    engine::Vector2 size = mainCanvas->size();
    // Viewport coordinates run from 0 to 1 across the screen, so taking off half the size measures
    // from the canvas centre: x = 0.75 on a canvas 800 wide gives 600 - 400 = 200.
    rectObj->SetAnchoredPosition({v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f});
}

std::optional<Vector3> PublicManager::CenterGroundPoint() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::LogError("ScreenCenterPosition: no main camera");
        return std::nullopt;
    }
    // Integer halves of the screen, as the pixel grid has them.
    engine::Vector2 centre{static_cast<float>(camera->pixelWidth() / 2),
                           static_cast<float>(camera->pixelHeight() / 2)};
    engine::Ray ray = camera->ScreenPointToRay(centre);
    float enter = 0;
    if (!engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter)) return std::nullopt;
    Vector3 hit = ray.GetPoint(enter);
    // The height is written as 0 instead of hit.y, so float error in the ray cannot lift the point
    // off the ground. Half to even means 2.5 becomes 2 and 3.5 becomes 4.
    return Vector3{engine::RoundToEven(hit.x), 0, engine::RoundToEven(hit.z)};
}

void PublicManager::ScreenCenter(engine::GameObject* create_Model) {
    if (!create_Model) {
        engine::LogError("ScreenCenter: no object to move");
        return;
    }
    if (auto point = CenterGroundPoint()) create_Model->transform()->SetPosition(*point);
}

Vector3 PublicManager::ScreenCenterPosition() {
    return CenterGroundPoint().value_or(Vector3::zero());
}

engine::Transform* PublicManager::PopStart(engine::GameObject* obj, const char* what) {
    if (!obj) {
        engine::LogError(std::string(what) + ": no object to pop");
        return nullptr;
    }
    // Flattened before it is activated, so the object never shows at full size ahead of the pop.
    obj->transform()->SetLocalScale({1, 0, 1});
    obj->SetActive(true);
    return obj->transform();
}

std::shared_ptr<engine::Sequence> PublicManager::PingPongSizeEffect(engine::GameObject* obj) {
    engine::Transform* t = PopStart(obj, "PingPongSizeEffect");
    if (!t) return nullptr;
    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::DOScale(t, Vector3{0.9f, 1.3f, 0.9f}, 0.25f));
    sequence->Append(engine::DOScale(t, Vector3{1.05f, 0.95f, 1.05f}, 0.15f));
    // The pop lasts 0.25 + 0.15 + 0.1 = 0.5 s and ends at scale one, whatever scale the object had
    // before.
    sequence->Append(engine::DOScale(t, Vector3::one(), 0.1f));
    return sequence;
}

std::shared_ptr<engine::Sequence> PublicManager::ScaleYSizeEffect(engine::GameObject* obj) {
    engine::Transform* t = PopStart(obj, "ScaleYSizeEffect");
    if (!t) return nullptr;
    auto sequence = engine::Sequence::Create();
    // PopStart has already set x and z to 1, so only the height needs tweening.
    sequence->Append(engine::DOScaleY(t, 1.3f, 0.25f));
    sequence->Append(engine::DOScaleY(t, 0.95f, 0.15f));
    sequence->Append(engine::DOScaleY(t, 1.f, 0.1f));
    return sequence;
}

std::optional<PublicManager::CardDraw> PublicManager::CardList::Draw() {
    float r = engine::RoundToEven(engine::Random::Value() * static_cast<float>(total));
    return DrawAt(static_cast<std::int32_t>(r));
}

std::optional<PublicManager::CardDraw> PublicManager::CardList::DrawAt(std::int32_t r) {
    std::int64_t sum = 0;  // weights may add up past the 32-bit range
    for (const CardDraw& draw : draws) {
        sum += draw.persent;
        // With weights 70 and 30, r = 70 still takes the first entry and r = 71 the second. When
        // no entry is reached, tier keeps the name of the previous draw.
        if (sum >= r) {
            tier = draw.name;
            return draw;
        }
    }
    return std::nullopt;
}
