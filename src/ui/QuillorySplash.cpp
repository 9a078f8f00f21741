/*
 * Awake ties two named animation events to the scene transfer: the first releases the loaded
 * scene, the second destroys the transfer's object and frees unused assets.
 */
#include "ui/QuillorySplash.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "ui/AsyncSceneTransfer.h"

void QuillorySplash::Awake() {
    if (!_sceneTransfer) {
        engine::LogError("QuillorySplash: no scene transfer is set; the splash leads nowhere");
        return;
    }
    // Done before the animator check, so the object is kept even when there is no animator.
    engine::GameObject::DontDestroyOnLoad(_sceneTransfer->gameObject);
    if (!_fadeAnimator) return;
    _fadeAnimator->AddEventHandler(kFadeComplete, [this] { OnFadeComplete(); });
    _fadeAnimator->AddEventHandler(kDestroyCanvas, [this] { DestroyCanvas(); });
}

void QuillorySplash::OnFadeComplete() {
    if (_sceneTransfer) _sceneTransfer->Transfer();
}

void QuillorySplash::DestroyCanvas() {
    if (_sceneTransfer) engine::GameObject::Destroy(_sceneTransfer->gameObject);
    engine::Resources::UnloadUnusedAssets();
}
