/*
 * Builds a clip's scene from plain UI shapes and animates it. SetClip replaces the whole scene and
 * lists the parts that move, each with its home position, kind of motion and phase. While playing,
 * Update adds the frame time to the clock and Pose places every listed part from that clock alone.
 * Sizes are fractions of the rectangle's width and height, so a scene is proportioned to the size
 * it had when built.
 */
#include "publisher/PromoPlayer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "publisher/AdDrawing.h"

namespace Quillory {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Way = Quillory::PromoPlayer;

Color Lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// Scales each channel towards 0: 0.5 darkened by 0.2 becomes 0.4.
Color Darker(Color c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

}  // namespace

void PromoPlayer::SetClip(const PromoClip& clip) {
    current = clip;
    hasClip = true;
    Build();
}

void PromoPlayer::Play() {
    if (!hasClip) return;
    playing = true;
    // Playing starts over each time; posing at once shows the opening positions without waiting
    // for the next Update.
    elapsed = 0;
    Pose();
}

void PromoPlayer::Stop() {
    // The clock and the shapes stay as they are, so the scene freezes in its last pose.
    playing = false;
}

void PromoPlayer::Update() {
    if (!playing) return;
    elapsed += engine::Time::deltaTime();
    Pose();
}

// The scene in the rectangle, from the back: sky, sun, clouds, ground, then the motif.
void PromoPlayer::Build() {
    using namespace drawing;
    if (stage) engine::GameObject::Destroy(stage->gameObject);
    // These entries point into the old stage, so they go with it; otherwise Pose would move
    // destroyed shapes.
    moving.clear();
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!own) return;
    // The mask hides clouds that drift past the edges. It sits on this object, not on the stage,
    // so it outlives a change of clip and is added only once.
    if (!gameObject->GetComponent<engine::RectMask2D>()) gameObject->AddComponent<engine::RectMask2D>();
    Vector2 size = own->rect().size();
    stage = Stretched("Clip", own);
    Paint(stage, current.sky, 24);
    float w = size.x, h = size.y;

    RectTransform* sun = Rect("Sun", stage, {h * 0.22f, h * 0.22f}, {-w * 0.18f, -h * 0.14f}, {1, 1});
    Disc(sun, current.motif == PromoMotif::Lantern ? Lighter(current.accent, 0.6f) : Color::Hex(0xFFE27A));
    // Home is the resting place Pose measures from. Offsets are added to it afresh each time, so
    // they never pile up over frames.
    moving.push_back({sun, sun->anchoredPosition(), Moving::Way::Breathe, 0});
    for (int i = 0; i < 2; ++i) {
        // The clouds start from 0.25w and 0.65w across, the second a tenth of the height lower.
        RectTransform* cloud = Rect("Cloud", stage, {w * 0.28f, h * 0.08f}, {w * (0.25f + 0.4f * i), -h * (0.2f + 0.1f * i)}, {0, 1});
        Paint(cloud, Color(1, 1, 1, 0.85f), h * 0.04f);
        moving.push_back({cloud, cloud->anchoredPosition(), Moving::Way::Drift, static_cast<float>(i)});
    }
    RectTransform* ground = Rect("Ground", stage, {w, h * 0.34f}, {}, {0.5f, 0});
    Paint(ground, current.ground, 24);

    // A boat sits on the water line; the rest stand in the sky.
    float motifY = current.motif == PromoMotif::Boat ? -h * 0.05f : h * 0.12f;
    RectTransform* motif = Rect("Motif", stage, {w * 0.4f, h * 0.4f}, {0, motifY}, {0.5f, 0.5f});
    switch (current.motif) {
        case PromoMotif::Boat:
            Paint(Rect("Hull", motif, {w * 0.34f, h * 0.09f}, {0, -h * 0.12f}), Darker(current.accent, 0.2f), h * 0.04f);
            Paint(Rect("Mast", motif, {w * 0.015f, h * 0.24f}, {0, 0}), Color::Hex(0x8A5A2B));
            Paint(Rect("Sail", motif, {w * 0.14f, h * 0.18f}, {w * 0.08f, h * 0.02f}), Color::white(), 8);
            Paint(Rect("Flag", motif, {w * 0.05f, h * 0.03f}, {w * 0.03f, h * 0.13f}), current.accent);
            moving.push_back({motif, motif->anchoredPosition(), Moving::Way::Bob, 0});
            break;
        case PromoMotif::Balloon:
            Disc(Rect("Envelope", motif, {w * 0.26f, w * 0.3f}, {0, h * 0.06f}), current.accent);
            Paint(Rect("Stripe", motif, {w * 0.06f, w * 0.28f}, {0, h * 0.06f}), Lighter(current.accent, 0.5f), w * 0.03f);
            for (float side : {-1.f, 1.f})
                Paint(Rect("Rope", motif, {w * 0.006f, h * 0.07f}, {side * w * 0.03f, -h * 0.1f}), Color::Hex(0x8A5A2B));
            Paint(Rect("Basket", motif, {w * 0.07f, h * 0.05f}, {0, -h * 0.15f}), Color::Hex(0x9A6334), 6);
            moving.push_back({motif, motif->anchoredPosition(), Moving::Way::Bob, 1});
            break;
        case PromoMotif::Lantern:
            for (int i = 0; i < 4; ++i) {
                // Four lanterns at -0.15w, -0.05w, 0.05w and 0.15w. The odd ones hang 0.05h lower
                // and are a shade lighter. Each moves on its own, so the lanterns are listed here
                // rather than the motif.
                RectTransform* lantern = Rect("Lantern", motif, {w * 0.07f, h * 0.08f}, {w * (-0.15f + 0.1f * i), -h * 0.05f * (i % 2)});
                Paint(lantern, Lighter(current.accent, 0.2f * (i % 2)), w * 0.02f);
                moving.push_back({lantern, lantern->anchoredPosition(), Moving::Way::Rise, static_cast<float>(i)});
            }
            break;
        case PromoMotif::Garden:
            for (int i = 0; i < 3; ++i) {
                RectTransform* flower = Rect("Flower", motif, {w * 0.08f, h * 0.22f}, {w * (-0.12f + 0.12f * i), -h * 0.05f});
                Paint(Rect("Stem", flower, {w * 0.012f, h * 0.16f}, {0, -h * 0.03f}), Color::Hex(0x3FA34D));
                Disc(Rect("Bloom", flower, {w * 0.08f, w * 0.08f}, {0, h * 0.07f}), i == 1 ? Color::Hex(0xFFE27A) : current.accent);
                // The flower is the parent of stem and bloom, so swaying it turns both together.
                moving.push_back({flower, flower->anchoredPosition(), Moving::Way::Sway, static_cast<float>(i)});
            }
            break;
    }
    // Poses the new shapes at the current clock, so a clip set without Play still shows a proper
    // still.
    Pose();
}

// Where everything stands at the clip's time.
void PromoPlayer::Pose() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    // Read at every pose, so the reach of the motion follows a resized rectangle, while the shapes
    // keep the size Build gave them.
    float w = own ? own->rect().width : 400, h = own ? own->rect().height : 300;
    float t = elapsed;
    for (Moving& m : moving) {
        switch (m.way) {
            case Moving::Way::Bob:
                // The rise and the tilt run at different rates, 2.2 and 1.6, so the rocking does
                // not look like one stiff swing. It reaches 0.025h up or down and 4 degrees either
                // way.
                m.rect->SetAnchoredPosition(m.home + Vector2{0, std::sin(t * 2.2f + m.phase) * h * 0.025f});
                m.rect->SetLocalEulerAngles({0, 0, std::sin(t * 1.6f + m.phase) * 4});
                break;
            case Moving::Way::Drift: {
                // Wraps over 1.3 widths and shifts back by 0.15, so x runs from -0.15w to 1.15w
                // and the jump back happens around the edges. Cloud 0 moves 0.05w a second and
                // takes 26 seconds a lap; cloud 1, at 1.4 times that speed, about 18.6.
                float x = std::fmod(m.home.x + t * w * 0.05f * (1 + m.phase * 0.4f), w * 1.3f);
                m.rect->SetAnchoredPosition({x - w * 0.15f, m.home.y});
                break;
            }
            case Moving::Way::Breathe: {
                // The scale swings between 0.94 and 1.06.
                float s = 1 + 0.06f * std::sin(t * 3);
                m.rect->SetLocalScale({s, s, 1});
                break;
            }
            case Moving::Way::Sway:
                m.rect->SetLocalEulerAngles({0, 0, std::sin(t * 2 + m.phase * 1.3f) * 8});
                break;
            case Moving::Way::Rise: {
                // Each lantern climbs 0.06h a second and drops back to its home height after 0.5h.
                // Phases spread the starts by 0.1h: lantern 3 begins 0.3h up and wraps after about
                // 3.3 seconds, then every 8.3.
                float y = std::fmod(t * h * 0.06f + m.phase * h * 0.1f, h * 0.5f);
                m.rect->SetAnchoredPosition(m.home + Vector2{std::sin(t + m.phase) * w * 0.01f, y});
                break;
            }
        }
    }
}

}  // namespace Quillory
