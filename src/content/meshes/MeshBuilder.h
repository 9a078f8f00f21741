#pragma once
// Builds the low-poly, flat-shaded, vertex-coloured meshes of the game from simple solids.
// Every face gets its own vertices and its own normal, so the facets read crisply; each
// face's colour is nudged a little lighter or darker so that large surfaces look hand-made
// rather than flat.
//
// Solids stand on their base: a box, prism or cone of height h covers y = 0 to y = h at the
// current placement, which Push/Pop (or the Place argument) moves, turns and scales.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Where a solid goes, relative to the current placement: position, Euler angles in degrees
// and scale.
struct Place {
    Place() = default;
    Place(Vector3 at, Vector3 turn = {}, Vector3 size = {1, 1, 1}) : position(at), euler(turn), scale(size) {}
    Vector3 position;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
    engine::Matrix4x4 Matrix() const;
};

// A small random sequence of its own (xorshift): the same seed gives the same shape on every
// machine, and drawing a mesh never disturbs the game's random source.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed ? seed : 1) {}
    // A number in [min, max].
    float Range(float min, float max);

private:
    std::uint32_t state;
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::uint32_t seed = 1) : dice(seed) {}

    // Placement stack.
    void Push(const Place& place);
    void Pop();

    // How much each face's brightness may vary (0.04 = up to 4 % lighter or darker).
    void SetJitter(float amount) { jitter = amount; }

    // A flat polygon, convex or star-shaped around its first-to-last centroid, in order
    // around its edge. It is turned to face along outward (in the polygon's own frame).
    void Polygon(std::span<const Vector3> points, Vector3 outward, Color color);
    void Polygon(std::initializer_list<Vector3> points, Vector3 outward, Color color) {
        Polygon(std::span<const Vector3>(points.begin(), points.size()), outward, color);
    }
    // Four corners in order around; split on the shorter diagonal when not flat.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, Color color);

    // Solids on their base; top may differ from the sides (grass on a block, a lid...).
    void Box(Vector3 size, Color sides, const Place& at = {});
    void Box(Vector3 size, Color sides, Color top, const Place& at = {});
    // A frustum with its base and top as regular polygons: a prism when the radii match, a
    // cone or pyramid when topRadius is 0. The first corner points along +x turned by rotate.
    void Frustum(float bottomRadius, float topRadius, float height, int sides, Color sides_, Color top,
                 const Place& at = {}, float rotate = 0);
    void Prism(float radius, float height, int sides, Color color, const Place& at = {}) {
        Frustum(radius, radius, height, sides, color, color, at);
    }
    void Cone(float radius, float height, int sides, Color color, const Place& at = {}) {
        Frustum(radius, 0, height, sides, color, color, at);
    }
    // A faceted ball (an icosahedron, once subdivided when smooth) of the given radius,
    // centred at the placement; roughness pushes its corners in and out.
    void Ball(float radius, Color color, const Place& at = {}, bool smooth = true, float roughness = 0);
    // A gabled roof: a triangular prism along x, width along z, ridge at height.
    void GableRoof(float length, float width, float height, float overhang, Color roof, Color gable,
                   const Place& at = {});
    // A 2D outline (x, y, star-shaped around centre) extruded along z over depth, centred on z.
    void Extrude(std::span<const Vector2> outline, Vector2 centre, float depth, Color face, Color side,
                 const Place& at = {});
    // A square beam from one point to another (a rail, a rope, a brace), width across and
    // depth along the axis left over by the shortest turn from up to the beam.
    void Beam(Vector3 from, Vector3 to, float width, float depth, Color color);
    // A ring around the y axis: a washer of the given radii and height.
    void Ring(float outerRadius, float innerRadius, float height, int sides, Color color,
              const Place& at = {});

    // Another mesh's triangles, placed: its colours and facets kept.
    void Add(const engine::Mesh& mesh, const Place& at = {});

    // A random number in [min, max] from the builder's own sequence (same seed, same mesh).
    float Random(float min, float max) { return dice.Range(min, max); }

    bool Empty() const { return positions.empty(); }
    engine::Mesh Build(std::string name) const;

private:
    void Emit(std::span<const Vector3> world, Vector3 normal, Color color);
    Color Nudge(Color c);
    Vector3 ToWorld(Vector3 p) const;
    Vector3 DirectionToWorld(Vector3 d) const;

    std::vector<engine::Matrix4x4> stack = std::vector<engine::Matrix4x4>(1);
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    Dice dice;
    float jitter = 0.035f;
};

// Shade of a colour: 1 keeps it, below darkens, above lightens towards white.
Color Shade(Color c, float factor);

}  // namespace content
