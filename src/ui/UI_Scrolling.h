#pragma once
// The base of every tabbed scroll panel (the upgrade list, the character shop): tabs that grow
// and take the selected colour, one scroll content per tab, an exit button and a pop-in when
// the pools show the panel. Closing resets it to the first tab.

#include <memory>
#include <utility>
#include <vector>

#include "economy/Managers.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class UI_Scrolling : public engine::Component, public DarazaZorude::PooledPanel {
public:
    engine::GameObject* categoryTap = nullptr;  // its children, in order, are the tabs
    std::vector<engine::Text*> categoryText;    // one label per tab, same order
    engine::Button* exit = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    std::vector<engine::RectTransform*> content;  // one scroll content per tab
    float enableSize = 120, disableSize = 100;    // tab heights, selected and not
    engine::Color enableColor = engine::Color::white();
    engine::Color disableColor = engine::Color(0.7f, 0.7f, 0.7f, 1);
    // Tab rectangle -> tab image, in child order (read by position).
    std::vector<std::pair<engine::RectTransform*, engine::Image*>> categoryDictionary;
    std::shared_ptr<engine::Sequence> sequence;  // the last tab animation started
    int currentIndex = 0;

    // Start-up on the first enable.
    void OnEnable() override;

    virtual void Init();
    // A tab was pressed: the pressed object's index among its siblings picks the tab.
    void CategoryButtonListener(engine::GameObject* pressed);
    // The pools' hand-over: 0.95, 1.05, then 1.0 in 0.15 s each.
    void Active() override;
    // Back to the first tab, then handed back to the pools.
    void InActive();

protected:
    // Run once, on the first enable; the base only calls Init.
    virtual void StartUp() { Init(); }

private:
    void Colour(int tab, engine::Color color);
    void SetTabHeight(int tab, float height);
    void ShowContent(int tab);
    engine::RectTransform* Tab(int index) const;

    bool started = false;
    std::shared_ptr<engine::Sequence> popIn;
};
