/*
 * Runs the title from waking to its own destruction. Waking starts the fade-in and the camera
 * glide side by side, and neither waits for the other. The end of the fade-in arms a tap listener;
 * the first tap leads through the fade-out to the HUD, the world panels and the tutorial guide.
 * The glide belongs to the camera's objects and gives the zoom back when it completes.
 */
#include "ui/TitleEffect.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/PinchCamera.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIManager.h"

using engine::Ease;

void TitleEffect::OnAwake() {
    FadeIn();
    gliding = GlideIn();
}

void TitleEffect::Start() {
    // Second try for a camera that was not there at waking; the flag keeps a glide that has begun
    // from being started again.
    if (!gliding) gliding = GlideIn();
    if (!gliding)
        engine::LogWarning("TitleEffect: no pinch camera in the scene; the camera does not glide in");
}

void TitleEffect::FadeIn() {
    fadeSequence = engine::Sequence::Create();
    // The two fades are appended, not joined: 2 s for the veil to reach half opacity, then 2 s for
    // the title, so a tap counts after about 4 s.
    fadeSequence->Append(engine::DOFade(fade, kVeilAlpha, kFadeInTime)->SetEase(Ease::Flash));
    fadeSequence->Append(engine::DOFade(title, 1, kFadeInTime));
    fadeSequence->OnComplete([this] {
        auto* trigger = gameObject->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = gameObject->AddComponent<engine::EventTrigger>();
        trigger->AddListener(engine::EventTriggerType::PointerDown, [this](const auto&) { Disable(); });
        tapHandler = true;
    });
    // The completion callback uses this, so the sequence is tied to the title object's life.
    fadeSequence->SetLink(gameObject->LifeToken());
}

engine::PinchCamera* TitleEffect::FindPinchCamera() {
    for (const auto& object : engine::World::Current()->Objects())
        if (!object->IsDestroyed())
            if (auto* pinch = object->GetComponent<engine::PinchCamera>()) return pinch;
    return nullptr;
}

// The lens goes from where the scene left it to the scene camera's size, read now; the
// pinch camera takes over at the end.
bool TitleEffect::GlideIn() {
    if (!pinchCamera) pinchCamera = FindPinchCamera();
    engine::Camera* sceneCamera = engine::Camera::main();
    if (!pinchCamera || !pinchCamera->virtualCamera || !sceneCamera) return false;
    engine::PinchCamera* pinch = pinchCamera;
    engine::VirtualCamera* lens = pinch->virtualCamera;
    pinch->SetEnabled(false);  // the player has no zoom until the glide ends
    glide = engine::Tween::To([lens] { return lens->lens.orthographicSize; },
                              [lens](float size) { lens->lens.orthographicSize = size; },
                              sceneCamera->orthographicSize, kGlideTime);
    glide->SetEase(Ease::Linear)->SetLink(lens->gameObject->LifeToken());
    // The glide is linked to the lens's object, which need not be the pinch camera's, so the
    // callback checks the pinch camera's own token before touching it.
    std::weak_ptr<void> pinchLife = pinch->gameObject->LifeToken();
    glide->OnComplete([pinch, pinchLife] {
        if (!pinchLife.expired()) pinch->SetEnabled(true);
    });
    return true;
}

void TitleEffect::Disable() {
    if (!tapHandler) return;
    // Cleared at once, so another tap during the fade-out cannot start a second one.
    tapHandler = false;
    if (auto* trigger = gameObject->GetComponent<engine::EventTrigger>())
        engine::GameObject::Destroy(trigger);
    auto out = engine::Sequence::Create();
    out->Append(engine::DOFade(fade, 0, kFadeOutTime)->SetEase(Ease::Flash));
    out->Join(engine::DOFade(title, 0, kFadeOutTime)->SetEase(Ease::Flash));
    out->AppendCallback([this] { OnFadedOut(); });
    // OnFadedOut has asked for the title's destruction by this point, so this step captures
    // nothing and calls a static method.
    out->OnComplete([] { ShowTutorialGuide(); });
}

void TitleEffect::OnFadedOut() {
    UIManager* hud = UIManager::instance;
    if (hud) hud->Get_Interface();
    engine::Camera* camera = engine::Camera::main();
    int uiLayer = engine::LayerMask::NameToLayer(UIManager::uiLayer);
    // Adds the layer's bit and leaves the rest of the mask alone. It comes before Pop_WorldUI so
    // that the camera already draws that layer when the panels start to grow.
    if (camera && uiLayer >= 0) camera->cullingMask = camera->cullingMask | (1 << uiLayer);
    if (hud) hud->Pop_WorldUI();
    if (!hud) engine::LogError("TitleEffect: no HUD to build when the title fades out");
    engine::GameObject::Destroy(gameObject);
}

void TitleEffect::ShowTutorialGuide() {
    engine::Settings* settings = engine::Settings::Current();
    if (!settings || settings->GetInt(kTutorialClear) != 0) return;
    int level = settings->GetInt(kTutorialLevel);
    if (level == kLevelWithoutGuide || !UIManager::instance) return;
    // Level 3, for example, looks for "Tutorial/3".
    std::string guide = kTutorialFolder + std::to_string(level);
    if (!engine::Resources::Exists(guide)) {
        engine::LogInfo("TitleEffect: no guide \"" + guide + "\" is registered; the tutorial shows none");
        return;
    }
    engine::Resources::Instantiate(guide, UIManager::instance->transform());
}
