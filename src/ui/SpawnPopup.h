#pragma once
// The base of every modal popup: a pooled panel with a title, a body text, an enter button and
// an exit button. Its title and enter caption come from the language table's row of its kind;
// it pops in when the pools show it and goes back to them when closed.
//
// Closing clears the enter button's listeners, so whoever uses the popup next adds fresh ones
// and never fires the last user's action. The engine's actions skip a listener removed while
// the click is being told, so a user that closes the popup from its own enter action does the
// rest of its work in that same listener (see WorldIslandCanvas's purchase).

#include <cstdint>
#include <memory>

#include "economy/Managers.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SpawnPopup : public engine::Component, public DarazaZorude::PooledPanel {
public:
    enum class Popup : std::int32_t { Garbage = 0, Island = 1, Quest = 2, Setting = 3, Reward = 4 };

    Popup popup = Popup::Garbage;     // also the language row of its title and enter caption
    engine::Button* enter = nullptr;  // optional
    engine::Button* exit = nullptr;
    engine::Text* title = nullptr;  // optional: kept as the asset shows it when unset
    engine::Text* mainText = nullptr;
    engine::Text* enterText = nullptr;  // optional

    // Start-up on the first enable, then the texts on every enable.
    void OnEnable() override;

    // The pools' hand-over: 0.95, 1.05, then 1.0 in 0.15 s each.
    void Active() override;
    // Clears the enter button's listeners and hands the popup back to the pools.
    virtual void InActive();
    // Title and enter caption from "POPUP TITLE" / "POP ENTER" of the popup's row.
    virtual void GetText();

protected:
    // Run once, on the first enable: the exit button closes the popup.
    virtual void StartUp();

private:
    bool started = false;
    std::shared_ptr<engine::Sequence> popIn;
};
