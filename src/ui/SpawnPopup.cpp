/*
 * Wires a popup once and refreshes its captions on each enable, plays the pop-in, and on closing
 * resets the panel for its next user before the pools take it back.
 */
#include "ui/SpawnPopup.h"

#include "economy/CSVReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PopIn.h"

void SpawnPopup::OnEnable() {
    if (!started) {
        started = true;
        StartUp();
    }
    GetText();
}

void SpawnPopup::StartUp() {
    if (exit) exit->onClick.Add([this] { InActive(); });
}

void SpawnPopup::GetText() {
    const auto row = static_cast<std::size_t>(popup);
    if (title) title->text = CSVReader::language.Text(row, "POPUP TITLE");
    if (enterText) enterText->text = CSVReader::language.Text(row, "POP ENTER");
}

void SpawnPopup::Active() {
    PopIn(*this, popIn);
}

void SpawnPopup::InActive() {
    if (enter) enter->onClick.RemoveAll();
    // Stopped before the scale is reset, since a pop-in still running would go on writing its own
    // scale.
    if (popIn) popIn->Kill();
    transform()->SetLocalScale({1, 1, 1});
    if (auto* pools = DarazaZorude::Managers::instance)
        pools->ReturnPopup(gameObject);
    else
        gameObject->SetActive(false);
}
