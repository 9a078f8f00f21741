#include "render/ui/Icons.h"

#include <cmath>
#include <functional>

#include "render/ui/IconPainter.h"

namespace render::ui {

namespace {

using namespace shape;
using engine::Vector2;

Color Hex(unsigned rgb, float a = 1) {
    return Color::Hex(rgb, a);
}
constexpr float kRim = 0.035f;  // the dark outline most pictures carry
const Color kShine = Color(1, 1, 1, 0.55f);

void Coin(IconPainter& p) {
    Vector2 c{0.5f, 0.5f};
    p.FillOutlined([&](Vector2 q) { return Circle(q, c, 0.42f); }, Hex(0xFFC21A), Hex(0xB86E00), kRim);
    p.Fill([&](Vector2 q) { return Circle(q, c, 0.31f); }, Hex(0xF5A300));
    p.Fill([&](Vector2 q) { return Circle(q, c, 0.27f); }, Hex(0xFFD23F));
    p.Fill([&](Vector2 q) { return Star(q, {0.5f, 0.49f}, 0.17f, 0.075f, 5); }, Hex(0xF59E00));
    p.Fill([&](Vector2 q) { return Capsule(q, {0.27f, 0.6f}, {0.36f, 0.73f}, 0.035f); }, kShine);
}

void Heart(IconPainter& p) {
    auto heart = [](Vector2 q) { return shape::Heart(q, {0.5f, 0.1f}, 0.78f); };
    p.FillOutlined(heart, Hex(0xFF4D6D), Hex(0xA3123A), kRim);
    p.Fill(
        [&](Vector2 q) {
            return Intersect(heart(q) + 0.07f, -Circle(q, {0.62f, 0.38f}, 0.5f));
        },
        Hex(0xFF7A90));
    p.Fill([](Vector2 q) { return Capsule(q, {0.28f, 0.64f}, {0.34f, 0.72f}, 0.045f); }, kShine);
}

void Ticket(IconPainter& p) {
    Vector2 c{0.5f, 0.5f};
    auto ticket = [c](Vector2 q) {
        Vector2 r = Rotate(q, c, -12);
        float body = Box(r, c, {0.42f, 0.25f}, 0.05f);
        body = Cut(body, Circle(r, {0.08f, 0.5f}, 0.08f));
        return Cut(body, Circle(r, {0.92f, 0.5f}, 0.08f));
    };
    p.FillOutlined(ticket, Hex(0xFF9F1C), Hex(0xA85400), kRim);
    p.Fill(
        [c](Vector2 q) {
            Vector2 r = Rotate(q, c, -12);
            float dashes = 1;
            for (int i = 0; i < 4; ++i)
                dashes = Union(
                    dashes, Box(r, {0.66f, 0.33f + 0.115f * static_cast<float>(i)}, {0.018f, 0.035f}, 0.01f));
            return dashes;
        },
        Hex(0xFFE0A8));
    p.Fill(
        [c](Vector2 q) {
            return Star(Rotate(q, c, -12), {0.39f, 0.5f}, 0.14f, 0.065f, 5);
        },
        Hex(0xFFF3D6));
}

void Happiness(IconPainter& p) {
    Vector2 c{0.5f, 0.5f};
    p.FillOutlined([&](Vector2 q) { return Circle(q, c, 0.42f); }, Hex(0xFFD43B), Hex(0xC27C00), kRim);
    p.Fill(
        [](Vector2 q) {
            return Union(Circle(q, {0.29f, 0.43f}, 0.065f), Circle(q, {0.71f, 0.43f}, 0.065f));
        },
        Hex(0xFF8FA3, 0.75f));
    p.Fill(
        [](Vector2 q) {
            return Union(Box(q, {0.37f, 0.6f}, {0.045f, 0.075f}, 0.045f),
                         Box(q, {0.63f, 0.6f}, {0.045f, 0.075f}, 0.045f));
        },
        Hex(0x5A3A00));
    p.Fill(
        [](Vector2 q) {
            float ring = std::abs(Circle(q, {0.5f, 0.52f}, 0.2f)) - 0.035f;
            return Intersect(ring, q.y - 0.47f);
        },
        Hex(0x5A3A00));
    p.Fill([](Vector2 q) { return Capsule(q, {0.26f, 0.66f}, {0.33f, 0.76f}, 0.03f); }, kShine);
}

void Villager(IconPainter& p) {
    auto body = [](Vector2 q) { return Intersect(Box(q, {0.5f, 0.2f}, {0.31f, 0.22f}, 0.2f), 0.06f - q.y); };
    p.FillOutlined(body, Hex(0x4D96FF), Hex(0x1D4E9E), kRim);
    p.Fill([](Vector2 q) { return Box(q, {0.5f, 0.3f}, {0.05f, 0.12f}, 0.03f); }, Hex(0x3A7BE0));
    auto head = [](Vector2 q) { return Circle(q, {0.5f, 0.62f}, 0.19f); };
    p.FillOutlined(head, Hex(0xFFD3A5), Hex(0x7A4A24), kRim);
    p.Fill([&](Vector2 q) { return Cut(head(q), Circle(q, {0.5f, 0.47f}, 0.24f)); }, Hex(0x7A4A24));
    p.Fill(
        [](Vector2 q) {
            return Union(Circle(q, {0.43f, 0.6f}, 0.022f), Circle(q, {0.57f, 0.6f}, 0.022f));
        },
        Hex(0x3A2410));
}

void Gear(IconPainter& p) {
    Vector2 c{0.5f, 0.5f};
    auto gear = [c](Vector2 q) {
        float d = Circle(q, c, 0.31f);
        for (int i = 0; i < 8; ++i) {
            Vector2 r = Rotate(q, c, 45.f * static_cast<float>(i));
            d = Union(d, Box(r, {0.5f, 0.82f}, {0.075f, 0.08f}, 0.025f));
        }
        return Cut(d, Circle(q, c, 0.12f));
    };
    p.FillOutlined(gear, Hex(0xA7B4C2), Hex(0x3C4A5A), kRim);
    p.Fill([c](Vector2 q) { return Cut(Circle(q, c, 0.21f), Circle(q, c, 0.12f + kRim)); }, Hex(0x8493A4));
    p.Fill([c](Vector2 q) { return std::abs(Circle(q, c, 0.12f + kRim / 2)) - kRim / 2; }, Hex(0x3C4A5A));
}

void Quest(IconPainter& p) {
    auto paper = [](Vector2 q) { return Box(q, {0.5f, 0.5f}, {0.28f, 0.33f}, 0.02f); };
    p.FillOutlined(paper, Hex(0xFFF1CC), Hex(0x8A5A2B), kRim);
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
            return Union(lines, Capsule(q, {0.33f, 0.38f}, {0.55f, 0.38f}, 0.022f));
        },
        Hex(0xC89B5A));
    p.FillOutlined(
        [](Vector2 q) {
            return Circle(q, {0.68f, 0.33f}, 0.065f);
        },
        Hex(0xE5484D), Hex(0x8C1D22), 0.02f);
}

void Board(IconPainter& p) {
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.5f, 0.46f}, {0.32f, 0.4f}, 0.06f);
        },
        Hex(0xC98A4B), Hex(0x6B4320), kRim);
    p.Fill([](Vector2 q) { return Box(q, {0.5f, 0.43f}, {0.24f, 0.3f}, 0.03f); }, Hex(0xFFFFFF));
    p.Fill(
        [](Vector2 q) {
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

void Hammer(IconPainter& p) {
    p.FillOutlined(
        [](Vector2 q) {
            return Capsule(q, {0.22f, 0.16f}, {0.62f, 0.6f}, 0.06f);
        },
        Hex(0xD9964F), Hex(0x6B4320), kRim);
    // The head lies across the handle's end.
    Vector2 head{0.64f, 0.62f};
    p.FillOutlined(
        [head](Vector2 q) {
            return Box(Rotate(q, head, -48), head, {0.25f, 0.1f}, 0.03f);
        },
        Hex(0x9AA6B2), Hex(0x3C4A5A), kRim);
    p.Fill(
        [head](Vector2 q) {
            return Box(Rotate(q, head, -48), {0.64f, 0.67f}, {0.2f, 0.022f}, 0.02f);
        },
        Color(1, 1, 1, 0.45f));
}

void Arrow(IconPainter& p) {
    p.Fill(
        [](Vector2 q) {
            float shaft = Capsule(q, {0.18f, 0.5f}, {0.56f, 0.5f}, 0.095f);
            float head = Triangle(q, {0.46f, 0.82f}, {0.86f, 0.5f}, {0.46f, 0.18f}) - 0.03f;
            return Union(shaft, head);
        },
        Color::white());
}

void Lock(IconPainter& p) {
    p.FillOutlined(
        [](Vector2 q) {
            float arc = Intersect(std::abs(Circle(q, {0.5f, 0.58f}, 0.17f)) - 0.05f, 0.58f - q.y);
            float legs =
                Union(Box(q, {0.33f, 0.52f}, {0.05f, 0.07f}), Box(q, {0.67f, 0.52f}, {0.05f, 0.07f}));
            return Union(arc, legs);
        },
        Hex(0xA7B4C2), Hex(0x3C4A5A), kRim);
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

void Close(IconPainter& p) {
    p.Fill(
        [](Vector2 q) {
            return Union(Capsule(q, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.085f),
                         Capsule(q, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.085f));
        },
        Color::white());
}

void Camera(IconPainter& p) {
    auto body = [](Vector2 q) {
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

void Check(IconPainter& p) {
    p.Fill(
        [](Vector2 q) {
            return Union(Capsule(q, {0.22f, 0.5f}, {0.42f, 0.3f}, 0.085f),
                         Capsule(q, {0.42f, 0.3f}, {0.8f, 0.72f}, 0.085f));
        },
        Color::white());
}

void Plus(IconPainter& p) {
    p.Fill(
        [](Vector2 q) {
            return Union(Capsule(q, {0.22f, 0.5f}, {0.78f, 0.5f}, 0.09f),
                         Capsule(q, {0.5f, 0.22f}, {0.5f, 0.78f}, 0.09f));
        },
        Color::white());
}

void Star(IconPainter& p) {
    auto star = [](Vector2 q) { return shape::Star(q, {0.5f, 0.47f}, 0.42f, 0.19f, 5) + 0.02f; };
    p.FillOutlined([&](Vector2 q) { return star(q) - 0.02f; }, Hex(0xFFD43B), Hex(0xC27C00), kRim);
    p.Fill([](Vector2 q) { return Capsule(q, {0.42f, 0.62f}, {0.47f, 0.7f}, 0.03f); }, kShine);
}

void Sound(IconPainter& p) {
    p.Fill(
        [](Vector2 q) {
            float box = Box(q, {0.25f, 0.5f}, {0.08f, 0.1f}, 0.02f);
            float cone = Triangle(q, {0.22f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}) - 0.02f;
            float waves = 1;
            for (float r : {0.18f, 0.3f})
                waves = Union(waves, Intersect(std::abs(Circle(q, {0.5f, 0.5f}, r)) - 0.035f,
                                               std::abs(q.y - 0.5f) - (q.x - 0.5f) * 1.1f));
            return Union(Union(box, cone), waves);
        },
        Color::white());
}

void Globe(IconPainter& p) {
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
            return Intersect(Union(meridian, equator), Circle(q, c, 0.4f));
        },
        Color(1, 1, 1, 0.6f));
}

// ---- the houses of the quick-upgrade card: a cottage on a patch of grass, each kind with
// its colours and the thing it makes beside it ----

struct HouseColors {
    unsigned wall, wallRim, roof, roofRim, door;
};

constexpr Vector2 kBody{0.45f, 0.37f};
constexpr Vector2 kBodyHalf{0.24f, 0.15f};

float Roof(Vector2 q) {
    return Triangle(q, {0.15f, 0.53f}, {0.45f, 0.8f}, {0.75f, 0.53f}) - 0.025f;
}

void Cottage(IconPainter& p, const HouseColors& c) {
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
    for (float x : {0.3f, 0.6f})
        p.FillOutlined(
            [x](Vector2 q) {
                return Box(q, {x, 0.4f}, {0.045f, 0.045f}, 0.01f);
            },
            Hex(0x8FD3F5), Hex(c.wallRim), 0.018f);
}

void Pine(IconPainter& p, Vector2 foot, float height) {
    p.Fill(
        [=](Vector2 q) {
            return Box(q, foot + Vector2{0, height * 0.1f}, {0.02f, height * 0.1f});
        },
        Hex(0x7A4A24));
    for (int i = 0; i < 2; ++i) {
        float y = foot.y + height * (0.2f + 0.32f * static_cast<float>(i)), w = height * (0.32f - 0.08f * i);
        p.FillOutlined(
            [=](Vector2 q) {
                return Triangle(q, {foot.x - w, y}, {foot.x, y + height * 0.48f}, {foot.x + w, y});
            },
            Hex(i ? 0x3FB56A : 0x2F9A5A), Hex(0x1E5E38), 0.02f);
    }
}

void HouseWood(IconPainter& p) {
    Cottage(p, {0xC8874A, 0x6B4320, 0xF08C3A, 0x9A4E12, 0x7E4F2A});
    // Log courses across the walls.
    for (float y : {0.27f, 0.34f, 0.47f})
        p.Fill(
            [y](Vector2 q) {
                return Intersect(Capsule(q, {0.23f, y}, {0.67f, y}, 0.008f),
                                 -Box(q, {0.45f, 0.3f}, {0.07f, 0.1f}));
            },
            Hex(0x8B5A33));
    Pine(p, {0.83f, 0.17f}, 0.5f);
}

void HouseStone(IconPainter& p) {
    Cottage(p, {0xC4C7CB, 0x4A5058, 0x9B6BD0, 0x5A3A8A, 0x7E4F2A});
    p.Fill(
        [](Vector2 q) {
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
            return Union(top, Triangle(q, {0.74f, 0.32f}, {0.92f, 0.32f}, {0.83f, 0.16f})) - 0.01f;
        },
        Hex(0x6FD8F0), Hex(0x1F6F8A), 0.022f);
    p.Fill([](Vector2 q) { return Capsule(q, {0.79f, 0.35f}, {0.82f, 0.39f}, 0.012f); }, kShine);
}

void HouseFish(IconPainter& p) {
    Cottage(p, {0xFAF0DC, 0x5A6B80, 0x2FB5A8, 0x176E66, 0x4F8EDB});
    // A fish leaping by the house.
    auto body = [](Vector2 q) {
        Vector2 r = Rotate(q, {0.8f, 0.36f}, 30);
        float fish = Box(r, {0.8f, 0.36f}, {0.11f, 0.055f}, 0.055f);
        return Union(fish, Triangle(r, {0.66f, 0.36f}, {0.6f, 0.43f}, {0.6f, 0.29f}) - 0.01f);
    };
    p.FillOutlined(body, Hex(0x5FA8E8), Hex(0x1D4E9E), 0.022f);
    p.Fill([](Vector2 q) { return Circle(q, {0.86f, 0.41f}, 0.018f); }, Hex(0x1D2A3A));
    p.Fill([](Vector2 q) { return Capsule(q, {0.62f, 0.15f}, {0.95f, 0.15f}, 0.02f); }, Hex(0xE6F6FF));
}

void HouseFarm(IconPainter& p) {
    Cottage(p, {0xF3DDB8, 0x7A5A3A, 0x4F8EDB, 0x234E8A, 0x8A5530});
    p.FillOutlined(
        [](Vector2 q) {
            return Box(q, {0.6f, 0.74f}, {0.035f, 0.07f});
        },
        Hex(0x85898E), Hex(0x3C4A5A), 0.018f);
    // A pumpkin with its stem.
    p.FillOutlined(
        [](Vector2 q) {
            return Union(Box(q, {0.8f, 0.26f}, {0.1f, 0.075f}, 0.075f),
                         Box(q, {0.8f, 0.26f}, {0.06f, 0.085f}, 0.06f));
        },
        Hex(0xF28A2E), Hex(0x9A4A10), 0.022f);
    p.Fill([](Vector2 q) { return Capsule(q, {0.8f, 0.2f}, {0.8f, 0.32f}, 0.008f); }, Hex(0xC86A1A));
    p.Fill([](Vector2 q) { return Capsule(q, {0.8f, 0.34f}, {0.82f, 0.39f}, 0.018f); }, Hex(0x37934A));
}

void HouseMilk(IconPainter& p) {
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
    p.Fill([](Vector2 q) { return Box(q, {0.83f, 0.27f}, {0.065f, 0.03f}); }, Hex(0x4F8EDB));
}

struct Entry {
    const char* name;
    void (*paint)(IconPainter&);
};

constexpr Entry kIcons[] = {
    {"Coin", Coin},
    {"Heart", Heart},
    {"Ticket", Ticket},
    {"Happiness", Happiness},
    {"Villager", Villager},
    {"Gear", Gear},
    {"Quest", Quest},
    {"Board", Board},
    {"Hammer", Hammer},
    {"Arrow", Arrow},
    {"Lock", Lock},
    {"Close", Close},
    {"Camera", Camera},
    {"Check", Check},
    {"Plus", Plus},
    {"Star", Star},
    {"Sound", Sound},
    {"Globe", Globe},
    {"House_Wood", HouseWood},
    {"House_Stone", HouseStone},
    {"House_Fish", HouseFish},
    {"House_Farm", HouseFarm},
    {"House_Milk", HouseMilk},
};

}  // namespace

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const Entry& e : kIcons) names.emplace_back(e.name);
    return names;
}

IconAtlasImage PaintIcons(int cellSize) {
    constexpr int kColumns = 8;
    int count = static_cast<int>(std::size(kIcons));
    int rows = (count + kColumns - 1) / kColumns;
    IconAtlasImage atlas;
    atlas.width = kColumns * cellSize;
    atlas.height = rows * cellSize;
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
    for (int i = 0; i < count; ++i) {
        IconPainter painter(cellSize);
        kIcons[i].paint(painter);
        std::vector<std::uint8_t> cell = painter.Rgba();
        int cx = (i % kColumns) * cellSize, cy = (i / kColumns) * cellSize;
        for (int y = 0; y < cellSize; ++y) {
            auto from = cell.begin() + static_cast<std::ptrdiff_t>(y) * cellSize * 4;
            auto to = atlas.rgba.begin() + (static_cast<std::ptrdiff_t>(cy + y) * atlas.width + cx) * 4;
            std::copy(from, from + cellSize * 4, to);
        }
        float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
        atlas.uv[kIcons[i].name] = {static_cast<float>(cx) / w, static_cast<float>(cy) / h,
                                    static_cast<float>(cellSize) / w, static_cast<float>(cellSize) / h};
    }
    return atlas;
}

}  // namespace render::ui
