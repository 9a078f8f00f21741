// The pictures of what the player collects: gold, hearts, tickets, happiness, villagers.

#include <cmath>

#include "content/sprites/GameSprites.h"
#include "content/sprites/SpritePalette.h"

namespace content::sprites {

void Coin(SpritePainter& p) {
    Vector2 c{0.5f, 0.5f};
    // The lambdas hold c by reference, so they must not be run after Coin has returned.
    p.FillOutlined([&](Vector2 q) { return Circle(q, c, 0.42f); }, Hex(0xFFC21A), Hex(0xB86E00), kRim);
    p.Fill([&](Vector2 q) { return Circle(q, c, 0.31f); }, Hex(0xF5A300));
    // Being 0.04 smaller than the disc beneath, this one leaves a darker ring showing inside the
    // coin's edge.
    p.Fill([&](Vector2 q) { return Circle(q, c, 0.27f); }, Hex(0xFFD23F));
    p.Fill([&](Vector2 q) { return sdf::Star(q, {0.5f, 0.49f}, 0.17f, 0.075f, 5); }, Hex(0xF59E00));
    p.Fill([&](Vector2 q) { return Capsule(q, {0.27f, 0.6f}, {0.36f, 0.73f}, 0.035f); }, kShine);
}

void Heart(SpritePainter& p) {
    auto heart = [](Vector2 q) { return sdf::Heart(q, {0.5f, 0.1f}, 0.78f); };
    p.FillOutlined(heart, Hex(0xFF4D6D), Hex(0xA3123A), kRim);
    p.Fill(
        [&](Vector2 q) {
            // Adding 0.07 shrinks the heart away from its rim; keeping what lies outside the
            // circle then leaves a lighter crescent at the upper left.
            return Intersect(heart(q) + 0.07f, -Circle(q, {0.62f, 0.38f}, 0.5f));
        },
        Hex(0xFF7A90));
    p.Fill([](Vector2 q) { return Capsule(q, {0.28f, 0.64f}, {0.34f, 0.72f}, 0.045f); }, kShine);
}

void Ticket(SpritePainter& p) {
    Vector2 c{0.5f, 0.5f};
    // The notches are centred on the ends of the body, 0.5 - 0.42 = 0.08 and 0.92. The dashes and
    // the star below repeat the turn of -12 about c, so the three must change together.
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
            // Starts well outside any dash, so the first Union yields the first box. The dashes
            // are centred at y 0.33, 0.445, 0.56 and 0.675.
            float dashes = 1;
            for (int i = 0; i < 4; ++i)
                dashes = Union(
                    dashes, Box(r, {0.66f, 0.33f + 0.115f * static_cast<float>(i)}, {0.018f, 0.035f}, 0.01f));
            return dashes;
        },
        Hex(0xFFE0A8));
    p.Fill(
        [c](Vector2 q) {
            return sdf::Star(Rotate(q, c, -12), {0.39f, 0.5f}, 0.14f, 0.065f, 5);
        },
        Hex(0xFFF3D6));
}

void Happiness(SpritePainter& p) {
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
            // The absolute value turns the disc into a band between radius 0.165 and 0.235;
            // keeping what lies below y 0.47 leaves the smile.
            float ring = std::abs(Circle(q, {0.5f, 0.52f}, 0.2f)) - 0.035f;
            return Intersect(ring, q.y - 0.47f);
        },
        Hex(0x5A3A00));
    p.Fill([](Vector2 q) { return Capsule(q, {0.26f, 0.66f}, {0.33f, 0.76f}, 0.03f); }, kShine);
}

void Villager(SpritePainter& p) {
    // The second term is negative above y 0.06, so it cuts the rounded bottom of the box off flat.
    auto body = [](Vector2 q) { return Intersect(Box(q, {0.5f, 0.2f}, {0.31f, 0.22f}, 0.2f), 0.06f - q.y); };
    p.FillOutlined(body, Hex(0x4D96FF), Hex(0x1D4E9E), kRim);
    p.Fill([](Vector2 q) { return Box(q, {0.5f, 0.3f}, {0.05f, 0.12f}, 0.03f); }, Hex(0x3A7BE0));
    auto head = [](Vector2 q) { return Circle(q, {0.5f, 0.62f}, 0.19f); };
    p.FillOutlined(head, Hex(0xFFD3A5), Hex(0x7A4A24), kRim);
    // The hair is the head less a lower circle: on the middle line it runs from 0.47 + 0.24 = 0.71
    // up to the head's top at 0.81. It goes over the painted face.
    p.Fill([&](Vector2 q) { return Cut(head(q), Circle(q, {0.5f, 0.47f}, 0.24f)); }, Hex(0x7A4A24));
    p.Fill(
        [](Vector2 q) {
            return Union(Circle(q, {0.43f, 0.6f}, 0.022f), Circle(q, {0.57f, 0.6f}, 0.022f));
        },
        Hex(0x3A2410));
}

}  // namespace content::sprites
