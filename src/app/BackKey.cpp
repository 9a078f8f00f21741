#include "app/BackKey.h"

#include "economy/Managers.h"
#include "engine/GameObject.h"

namespace app {

bool CloseOpenPanel() {
    DarazaZorude::Managers* pools = DarazaZorude::Managers::instance;
    if (!pools) return false;
    // A popup may open over a scroll list (the upgrade list's notices): it goes first.
    if (engine::GameObject* popup = pools->currentPopup; popup && popup->activeSelf()) {
        pools->ReturnPopup(popup);
        return true;
    }
    if (engine::GameObject* scroll = pools->currentScroll; scroll && scroll->activeSelf()) {
        pools->ReturnScroll(scroll);
        return true;
    }
    return false;
}

}  // namespace app
