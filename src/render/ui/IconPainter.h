#pragma once
// Paints small pictures from signed distances: each layer is a shape (negative inside, in
// units of the picture's side, y up) filled with a colour over what is already there,
// anti-aliased by the distance. The result is premultiplied RGBA, rows bottom-up as GL wants.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace render::ui {

using engine::Color;
using engine::Vector2;
using Sdf = std::function<float(Vector2)>;

namespace shape {
float Circle(Vector2 p, Vector2 center, float radius);
// A box of half size `half` with corners rounded by radius.
float Box(Vector2 p, Vector2 center, Vector2 half, float radius = 0);
// A thick line with round ends.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius);
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);
// A heart standing on its tip at `bottom`, `height` tall.
float Heart(Vector2 p, Vector2 bottom, float height);
float Star(Vector2 p, Vector2 center, float outer, float inner, int points);
// p turned about center by -degrees: evaluate a shape in a frame rotated by degrees.
Vector2 Rotate(Vector2 p, Vector2 center, float degrees);
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Cut(float a, float b) {
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
}  // namespace shape

class IconPainter {
public:
    explicit IconPainter(int size);

    void Fill(const Sdf& shape, Color color);
    // The shape with a rim of outline colour around it (width in picture units).
    void FillOutlined(const Sdf& shape, Color fill, Color outline, float width);

    int size() const { return side; }
    std::vector<std::uint8_t> Rgba() const;

private:
    int side;
    std::vector<float> premultiplied;  // r, g, b, a per pixel
};

}  // namespace render::ui
