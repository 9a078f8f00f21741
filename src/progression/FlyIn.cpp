/*
 * Provides the steps the gain effects are built from: finding the record and the HUD, scattering a
 * coin, and showing, paying and returning a world label. A label is faced to the camera and
 * animated by PopRiseFade, whose end callback starts the payment; ReturnLabel comes last and
 * restores the state the next animation starts from.
 */
#include "progression/FlyIn.h"

#include <cmath>
#include <numbers>
#include <string>

#include "economy/BigIntegerManager.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "economy/PublicManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace fly_in {

using engine::Vector2;
using engine::Vector3;

PlayerData::Resource* PlayerResource(const char* who) {
    if (LoadManager::instance) return &LoadManager::instance->player.resource;
    engine::LogError(std::string(who) + ": no player record to credit; the gain is lost");
    return nullptr;
}

UIManager* Hud(const char* who) {
    if (UIManager::instance) return UIManager::instance;
    engine::LogError(std::string(who) + ": no HUD");
    return nullptr;
}

namespace {

// The square root spreads the points evenly over the disc's area; a plain random radius would
// crowd them at the centre. A value of 0.25 gives radius 0.5, and the inner half-radius disc holds
// just a quarter of the area.
Vector2 RandomInsideUnitCircle() {
    float angle = engine::Random::Value() * 2 * std::numbers::pi_v<float>;
    float radius = std::sqrt(engine::Random::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::shared_ptr<engine::Tweener> FadeTo(engine::Graphic* graphic, engine::Color end, float duration) {
    auto tween = engine::Tween::To([graphic] { return graphic->color; },
                                   [graphic](engine::Color c) { graphic->color = c; }, end, duration);
    tween->SetLink(graphic->gameObject->LifeToken());
    return tween;
}

}  // namespace

std::shared_ptr<engine::Tween> Scatter(engine::RectTransform* rect, Vector3 target, int rand,
                                       engine::RectTransform* icon) {
    UIManager* hud = Hud("coin fly-in");
    if (hud) PublicManager::WorldToViewportPoint(target, rect, hud->mainCanvas);
    // The offset is relative to the place set above, so the coin must be placed first. With rand
    // 100 it ends at most 100 units away.
    Vector2 offset = RandomInsideUnitCircle() * static_cast<float>(rand);
    auto tween = engine::Tween::To([rect] { return rect->anchoredPosition(); },
                                   [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, offset, 0.25f);
    tween->SetRelative()->SetLink(rect->gameObject->LifeToken())->OnComplete([rect, icon] {
        if (icon) rect->SetParent(icon, true);
    });
    return tween;
}

void FaceCamera(engine::Transform* root) {
    root->SetEulerAngles({45, -225, 0});
}

std::shared_ptr<engine::Sequence> PopRiseFade(const Label& label, float scale, float rise,
                                              engine::Color alpha, std::function<void()> atEnd) {
    // The joined tweens all start with the first one, at 0. The in-circular fade keeps the label
    // readable for long: halfway through, only about 13 % of it is done.
    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::DOScale(label.root, scale, 0.25f));
    sequence->Join(engine::DOScale(label.text, scale, 0.25f));
    sequence->Join(engine::DOMoveY(label.root, rise, 1.f)->SetRelative());
    sequence->Join(FadeTo(label.sprite, alpha, 1.f)->SetEase(engine::Ease::InCirc));
    sequence->Join(FadeTo(label.goldText, alpha, 1.f)->SetEase(engine::Ease::InCirc));
    sequence->InsertCallback(1.f, std::move(atEnd));
    sequence->SetLink(label.root->gameObject->LifeToken());
    return sequence;
}

void ReturnLabel(const Label& label, engine::Color currentColor) {
    if (DarazaZorude::Managers::instance)
        DarazaZorude::Managers::instance->ReturnToPool(label.root->gameObject);
    else
        engine::LogError("world label: no pools to return " + label.root->gameObject->name + " to");
    // PopRiseFade animates from the current scale and colours, so a label left at full size and
    // faded out would neither pop up nor be seen the next time.
    label.root->SetLocalScale(Vector3::zero());
    label.text->SetLocalScale(Vector3::zero());
    label.sprite->color = currentColor;
    label.goldText->color = currentColor;
}

// The label is taken by value because the routine outlives the call that starts it. An amount of
// 50 pays 10 on each step, and the label is returned one delay after the last.
engine::Routine PayGoldLabel(Amount amount, Label label, engine::Color currentColor) {
    for (int i = 0; i < 5; ++i) {
        if (PlayerData::Resource* resource = PlayerResource("gold label")) resource->Add_Gold(amount / 5);
        co_await PublicManager::insert_Delay;
    }
    ReturnLabel(label, currentColor);
}

}  // namespace fly_in
