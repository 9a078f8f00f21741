/*
 * Shows a full-screen ad card and reports what happens on it through the callbacks in Callbacks.
 * Open stores the spec, builds the widgets and records the card as current; Update then adds up
 * the elapsed time, grants the reward once and has Refresh redraw the countdown and close button.
 * Close and OnDestroy share the closing flag, so the closed callback is raised once whichever way
 * the card ends.
 */
#include "publisher/AdCard.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Time.h"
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
using engine::Vector2;

const Color kVeil = Color(0.04f, 0.06f, 0.1f, 0.86f);
const Color kPaper = Color::Hex(0xFFF8EC);
const Color kInk = Color::Hex(0x2B2F3A);
const Color kSoftInk = Color::Hex(0x6B7080);
const Color kGo = Color::Hex(0x3DBE6B);
const Color kBadge = Color::Hex(0xFFC93C);
const Color kTrack = Color::Hex(0xE4DED2);

// Rounds up, so 0.1 seconds left still reads "1" and "0" appears only when no time is left.
std::string Seconds(float left) {
    return std::to_string(static_cast<int>(std::ceil(std::max(left, 0.f))));
}

}  // namespace

AdCard* AdCard::Open(const Spec& spec, Callbacks callbacks) {
    engine::ui::CreateEventSystem();
    engine::Canvas* canvas = engine::ui::CreateCanvas("Ad Card", kSortingOrder);
    engine::GameObject::DontDestroyOnLoad(canvas->gameObject);
    auto* card = canvas->gameObject->AddComponent<AdCard>();
    // The spec has to be in place before Build, which picks the layout by kind and reads the clip
    // and times.
    card->spec = spec;
    card->callbacks = std::move(callbacks);
    card->Build();
    current = card;
    return card;
}

void AdCard::Build() {
    using namespace drawing;
    auto* root = dynamic_cast<RectTransform*>(transform());
    Paint(Stretched("Veil", root), kVeil)->raycastTarget = true;  // nothing behind takes a touch

    RectTransform* sheet = Rect("Sheet", root, {940, 1500}, {0, 20});
    Paint(sheet, kPaper, 48);
    // The art hangs 40 below the sheet's top and is 900 high, so it ends at 940; the badge at 960
    // and the words below it are placed to follow.
    RectTransform* art = Rect("Art", sheet, {860, 900}, {0, -40}, {0.5f, 1});
    player = art->gameObject->AddComponent<PromoPlayer>();
    player->SetClip(spec.clip);
    player->Play();

    RectTransform* badge = Rect("Badge", sheet, {110, 56}, {40, -960}, {0, 1});
    Paint(badge, kBadge, 16);
    Words(Stretched("Text", badge), "Ad", 34, kInk);
    Words(Rect("Title", sheet, {860, 110}, {0, -1040}, {0.5f, 1}), spec.clip.title, 76, kInk);
    Words(Rect("Tagline", sheet, {860, 100}, {0, -1150}, {0.5f, 1}), spec.clip.tagline, 36, kSoftInk,
          engine::TextAnchor::MiddleCenter, false);
    install = PillButton("Install", sheet, {560, 120}, {0, 70}, {0.5f, 0}, "Play free", kGo, Color::white());
    // The click is reported even when there is no store address, and the card stays open after it.
    install->onClick.Add([this] {
        if (!spec.storeUrl.empty()) engine::Platform::OpenURL(spec.storeUrl);
        if (callbacks.clicked) callbacks.clicked();
    });

    countdown = Words(Rect("Countdown", root, {520, 70}, {-60, -60}, {1, 1}), "", 36, Color::white(),
                      engine::TextAnchor::MiddleRight, false);
    close = PillButton("Close", root, {120, 120}, {-60, -60}, {1, 1}, "X", Color::white(), kInk);
    close->onClick.Add([this] { Close(); });
    // An interstitial gets no bar, so progress stays null for it and Refresh must return before
    // using it.
    if (spec.kind == Kind::Rewarded) {
        RectTransform* track = Rect("Progress", sheet, {780, 22}, {0, 230}, {0.5f, 0});
        Paint(track, kTrack, 11);
        progress = Paint(Stretched("Fill", track), kGo, 11);
        progress->type = engine::ImageType::Filled;
        progress->SetFillAmount(0);
    }
    // Sets the first countdown text and hides the close button if it is too early, without waiting
    // for the first Update.
    Refresh();
}

// The earned test matters when the clip is shorter than the wait: with rewardSeconds 3 and
// closeAfter 5, the card can be closed at 3 seconds.
bool AdCard::Closable() const {
    return elapsed >= spec.closeAfter || earned;
}

void AdCard::Refresh() {
    close->gameObject->SetActive(Closable());
    if (spec.kind == Kind::Interstitial) {
        // With closeAfter 5 and 3.2 seconds elapsed, 1.8 are left and the text reads "Close in 2".
        countdown->text = Closable() ? "" : "Close in " + Seconds(spec.closeAfter - elapsed);
        return;
    }
    progress->SetFillAmount(elapsed / spec.rewardSeconds);
    countdown->text = earned ? "Reward earned!" : "Reward in " + Seconds(spec.rewardSeconds - elapsed);
    // Room for the close button beside the words once it shows.
    auto* words = dynamic_cast<RectTransform*>(countdown->transform());
    // The close button covers 60 to 180 in from the right edge, so words ending at 200 clear it by
    // 20.
    words->SetAnchoredPosition({Closable() ? -200.f : -60.f, -60});
}

void AdCard::Update() {
    if (closing) return;
    elapsed += engine::Time::deltaTime();
    if (spec.kind == Kind::Rewarded && !earned && elapsed >= spec.rewardSeconds) {
        // Set before the callback, so the reward isn't raised again in later frames.
        earned = true;
        if (callbacks.rewarded) callbacks.rewarded();
    }
    Refresh();
}

void AdCard::Close() {
    if (closing) return;
    // Set before Destroy, so OnDestroy doesn't raise the closed callback a second time.
    closing = true;
    player->Stop();
    engine::GameObject::Destroy(gameObject);
    // Cleared before the callback, so a listener may open the next card from it. That card becomes
    // current, and the comparison in OnDestroy keeps this one from clearing it.
    if (current == this) current = nullptr;
    if (callbacks.closed) callbacks.closed();
}

void AdCard::OnDestroy() {
    if (current == this) current = nullptr;
    // Taken down without a close (the app quits): the network still hears the ad ended.
    if (!closing) {
        closing = true;
        if (callbacks.closed) callbacks.closed();
    }
}

}  // namespace Quillory
