#pragma once
// Paints small pictures from signed distances: each layer is a shape (negative inside, in units
// of the picture's side, y up) filled with a colour over what is already there, anti-aliased by
// the distance. The result is premultiplied RGBA, rows bottom-up as GL wants.
//
// A layer is only worked out near its shape: the picture is walked in blocks, and a block whose
// centre lies far enough outside the shape is skipped (far enough inside, filled whole); one
// near the outline is split in four, down to a few pixels. That
// relies on a shape's distance changing no faster than the distance itself does; the blocks
// allow twice that, so shapes built from these primitives with Union, Cut, Intersect, offsets
// and mildly scaled terms paint exactly as if every pixel had been worked out.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

using Sdf = std::function<float(Vector2)>;

namespace sdf {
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
}  // namespace sdf

class SpritePainter {
public:
    enum class Coverage {
        NearShapes,  // work each layer out only near its shape (the painter's normal way)
        EveryPixel,  // work every pixel out (for checking the other way)
    };
    explicit SpritePainter(int size, Coverage coverage = Coverage::NearShapes);

    void Fill(const Sdf& shape, Color color);
    // The shape with a rim of outline colour around it (width in picture units).
    void FillOutlined(const Sdf& shape, Color fill, Color outline, float width);

    int size() const { return side; }
    std::vector<std::uint8_t> Rgba() const;

private:
    void Blend(int x, int y, Color color, float coverage);
    void FillPixels(const Sdf& shape, Color color, int x0, int y0, int x1, int y1);
    void FillBlock(const Sdf& shape, Color color, int x0, int y0, int x1, int y1);

    int side;
    Coverage coverage;
    std::vector<float> premultiplied;  // r, g, b, a per pixel
};

}  // namespace engine
