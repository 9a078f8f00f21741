/*
 * Hands the panel to the HUD and the pinch camera at start, and takes it from both when it is
 * disabled.
 */
#include "ui/WorldUICanvas.h"

#include "engine/PinchCamera.h"
#include "ui/UIManager.h"

void WorldUICanvas::Start() {
    if (UIManager::instance) UIManager::instance->Add_WorldUI(gameObject);
    if (pinchCamera) pinchCamera->AddWorldCanvas(this);
}

void WorldUICanvas::OnDisable() {
    if (UIManager::instance) UIManager::instance->Remove_WorldUI(gameObject);
    if (pinchCamera) pinchCamera->RemoveWorldCanvas(this);
}
