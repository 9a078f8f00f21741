/*
 * Assembles the title overlay in code and registers the builder as a template. BuildTitle stacks
 * the veil, the title and the prompt under one inactive root, connects the components and then
 * switches the root on. The title is split into a back, the ribbon and a front so that it can fade
 * as one: the ribbon image's alpha is the source, and AlphaLink copies it to the groups on either
 * side. TapPrompt controls the prompt's alpha separately, asking TitleEffect whether a tap counts.
 */
#include "content/boot/TitleTemplate.h"

#include <string>
#include <vector>

#include "content/boot/AlphaLink.h"
#include "content/boot/BootPieces.h"
#include "content/boot/TapPrompt.h"
#include "content/boot/TitleStage.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "ui/TitleEffect.h"

namespace content::boot {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Alpha 0: the veil starts out invisible, yet it is there to take touches.
const Color kVeil = Color::Hex(0x3F8FC2, 0);
const Color kLetter = Color::Hex(0xFFD54A);
const Color kLetterRim = Color::Hex(0x7A4A1E);
const Color kDrop = Color::Hex(0x2A1808, 0.45f);
// Alpha 0 here hides the whole title at first, because AlphaLink passes the ribbon's alpha on to
// the letters, rim and shadow.
const Color kRibbon = Color::Hex(0xFF7A59, 0);
const Color kRibbonRim = Color::Hex(0xFFF3D6);
const Color kRibbonText = Color::white();
const Color kRibbonTextRim = Color::Hex(0xB8432E);
const Color kPrompt = Color::white();
const Color kPromptRim = Color::Hex(0x0B3A5C, 0.9f);
const Color kPromptPill = Color::Hex(0x0B3A5C, 0.45f);

constexpr float kTitleHeight = 520;
constexpr float kTitleY = 590;  // above the screen's centre, clear of the home island
constexpr float kWordSize = 230;
constexpr float kArcRise = 70;  // the middle letters stand this much higher
constexpr float kArcTilt = 7;   // degrees the end letters lean out
constexpr Vector2 kRibbonSize{800, 190};
constexpr float kRibbonY = -150;

engine::CanvasGroup* Group(RectTransform* rect) {
    return rect->gameObject->AddComponent<engine::CanvasGroup>();
}

// One letter: a drop shadow under a rimmed face.
void Letter(const std::string& glyph, RectTransform* parent, Vector2 at, float tilt) {
    // The holder carries the position and tilt, so shadow and face turn together. The box is 1.3
    // times as tall as the letter size.
    RectTransform* holder = Node("Letter " + glyph, parent, {kWordSize, kWordSize * 1.3f}, at);
    holder->SetLocalEulerAngles({0, 0, tilt});
    LabelStyle drop{kWordSize, kDrop};
    // Added before the face so that it lies beneath it, 18 units lower along the tilted holder's
    // own axis.
    Label("Drop", glyph, holder, {kWordSize, kWordSize * 1.3f}, {0, -18}, drop);
    LabelStyle face{kWordSize, kLetter, true, kLetterRim, 15};
    Label("Face", glyph, holder, {kWordSize, kWordSize * 1.3f}, {0, 0}, face);
}

// The word on a gentle arc, each letter leaning with it.
void ArcWord(const std::string& word, RectTransform* parent, float y) {
    // Runs in two passes: the first measures every letter, because the total width is needed to
    // centre the word; the second places them from left to right.
    engine::FontLibrary& fonts = engine::FontLibrary::Main();
    std::vector<float> widths;
    float total = 0;
    // Handles one char at a time, so words must be plain ASCII; a multi-byte UTF-8 letter would be
    // split into pieces.
    for (char c : word) {
        float advance = fonts.Advance(fonts.Find(static_cast<char32_t>(c)), kWordSize);
        // The labels are bold by default, so the extra bold advance is added here to keep the
        // spacing in step with the drawn letters.
        widths.push_back(advance + engine::kBoldAdvance * kWordSize);
        total += widths.back();
    }
    float half = total / 2;
    float x = -half;
    for (size_t i = 0; i < word.size(); ++i) {
        float center = x + widths[i] / 2;
        // Guards the division when the letters have no measured width.
        float u = half > 0 ? center / half : 0;  // -1 .. 1 across the word
        // The rise is a parabola: full at the centre, falling to nothing at the word's edges. With
        // three letters 100 wide, half is 150 and the centres are -100, 0 and 100, so u is about
        // -0.67, 0 and 0.67; the rises are about 39, 70 and 39, the tilts about 4.7, 0 and -4.7
        // degrees.
        Letter(std::string(1, word[i]), parent, {center, y + kArcRise * (1 - u * u)}, -u * kArcTilt);
        x += widths[i];
    }
}

// The shadow and rim go under back, whose group fades them, while the face goes directly under
// parent. The face must stay outside the linked groups: its own alpha is what they copy, and
// inside one it would be faded twice.
engine::Image* Ribbon(RectTransform* back, RectTransform* parent) {
    RectTransform* shadow = Node("Ribbon Shadow", back, kRibbonSize + Vector2{20, 20}, {0, kRibbonY - 14});
    Shape(shadow, kDrop, kRibbonSize.y / 2 + 10);
    RectTransform* rim = Node("Ribbon Rim", back, kRibbonSize + Vector2{20, 20}, {0, kRibbonY});
    Shape(rim, kRibbonRim, kRibbonSize.y / 2 + 10);
    RectTransform* face = Node("Ribbon", parent, kRibbonSize, {0, kRibbonY});
    return Shape(face, kRibbon, kRibbonSize.y / 2);
}

void RibbonWord(RectTransform* front) {
    LabelStyle style{140, kRibbonText, true, kRibbonTextRim, 10};
    Label("Village", "Village", front, {kRibbonSize.x, kRibbonSize.y}, {0, kRibbonY + 4}, style);
}

}  // namespace

// Child order is drawing order here: the veil lies under the title, and within the title come
// back, ribbon and front. The caller gets the finished object already active, so its components
// may have woken before this returns.
engine::GameObject* BuildTitle(engine::Transform* parent) {
    RectTransform* root = Fill(kTitleTemplate, parent);
    engine::GameObject* object = root->gameObject;
    // Off while it is put together, so that its components wake with their references set.
    object->SetActive(false);

    RectTransform* veilRect = Fill("Fade", root);
    engine::Image* veil = Shape(veilRect, kVeil);
    veil->raycastTarget = true;  // the title takes every touch while it is up

    RectTransform* title = Node("Title", root, {kRibbonSize.x + 200, kTitleHeight}, {0, kTitleY});
    RectTransform* back = Fill("Back", title);
    engine::Image* ribbon = Ribbon(back, title);
    RectTransform* front = Fill("Front", title);
    ArcWord("Island", front, 60);
    RibbonWord(front);
    // Sits on the title and not on a faded part. It needs its source and groups before the root is
    // switched on, since its Awake applies the alpha at once.
    auto* link = title->gameObject->AddComponent<AlphaLink>();
    link->source = ribbon;
    link->groups = {Group(back), Group(front)};

    // Read each time a title is built, so the prompt uses the language the player has at that
    // moment. A faulty file throws here, while the root is still inactive.
    BootTexts texts = LoadBootTexts(BootFile(), PlayerLanguage());
    RectTransform* prompt = Node("Prompt", root, {620, 120}, {0, 0}, {0.5f, 0.18f});
    auto* promptGroup = Group(prompt);
    // Hidden from the start, so the prompt cannot flash up before TapPrompt's first update.
    promptGroup->alpha = 0;
    Shape(Node("Pill", prompt, {620, 120}), kPromptPill, 60);
    LabelStyle promptStyle{64, kPrompt, true, kPromptRim, 4.5f};
    Label("Text", texts.tapToStart, prompt, {600, 110}, {0, 2}, promptStyle);

    object->AddComponent<TitleStage>()->openingZoom = kOpeningZoom;
    object->AddComponent<engine::EventTrigger>();
    auto* effect = object->AddComponent<TitleEffect>();
    effect->fade = veil;
    effect->title = ribbon;
    auto* breathing = object->AddComponent<TapPrompt>();
    breathing->title = effect;
    breathing->group = promptGroup;

    object->SetActive(true);
    return object;
}

void RegisterTitleTemplate() {
    // Only the recipe is stored; the objects are made when the template is asked for, under the
    // parent given then.
    engine::Resources::Register(kTitleTemplate, [](engine::Transform* parent) { return BuildTitle(parent); });
}

}  // namespace content::boot
