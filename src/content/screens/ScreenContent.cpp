/*
 * Builds the popups and the upgrade list in code and registers them as resource templates, so a
 * screen is made only when its template is asked for. Each request loads the style for the current
 * language, builds an inactive widget tree, and stores the widgets in the fields of the screen's
 * component on the root. The upgrade list also needs the prices from the screens file and the
 * island count from the balance table. A separate step makes the purchase signs already standing
 * in the world tappable and puts a coin over each.
 */
#include "content/screens/ScreenContent.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/hud/HudStyle.h"
#include "content/hud/HudWidgets.h"
#include "content/scene/GameWorld.h"
#include "economy/Amount.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "progression/QuestPop.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/CanvasLookAt.h"
#include "ui/GarbagePop.h"
#include "ui/IslandPop.h"
#include "ui/SettingPop.h"
#include "ui/WorldIslandCanvas.h"
#include "ui/screens/UI_Upgrade.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using widgets::LabelLook;
using widgets::Place;

// House pictures of the islands, in island order (the upgrade card shows the same).
const char* const kHousePictures[] = {"House_Wood", "House_Stone", "House_Fish", "House_Farm", "House_Milk"};

constexpr float kPopupWidth = 900;
constexpr float kListWidth = 1000;
constexpr float kRowWidth = 940;
// The two action boxes of a row end 394 above its bottom (20 offset plus 374 height), which leaves
// 206 at the top for picture, level and texts. A change here has to keep that sum in mind.
constexpr float kRowHeight = 600;
constexpr float kSubjectRowHeight = 250;
constexpr float kRowGap = 28;
constexpr float kSignGrowth = 2.2f;  // the purchase sign's board over the scene's size

// Falls back to English while no LoadManager exists. The value is read anew for each screen, so a
// screen built after a language change gets the new one.
std::string Language() {
    return LoadManager::instance ? LoadManager::instance->player.language : "English";
}

// Builds the screens in the HUD's look for the player's language.
class ScreenBuilder {
public:
    explicit ScreenBuilder(HudStyle style) : style(std::move(style)) {}

    // Title, text and price start empty, and this code adds no click handler; the component
    // receives both buttons through exit and enter.
    engine::GameObject* IslandPopup(engine::Transform* parent) {
        RectTransform* root = PopupRoot("Island", parent, 820);
        auto* pop = root->gameObject->AddComponent<IslandPop>();
        RectTransform* face = Card(root, {kPopupWidth, 820});
        pop->title = Title(face);
        pop->exit = CloseButton(face);
        widgets::Icon("Star", face, Place::At({0.5f, 1}, {150, 150}, {0, -150}));
        pop->mainText = Body("Body", face, Place::At({0.5f, 1}, {kPopupWidth - 120, 300}, {0, -260}), 44);
        engine::Button* enter = Pill("Enter", face, Place::At({0.5f, 0}, {520, 130}, {0, 70}), "quest");
        widgets::Icon("Coin", enter->transform(), Place::At({0, 0.5f}, {90, 90}, {40, 0}));
        pop->enterText =
            widgets::Label("Price", "", enter->transform(),
                           {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-150, 0}, {50, 0}}, Outlined(60, Color::white()));
        pop->enter = enter;
        return Finish(root);
    }

    // The current quest: its text, its reward, a progress bar with "12/10", and Confirm.
    engine::GameObject* QuestPopup(engine::Transform* parent) {
        RectTransform* root = PopupRoot("Quest", parent, 980);
        auto* pop = root->gameObject->AddComponent<QuestPop>();
        RectTransform* face = Card(root, {kPopupWidth, 980});
        pop->title = Title(face);
        pop->exit = CloseButton(face);
        widgets::Icon("Quest", face, Place::At({0.5f, 1}, {140, 140}, {0, -140}));
        pop->mainText = Body("Body", face, Place::At({0.5f, 1}, {kPopupWidth - 120, 200}, {0, -230}), 46);
        // One look serves both the progress track and the reward box, so a change to it shows in
        // both.
        const widgets::PanelLook well = widgets::StyledPanel(style, "tabOff", 30, 5, 0);
        RectTransform* track = widgets::Panel("Progress", face, Place::At({0.5f, 1}, {700, 60}, {0, -470}), well);
        pop->progressBar = widgets::AddImage(widgets::Node("Fill", track, Place::Fill(4)), style.Color("tabOn"), 26);
        // A Filled image shows progress by how much of it is drawn, so the rectangle keeps its
        // full size, 4 inside the track on each side, at every value.
        pop->progressBar->type = engine::ImageType::Filled;
        pop->progressText = widgets::Label("Count", "", track, Place::Fill(), Outlined(40, Color::white()));
        RectTransform* reward = widgets::Panel("Reward", face, Place::At({0.5f, 1}, {420, 130}, {0, -560}), well);
        pop->rewardImage = widgets::Icon("Coin", reward, Place::At({0, 0.5f}, {96, 96}, {24, 0}));
        pop->rewardText = widgets::Label("Amount", "", reward, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-150, 0}, {60, 0}},
                                         Outlined(52, Color::white()));
        engine::Button* enter = Pill("Enter", face, Place::At({0.5f, 0}, {520, 130}, {0, 70}), "quest");
        pop->enterText = widgets::Label("Caption", "", enter->transform(), Place::Fill(10), Outlined(56, Color::white()));
        pop->enter = enter;
        return Finish(root);
    }

    // A piece of garbage: what it is, and Confirm to send a villager.
    engine::GameObject* GarbagePopup(engine::Transform* parent) {
        RectTransform* root = PopupRoot("Garbage", parent, 760);
        auto* pop = root->gameObject->AddComponent<GarbagePop>();
        RectTransform* face = Card(root, {kPopupWidth, 760});
        pop->title = Title(face);
        pop->exit = CloseButton(face);
        widgets::Icon("Villager", face, Place::At({0.5f, 1}, {150, 150}, {0, -150}));
        pop->mainText = Body("Body", face, Place::At({0.5f, 1}, {kPopupWidth - 120, 280}, {0, -250}), 44);
        engine::Button* enter = Pill("Enter", face, Place::At({0.5f, 0}, {520, 130}, {0, 70}), "quest");
        pop->enterText = widgets::Label("Caption", "", enter->transform(), Place::Fill(10), Outlined(56, Color::white()));
        pop->enter = enter;
        return Finish(root);
    }

    // Builds three rows of one caption and two options. The rows appear as sound, vibration,
    // language, but the texts are stored in another order, so row number and text index must not
    // be mixed up.
    engine::GameObject* SettingPopup(engine::Transform* parent) {
        RectTransform* root = PopupRoot("Setting", parent, 960);
        auto* pop = root->gameObject->AddComponent<SettingPop>();
        RectTransform* face = Card(root, {kPopupWidth, 960});
        pop->title = Title(face);
        pop->exit = CloseButton(face);
        pop->color_OnOff = {style.Color("tabOn"), style.Color("tabOff")};
        // Sized up front because the slots are written by index and out of order: 0 to 2 hold the
        // captions, 3 and 4 sound, 5 and 6 language, 7 and 8 vibration.
        pop->texts.resize(9, nullptr);
        // Sound, vibration and language: a caption over two options each.
        const char* icons[] = {"Sound", "Star", "Globe"};
        for (int row = 0; row < 3; ++row) {
            // Rows are 260 apart, at -170, -430 and -690, and the options lie 115 below their
            // caption, the last pair at -805. A fourth row would not fit the card's height of 960.
            float y = -170 - static_cast<float>(row) * 260;
            widgets::PanelLook badge;
            badge.fill = style.Color("setting");
            badge.rim = Color::white();
            badge.shadow = style.Color("shadow");
            badge.circle = true;
            badge.rimWidth = 5;
            badge.shadowDrop = 5;
            RectTransform* disc = widgets::Panel("Badge", face, Place::At({0, 1}, {96, 96}, {80, y}), badge);
            widgets::Icon(icons[row], disc, Place::Fill(16));
            pop->texts[static_cast<std::size_t>(row)] =
                widgets::Label("Caption", "", face, Place::At({0, 1}, {600, 96}, {200, y}),
                               {50, style.Color("text"), TextAnchor::MiddleLeft, true, false, {}});
            // Index 0 is the left option and 1 the right one, the same numbering that Bind uses
            // for the values.
            std::array<engine::Image*, 2> pair{};
            for (int option = 0; option < 2; ++option) {
                float x = option == 0 ? -185.f : 185.f;
                engine::Button* button =
                    Pill("Option", face, Place::At({0.5f, 1}, {340, 110}, {x, y - 115}), "tabOff");
                // The downcast relies on Pill, which makes the image of its face the target
                // graphic. If Pill used another kind of graphic, this cast would be wrong without
                // any error.
                pair[static_cast<std::size_t>(option)] =
                    button->targetGraphic ? static_cast<engine::Image*>(button->targetGraphic) : nullptr;
                // Vibration, the second row, takes the last two slots: row 1, option 0 gives 7,
                // while row 2, option 0 gives 5.
                const std::size_t textRow = row == 0   ? static_cast<std::size_t>(3 + option)
                                            : row == 1 ? static_cast<std::size_t>(7 + option)
                                                       : static_cast<std::size_t>(5 + option);
                pop->texts[textRow] =
                    widgets::Label("Label", "", button->transform(), Place::Fill(10),
                                   {42, style.Color("text"), TextAnchor::MiddleCenter, true});
                Bind(*pop, *button, row, option);
            }
            if (row == 0) pop->selectedSound = pair;
            if (row == 1) pop->selectedVibration = pair;
            if (row == 2) pop->selectedLanguage = pair;
        }
        return Finish(root);
    }

    // The order matters: Tabs reads the list's colours, so they are set first, and ScrollArea
    // creates the scroll rect that receives its content below. The rows come last because they
    // need their content nodes.
    engine::GameObject* UpgradeList(engine::Transform* parent, const ScreenData& data) {
        RectTransform* root = widgets::Node("Upgrade", parent, Place::Fill());
        root->gameObject->SetActive(false);
        auto* list = root->gameObject->AddComponent<UI_Upgrade>();
        list->subjectPrice = data.subjectPrice;
        list->enableColor = style.Color("tabOn");
        list->disableColor = style.Color("tabTextOff");
        list->enableSize = 120;
        list->disableSize = 96;

        RectTransform* face = Card(root, {kListWidth, 1560}, {0, -40});
        Tabs(*list, face);
        list->exit = CloseButton(face);

        RectTransform* viewport = ScrollArea(*list, face);
        // The balance table must be loaded before this runs, since its size decides the number of
        // rows. An empty table gives two lists without rows.
        const int islands = static_cast<int>(CSVReader::balance.size());
        RectTransform* rows = Content("Islands", viewport, islands, kRowHeight);
        RectTransform* subjects = Content("Specials", viewport, islands, kSubjectRowHeight);
        // Same order as the tabs: index 0 is the island list, index 1 the specials. The list opens
        // on index 0, so the scroll rect starts with those rows and the other content is hidden.
        list->content = {rows, subjects};
        list->scrollRect->content = rows;
        subjects->gameObject->SetActive(false);
        for (int i = 0; i < islands; ++i) IslandRow(*list, rows, i);
        for (int i = 0; i < islands; ++i) SubjectRow(*list, subjects, i);
        return root->gameObject;
    }

private:
    // ---- shared pieces ----

    RectTransform* PopupRoot(const std::string& name, engine::Transform* parent, float height) {
        // The screen is hidden before its component and widgets are added, and no builder here
        // switches it on again.
        RectTransform* root = widgets::Node(name, parent, Place::Centered({kPopupWidth, height}, {0, 40}));
        root->gameObject->SetActive(false);
        return root;
    }

    engine::GameObject* Finish(RectTransform* root) { return root->gameObject; }

    RectTransform* Card(RectTransform* root, Vector2 size, Vector2 position = {}) {
        return widgets::Panel("Card", root, Place::Centered(size, position),
                              widgets::StyledPanel(style, "panel", 56, 8, 14));
    }

    LabelLook Outlined(float size, Color color) const {
        return {size, color, TextAnchor::MiddleCenter, true, true, style.Color("labelOutline")};
    }

    engine::Text* Title(RectTransform* face) {
        // The positive y offset lifts the band over the card's top edge, so the title straddles
        // the edge and takes less room from the content.
        RectTransform* band = widgets::Panel("Title", face, Place::At({0.5f, 1}, {560, 110}, {0, 40}),
                                             widgets::StyledPanel(style, "build", 50, 6));
        return widgets::Label("Title Text", "", band, Place::Fill(8), Outlined(54, Color::white()));
    }

    engine::Button* CloseButton(RectTransform* face) {
        widgets::ButtonLook look;
        look.sprite = "Close";
        look.rim = Color::white();
        look.face = style.Color("back");
        look.size = 116;
        return widgets::RoundButton("Exit", face, {20, 20}, look, {1, 1});
    }

    engine::Text* Body(const std::string& name, engine::Transform* parent, const Place& place, float size) {
        engine::Text* text = widgets::Label(name, "", parent, place,
                                            {size, style.Color("text"), TextAnchor::MiddleCenter, true});
        text->wrap = true;
        text->lineSpacing = 1.15f;
        return text;
    }

    // A rounded button of one of the HUD's colours; its face image is the target graphic.
    engine::Button* Pill(const std::string& name, engine::Transform* parent, const Place& place,
                         const std::string& colour) {
        // The corner radius is half the height, which makes the ends full half circles: a height
        // of 130 gives 65. The place therefore needs a fixed height; for a stretched one size.y is
        // only a difference to the parent.
        const widgets::PanelLook look = widgets::StyledPanel(style, colour, place.size.y / 2, 5, 7);
        RectTransform* root = widgets::Node(name, parent, place);
        RectTransform* face = widgets::Panel("Body", root, Place::Fill(), look);
        auto* button = root->gameObject->AddComponent<engine::Button>();
        button->targetGraphic = face->gameObject->GetComponent<engine::Image>();
        return button;
    }

    // Option 0 means on, or Korean in the language row; option 1 means off, or English. The
    // handlers copy the component pointer and the option, so they do not depend on the loop or the
    // builder, both gone by the time of a tap.
    void Bind(SettingPop& pop, engine::Button& button, int row, int option) {
        SettingPop* target = &pop;
        if (row == 0) button.onClick.Add([target, option] { target->SoundSet(option == 0); });
        if (row == 1) button.onClick.Add([target, option] { target->VibrationSet(option == 0); });
        if (row == 2)
            button.onClick.Add([target, option] {
                target->LanguageSet(option == 0 ? SettingPop::korean : SettingPop::english);
            });
    }

    // ---- the upgrade list ----

    void Tabs(UI_Upgrade& list, RectTransform* face) {
        RectTransform* strip = widgets::Node("Category", face, Place::At({0, 1}, {700, 130}, {50, 0}));
        // With the pivot at its bottom left, the strip stands on the card's top edge and rises
        // above it instead of hanging down into the card.
        strip->SetPivot({0, 0});
        list.categoryTap = strip->gameObject;
        for (int k = 0; k < 2; ++k) {
            // The first tab starts as the chosen one, so its height and colour match the list's
            // enableSize of 120 and the other's match disableSize of 96. Tabs are 320 wide and 340
            // apart, a gap of 20.
            RectTransform* tab = widgets::Node(
                "Tab " + std::to_string(k), strip,
                {{0, 0}, {0, 0}, {0, 0}, {320, k == 0 ? 120.f : 96.f}, {static_cast<float>(k) * 340, 0}});
            // The tab's own image is its rim, in the tab colours; the caption takes them too and
            // stands on a face in the panel's colour.
            engine::Image* image = widgets::AddImage(tab, k == 0 ? list.enableColor : list.disableColor, 34);
            image->sprite = "RoundRect";
            // The face ignores touches, so they go to the tab's own image, which carries the
            // button.
            widgets::AddImage(widgets::Node("Face", tab, Place::Fill(7)), style.Color("panel"), 28)
                ->raycastTarget = false;
            engine::Text* caption =
                widgets::Label("Label", "", tab, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -24}, {0, 4}},
                               {46, image->color, TextAnchor::MiddleCenter, true});
            list.categoryText.push_back(caption);
            auto* button = tab->gameObject->AddComponent<engine::Button>();
            // Capturing by reference is fine here: it refers to the component on the screen's
            // root, which is an ancestor of this tab, and not to a local variable.
            if (k == 1) button->onClick.Add([&list] { list.SubjectCategory(); });
        }
    }

    // The area is 110 shorter than the card and shifted down by 25, which leaves 80 free at the
    // top and 30 at the bottom. It is 40 narrower, so the rows of 940 fit into its 960.
    RectTransform* ScrollArea(UI_Upgrade& list, RectTransform* face) {
        RectTransform* area =
            widgets::Node("Scroll", face, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -110}, {0, -25}});
        RectTransform* viewport = widgets::Node("Viewport", area, Place::Fill());
        viewport->gameObject->AddComponent<engine::RectMask2D>();
        // Draws nothing, but gives the viewport a graphic that can be touched, so a drag may also
        // begin in the gaps between rows.
        widgets::AddImage(viewport, Color::clear());
        list.scrollRect = area->gameObject->AddComponent<engine::ScrollRect>();
        list.scrollRect->viewport = viewport;
        list.scrollRect->horizontal = false;
        list.scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
        return viewport;
    }

    // Counts one gap before each row and one after the last: five rows of 600 give 5 * 628 + 28 =
    // 3168. The content hangs from the viewport's top and grows downwards. Row uses the same gap,
    // so the two formulas must change together.
    RectTransform* Content(const std::string& name, RectTransform* viewport, int rows, float rowHeight) {
        const float height = static_cast<float>(rows) * (rowHeight + kRowGap) + kRowGap;
        return widgets::Node(name, viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, 0}});
    }

    RectTransform* Row(RectTransform* content, int i, float height) {
        widgets::PanelLook look;
        look.fill = style.Color("slot");
        look.rim = style.Color("panelRim");
        look.shadow = Color(0, 0, 0, 0.12f);
        look.radius = 36;
        look.rimWidth = 4;
        look.shadowDrop = 6;
        // Rows are placed by index, with no layout component: for a height of 600, row 0 starts at
        // -28 and row 1 at -656. Row 4 starts at -2540 and ends at -3140, one gap before the end
        // of a content of 3168.
        const float y = -kRowGap - static_cast<float>(i) * (height + kRowGap);
        RectTransform* row =
            widgets::Panel("Row " + std::to_string(i), content,
                           {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kRowWidth, height}, {0, y}}, look);
        return row;
    }

    engine::Text* Small(const std::string& name, engine::Transform* parent, const Place& place, float size,
                        TextAnchor alignment = TextAnchor::UpperLeft) {
        engine::Text* text =
            widgets::Label(name, "", parent, place, {size, style.Color("text"), alignment, true});
        text->wrap = true;
        text->lineSpacing = 1.1f;
        return text;
    }

    // One action box: a description over a priced button. Returns the button; the price label
    // and the description come back through the out-parameters.
    engine::Button* ActionBox(RectTransform* row, float x, const std::string& icon,
                              engine::Text*& description, engine::Text*& price) {
        widgets::PanelLook look;
        look.fill = style.Color("panel");
        look.rim = Color(0, 0, 0, 0);
        look.shadow = Color(0, 0, 0, 0);
        look.radius = 28;
        look.rimWidth = 0;
        // The callers pass x as 22 and 478. With a width of 440 the boxes cover 22 to 462 and 478
        // to 918 of the row's 940, so the margins are 22 and the gap between them is 16.
        RectTransform* box = widgets::Panel("Box", row, {{0, 0}, {0, 0}, {0, 0}, {440, 374}, {x, 20}}, look);
        // The description starts 12 below the top and is 250 tall, which leaves 112 of the box's
        // 374 for the button. A longer text needs a smaller font or a taller box and row.
        description = Small("Description", box, {{0, 1}, {1, 1}, {0.5f, 1}, {-36, 250}, {0, -12}}, 30);
        description->lineSpacing = 1;
        engine::Button* button = Pill("Buy", box, Place::At({0.5f, 0}, {380, 92}, {0, 16}), "build");
        widgets::Icon(icon, button->transform(), Place::At({0, 0.5f}, {66, 66}, {22, 0}));
        price =
            widgets::Label("Price", "", button->transform(),
                           {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-110, 0}, {36, 0}}, Outlined(44, Color::white()));
        return button;
    }

    // Adds exactly one entry to each of the list's row vectors, so index i means island i in all
    // of them. Rows must be built in island order, and an early return in the middle would shift
    // every later entry.
    void IslandRow(UI_Upgrade& list, RectTransform* content, int i) {
        RectTransform* row = Row(content, i, kRowHeight);
        // Islands beyond the fifth reuse the wood picture, which keeps the index inside the
        // five-entry table.
        const char* picture = i < 5 ? kHousePictures[i] : "House_Wood";
        widgets::Icon(picture, row, Place::At({0, 1}, {140, 140}, {24, -18}));
        widgets::PanelLook badge;
        badge.fill = style.Color("build");
        badge.rim = Color::white();
        badge.shadow = Color(0, 0, 0, 0);
        badge.radius = 24;
        badge.rimWidth = 4;
        RectTransform* level = widgets::Panel("Level", row, Place::At({0, 1}, {130, 48}, {30, -150}), badge);
        list.level_Text.push_back(
            widgets::Label("Level Text", "", level, Place::Fill(2), Outlined(32, Color::white())));

        list.mainText.push_back(Small("Main", row, Place::At({0, 1}, {500, 120}, {190, -22}), 40));
        list.statusText.push_back(
            Small("Status", row, Place::At({1, 1}, {230, 150}, {-22, -22}), 26, TextAnchor::UpperRight));

        engine::Text* islandText = nullptr;
        engine::Text* islandGold = nullptr;
        // ActionBox fills the two text pointers, so it has to run before they are stored below;
        // until then they are null.
        list.buildingUpgradeBt.push_back(ActionBox(row, 22, "Coin", islandText, islandGold));
        list.islandText.push_back(islandText);
        list.islandGold.push_back(islandGold);

        engine::Text* minionText = nullptr;
        engine::Text* minionGold = nullptr;
        list.minionUpgradeBt.push_back(ActionBox(row, 478, "Happiness", minionText, minionGold));
        list.minionText.push_back(minionText);
        list.minionGold.push_back(minionGold);
        // The description's parent is the box that ActionBox made, so the count lands in the top
        // right corner of the minion box and not of the row.
        list.minionCount_Text.push_back(widgets::Label(
            "Minions", "", minionText->transform()->parent(), Place::At({1, 1}, {120, 44}, {-16, -12}),
            {32, style.Color("goldPerSecond"), TextAnchor::MiddleRight, true}));

        // The cover of an island not bought yet.
        RectTransform* cover = widgets::Node("Cover", row, Place::Fill(-4));
        // Added as the row's last child so that it lies over everything else, with a negative
        // margin that carries it 4 past each edge. Its object goes into the list so that it can be
        // switched per island.
        widgets::AddImage(cover, Color(0.25f, 0.18f, 0.1f, 0.55f), 38);
        widgets::Icon("Lock", cover, Place::Centered({150, 150}));
        list.panel.push_back(cover->gameObject);
    }

    // Follows the same rule as the island rows: one entry per vector and call, in island order.
    void SubjectRow(UI_Upgrade& list, RectTransform* content, int i) {
        RectTransform* row = Row(content, i, kSubjectRowHeight);
        const char* picture = i < 5 ? kHousePictures[i] : "House_Wood";
        widgets::Icon(picture, row, Place::At({0, 0.5f}, {130, 130}, {24, 0}));
        list.subjectMainText.push_back(Small("Subject", row,
                                             {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {460, 210}, {170, 0}}, 38,
                                             TextAnchor::MiddleLeft));
        engine::Button* buy = Pill("Buy", row, Place::At({1, 0.5f}, {300, 110}, {-24, 0}), "build");
        engine::Image* lock = widgets::Icon("Lock", buy->transform(), Place::Centered({56, 56}, {-105, 0}));
        list.subjectButtonLockIcon.push_back(lock);
        // In the 300 wide button the lock covers 17 to 73 and the label 78 to 278, so the two do
        // not overlap even when the label uses its full width.
        engine::Text* label =
            widgets::Label("Label", "", buy->transform(), Place::Centered({200, 100}, {28, 0}),
                           Outlined(28, Color::white()));
        label->wrap = true;
        list.subjectButtonText.push_back(label);
        list.subjectBuyButton.push_back(buy);

        RectTransform* cover = widgets::Node("Cover", row, Place::Fill(-4));
        widgets::AddImage(cover, Color(0.25f, 0.18f, 0.1f, 0.55f), 38);
        widgets::Icon("Lock", cover, Place::Centered({110, 110}));
        list.subjectLockImg.push_back(cover->gameObject);
    }

    HudStyle style;
};

// Makes a temporary builder that is gone once the screen is returned, so no click handler may
// capture the builder or its style.
ScreenBuilder Builder() {
    return ScreenBuilder(HudStyle::Load(HudStyle::DefaultFile(), Language()));
}

}  // namespace

// Returns the prices in file order, or throws ContentError with the file's path. An empty list is
// accepted; one bad entry rejects the whole file.
ScreenData ScreenData::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    // With exceptions turned off, the parser reports bad JSON as a discarded value, which the next
    // check turns into a ContentError like the other failures.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) throw ContentError(file.string() + ": is not valid JSON");
    // The object test has to come first, because looking up a key is only valid on an object; the
    // short-circuit keeps the later tests from running on a list or a number.
    if (!document.is_object() || !document.contains("subjectPrice") || !document["subjectPrice"].is_array())
        throw ContentError(file.string() + ": \"subjectPrice\" must be a list");
    ScreenData data;
    for (const auto& price : document["subjectPrice"]) {
        // The checks build on each other: text first, then parseable, and only then Parse and its
        // sign. So "250" passes, while the bare number 250 and the text "-1" are both refused.
        if (!price.is_string() || !Amount::TryParse(price.get<std::string>()) ||
            Amount::Parse(price.get<std::string>()).Sign() < 0)
            throw ContentError(file.string() +
                               ": \"subjectPrice\" must hold whole non-negative numbers as text");
        data.subjectPrice.push_back(price.get<std::string>());
    }
    return data;
}

// Registering only stores the functions. They capture nothing and do their work when a template is
// instantiated, so style and language are those of that moment.
void RegisterScreenTemplates() {
    using engine::Resources;
    Resources::Register("Popup/Island",
                        [](engine::Transform* parent) { return Builder().IslandPopup(parent); });
    Resources::Register("Popup/Quest",
                        [](engine::Transform* parent) { return Builder().QuestPopup(parent); });
    Resources::Register("Popup/Garbage",
                        [](engine::Transform* parent) { return Builder().GarbagePopup(parent); });
    Resources::Register("Popup/Setting",
                        [](engine::Transform* parent) { return Builder().SettingPopup(parent); });
    Resources::Register("Scroll/Upgrade", [](engine::Transform* parent) {
        // The file is read again each time the list is created, so a broken one throws at that
        // point and not during registration.
        const ScreenData data = ScreenData::Load(CSVReader::AssetsFolder() / kScreensFile);
        return Builder().UpgradeList(parent, data);
    });
}

// Call this once for a world: a second pass would add another image, button and coin to each board
// and multiply its scale again, to 2.2 * 2.2 = 4.84.
void WireIslandSigns(const GameWorld& world) {
    const int ui = engine::LayerMask::NameToLayer("UI");
    for (const GameManager::Island& island : world.island) {
        WorldIslandCanvas* sign = island.canvas;
        if (!sign || !sign->goldText) continue;
        // The price board takes the tap.
        RectTransform* board = sign->goldText->rectTransform()->parentRect();
        // Signs without a price text or a parent rectangle are skipped, so such an island gets
        // neither button nor coin.
        if (!board) continue;
        auto* hit = board->gameObject->AddComponent<engine::Image>();
        hit->color = Color::clear();
        // The handler copies the sign's pointer, so it does not depend on the loop variable, but
        // the sign must live as long as its board.
        board->gameObject->AddComponent<engine::Button>()->onClick.Add([sign] { sign->GetButton(); });
        // A dark rim round the price, so that its white (can pay) and red (cannot) both read
        // over the sea; the board is made larger to be read and tapped when zoomed out.
        auto* rim = sign->goldText->gameObject->AddComponent<engine::Outline>();
        rim->effectColor = Color(0.2f, 0.12f, 0.05f, 0.9f);
        rim->effectDistance = {2.5f, -2.5f};
        board->SetLocalScale(board->localScale() * kSignGrowth);

        // A coin floating over the board, breathing.
        engine::Canvas* canvas = engine::ui::CreateCanvas("Marker", 0, engine::RenderMode::WorldSpace);
        RectTransform* marker = canvas->rectTransform();
        // The coin becomes a child of the enlarged board, and its local values are set after that.
        // Offset and scale thus grow with the board: 0.3 acts like 0.3 * 2.2 = 0.66 against the
        // board's former scale.
        marker->SetParent(board, false);
        marker->SetLocalPosition({0, 70, 0});
        marker->SetLocalScale({0.3f, 0.3f, 0.3f});
        marker->SetSizeDelta({80, 80});
        // A negative index means there is no such layer; the marker then keeps the layer it was
        // created with.
        if (ui >= 0) marker->gameObject->layer = ui;
        widgets::Icon("Coin", marker, Place::Fill());
        marker->gameObject->AddComponent<CanvasLookAt>();
    }
}

}  // namespace content
