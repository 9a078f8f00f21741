// The pictures on the HUD's buttons and in its panels.

#include <cmath>

#include "content/sprites/GameSprites.h"
#include "content/sprites/SpritePalette.h"

namespace content::sprites {

// Shapes here are signed distances, below zero inside, in a unit square whose y grows upwards.
// Fills are laid one over another, so their order matters.
void Gear(SpritePainter& p) {
    Vector2 c{0.5f, 0.5f};
    auto gear = [c](Vector2 q) {
        float d = Circle(q, c, 0.31f);
        for (int i = 0; i < 8; ++i) {
            // Turning the sample point instead of the shape lets one tooth at the top serve for
            // all eight, 45 degrees apart. The tooth starts at about y 0.74 while the disc reaches
            // 0.81, so the two overlap and join without a gap.
            Vector2 r = Rotate(q, c, 45.f * static_cast<float>(i));
            d = Union(d, Box(r, {0.5f, 0.82f}, {0.075f, 0.08f}, 0.025f));
        }
        // The hole is cut last, from the finished union, so that no tooth or disc can fill it
        // again.
        return Cut(d, Circle(q, c, 0.12f));
    };
    p.FillOutlined(gear, Hex(0xA7B4C2), Hex(0x3C4A5A), kRim);
    p.Fill([c](Vector2 q) { return Cut(Circle(q, c, 0.21f), Circle(q, c, 0.12f + kRim)); }, Hex(0x8493A4));
    // The absolute value turns a circle's edge into a band: half a rim either side of 0.12 + kRim
    // / 2 covers radii 0.12 to 0.12 + kRim, a dark edge just outside the hole.
    p.Fill([c](Vector2 q) { return std::abs(Circle(q, c, 0.12f + kRim / 2)) - kRim / 2; }, Hex(0x3C4A5A));
}

void Quest(SpritePainter& p) {
    auto paper = [](Vector2 q) { return Box(q, {0.5f, 0.5f}, {0.28f, 0.33f}, 0.02f); };
    p.FillOutlined(paper, Hex(0xFFF1CC), Hex(0x8A5A2B), kRim);
    // The rolls lie over the sheet's top and bottom edges, near y 0.83 and 0.17, and reach past
    // its sides, so they have to be painted after it.
    for (float y : {0.84f, 0.16f})
        p.FillOutlined(
            [y](Vector2 q) {
                return Capsule(q, {0.17f, y}, {0.83f, y}, 0.065f);
            },
            Hex(0xE8C17A), Hex(0x8A5A2B), kRim);
    p.Fill(
        [](Vector2 q) {
            float lines = Capsule(q, {0.33f, 0.62f}, {0.67f, 0.62f}, 0.022f);
            lines = Union(lines, Capsule(q, {0.33f, 0.5f}, {0.67f, 0.5f}, 0.022f));
            // The last line stops short to leave room for the seal: its round end reaches x 0.572,
            // and the seal begins at 0.68 - 0.065 = 0.615.
            return Union(lines, Capsule(q, {0.33f, 0.38f}, {0.55f, 0.38f}, 0.022f));
        },
        Hex(0xC89B5A));
    p.FillOutlined(
        [](Vector2 q) {
            return Circle(q, {0.68f, 0.33f}, 0.065f);
        },
        Hex(0xE5484D), Hex(0x8C1D22), 0.02f);
}

void Board(SpritePainter& p) {
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.5f, 0.46f}, {0.32f, 0.4f}, 0.06f);
        },
        Hex(0xC98A4B), Hex(0x6B4320), kRim);
    p.Fill([](Vector2 q) { return Box(q, {0.5f, 0.43f}, {0.24f, 0.3f}, 0.03f); }, Hex(0xFFFFFF));
    p.Fill(
        [](Vector2 q) {
            // One is farther than the shapes are from points in the picture, so the first union
            // simply takes the first line. The rows fall at y 0.58, 0.46 and 0.34.
            float d = 1;
            for (int i = 0; i < 3; ++i) {
                float y = 0.58f - 0.12f * static_cast<float>(i);
                d = Union(d, Capsule(q, {0.42f, y}, {0.64f, y}, 0.02f));
            }
            return d;
        },
        Hex(0x9FB3C8));
    p.Fill(
        [](Vector2 q) {
            // The bullets repeat the row count and spacing of the lines above; change both
            // together or they no longer line up.
            float d = 1;
            for (int i = 0; i < 3; ++i)
                d = Union(d, Circle(q, {0.34f, 0.58f - 0.12f * static_cast<float>(i)}, 0.028f));
            return d;
        },
        Hex(0x4D96FF));
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.5f, 0.85f}, {0.14f, 0.06f}, 0.03f);
        },
        Hex(0xA7B4C2), Hex(0x3C4A5A), kRim);
}

void Hammer(SpritePainter& p) {
    p.FillOutlined(
        [](Vector2 q) {
            return Capsule(q, {0.22f, 0.16f}, {0.62f, 0.6f}, 0.06f);
        },
        Hex(0xD9964F), Hex(0x6B4320), kRim);
    // The head lies across the handle's end.
    Vector2 head{0.64f, 0.62f};
    p.FillOutlined(
        [head](Vector2 q) {
            // The box is described lying flat and the sample point is turned about its centre,
            // which tilts the head without a tilted box shape.
            return Box(Rotate(q, head, -48), head, {0.25f, 0.1f}, 0.03f);
        },
        Hex(0x9AA6B2), Hex(0x3C4A5A), kRim);
    p.Fill(
        [head](Vector2 q) {
            // The same turn about the same point keeps the highlight parallel to the head. Its
            // centre sits 0.05 off the head's, within the half height of 0.1.
            return Box(Rotate(q, head, -48), {0.64f, 0.67f}, {0.2f, 0.022f}, 0.02f);
        },
        Color(1, 1, 1, 0.45f));
}

void Arrow(SpritePainter& p) {
    p.Fill(
        [](Vector2 q) {
            float shaft = Capsule(q, {0.18f, 0.5f}, {0.56f, 0.5f}, 0.095f);
            // The head's base at x 0.46 lies behind the shaft's end at 0.56, so they merge. Taking
            // 0.03 off the distance grows the triangle and rounds its corners.
            float head = Triangle(q, {0.46f, 0.82f}, {0.86f, 0.5f}, {0.46f, 0.18f}) - 0.03f;
            return Union(shaft, head);
        },
        Color::white());
}

void Lock(SpritePainter& p) {
    p.FillOutlined(
        [](Vector2 q) {
            // The second term keeps only the half of the ring above y 0.58. The band spans radii
            // 0.12 to 0.22, so it meets that line at x 0.28 to 0.38 and 0.62 to 0.72, exactly the
            // width of the legs below.
            float arc = Intersect(std::abs(Circle(q, {0.5f, 0.58f}, 0.17f)) - 0.05f, 0.58f - q.y);
            float legs =
                Union(Box(q, {0.33f, 0.52f}, {0.05f, 0.07f}), Box(q, {0.67f, 0.52f}, {0.05f, 0.07f}));
            return Union(arc, legs);
        },
        Hex(0xA7B4C2), Hex(0x3C4A5A), kRim);
    // Painted after the shackle, to hide the lower ends of its legs: they go down to y 0.45 and
    // the body's top is at 0.54.
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.5f, 0.32f}, {0.28f, 0.22f}, 0.06f);
        },
        Hex(0xFFB020), Hex(0xA86500), kRim);
    p.Fill(
        [](Vector2 q) {
            return Union(Circle(q, {0.5f, 0.36f}, 0.055f), Box(q, {0.5f, 0.27f}, {0.024f, 0.07f}, 0.02f));
        },
        Hex(0x6B4000));
}

void Close(SpritePainter& p) {
    p.Fill(
        [](Vector2 q) {
            return Union(Capsule(q, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.085f),
                         Capsule(q, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.085f));
        },
        Color::white());
}

void Camera(SpritePainter& p) {
    auto body = [](Vector2 q) {
        // The hump overlaps the body's top edge, and as one union they share a single outline with
        // no line between them.
        return Union(Box(q, {0.5f, 0.44f}, {0.38f, 0.25f}, 0.08f),
                     Box(q, {0.36f, 0.7f}, {0.11f, 0.07f}, 0.03f));
    };
    p.FillOutlined(body, Hex(0x5A6B80), Hex(0x1F2630), kRim);
    p.FillOutlined(
        [](Vector2 q) {
            return Circle(q, {0.53f, 0.44f}, 0.17f);
        },
        Hex(0x2D3748), Hex(0x1F2630), 0.02f);
    p.Fill([](Vector2 q) { return Circle(q, {0.53f, 0.44f}, 0.11f); }, Hex(0x63B3ED));
    p.Fill([](Vector2 q) { return Circle(q, {0.49f, 0.49f}, 0.035f); }, Color(1, 1, 1, 0.8f));
    p.Fill([](Vector2 q) { return Box(q, {0.77f, 0.6f}, {0.05f, 0.03f}, 0.015f); }, Hex(0xF6E05E));
}

void Check(SpritePainter& p) {
    p.Fill(
        [](Vector2 q) {
            // Both strokes meet at the same point with the same radius, which makes the corner
            // round.
            return Union(Capsule(q, {0.22f, 0.5f}, {0.42f, 0.3f}, 0.085f),
                         Capsule(q, {0.42f, 0.3f}, {0.8f, 0.72f}, 0.085f));
        },
        Color::white());
}

void Plus(SpritePainter& p) {
    p.Fill(
        [](Vector2 q) {
            return Union(Capsule(q, {0.22f, 0.5f}, {0.78f, 0.5f}, 0.09f),
                         Capsule(q, {0.5f, 0.22f}, {0.5f, 0.78f}, 0.09f));
        },
        Color::white());
}

void Star(SpritePainter& p) {
    // The qualified name tells the distance function from this painter, which is also called Star.
    auto star = [](Vector2 q) { return sdf::Star(q, {0.5f, 0.47f}, 0.42f, 0.19f, 5) + 0.02f; };
    p.FillOutlined([&](Vector2 q) { return star(q) - 0.02f; }, Hex(0xFFD43B), Hex(0xC27C00), kRim);
    p.Fill([](Vector2 q) { return Capsule(q, {0.42f, 0.62f}, {0.47f, 0.7f}, 0.03f); }, kShine);
}

void Sound(SpritePainter& p) {
    p.Fill(
        [](Vector2 q) {
            float box = Box(q, {0.25f, 0.5f}, {0.08f, 0.1f}, 0.02f);
            float cone = Triangle(q, {0.22f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}) - 0.02f;
            float waves = 1;
            // Each ring is cut to a wedge opening to the right from the centre, about 48 degrees
            // either way. At (0.68, 0.5) the wedge term is -0.198, so the inner ring shows; at
            // (0.32, 0.5) it is +0.198 and cuts it away.
            for (float r : {0.18f, 0.3f})
                waves = Union(waves, Intersect(std::abs(Circle(q, {0.5f, 0.5f}, r)) - 0.035f,
                                               std::abs(q.y - 0.5f) - (q.x - 0.5f) * 1.1f));
            return Union(Union(box, cone), waves);
        },
        Color::white());
}

void Globe(SpritePainter& p) {
    Vector2 c{0.5f, 0.5f};
    p.FillOutlined([c](Vector2 q) { return Circle(q, c, 0.4f); }, Hex(0x63B3ED), Hex(0x1D4E9E), kRim);
    p.Fill(
        [c](Vector2 q) {
            float land = Circle(q, {0.38f, 0.6f}, 0.14f);
            land = Union(land, Circle(q, {0.62f, 0.35f}, 0.12f));
            return Intersect(land, Circle(q, c, 0.4f));
        },
        Hex(0x48BB78));
    p.Fill(
        [c](Vector2 q) {
            float meridian = std::abs(Box(q, c, {0.15f, 0.4f}, 0.15f)) - 0.015f;
            float equator = std::abs(q.y - 0.5f) - 0.015f;
            // The equator's band has no ends of its own, so the globe's disc has to clip it.
            return Intersect(Union(meridian, equator), Circle(q, c, 0.4f));
        },
        Color(1, 1, 1, 0.6f));
}

}  // namespace content::sprites
