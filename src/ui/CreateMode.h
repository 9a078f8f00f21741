#pragma once
// The build panel of the create layout: category tabs over one scroll view that shows the
// item slots of the selected category.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class CreateMode : public engine::Component {
public:
    std::vector<engine::Image*> category;              // the tab images
    engine::RectTransform* categoryContent = nullptr;  // scroll content of the tab strip
    engine::ScrollRect* slotScroll = nullptr;
    std::vector<engine::RectTransform*> slots;  // one content per tab, same order
    engine::Color enableColor = engine::Color::white();
    engine::Color disableColor = engine::Color::white();
    engine::Color enableColorText = engine::Color::black();
    engine::Color disableColorText = engine::Color::black();
    int currentCategoryIndex = 0;

    void SelectCategory(int num);
    void ResetCategory();
    // Leaving the create layout always comes back to the first tab.
    void OnDisable() override;

private:
    bool HasCategory(int num) const;
    void Paint(int num, engine::Color image, engine::Color text);
    void ShowSlots(int num);
};
