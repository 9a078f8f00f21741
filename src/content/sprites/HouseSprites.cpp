// The houses of the quick-upgrade card: a cottage on a patch of grass, each kind with its
// colours and the thing it makes beside it.

#include <cmath>

#include "content/sprites/GameSprites.h"
#include "content/sprites/SpritePalette.h"

namespace content::sprites {

namespace {

// The houses fill this by position, so reordering the fields would recolour them without an error.
// wallRim also edges the door and the windows.
struct HouseColors {
    unsigned wall, wallRim, roof, roofRim, door;
};

// Centre and half size of the walls: they span x 0.21 to 0.69 and y 0.22 to 0.52. HouseStone clips
// its joints to the same box.
constexpr Vector2 kBody{0.45f, 0.37f};
constexpr Vector2 kBodyHalf{0.24f, 0.15f};

// A signed distance, negative inside. Taking 0.025 off pushes the edge outwards and rounds the
// corners; the eaves drop from 0.53 to about 0.505, just under the wall top at 0.52, so no gap
// shows.
float Roof(Vector2 q) {
    return Triangle(q, {0.15f, 0.53f}, {0.45f, 0.8f}, {0.75f, 0.53f}) - 0.025f;
}

// Paints from back to front, so the order of the calls decides what covers what: grass, walls,
// roof with its sheen, door, windows. Each house calls this first and paints its own details over
// it.
void Cottage(SpritePainter& p, const HouseColors& c) {
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.5f, 0.17f}, {0.44f, 0.08f}, 0.08f);
        },
        Hex(0x7CCB4A), Hex(0x3E7A25), kRim);
    p.FillOutlined([](Vector2 q) { return Box(q, kBody, kBodyHalf, 0.02f); }, Hex(c.wall), Hex(c.wallRim),
                   kRim);
    p.FillOutlined(Roof, Hex(c.roof), Hex(c.roofRim), kRim);
    p.Fill([](Vector2 q) { return Capsule(q, {0.27f, 0.6f}, {0.4f, 0.72f}, 0.022f); }, Color(1, 1, 1, 0.35f));
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.45f, 0.3f}, {0.06f, 0.085f}, 0.03f);
        },
        Hex(c.door), Hex(c.wallRim), 0.02f);
    // The door spans x 0.39 to 0.51 and the windows 0.255 to 0.345 and 0.555 to 0.645, which
    // leaves 0.045 of wall on both sides of the door.
    for (float x : {0.3f, 0.6f})
        p.FillOutlined(
            [x](Vector2 q) {
                return Box(q, {x, 0.4f}, {0.045f, 0.045f}, 0.01f);
            },
            Hex(0x8FD3F5), Hex(c.wallRim), 0.018f);
}

// The foot is the middle of the trunk's bottom edge, and the other measures are shares of the
// height, the trunk taking the lowest fifth.
void Pine(SpritePainter& p, Vector2 foot, float height) {
    p.Fill(
        [=](Vector2 q) {
            return Box(q, foot + Vector2{0, height * 0.1f}, {0.02f, height * 0.1f});
        },
        Hex(0x7A4A24));
    for (int i = 0; i < 2; ++i) {
        // The lower tier runs from 0.2 to 0.68 of the height, the upper one from 0.52 to 1,
        // painted later so that it covers the lower tip. With foot 0.17 and height 0.5 the bases
        // lie at 0.27 and 0.43 and the top at 0.67.
        float y = foot.y + height * (0.2f + 0.32f * static_cast<float>(i)), w = height * (0.32f - 0.08f * i);
        p.FillOutlined(
            [=](Vector2 q) {
                return Triangle(q, {foot.x - w, y}, {foot.x, y + height * 0.48f}, {foot.x + w, y});
            },
            Hex(i ? 0x3FB56A : 0x2F9A5A), Hex(0x1E5E38), 0.02f);
    }
}

}  // namespace

void HouseWood(SpritePainter& p) {
    Cottage(p, {0xC8874A, 0x6B4320, 0xF08C3A, 0x9A4E12, 0x7E4F2A});
    // Log courses across the walls.
    for (float y : {0.27f, 0.34f, 0.47f})
        p.Fill(
            [y](Vector2 q) {
                // Negating the box keeps what lies outside it. The courses at 0.27 and 0.34
                // therefore stop at x 0.38 and go on from 0.52, clear of the door, while the one
                // at 0.47 passes above it unbroken.
                return Intersect(Capsule(q, {0.23f, y}, {0.67f, y}, 0.008f),
                                 -Box(q, {0.45f, 0.3f}, {0.07f, 0.1f}));
            },
            Hex(0x8B5A33));
    Pine(p, {0.83f, 0.17f}, 0.5f);
}

void HouseStone(SpritePainter& p) {
    Cottage(p, {0xC4C7CB, 0x4A5058, 0x9B6BD0, 0x5A3A8A, 0x7E4F2A});
    p.Fill(
        [](Vector2 q) {
            // This joint has no ends of its own and the upright ones are bounded in height alone;
            // the Intersect with the walls, drawn in by 0.01, keeps them all off the rim.
            float joints = std::abs(q.y - 0.34f) - 0.006f;
            joints = Union(joints, Intersect(std::abs(q.x - 0.36f) - 0.006f, std::abs(q.y - 0.45f) - 0.05f));
            joints = Union(joints, Intersect(std::abs(q.x - 0.56f) - 0.006f, std::abs(q.y - 0.27f) - 0.06f));
            return Intersect(Intersect(joints, Box(q, kBody, kBodyHalf - Vector2{0.01f, 0.01f})),
                             -Box(q, {0.45f, 0.3f}, {0.07f, 0.1f}));
        },
        Hex(0x8E9399));
    // A gem by the door.
    p.FillOutlined(
        [](Vector2 q) {
            float top = Triangle(q, {0.74f, 0.32f}, {0.83f, 0.44f}, {0.92f, 0.32f});
            // The two triangles share the edge at y 0.32. Rounding after the union treats them as
            // one outline.
            return Union(top, Triangle(q, {0.74f, 0.32f}, {0.92f, 0.32f}, {0.83f, 0.16f})) - 0.01f;
        },
        Hex(0x6FD8F0), Hex(0x1F6F8A), 0.022f);
    p.Fill([](Vector2 q) { return Capsule(q, {0.79f, 0.35f}, {0.82f, 0.39f}, 0.012f); }, kShine);
}

void HouseFish(SpritePainter& p) {
    Cottage(p, {0xFAF0DC, 0x5A6B80, 0x2FB5A8, 0x176E66, 0x4F8EDB});
    // A fish leaping by the house.
    auto body = [](Vector2 q) {
        // Turning the sampled point instead of the shape lets body and tail be written lying flat,
        // and both tilt together.
        Vector2 r = Rotate(q, {0.8f, 0.36f}, 30);
        float fish = Box(r, {0.8f, 0.36f}, {0.11f, 0.055f}, 0.055f);
        return Union(fish, Triangle(r, {0.66f, 0.36f}, {0.6f, 0.43f}, {0.6f, 0.29f}) - 0.01f);
    };
    p.FillOutlined(body, Hex(0x5FA8E8), Hex(0x1D4E9E), 0.022f);
    // The eye is placed in unturned coordinates, so a new angle or centre for the fish means
    // moving it by hand.
    p.Fill([](Vector2 q) { return Circle(q, {0.86f, 0.41f}, 0.018f); }, Hex(0x1D2A3A));
    p.Fill([](Vector2 q) { return Capsule(q, {0.62f, 0.15f}, {0.95f, 0.15f}, 0.02f); }, Hex(0xE6F6FF));
}

void HouseFarm(SpritePainter& p) {
    Cottage(p, {0xF3DDB8, 0x7A5A3A, 0x4F8EDB, 0x234E8A, 0x8A5530});
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.6f, 0.74f}, {0.035f, 0.07f});
        },
        Hex(0x85898E), Hex(0x3C4A5A), 0.018f);
    // A pumpkin with its stem.
    p.FillOutlined(
        [](Vector2 q) {
            // A wide low box joined with a narrower, taller one makes the middle bulge at top and
            // bottom.
            return Union(Box(q, {0.8f, 0.26f}, {0.1f, 0.075f}, 0.075f),
                         Box(q, {0.8f, 0.26f}, {0.06f, 0.085f}, 0.06f));
        },
        Hex(0xF28A2E), Hex(0x9A4A10), 0.022f);
    p.Fill([](Vector2 q) { return Capsule(q, {0.8f, 0.2f}, {0.8f, 0.32f}, 0.008f); }, Hex(0xC86A1A));
    p.Fill([](Vector2 q) { return Capsule(q, {0.8f, 0.34f}, {0.82f, 0.39f}, 0.018f); }, Hex(0x37934A));
}

void HouseMilk(SpritePainter& p) {
    Cottage(p, {0xD23A32, 0x7A1A16, 0x5D6B80, 0x2C3440, 0xA82A24});
    // The barn door's white cross.
    p.Fill(
        [](Vector2 q) {
            float cross = Union(Capsule(q, {0.41f, 0.24f}, {0.49f, 0.36f}, 0.01f),
                                Capsule(q, {0.41f, 0.36f}, {0.49f, 0.24f}, 0.01f));
            return cross;
        },
        Hex(0xFFFFFF));
    // A milk bottle with a blue cap.
    p.FillOutlined(
        [](Vector2 q) {
            return Union(Box(q, {0.83f, 0.27f}, {0.065f, 0.1f}, 0.03f),
                         Box(q, {0.83f, 0.4f}, {0.03f, 0.05f}, 0.01f));
        },
        Hex(0xFFFFFF), Hex(0x4A5566), 0.02f);
    p.Fill([](Vector2 q) { return Box(q, {0.83f, 0.455f}, {0.035f, 0.02f}, 0.01f); }, Hex(0x4F8EDB));
    // The band is as wide as the bottle and needs no rounding, since y 0.24 to 0.3 lies where the
    // sides are straight.
    p.Fill([](Vector2 q) { return Box(q, {0.83f, 0.27f}, {0.065f, 0.03f}); }, Hex(0x4F8EDB));
}

}  // namespace content::sprites
