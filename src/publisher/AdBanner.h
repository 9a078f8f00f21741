#pragma once
// The house network's banner: a strip along the bottom edge of the screen, under a band the
// HUD keeps free of buttons, showing one of the publisher's games. Tapping it opens the game's
// store page.

#include <string>

#include "engine/Component.h"
#include "publisher/PromoClip.h"

namespace engine {
class Button;
}

namespace Quillory {

class AdBanner : public engine::Component {
public:
    // The strip's height in the HUD's reference units (a 1080 x 1920 phone held upright).
    static constexpr float kHeight = 130;
    static constexpr int kSortingOrder = 29000;

    static AdBanner* Create(const PromoClip& clip, const std::string& storeUrl);
    engine::Button* button() const { return tap; }
    void Show(const PromoClip& clip, const std::string& storeUrl);

private:
    void Build();
    PromoClip clip;
    std::string storeUrl;
    engine::Button* tap = nullptr;
};

}  // namespace Quillory
