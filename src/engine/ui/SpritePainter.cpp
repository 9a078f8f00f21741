/*
 * Turns signed distance functions into anti-aliased pixels. The functions in sdf return the
 * distance of one point from an outline, and Fill samples such a function over the picture, either
 * at each pixel or through FillBlock, which drops or floods whole blocks and hands the rest to
 * FillPixels. All routes end in Blend, which composes into one shared buffer of premultiplied
 * floats, so layers must be filled from back to front. Rgba converts the buffer to bytes at the
 * end.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace sdf {

namespace {
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vector2 a) {
    return std::sqrt(Dot(a, a));
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

float Circle(Vector2 p, Vector2 center, float radius) {
    return Length(p - center) - radius;
}

// Folds the point into one quadrant and measures it against a box shrunk by radius; taking radius
// off at the end grows the box back with round corners. Outside, the length term counts; inside,
// the min term does: with half {0.3, 0.2} and no rounding the centre gives -0.2, the distance to
// the nearest side.
float Box(Vector2 p, Vector2 center, Vector2 half, float radius) {
    Vector2 d{std::abs(p.x - center.x) - half.x + radius, std::abs(p.y - center.y) - half.y + radius};
    Vector2 outside{std::max(d.x, 0.f), std::max(d.y, 0.f)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.f) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    Vector2 pa = p - a, ba = b - a;
    // h is how far along the segment the nearest point lies; clamping it to the ends makes them
    // round. a and b must differ, as their squared distance is the divisor.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return Length(pa - ba * h) - radius;
}

float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    Vector2 e0 = b - a, e1 = c - b, e2 = a - c;
    Vector2 v0 = p - a, v1 = p - b, v2 = p - c;
    auto nearest = [](Vector2 v, Vector2 e) { return v - e * std::clamp(Dot(v, e) / Dot(e, e), 0.f, 1.f); };
    Vector2 pq0 = nearest(v0, e0), pq1 = nearest(v1, e1), pq2 = nearest(v2, e2);
    // s cancels the winding, so the corners may come in either order.
    float s = Cross(e0, e2) < 0 ? -1.f : 1.f;
    float d = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
    // Positive only when the point is on the inner side of all three edges.
    float inside = std::min({s * Cross(v0, e0), s * Cross(v1, e1), s * Cross(v2, e2)});
    return -std::sqrt(d) * (inside < 0 ? -1.f : 1.f);
}

// The heart of two circles and a point, in a frame where it is about 1.1 tall.
float Heart(Vector2 p, Vector2 bottom, float height) {
    float k = height / 1.1f;
    Vector2 q = (p - bottom) / k;
    // The heart is symmetric, so only its right half is worked out.
    q.x = std::abs(q.x);
    float d;
    if (q.y + q.x > 1) {
        // Upper lobe: a circle about (0.25, 0.75) with radius sqrt(2)/4.
        d = Length(q - Vector2{0.25f, 0.75f}) - std::numbers::sqrt2_v<float> / 4;
    } else {
        // Lower part: the nearer of the notch at (0, 1) and the straight side along x = y, where
        // (m, m) is the closest point of that side. Points above the side are inside: (0, 0.5)
        // gives about -0.354.
        float m = 0.5f * std::max(q.x + q.y, 0.f);
        Vector2 a = q - Vector2{0, 1}, b = q - Vector2{m, m};
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y < 0 ? -1.f : 1.f);
    }
    // Back from the heart's own frame to picture units.
    return d * k;
}

float Star(Vector2 p, Vector2 center, float outer, float inner, int points) {
    // The nearest edge of the star's outline, found in the wedge p falls into.
    float step = std::numbers::pi_v<float> / static_cast<float>(points);
    Vector2 q = p - center;
    float angle = std::atan2(q.x, q.y);  // 0 straight up
    // The index of the nearest tip, tips being 2 * step apart. With five points a step is 36
    // degrees, so an angle of 80 gives sector 1 and leaves 8 degrees over.
    float sector = std::floor(angle / (2 * step) + 0.5f);
    float local = angle - sector * 2 * step;
    float r = Length(q);
    // Mirroring the wedge leaves a single edge to test, from the tip to the valley.
    Vector2 v{std::abs(std::sin(local)) * r, std::cos(local) * r};
    Vector2 tip{0, outer}, valley{std::sin(step) * inner, std::cos(step) * inner};
    Vector2 e = valley - tip, w = v - tip;
    Vector2 nearest = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
    float side = Cross(e, w) > 0 ? 1.f : -1.f;  // negative on the centre's side
    return Length(nearest) * side;
}

Vector2 Rotate(Vector2 p, Vector2 center, float degrees) {
    // Turning the sample point backwards makes the shape appear turned forwards, counter-clockwise
    // with y up.
    float a = -degrees * Deg2Rad;
    Vector2 d = p - center;
    return center + Vector2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

}  // namespace sdf

namespace {

// A layer is looked at in blocks of up to this many pixels a side, split in four near the
// outline down to the smallest, whose pixels are worked out one by one.
constexpr int kLargestBlock = 32;
constexpr int kSmallestBlock = 4;
// How much faster than the distance itself a shape's value may change.
constexpr float kSlack = 2;

}  // namespace

SpritePainter::SpritePainter(int size, Coverage mode)
    : side(size),
      coverage(mode),
      premultiplied(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0.f) {}

// Source-over on premultiplied colour: what is there keeps 1 - a of itself. Half-covering white on
// an empty pixel gives 0.5 in each channel, a second time 0.75. Callers keep x and y inside the
// picture.
void SpritePainter::Blend(int x, int y, Color color, float cover) {
    float a = color.a * cover;
    float* px =
        &premultiplied[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4];
    px[0] = color.r * a + px[0] * (1 - a);
    px[1] = color.g * a + px[1] * (1 - a);
    px[2] = color.b * a + px[2] * (1 - a);
    px[3] = a + px[3] * (1 - a);
}

void SpritePainter::FillPixels(const Sdf& shape, Color color, int x0, int y0, int x1, int y1) {
    float pixel = 1.f / static_cast<float>(side);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Sampled at the pixel's centre.
            Vector2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            // Cover falls from 1 to 0 across one pixel: an outline through the centre gives 0.5,
            // one half a pixel away gives 0 or 1.
            float cover = std::clamp(0.5f - shape(p) / pixel, 0.f, 1.f);
            if (cover > 0) Blend(x, y, color, cover);
        }
}

void SpritePainter::Fill(const Sdf& shape, Color color) {
    if (coverage == Coverage::EveryPixel) {
        FillPixels(shape, color, 0, 0, side, side);
        return;
    }
    // Blocks at the far edges are cut to the picture: a side of 48 gives blocks of 32 and 16.
    for (int y0 = 0; y0 < side; y0 += kLargestBlock)
        for (int x0 = 0; x0 < side; x0 += kLargestBlock)
            FillBlock(shape, color, x0, y0, std::min(x0 + kLargestBlock, side),
                      std::min(y0 + kLargestBlock, side));
}

void SpritePainter::FillBlock(const Sdf& shape, Color color, int x0, int y0, int x1, int y1) {
    float pixel = 1.f / static_cast<float>(side);
    float halfW = 0.5f * static_cast<float>(x1 - x0) * pixel,
          halfH = 0.5f * static_cast<float>(y1 - y0) * pixel;
    Vector2 centre{static_cast<float>(x0) * pixel + halfW, static_cast<float>(y0) * pixel + halfH};
    // Past this, every pixel of the block is wholly outside (or wholly inside).
    float reach = kSlack * std::sqrt(halfW * halfW + halfH * halfH) + pixel;
    // One sample at the centre decides for the whole block. In a picture of side 128, a 32-pixel
    // block has a half diagonal of about 0.177, so reach is about 0.361.
    float d = shape(centre);
    if (d > reach) return;
    if (d < -reach) {
        // Full cover is what FillPixels would find here, so flooded and sampled blocks meet
        // without a seam.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Blend(x, y, color, 1.f);
        return;
    }
    if (x1 - x0 <= kSmallestBlock && y1 - y0 <= kSmallestBlock) {
        FillPixels(shape, color, x0, y0, x1, y1);
        return;
    }
    // Near the outline: look closer, a quarter at a time.
    int xm = (x0 + x1 + 1) / 2, ym = (y0 + y1 + 1) / 2;
    FillBlock(shape, color, x0, y0, xm, ym);
    // The middle is rounded up, so the first quarter is never empty but the others can be: a width
    // of 17 splits into 9 and 8, a width of 1 into 1 and nothing.
    if (xm < x1) FillBlock(shape, color, xm, y0, x1, ym);
    if (ym < y1) FillBlock(shape, color, x0, ym, xm, y1);
    if (xm < x1 && ym < y1) FillBlock(shape, color, xm, ym, x1, y1);
}

void SpritePainter::FillOutlined(const Sdf& shape, Color fill, Color outline, float width) {
    // Taking width off the distance grows the shape. This larger copy goes down first and the fill
    // covers its middle, so a translucent fill lets the outline colour show through.
    Fill([&](Vector2 p) { return shape(p) - width; }, outline);
    Fill(shape, fill);
}

std::vector<std::uint8_t> SpritePainter::Rgba() const {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 128.
    std::vector<std::uint8_t> bytes(premultiplied.size());
    for (size_t i = 0; i < premultiplied.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::clamp(premultiplied[i], 0.f, 1.f) * 255.f + 0.5f);
    return bytes;
}

}  // namespace engine
