/*
 * Builds the character shop's object tree in code and hands its parts to the CharacterShop
 * component on the root. BuildShop makes the frame, the two tabs and the scroll area, then calls
 * Slot for each villager. Slot appends to the component's lists, so entry i of each list belongs
 * to villager i of CastNames. RegisterShopTemplate files BuildShop under the pools' panel name,
 * and WireShopButton makes a tap on the badge ask the pools for that same name.
 */
#include "content/villagers/ShopTemplate.h"

#include <string>

#include "content/hud/HudWidgets.h"
#include "content/villagers/VillagerTemplates.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "villagers/CharacterBonuses.h"
#include "villagers/CharacterShop.h"

namespace content::villagers {

namespace {

using engine::Color;
using engine::RectTransform;
using widgets::Place;

// Villager i sits on page i / 5 in row i % 5. BuildShop makes two pages, so a cast longer than ten
// needs more tabs or rows.
constexpr int kPerTab = 5;
constexpr float kSlotHeight = 250;
const Color kPanel = Color::Hex(0xFFF6E6);
const Color kRim = Color::Hex(0x8A5A3A);
const Color kSlot = Color::Hex(0xFFFFFF);
const Color kBuy = Color::Hex(0x5CB85C);
const Color kText = Color::Hex(0x4A3426);

widgets::PanelLook Look(Color fill, float radius, float rim) {
    widgets::PanelLook look;
    look.fill = fill;
    look.rim = kRim;
    look.radius = radius;
    look.rimWidth = rim;
    return look;
}

// Must be called once per villager in rising i, because each push_back below takes the next place
// in its list while the buy button passes i itself.
void Slot(CharacterShop& shop, RectTransform* content, int i) {
    // Rows restart on each page. Villager 7 is in row 2, so its top edge lies at -20 - 2 * 270 =
    // -560 from the page's top.
    const float y = -20 - static_cast<float>(i % kPerTab) * (kSlotHeight + 20);
    RectTransform* row = widgets::Panel("Slot " + std::to_string(i), content,
                                        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {900, kSlotHeight}, {0, y}},
                                        Look(kSlot, 36, 4));
    RectTransform* frame = widgets::Panel("Frame", row, Place::At({0, 0.5f}, {200, 200}, {22, 0}),
                                          Look(Color::Hex(0xCFE8F7), 30, 4));
    engine::Image* portrait = widgets::Icon("Silhouette", frame, Place::Fill(10));
    shop.characterimg.push_back(portrait);
    engine::Text* info = widgets::Label("Info", "", row, Place::At({0, 1}, {420, 220}, {240, -16}),
                                        {36, kText, engine::TextAnchor::UpperLeft, true});
    info->wrap = true;
    shop.character_Info.push_back(info);
    RectTransform* face = widgets::Panel("Buy", row, Place::At({1, 0.5f}, {210, 100}, {-24, 0}), Look(kBuy, 46, 5));
    auto* button = face->gameObject->AddComponent<engine::Button>();
    button->onClick.Add([&shop, i] { shop.BuyCharacter(i); });
    shop.addButton.push_back(button);
    shop.ticketImg.push_back(widgets::Icon("Ticket", face, Place::At({0, 0.5f}, {64, 64}, {16, 0}))->gameObject);
    shop.costText.push_back(widgets::Label("Cost", "", face, Place::Centered({120, 80}, {30, 0}),
                                           {40, Color::white(), engine::TextAnchor::MiddleCenter, true, true}));
    RectTransform* lock = widgets::Node("Lock", row, Place::Fill(-4));
    // The shade takes no raycasts, so it does not catch taps meant for the row beneath it.
    widgets::AddImage(lock, Color(0.25f, 0.18f, 0.1f, 0.55f), 36)->raycastTarget = false;
    widgets::Icon("Lock", lock, Place::Centered({110, 110}));
    shop.lockIcon.push_back(lock->gameObject);
}

// Returns the panel still switched off; whoever spawns it has to activate it.
engine::GameObject* BuildShop(engine::Transform* parent) {
    RectTransform* root = widgets::Node("Character Shop", parent, Place::Fill());
    // Off before CharacterShop is added, so that the component is filled on an inactive object.
    root->gameObject->SetActive(false);
    auto* shop = root->gameObject->AddComponent<CharacterShop>();
    shop->enableColor = Color::Hex(0xF08C3A);
    shop->disableColor = Color::Hex(0xB8A898);
    // The two sizes repeat the tab heights used below, and the first tab starts in the enabled
    // look because page 0 is the one left showing.
    shop->enableSize = 120;
    shop->disableSize = 96;
    RectTransform* card = widgets::Panel("Card", root, Place::Centered({980, 1560}, {0, -40}), Look(kPanel, 56, 8));

    RectTransform* strip = widgets::Node("Category", card, Place::At({0, 1}, {700, 130}, {50, 0}));
    // The tabs are anchored and pivoted at this same lower left corner, so the 120 and the 96 high
    // tab share a base line and differ only at the top.
    strip->SetPivot({0, 0});
    shop->categoryTap = strip->gameObject;
    for (int k = 0; k < 2; ++k) {
        RectTransform* tab = widgets::Node("Tab " + std::to_string(k), strip,
                                           {{0, 0}, {0, 0}, {0, 0}, {320, k == 0 ? 120.f : 96.f}, {k * 340.f, 0}});
        engine::Image* image = widgets::AddImage(tab, k == 0 ? shop->enableColor : shop->disableColor, 34);
        shop->categoryText.push_back(widgets::Label("Label", "", tab, Place::Fill(8),
                                                    {44, Color::white(), engine::TextAnchor::MiddleCenter, true, true}));
        (void)image;
        tab->gameObject->AddComponent<engine::Button>();
    }
    RectTransform* close = widgets::Panel("Exit", card, Place::At({1, 1}, {110, 110}, {30, 40}), Look(Color::Hex(0xE2513F), 55, 6));
    widgets::Label("X", "X", close, Place::Fill(), {56, Color::white(), engine::TextAnchor::MiddleCenter, true});
    shop->exit = close->gameObject->AddComponent<engine::Button>();
    RectTransform* purse = widgets::Panel("Tickets", card, Place::At({1, 1}, {260, 90}, {-170, 50}), Look(kSlot, 45, 5));
    widgets::Icon("Ticket", purse, Place::At({0, 0.5f}, {70, 70}, {14, 0}));
    shop->ticketCount = widgets::Label("Count", "", purse, Place::Centered({160, 80}, {36, 0}),
                                       {40, kText, engine::TextAnchor::MiddleCenter, true});

    // Stretched over the card with 40 taken off the width and 110 off the height, which gives 940
    // by 1450. Shifting it down by 25 leaves 80 free at the top and 30 at the bottom.
    RectTransform* area = widgets::Node("Scroll", card, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -110}, {0, -25}});
    RectTransform* viewport = widgets::Node("Viewport", area, Place::Fill());
    viewport->gameObject->AddComponent<engine::RectMask2D>();
    // Draws nothing, but gives the gaps between the slots a graphic that a drag can hit.
    widgets::AddImage(viewport, Color::clear());
    shop->scrollRect = area->gameObject->AddComponent<engine::ScrollRect>();
    shop->scrollRect->viewport = viewport;
    shop->scrollRect->horizontal = false;
    const auto& names = CastNames();
    const auto& bonuses = CharacterBonuses::Slots();
    // Five rows of 270 and a last gap of 20 make 1370.
    const float height = kPerTab * (kSlotHeight + 20) + 20;
    for (int k = 0; k < 2; ++k) {
        RectTransform* content =
            widgets::Node("Page " + std::to_string(k), viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, 0}});
        shop->content.push_back(content);
        if (k > 0) content->gameObject->SetActive(false);
        // The second limit stops a short cast: with seven villagers page 1 holds slots 5 and 6.
        for (int i = k * kPerTab; i < (k + 1) * kPerTab && i < static_cast<int>(names.size()); ++i) {
            Slot(*shop, content, i);
            shop->characters.push_back("Portrait " + names[static_cast<std::size_t>(i)]);
            const std::size_t slot = static_cast<std::size_t>(i);
            // A villager past the end of the bonus table gets an empty bonus instead of a read out
            // of range.
            shop->characterInfo.push_back({names[slot], slot < bonuses.size() ? bonuses[slot] : std::nullopt});
        }
    }
    // Needs the loop above to have run, since that is what fills content.
    shop->scrollRect->content = shop->content[0];
    shop->silhouette = "Silhouette";
    return root->gameObject;
}

}  // namespace

void RegisterShopTemplate() {
    engine::Resources::Register(std::string("Scroll/") + DarazaZorude::Managers::scroll_Character, BuildShop);
}

// Does nothing without an icon or a parent rect. Call it once per badge, as each call adds another
// Button.
void WireShopButton(engine::RectTransform* ticketIcon) {
    if (!ticketIcon || !ticketIcon->parentRect()) return;
    RectTransform* badge = ticketIcon->parentRect();
    if (!badge->gameObject->GetComponent<engine::Image>()) widgets::AddImage(badge, Color::clear());
    // The pools are looked up at the tap, not here, so the badge may be wired before they exist; a
    // tap without them is ignored.
    badge->gameObject->AddComponent<engine::Button>()->onClick.Add([] {
        if (auto* pools = DarazaZorude::Managers::instance) pools->SpawnScroll(DarazaZorude::Managers::scroll_Character);
    });
}

}  // namespace content::villagers
