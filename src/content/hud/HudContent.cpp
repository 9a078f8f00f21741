/*
 * Assembles the game's interface in code and hands it to a UIManager. Builder works through one
 * Build call: each layout method creates its widgets below the canvas root, stores buttons and
 * behaviours in the shared hud member and returns the record UIManager keeps for that layout.
 * Wiring comes last because it reads those members, and the photo layer needs the WatchMode that
 * the watch layout made. Colours and sizes are looked up by key in HudStyle, which throws on an
 * unknown key and so ends the build halfway.
 */
#include "content/hud/HudContent.h"

#include <algorithm>

#include "content/hud/HudWidgets.h"
#include "content/hud/WatchLayout.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "ui/ChangeMode.h"
#include "ui/CreateMode.h"
#include "ui/PlayMode.h"
#include "ui/UIManager.h"
#include "ui/UIMode.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using widgets::Place;

// Rows of the language table's "POPUP TITLE" that caption the play layout's buttons.
constexpr int kSettingTitleRow = 3;
constexpr int kQuestTitleRow = 2;
constexpr int kBoardTitleRow = 5;

// Places of the bars while hidden (the layouts slide them to (0, 0)).
constexpr Vector2 kTopHidden{0, 240};
// The pivot of a bar lies on its screen edge, so these offsets hide it completely only while it is
// no taller than the offset: up to 240 for a top bar, up to 500 for a bottom one.
constexpr Vector2 kBotHidden{0, -500};
// The buttons sit this far in from the screen edge, so that their captions clear it.
constexpr float kColumnInset = 15;
constexpr float kSlotsWidth = 1000;  // one category's slot row, before the slots size it

// Holds the state of a single build. The style is kept by reference and must outlive the builder,
// and the tab list in hud only grows, so a second Build would add its tabs to those of the first.
class Builder {
public:
    explicit Builder(const HudStyle& s) : style(s) {}

    Hud Build() {
        engine::ui::CreateEventSystem();
        hud.canvas = engine::ui::CreateCanvas(kHudName);
        root = hud.canvas->rectTransform();
        UIManager::Resource_UI counters;
        std::vector<UIManager::UIMode> layouts;
        // PlayLayout fills the icons and texts of counters through the reference; the two parents
        // are added below, and the finished record goes to the manager after that. The order of
        // these calls is also the order of the modes list and of the panels below the root.
        layouts.push_back(PlayLayout(counters));
        layouts.push_back(CreateLayout());
        layouts.push_back(ChangeLayout());
        layouts.push_back(WatchLayout());
        // Created after the layouts, so these are later siblings and draw over them.
        counters.poolParent = Layer("Pool Parent");
        counters.popupParent = Layer("Popup Parent");
        hud.fade = Fade(counters.popupParent);
        // Dereferences the WatchMode that WatchLayout stored above, so it cannot move ahead of the
        // layouts.
        BuildPhotoLayer(style, root, *hud.watchMode);
        // Last, so that the title it brings in is drawn over everything else.
        hud.manager = root->gameObject->AddComponent<UIManager>();
        hud.manager->resource_UI = counters;
        hud.manager->modes = std::move(layouts);
        WireButtons();
        return hud;
    }

private:
    // ---- pieces ----

    widgets::PanelLook Pill(Color fill, float height) const {
        // A radius of half the height makes the ends full semicircles: 120 high gives 60. The look
        // is returned by value, so callers adjust their own copy, as the ticket badge and the
        // build panel do.
        widgets::PanelLook look;
        look.fill = fill;
        look.rim = style.Color("panelRim");
        look.shadow = style.Color("shadow");
        look.radius = height / 2;
        look.rimWidth = 5;
        look.shadowDrop = 7;
        return look;
    }

    widgets::LabelLook Counter(float size, Color color) const {
        return {size, color, TextAnchor::MiddleCenter, true, false, {}};
    }

    // Filled by position, like Counter above, so reordering the members of LabelLook would change
    // both without a compile error where the types agree. Captions carry an outline colour;
    // counters leave it at its default.
    widgets::LabelLook Caption(float size) const {
        return {size, style.Color("label"),       TextAnchor::MiddleCenter, true,
                true, style.Color("labelOutline")};
    }

    widgets::ButtonLook ButtonOf(const std::string& sprite, const std::string& caption,
                                 const std::string& rim, float size) const {
        widgets::ButtonLook look;
        look.sprite = sprite;
        look.caption = caption;
        look.rim = style.Color(rim);
        look.face = style.Color("panel");
        look.captionColor = style.Color("label");
        look.captionOutline = style.Color("labelOutline");
        look.size = size;
        look.captionSize = style.Size("buttonFont");
        // The close cross is white: it stands on its own colour, rimmed in white.
        if (sprite == "Close") {
            // The order matters: the face takes the rim's colour before the rim is overwritten.
            look.face = look.rim;
            look.rim = style.Color("label");
        }
        return look;
    }

    // A counter: a pill with its icon sitting on the left end and its text in the rest.
    engine::Text* CounterPill(const std::string& name, Vector2 position, float width,
                              const std::string& sprite, RectTransform*& icon, RectTransform* parent,
                              float fontSize) {
        // Returns the text and hands the icon's rect back through the reference, since the
        // counters record keeps the two separately.
        float height = style.Size("pill");
        RectTransform* face = widgets::Panel(name, parent, Place::At({0, 1}, {width, height}, position),
                                             Pill(style.Color("panel"), height));
        float iconSide = height * 1.15f;
        icon = widgets::Icon(sprite, face, Place::At({0, 0.5f}, {iconSide, iconSide}, {-iconSide / 2, 0}))
                   ->rectTransform();
        // Leaves room for the icon's inner half on the left. With an icon 100 wide the text is 80
        // narrower than the pill and shifted 30 right, so it starts 70 in, 20 clear of the icon,
        // and ends 10 before the right end.
        Place text{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-iconSide / 2 - 30, 0}, {iconSide / 4 + 5, 0}};
        return widgets::Label(name + " Text", "0", face, text, Counter(fontSize, style.Color("text")));
    }

    // A bar at the top or bottom edge, starting at its hidden place.
    RectTransform* Bar(const std::string& name, RectTransform* parent, bool top, float height) {
        // Stretched over the full width by its anchors. Anchor and pivot share the same edge, so
        // position (0, 0) is the shown place and the y offset alone hides the bar.
        Place place{{0, top ? 1.f : 0.f},
                    {1, top ? 1.f : 0.f},
                    {0.5f, top ? 1.f : 0.f},
                    {0, height},
                    top ? kTopHidden : kBotHidden};
        return widgets::Node(name, parent, place);
    }

    // A banner across the top of a layout: a coloured pill, as wide as its caption needs.
    void Banner(RectTransform* bar, const std::string& text, const std::string& color,
                const std::string& sprite) {
        const float height = 120, iconRoom = sprite.empty() ? 0.f : 130.f, padding = 90;
        RectTransform* face = widgets::Panel("Banner", bar, Place::At({0.5f, 1}, {640, height}, {0, -50}),
                                             Pill(style.Color(color), height));
        if (!sprite.empty()) widgets::Icon(sprite, face, Place::At({0, 0.5f}, {100, 100}, {30, 0}));
        // With an icon the caption is 220 narrower than the pill and shifted 65 right, so it
        // starts 175 in, 45 past the icon's end at 130, and stops 45 from the right end. Without
        // one it keeps 45 on both sides.
        Place place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-iconRoom - padding, 0}, {iconRoom / 2, 0}};
        engine::Text* caption = widgets::Label("Caption", text, face, place, Caption(52));
        // The caption can be measured only once it exists, so the pill is made 640 wide and
        // resized here. A 300 wide caption with an icon gives 300 + 130 + 90 = 520; a 100 wide one
        // without gives 190, raised to 480.
        float width = std::clamp(caption->PreferredSize().x + iconRoom + padding, 480.f, 900.f);
        // The size goes to the parent of the face: widgets::Panel returns a rect nested inside the
        // one that carries the panel's place.
        static_cast<RectTransform*>(face->parent())->SetSizeDelta({width, height});
    }

    RectTransform* LayoutPanel(const std::string& name) {
        RectTransform* panel = widgets::Node(name, root, Place::Fill());
        // Off before any behaviour is added, so that each wakes when its layout is first shown.
        panel->gameObject->SetActive(false);
        // The leading :: picks the behaviour class; UIManager::UIMode, which Layout fills in, is a
        // separate record type.
        panel->gameObject->AddComponent<::UIMode>();
        return panel;
    }

    // Describes a layout that is already built and creates nothing itself. The name is one of
    // UIManager's own constants, and LayoutPanel receives the same one for the panel object.
    static UIManager::UIMode Layout(const char* name, RectTransform* panel, RectTransform* top,
                                    RectTransform* bottom) {
        UIManager::UIMode layout;
        layout.name = name;
        layout.ui_Parent = panel->gameObject;
        layout.topUI = top;
        layout.botUI = bottom;
        return layout;
    }

    // A full-screen rect directly below the root. Its place in the drawing order comes from when
    // it is called.
    RectTransform* Layer(const std::string& name) { return widgets::Node(name, root, Place::Fill()); }

    // The pool manager is optional: without it the image is translucent black and nobody else is
    // told of it. With it, the image takes its current colour and is registered there, so the
    // manager has to exist before the HUD is built.
    engine::Image* Fade(engine::Transform* parent) {
        RectTransform* rect = widgets::Node("Fade", parent, Place::Fill());
        auto* managers = DarazaZorude::Managers::instance;
        engine::Image* image =
            widgets::AddImage(rect, managers ? managers->currentColor : Color(0, 0, 0, 0.6f));
        rect->gameObject->SetActive(false);
        if (managers) managers->fadeImg = image;
        return image;
    }

    // Reads the shared language table at the moment of building, so a later change of language
    // does not reach captions already made.
    static std::string PopupTitle(int row) { return CSVReader::language.Text(row, "POPUP TITLE"); }

    // ---- layouts ----

    UIManager::UIMode PlayLayout(UIManager::Resource_UI& counters) {
        RectTransform* panel = LayoutPanel(UIManager::play);
        RectTransform* top = Bar("Top Bar", panel, true, style.Size("topBar"));
        float counterFont = style.Size("counterFont");
        // The pills leave gaps for the icons that hang over their left ends: gold spans 95 to 440,
        // happiness 535 to 790 and villagers 880 to 1040, on a canvas 1080 wide.
        counters.current_Gold =
            CounterPill("Gold", {95, -40}, 345, "Coin", counters.gold_Icon, top, counterFont);
        counters.current_Happiness = CounterPill("Happiness", {535, -40}, 255, "Heart",
                                                 counters.happiness_Icon, top, counterFont * 0.9f);
        // CounterPill needs somewhere to put the icon's rect. This one is not passed on, because
        // counters takes just the villager text.
        RectTransform* villagerIcon = nullptr;
        counters.humun_Count =
            CounterPill("Villagers", {880, -40}, 160, "Villager", villagerIcon, top, counterFont * 0.9f);

        float strip = 62;
        RectTransform* perSecond =
            widgets::Panel("Gold Per Second", top, Place::At({0, 1}, {250, strip}, {150, -166}),
                           Pill(style.Color("strip"), strip));
        counters.seconds_Gold =
            widgets::Label("Gold Per Second Text", "0/s", perSecond, Place::Fill(6),
                           Counter(style.Size("smallFont"), style.Color("goldPerSecond")));
        widgets::PanelLook badge = Pill(style.Color("panel"), 92);
        badge.circle = true;
        RectTransform* ticket =
            widgets::Panel("Ticket", top, Place::At({0, 1}, {92, 92}, {935, -140}), badge);
        counters.ticket_Icon = widgets::Icon("Ticket", ticket, Place::Fill(12))->rectTransform();

        RectTransform* bottom = Bar("Bottom Bar", panel, false, 300);

        auto* columns = panel->gameObject->AddComponent<::PlayMode>();
        // The start places use PlayMode's own offset, negative on the left and positive on the
        // right, so that the columns begin where that behaviour regards them as hidden.
        columns->l_Mid = Column("L_Mid", panel, 0, -::PlayMode::hiddenOffset);
        columns->r_Mid = Column("R_Mid", panel, 1, ::PlayMode::hiddenOffset);
        float side = style.Size("button");
        // The three buttons stand 250 apart, at 260, 10 and -240; a button with its caption taller
        // than that would run into the next.
        columns->setting =
            widgets::RoundButton("Setting", columns->l_Mid, {kColumnInset, 260},
                                 ButtonOf("Gear", PopupTitle(kSettingTitleRow), "setting", side));
        columns->quest = widgets::RoundButton("Quest", columns->l_Mid, {kColumnInset, 10},
                                              ButtonOf("Quest", PopupTitle(kQuestTitleRow), "quest", side));
        columns->board = widgets::RoundButton("Board", columns->l_Mid, {kColumnInset, -240},
                                              ButtonOf("Board", PopupTitle(kBoardTitleRow), "board", side));
        hud.build =
            widgets::RoundButton("Build", columns->r_Mid, {-kColumnInset, -220},
                                 ButtonOf("Hammer", style.texts.build, "build", style.Size("bigButton")));
        hud.playMode = columns;
        hud.playPanel = panel;
        return Layout(UIManager::play, panel, top, bottom);
    }

    // The edge, 0 for left and 1 for right, serves as both anchor and pivot, so the column hugs
    // that side of the screen and hiddenX moves it outward from there.
    RectTransform* Column(const std::string& name, RectTransform* panel, float edge, float hiddenX) {
        Place place{{edge, 0.5f}, {edge, 0.5f}, {edge, 0.5f}, {style.Size("column"), 760}, {hiddenX, -60}};
        return widgets::Node(name, panel, place);
    }

    UIManager::UIMode CreateLayout() {
        RectTransform* panel = LayoutPanel(UIManager::create);
        RectTransform* top = Bar("Top Bar", panel, true, 220);
        Banner(top, style.texts.build, "build", "Hammer");
        hud.closeBuild =
            widgets::RoundButton("Close", top, {-40, -40}, ButtonOf("Close", "", "back", 130), {1, 1});

        RectTransform* bottom = Bar("Build Panel", panel, false, style.Size("buildPanel"));
        // Pill supplies the colours and the shadow here. The radius of 40 it derives from the 80
        // is replaced by 48.
        widgets::PanelLook look = Pill(style.Color("panel"), 80);
        look.radius = 48;
        look.rimWidth = 7;
        RectTransform* face = widgets::Panel("Body", bottom, Place::Fill(24), look);
        hud.createMode = BuildPanel(bottom, face);
        return Layout(UIManager::create, panel, top, bottom);
    }

    // Tabs, their images and the slot rows are filled in the order of the style's categories, so
    // one index means the same category in category, slots and hud.tabs. WireButtons relies on
    // that when it passes the index to SelectCategory.
    CreateMode* BuildPanel(RectTransform* bottom, RectTransform* face) {
        auto* build = bottom->gameObject->AddComponent<::CreateMode>();
        // Set before the loop, which reads the two "off" colours back for the tabs it creates.
        build->enableColor = style.Color("tabOn");
        build->disableColor = style.Color("tabOff");
        build->enableColorText = style.Color("tabTextOn");
        build->disableColorText = style.Color("tabTextOff");

        float tabHeight = 100, tabWidth = 300, gap = 24;
        engine::ScrollRect* tabStrip =
            Scroller("Category", face, {{0, 1}, {1, 1}, {0.5f, 1}, {-48, tabHeight + 12}, {0, -24}});
        build->categoryContent = tabStrip->content;
        const auto& names = style.texts.categories;
        // The strip is sized by hand, a gap after the last tab included: four categories need 4 *
        // 324 = 1296, and the tab with index 2 starts at 648.
        tabStrip->content->SetSizeDelta({names.size() * (tabWidth + gap), 0});
        for (size_t i = 0; i < names.size(); ++i) {
            RectTransform* tab = widgets::Node(names[i], tabStrip->content,
                                               {{0, 0.5f},
                                                {0, 0.5f},
                                                {0, 0.5f},
                                                {tabWidth, tabHeight},
                                                {static_cast<float>(i) * (tabWidth + gap), 0}});
            build->category.push_back(widgets::AddImage(tab, build->disableColor, tabHeight / 2));
            widgets::Label("Label", names[i], tab, Place::Fill(8), Counter(44, build->disableColorText));
            hud.tabs.push_back(tab->gameObject->AddComponent<engine::Button>());
        }

        // The list meets the tab strip exactly: the strip starts 24 below the top and is 112 high,
        // ending at 136, while this area is 160 shorter than the panel and raised by 24, which
        // also leaves 136 above it.
        build->slotScroll =
            Scroller("Slots", face, {{0, 0}, {1, 1}, {0.5f, 0}, {-48, -tabHeight - 60}, {0, 24}});
        RectTransform* viewport = build->slotScroll->viewport;
        for (size_t i = 0; i < names.size(); ++i) {
            // The item slots of one category; the build menu's slots fill it.
            RectTransform* content = widgets::Node(names[i] + " Slots", viewport,
                                                   {{0, 0}, {0, 1}, {0, 0.5f}, {kSlotsWidth, 0}, {0, 0}});
            content->gameObject->SetActive(false);
            build->slots.push_back(content);
        }
        // Needs at least one category, which holds for a loaded style because ReadTexts rejects an
        // empty list.
        build->slotScroll->content = build->slots.front();
        // Runs after the colours, tabs, slot rows and scroll view are in place, since it works on
        // the finished CreateMode.
        build->ResetCategory();
        return build;
    }

    // A horizontal scroll view whose content starts at its left end.
    engine::ScrollRect* Scroller(const std::string& name, RectTransform* parent, const Place& place) {
        RectTransform* rect = widgets::Node(name + " Scroll", parent, place);
        RectTransform* viewport = widgets::Node("Viewport", rect, Place::Fill());
        viewport->gameObject->AddComponent<engine::RectMask2D>();
        widgets::AddImage(viewport, Color::clear());  // catches drags between the items
        // Has no width of its own yet. The category strip sets one afterwards, and the slot list
        // is pointed at a row per category instead.
        RectTransform* content =
            widgets::Node("Content", viewport, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
        auto* scroll = rect->gameObject->AddComponent<engine::ScrollRect>();
        scroll->viewport = viewport;
        scroll->content = content;
        scroll->vertical = false;
        return scroll;
    }

    UIManager::UIMode ChangeLayout() {
        RectTransform* panel = LayoutPanel(UIManager::change);
        // Added while the panel is off, as LayoutPanel leaves it, so the behaviour does not wake
        // during the build.
        panel->gameObject->AddComponent<::ChangeMode>();
        RectTransform* top = Bar("Top Bar", panel, true, 220);
        Banner(top, style.texts.change, "info", "");
        RectTransform* bottom = Bar("Bottom Bar", panel, false, style.Size("bottomBar"));
        hud.changeBack = widgets::RoundButton(
            "Back", bottom, {0, 80}, ButtonOf("Close", style.texts.back, "back", style.Size("button")),
            {0.5f, 0});
        return Layout(UIManager::change, panel, top, bottom);
    }

    UIManager::UIMode WatchLayout() {
        RectTransform* panel = LayoutPanel(UIManager::watch);
        RectTransform* top = Bar("Top Bar", panel, true, 220);
        Banner(top, style.texts.watch, "camera", "Villager");
        RectTransform* bottom = Bar("Bottom Bar", panel, false, style.Size("bottomBar"));
        float side = style.Size("button");
        hud.watchInfo = widgets::RoundButton("Info Button", bottom, {-280, 80},
                                             ButtonOf("Villager", style.texts.info, "info", side), {0.5f, 0});
        hud.screenShot =
            widgets::RoundButton("ScreenShot Button", bottom, {0, 80},
                                 ButtonOf("Camera", style.texts.photo, "camera", side), {0.5f, 0});
        hud.watchBack = widgets::RoundButton("Back", bottom, {280, 80},
                                             ButtonOf("Close", style.texts.back, "back", side), {0.5f, 0});
        // Comes after the two buttons because the card takes them as arguments. The result is kept
        // in hud for the photo layer that Build adds later.
        hud.watchMode = BuildWatchCard(style, panel, bottom, hud.watchInfo, hud.screenShot);
        return Layout(UIManager::watch, panel, top, bottom);
    }

    // ---- behaviour ----

    void WireButtons() {
        // The handlers capture plain pointers, never this: the builder is a temporary that is gone
        // once BuildHud returns, while the buttons go on being clicked.
        UIManager* manager = hud.manager;
        // The hammer and the close button make the same call, so whether it opens or leaves build
        // mode is decided inside UIManager.
        hud.build->onClick.Add([manager] { manager->CreateMode(); });
        hud.closeBuild->onClick.Add([manager] { manager->CreateMode(); });
        hud.changeBack->onClick.Add([manager] { manager->PlayMode(); });
        hud.watchBack->onClick.Add([manager] { manager->PlayMode(); });
        CreateMode* build = hud.createMode;
        // The index is captured by value, giving each tab its own number; by reference, the
        // handlers would refer to a loop variable that no longer exists.
        for (size_t i = 0; i < hud.tabs.size(); ++i)
            hud.tabs[i]->onClick.Add([build, i] { build->SelectCategory(static_cast<int>(i)); });
    }

    const HudStyle& style;
    Hud hud;
    RectTransform* root = nullptr;
};

}  // namespace

Hud BuildHud(const HudStyle& style) {
    return Builder(style).Build();
}

Hud BuildHud() {
    // The language is also the key of the text block in the style file, so a player language
    // without such a block makes Load throw instead of falling back to English.
    std::string language = LoadManager::instance ? LoadManager::instance->player.language : "English";
    return BuildHud(HudStyle::Load(HudStyle::DefaultFile(), language));
}

}  // namespace content
