/*
 * Draws the banner ad on a canvas of its own that outlives scene changes. Create adds the
 * component to that canvas and calls Show, which stores the clip and store address, removes the
 * old children and has Build lay out the strip again, so one banner can switch to another game.
 */
#include "publisher/AdBanner.h"

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "publisher/AdDrawing.h"
#include "publisher/PromoPlayer.h"

namespace Quillory {

namespace {
using engine::Color;
using engine::RectTransform;
}  // namespace

AdBanner* AdBanner::Create(const PromoClip& clip, const std::string& storeUrl) {
    engine::Canvas* canvas = engine::ui::CreateCanvas("Ad Banner", kSortingOrder);
    engine::GameObject::DontDestroyOnLoad(canvas->gameObject);
    auto* banner = canvas->gameObject->AddComponent<AdBanner>();
    banner->Show(clip, storeUrl);
    return banner;
}

void AdBanner::Show(const PromoClip& shown, const std::string& url) {
    // Both members are set before Build, which reads the clip for the art and words; the tap
    // handler reads storeUrl at the moment of the tap.
    clip = shown;
    storeUrl = url;
    auto* root = dynamic_cast<RectTransform*>(transform());
    for (engine::Transform* child : root->Children()) engine::GameObject::Destroy(child->gameObject);
    Build();
}

void AdBanner::Build() {
    using namespace drawing;
    auto* root = dynamic_cast<RectTransform*>(transform());
    RectTransform* strip = engine::ui::CreateUIObject("Strip", root);
    strip->SetAnchorsAndPivot({0, 0}, {1, 0}, {0.5f, 0});
    strip->SetSizeDelta({0, kHeight});
    strip->SetAnchoredPosition({0, 0});
    // Paint turns touches off, so they are switched back on here; the button on the strip needs
    // them.
    Paint(strip, Color::Hex(0xFFF8EC))->raycastTarget = true;
    tap = strip->gameObject->AddComponent<engine::Button>();
    tap->onClick.Add([this] { engine::Platform::OpenURL(storeUrl); });

    // Left to right, the art covers 20 to 200, the badge 215 to 285, and the title starts at 300.
    // Changing one width means moving what follows.
    RectTransform* art = Rect("Art", strip, {180, kHeight - 20}, {20, 0}, {0, 0.5f});
    auto* player = art->gameObject->AddComponent<PromoPlayer>();
    player->SetClip(clip);
    player->Play();
    RectTransform* badge = Rect("Badge", strip, {70, 40}, {215, 30}, {0, 0.5f});
    Paint(badge, Color::Hex(0xFFC93C), 10);
    Words(Stretched("Text", badge), "Ad", 26, Color::Hex(0x2B2F3A));
    Words(Rect("Title", strip, {560, 60}, {300, 25}, {0, 0.5f}), clip.title, 44, Color::Hex(0x2B2F3A),
          engine::TextAnchor::MiddleLeft);
    Words(Rect("Tagline", strip, {560, 44}, {215, -28}, {0, 0.5f}), clip.tagline, 30, Color::Hex(0x6B7080),
          engine::TextAnchor::MiddleLeft, false);
    // Hangs from the right edge: at a width of 1080 it covers 880 to 1050, 20 clear of the title's
    // end at 860.
    RectTransform* go = Rect("Go", strip, {170, 80}, {-30, 0}, {1, 0.5f});
    Paint(go, Color::Hex(0x3DBE6B), 40);
    Words(Stretched("Text", go), "Play", 38, Color::white());
}

}  // namespace Quillory
