/*
 * Awake builds one endless scale sequence; Update separately turns the marker each frame.
 */
#include "ui/CanvasLookAt.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"

void CanvasLookAt::Awake() {
    // Read once, so both targets are multiples of the starting scale: from 1, it goes to 2, then
    // 1.5.
    const engine::Vector3 size = transform()->localScale();
    breathing = engine::Sequence::Create();
    breathing->SetLink(gameObject->LifeToken());
    breathing->Append(engine::DOScale(transform(), size * 2.0f, 1)->SetEase(engine::Ease::Linear));
    breathing->Append(engine::DOScale(transform(), size * 1.5f, 1)->SetEase(engine::Ease::Linear));
    breathing->SetEase(engine::Ease::Linear);
    breathing->SetLoops(-1);
}

void CanvasLookAt::Update() {
    if (engine::Camera* camera = engine::Camera::main()) transform()->LookAt(camera->transform()->position());
}
