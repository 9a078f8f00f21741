// The tutorial's pictures: the ring round the spot to tap and the pointing hand, a white glove
// with its index finger out, turned to point up and to the left, where the ring is.

#include <cmath>

#include "content/sprites/GameSprites.h"
#include "content/sprites/SpritePalette.h"

namespace content::sprites {

void Ring(SpritePainter& p) {
    const Vector2 c{0.5f, 0.5f};
    p.FillOutlined([c](Vector2 q) { return std::abs(Circle(q, c, 0.42f)) - 0.045f; }, Hex(0xFFFFFF), Hex(0x3C4A5A),
                   kRim);
}

void Hand(SpritePainter& p) {
    const Vector2 c{0.5f, 0.5f};
    auto upright = [c](Vector2 q) { return Rotate(q, c, 40.f); };
    auto glove = [upright](Vector2 q) {
        Vector2 r = upright(q);
        float d = Box(r, {0.52f, 0.4f}, {0.16f, 0.15f}, 0.08f);
        d = Union(d, Capsule(r, {0.45f, 0.48f}, {0.45f, 0.86f}, 0.068f));  // the index finger
        d = Union(d, Capsule(r, {0.35f, 0.36f}, {0.3f, 0.52f}, 0.06f));    // the thumb
        for (float x : {0.55f, 0.65f}) d = Union(d, Circle(r, {x, 0.53f}, 0.065f));
        return d;
    };
    p.FillOutlined(glove, Hex(0xFFFFFF), Hex(0x3C4A5A), kRim * 1.4f);
    p.FillOutlined([upright](Vector2 q) { return Box(upright(q), {0.52f, 0.19f}, {0.18f, 0.07f}, 0.03f); },
                   Hex(0x4D96FF), Hex(0x3C4A5A), kRim * 1.4f);
}

}  // namespace content::sprites
