/*
 * Builds the objects of watch mode and wires them into the fields of one WatchMode. BuildWatchCard
 * comes first, since it creates the behaviour that BuildPhotoLayer then takes by reference. The
 * behaviour sits on the watch panel, while the card it moves hangs on the bottom bar and the photo
 * layer on the HUD's root. The preview, the flash and the message are left switched off, and their
 * objects are handed over so that the behaviour can show them.
 */
#include "content/hud/WatchLayout.h"

#include "content/hud/HudWidgets.h"
#include "economy/scene/GetCamera.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WatchMode.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using widgets::Place;

// The card's top edge above the screen's bottom while shown; the info button slides it to
// WatchMode::kSlidY, below the screen.
constexpr float kCardTop = 660;
// With its top at 660 and a height of 360, the shown card's lower edge is 300 above the bottom of
// its parent.
constexpr Vector2 kCardSize{980, 360};
constexpr float kPortrait = 250;

// The behaviour is also the game manager's watch card, which fills it when watching starts.
class HudWatchMode final : public WatchMode, public WatchCard {
public:
    // One override that hands the call on to the WatchMode base. The qualified name is needed:
    // without it the call would come back here and recurse without end.
    void GetCharacterInfo(const std::string& sprite, const std::string& name, const std::string& job,
                          const std::string& status, const std::string& status_1,
                          const std::string& status_2) override {
        WatchMode::GetCharacterInfo(sprite, name, job, status, status_1, status_2);
    }
};

// The rim and shadow shared by the card, the portrait ring, the photo paper and the message pill;
// the last three replace some colours afterwards.
widgets::PanelLook Card(const HudStyle& style, float radius) {
    return widgets::StyledPanel(style, "panel", radius, 6, 9);
}

widgets::ButtonLook ButtonOf(const HudStyle& style, const std::string& sprite, const std::string& caption,
                             const std::string& colour) {
    widgets::ButtonLook look;
    look.sprite = sprite;
    look.caption = caption;
    look.face = style.Color(colour);
    look.rim = style.Color("label");
    look.captionColor = style.Color("label");
    look.captionOutline = style.Color("labelOutline");
    look.size = style.Size("button");
    look.captionSize = style.Size("buttonFont");
    return look;
}

void BuildCardFace(const HudStyle& style, RectTransform* face, WatchMode& watch) {
    widgets::PanelLook ring = Card(style, kPortrait / 2);
    // Switches the panel to the circle sprite, so the radius passed above no longer matters.
    ring.circle = true;
    ring.fill = style.Color("strip");
    RectTransform* portrait =
        widgets::Panel("Portrait", face, Place::At({0, 0.5f}, {kPortrait, kPortrait}, {40, 0}), ring);
    watch.characterImg = widgets::Icon("Villager", portrait, Place::Fill(18));

    // The text starts at 330: a margin of 40, the portrait's 250 and a gap of 40. Both labels are
    // stretched between the card's sides, so their size is negative: -360 on a card 980 wide
    // leaves 620 for the text and 30 free on the right.
    const float textLeft = 40 + kPortrait + 40;
    widgets::LabelLook info{40, style.Color("text"), TextAnchor::UpperLeft, true, false, {}};
    watch.characterInfoText = widgets::Label(
        "Character Info", "", face, {{0, 1}, {1, 1}, {0, 1}, {-textLeft - 30, 170}, {textLeft, -30}}, info);
    widgets::LabelLook status{34, style.Color("panelRim"), TextAnchor::UpperLeft, false, false, {}};
    // Measured up from the bottom edge, while the info text is measured down from the top. On a
    // card 360 high the info ends 200 below the top and the status starts at 210, so changing the
    // card's height or either box can make them overlap.
    watch.characterStatusText = widgets::Label(
        "Character Status", "", face, {{0, 0}, {1, 0}, {0, 0}, {-textLeft - 30, 120}, {textLeft, 30}}, status);
}

void BuildPreview(const HudStyle& style, RectTransform* layer, WatchMode& watch) {
    RectTransform* preview = widgets::Node("Preview", layer, Place::Fill());
    // The dimmed screen round the photo takes every tap, so the hidden HUD cannot be pressed.
    widgets::AddImage(preview, Color(0.05f, 0.04f, 0.08f, 0.82f));
    watch.screenParent = preview->gameObject;

    const float margin = WatchMode::kPreviewMargin;
    widgets::PanelLook paper = Card(style, 18);
    paper.fill = Color::white();
    // The paper is wider than the preview by a margin on both sides, so the picture, inset by that
    // margin, comes out exactly kPreviewWidth wide.
    RectTransform* photo =
        widgets::Panel("Photo", preview,
                       Place::Centered({WatchMode::kPreviewWidth + 2 * margin, 1000}, {0, 110}), paper);
    // The panel's root rather than its face: shadow, rim and face are stretched over it and follow
    // when it is moved or resized.
    watch.screenFrame = photo->parentRect();
    RectTransform* picture = widgets::Node("Picture", photo, Place::Fill(margin));
    watch.screenImg = widgets::AddImage(picture, Color::Hex(0x3A3F4A));

    // The height of the buttons' centres, measured from the middle of the screen: half the
    // preview's height and 10 more below it. They stand 170 to either side.
    const float below = -WatchMode::kPreviewHeight / 2 - 10;
    watch.saveButton = widgets::RoundButton("Save", preview, {-170, below},
                                            ButtonOf(style, "Check", WatchMode::MessageText(0), "quest"));
    watch.closeButton = widgets::RoundButton("Close", preview, {170, below},
                                             ButtonOf(style, "Close", WatchMode::MessageText(1), "back"));
    // Switched off only after everything in it is built and wired.
    preview->gameObject->SetActive(false);
}

void BuildMessage(const HudStyle& style, RectTransform* layer, WatchMode& watch) {
    // A radius of 50 on a panel 100 high gives fully round ends; change the two together.
    widgets::PanelLook pill = Card(style, 50);
    pill.fill = style.Color("camera");
    pill.rim = style.Color("label");
    RectTransform* face = widgets::Panel("Photo Message", layer, Place::At({0.5f, 1}, {820, 100}, {0, -290}), pill);
    widgets::LabelLook line{44, style.Color("label"), TextAnchor::MiddleCenter, true, true,
                            style.Color("labelOutline")};
    watch.messageText = widgets::Label("Text", "", face, Place::Fill(10), line);
    // The root is what gets switched, so that shadow and rim disappear along with the face and its
    // text.
    watch.message = face->parent()->gameObject;
    watch.message->SetActive(false);
}

}  // namespace

WatchMode* BuildWatchCard(const HudStyle& style, RectTransform* panel, RectTransform* bottom,
                          engine::Button* info, engine::Button* screenShot) {
    auto* watch = panel->gameObject->AddComponent<HudWatchMode>();
    watch->infoButton = info;
    watch->screenShotButton = screenShot;
    // Anchored to the bar's bottom edge but pivoted at the card's top, so the y position is the
    // height of the top edge, the value that changes when the card slides.
    RectTransform* face = widgets::Panel("Character Card", bottom,
                                         {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, kCardSize, {0, kCardTop}}, Card(style, 44));
    watch->infoRect = face->parentRect();
    // Under the buttons: sliding away, the card passes behind them.
    watch->infoRect->SetAsFirstSibling();
    BuildCardFace(style, face, *watch);
    return watch;
}

void BuildPhotoLayer(const HudStyle& style, RectTransform* root, WatchMode& watch) {
    watch.canvasGroup = root->gameObject->AddComponent<engine::CanvasGroup>();
    RectTransform* layer = widgets::Node("Photo Layer", root, Place::Fill());
    auto* own = layer->gameObject->AddComponent<engine::CanvasGroup>();
    own->ignoreParentGroups = true;
    watch.overlay = own;

    RectTransform* flash = widgets::Node("Flash", layer, Place::Fill());
    // Starts as fully transparent white, and with raycasts off the flash cannot swallow taps while
    // it is on.
    watch.screenFade = widgets::AddImage(flash, Color(1, 1, 1, 0));
    watch.screenFade->raycastTarget = false;
    flash->gameObject->SetActive(false);

    // Built after the flash and before the message, so the message line lies over the dimmed
    // preview instead of under it.
    BuildPreview(style, layer, watch);
    BuildMessage(style, layer, watch);
}

}  // namespace content
