/*
 * Turns simple solids into flat-shaded triangles held in parallel arrays of positions, normals and
 * colours plus an index list. The solids push a placement, describe their faces in local
 * coordinates and pop it again. Their faces pass through Polygon, directly or by way of Quad,
 * which places the corners, picks the facing side, varies the shade and hands the result to Emit.
 * Add bypasses that path and appends a finished mesh's own vertices. Build copies the arrays into
 * a mesh. Random draws come from one sequence, so the order of calls affects the shapes and shades
 * that follow.
 */
#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace content {

using engine::Matrix4x4;
using engine::Quaternion;

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Newell's normal: robust for any simple polygon, planar or nearly so.
Vector3 PolygonNormal(std::span<const Vector3> p) {
    Vector3 n;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector3 a = p[i], b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;  // same sense as Cross(b - a, c - a) for a triangle
}

// The plain average of the corners, not the centre of the area. p must not be empty, since its
// size is the divisor.
Vector3 Centroid(std::span<const Vector3> p) {
    Vector3 c;
    for (Vector3 v : p) c += v;
    return c / static_cast<float>(p.size());
}

}  // namespace

Color Shade(Color c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    float t = std::min(factor - 1, 1.f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Matrix4x4 Place::Matrix() const {
    return Matrix4x4::TRS(position, Quaternion::Euler(euler), scale);
}

void MeshBuilder::Push(const Place& place) {
    // The new placement goes on the right, so it acts on points first and the enclosing placements
    // act on its result.
    stack.push_back(stack.back() * place.Matrix());
}

void MeshBuilder::Pop() {
    // The bottom matrix stays even after one Pop too many, because every transform reads
    // stack.back().
    if (stack.size() > 1) stack.pop_back();
}

Vector3 MeshBuilder::ToWorld(Vector3 p) const {
    return stack.back().MultiplyPoint(p);
}

Vector3 MeshBuilder::DirectionToWorld(Vector3 d) const {
    // The normal matrix keeps directions square to their faces under uneven scaling. The length is
    // not restored, as Polygon uses just the sign of a dot product.
    return stack.back().NormalMatrix().MultiplyVector(d);
}

float Dice::Range(float min, float max) {
    // These shifts would keep a state of 0 at 0 forever, which is why the constructor replaces a
    // zero seed by 1. From seed 1 the first state is 270369, whose remainder 70369 gives about
    // 0.704 for Range(0, 1).
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return min + (max - min) * static_cast<float>(state % 100000u) / 99999.f;
}

Color MeshBuilder::Nudge(Color c) {
    // Without jitter no number is drawn, so switching it on or off also shifts the random values
    // used by later shapes.
    return jitter > 0 ? Shade(c, 1 + Random(-jitter, jitter)) : c;
}

void MeshBuilder::Emit(std::span<const Vector3> world, Vector3 normal, Color color) {
    // Taken before the corners are appended, so it indexes the first of them. With base 8, a quad
    // gives the triangles 8, 9, 10 and 8, 10, 11.
    auto base = static_cast<std::uint32_t>(positions.size());
    for (Vector3 p : world) {
        positions.push_back(p);
        normals.push_back(normal);
        colors.push_back(color);
    }
    auto n = static_cast<std::uint32_t>(world.size());
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void MeshBuilder::Polygon(std::span<const Vector3> points, Vector3 outward, Color color) {
    if (points.size() < 3) return;
    std::vector<Vector3> world;
    world.reserve(points.size() + 1);
    for (Vector3 p : points) world.push_back(ToWorld(p));
    // Measured after placement, so scaling and mirroring are already accounted for.
    Vector3 normal = PolygonNormal(world);
    // The unnormalised length is twice the area, so this drops faces whose doubled area is under
    // 1e-6, before dividing by that length and before drawing a random shade.
    if (normal.SqrMagnitude() < 1e-12f) return;  // degenerate: nothing to see
    normal = normal.Normalized();
    // Callers may list corners in either direction. Order and normal are flipped together, so that
    // the winding keeps matching the normal.
    if (Vector3::Dot(normal, DirectionToWorld(outward)) < 0) {
        std::reverse(world.begin(), world.end());
        normal = -normal;
    }
    // Drawn once for the whole face, so the triangles of a fan do not show as separate tints.
    Color shade = Nudge(color);
    if (world.size() <= 4) {
        Emit(world, normal, shade);
        return;
    }
    // Longer outlines fan out from their centre, which also covers star shapes.
    Vector3 centre = Centroid(world);
    for (size_t i = 0; i < world.size(); ++i) {
        std::array<Vector3, 3> tri{centre, world[i], world[(i + 1) % world.size()]};
        // Past a concave corner a fan triangle turns over: put it back the right way round.
        if (Vector3::Dot(Vector3::Cross(tri[1] - tri[0], tri[2] - tri[0]), normal) < 0)
            std::swap(tri[1], tri[2]);
        Emit(tri, normal, shade);
    }
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, Color color) {
    Vector3 n1 = Vector3::Cross(b - a, c - a), n2 = Vector3::Cross(c - a, d - a);
    // The normals of the two halves may differ by about 2.5 degrees before the quad counts as
    // folded.
    bool flat = Vector3::Dot(n1.Normalized(), n2.Normalized()) > 0.999f;
    if (flat) {
        Polygon({a, b, c, d}, outward, color);
        return;
    }
    // Not flat: two triangles, split on the shorter diagonal so that the fold looks natural.
    Color shade = Nudge(color);
    // The shade is already nudged; with jitter at 0 the Polygon calls below leave it alone and
    // both halves match. The old amount is put back at the end.
    float keep = jitter;
    jitter = 0;
    if ((a - c).SqrMagnitude() <= (b - d).SqrMagnitude()) {
        Polygon({a, b, c}, outward, shade);
        Polygon({a, c, d}, outward, shade);
    } else {
        Polygon({a, b, d}, outward, shade);
        Polygon({b, c, d}, outward, shade);
    }
    jitter = keep;
}

void MeshBuilder::Box(Vector3 size, Color sides, const Place& at) {
    Box(size, sides, sides, at);
}

void MeshBuilder::Box(Vector3 size, Color sides, Color top, const Place& at) {
    Push(at);
    float x = size.x / 2, z = size.z / 2, h = size.y;
    // Corners 0 to 3 go round the base and 4 to 7 sit above them in the same order, so corner i +
    // 4 is over corner i.
    Vector3 c[8] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z},
                    {-x, h, -z}, {x, h, -z}, {x, h, z}, {-x, h, z}};
    Polygon({c[4], c[5], c[6], c[7]}, {0, 1, 0}, top);
    Polygon({c[0], c[1], c[2], c[3]}, {0, -1, 0}, Shade(sides, 0.7f));
    Polygon({c[0], c[1], c[5], c[4]}, {0, 0, -1}, sides);
    Polygon({c[1], c[2], c[6], c[5]}, {1, 0, 0}, sides);
    Polygon({c[2], c[3], c[7], c[6]}, {0, 0, 1}, sides);
    Polygon({c[3], c[0], c[4], c[7]}, {-1, 0, 0}, sides);
    Pop();
}

// Builds both rings at matching angles, joins them side by side and then caps them. An 8-sided
// prism has 8 side quads of 2 triangles and two caps fanned into 8 each, 32 triangles in all.
void MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, int sides, Color side, Color top,
                          const Place& at, float rotate) {
    sides = std::max(sides, 3);
    Push(at);
    std::vector<Vector3> bottomRing, topRing;
    for (int i = 0; i < sides; ++i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(sides) + rotate * engine::Deg2Rad;
        bottomRing.push_back({std::cos(a) * bottomRadius, 0, std::sin(a) * bottomRadius});
        topRing.push_back({std::cos(a) * topRadius, height, std::sin(a) * topRadius});
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        Vector3 mid = (bottomRing[i] + bottomRing[j]) * 0.5f;
        // Points away from the axis, and upwards when the solid narrows: radii 2 and 1 give y =
        // 0.5. It just picks the facing side, so it need not be the exact normal.
        Vector3 outward{mid.x, (bottomRadius - topRadius) * 0.5f, mid.z};
        // A cone's top corners all coincide at the tip, so each side is one triangle and no top
        // cap follows.
        if (topRadius <= 0)
            Polygon({bottomRing[i], bottomRing[j], topRing[i]}, outward, side);
        else
            Quad(bottomRing[i], bottomRing[j], topRing[j], topRing[i], outward, side);
    }
    if (topRadius > 0) Polygon(topRing, {0, 1, 0}, top);
    Polygon(bottomRing, {0, -1, 0}, Shade(side, 0.7f));
    Pop();
}

// Starts from the 12 corners and 20 faces of an icosahedron; smooth splits each face in four, for
// 42 corners and 80 faces. Faces refer to corners by index, so neighbours share them until Polygon
// emits separate copies.
void MeshBuilder::Ball(float radius, Color color, const Place& at, bool smooth, float roughness) {
    const float t = (1 + std::sqrt(5.f)) / 2;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (Vector3& p : v) p = p.Normalized();
    if (smooth) {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b) {
            // Two neighbouring faces walk their common edge in opposite directions; the sorted
            // pair lets both find the same middle corner.
            auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end()) return it->second;
            v.push_back(((v[a] + v[b]) * 0.5f).Normalized());
            return middle[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> finer;
        for (auto [a, b, c] : faces) {
            int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(finer);
    }
    // Each shared corner is moved once, after the split, so a rough ball has no cracks between its
    // faces.
    for (Vector3& p : v) p = p * (radius * (1 + (roughness > 0 ? Random(-roughness, roughness) : 0)));
    Push(at);
    // The ball is centred on its local origin, so the sum of a face's corners points outwards.
    for (auto [a, b, c] : faces) Polygon({v[a], v[b], v[c]}, (v[a] + v[b] + v[c]), color);
    Pop();
}

void MeshBuilder::GableRoof(float length, float width, float height, float overhang, Color roof, Color gable,
                            const Place& at) {
    Push(at);
    // drop continues the slope past the wall: width 4, height 2 and overhang 0.5 give 0.5, so the
    // eave is at z = 2.5, y = -0.5 and the slope crosses y = 0 right at the wall. width must not
    // be 0.
    float x = length / 2 + overhang, z = width / 2 + overhang, drop = height * overhang / (width / 2);
    Vector3 ridgeL{-x, height, 0}, ridgeR{x, height, 0};
    Vector3 frontL{-x, -drop, -z}, frontR{x, -drop, -z}, backL{-x, -drop, z}, backR{x, -drop, z};
    // Slopes with a thickness, so the roof reads as a slab from below and at the gables.
    float thick = 0.35f;
    Polygon({frontL, frontR, ridgeR, ridgeL}, {0, 1, -1}, roof);
    Polygon({backL, backR, ridgeR, ridgeL}, {0, 1, 1}, roof);
    Vector3 down{0, -thick, 0};
    Polygon({frontL, frontR, frontR + down, frontL + down}, {0, 0, -1}, Shade(roof, 0.8f));
    Polygon({backL, backR, backR + down, backL + down}, {0, 0, 1}, Shade(roof, 0.8f));
    Polygon({frontL + down, frontR + down, ridgeR + down, ridgeL + down}, {0, -1, 1}, Shade(roof, 0.6f));
    Polygon({backL + down, backR + down, ridgeR + down, ridgeL + down}, {0, -1, -1}, Shade(roof, 0.6f));
    for (float side : {-1.f, 1.f}) {
        Vector3 e{side * x, 0, 0};
        Vector3 l{e.x, -drop, -z}, r{e.x, -drop, z}, top{e.x, height, 0};
        Polygon({l, top, top + down, l + down}, {side, 0, 0}, Shade(roof, 0.85f));
        Polygon({r, top, top + down, r + down}, {side, 0, 0}, Shade(roof, 0.85f));
        // The wall's triangle under the roof.
        float wx = side * (length / 2);
        float wz = width / 2;
        // The tip stays 0.42 below the ridge, just under the slab's underside at 0.35, so the wall
        // does not poke through the roof.
        Polygon({{wx, 0, -wz}, {wx, 0, wz}, {wx, height - thick * 1.2f, 0}}, {side, 0, 0}, gable);
    }
    Pop();
}

void MeshBuilder::Extrude(std::span<const Vector2> outline, Vector2 centre, float depth, Color face,
                          Color side, const Place& at) {
    Push(at);
    float z = depth / 2;
    size_t n = outline.size();
    for (float s : {-1.f, 1.f}) {
        Vector3 c{centre.x, centre.y, s * z};
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = outline[i], b = outline[(i + 1) % n];
            // Each slice is a polygon of its own and so gets its own slight tint, unlike the fan
            // inside Polygon.
            Polygon({c, {a.x, a.y, s * z}, {b.x, b.y, s * z}}, {0, 0, s}, face);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        // From centre to the edge's middle, which points outwards as long as centre sees every
        // edge from inside.
        Vector2 mid = (a + b) * 0.5f - centre;
        Quad({a.x, a.y, -z}, {b.x, b.y, -z}, {b.x, b.y, z}, {a.x, a.y, z}, {mid.x, mid.y, 0}, side);
    }
    Pop();
}

void MeshBuilder::Beam(Vector3 from, Vector3 to, float width, float depth, Color color) {
    Vector3 span = to - from;
    float length = span.Magnitude();
    if (length < 1e-5f) return;
    Vector3 dir = span / length;
    Vector3 axis = Vector3::Cross(Vector3::up(), dir);
    // Rounding can push the dot product slightly past 1, where acos would give NaN.
    float angle = std::acos(std::clamp(Vector3::Dot(Vector3::up(), dir), -1.f, 1.f)) * engine::Rad2Deg;
    // A vertical beam has no usable cross product; its angle is 0 or 180, for which any horizontal
    // axis will do.
    Quaternion turn = axis.SqrMagnitude() > 1e-10f ? Quaternion::AngleAxis(angle, axis)
                                                   : Quaternion::AngleAxis(angle, Vector3::right());
    // Pushed directly because Place takes Euler angles, not a quaternion. Box then stands on from
    // and reaches up its own y to to.
    stack.push_back(stack.back() * Matrix4x4::TRS(from, turn, Vector3::one()));
    Box({width, length, depth}, color);
    Pop();
}

void MeshBuilder::Ring(float outerRadius, float innerRadius, float height, int sides, Color color,
                       const Place& at) {
    Push(at);
    // Each step adds four quads: top, bottom, outer wall and inner wall. sides is used as given,
    // without Frustum's minimum of 3, and 0 draws nothing.
    for (int i = 0; i < sides; ++i) {
        float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vector3 up{0, height, 0};
        Vector3 o0 = d0 * outerRadius, o1 = d1 * outerRadius, i0 = d0 * innerRadius, i1 = d1 * innerRadius;
        Vector3 mid = (d0 + d1) * 0.5f;
        Polygon({o0 + up, o1 + up, i1 + up, i0 + up}, {0, 1, 0}, color);
        Polygon({o0, o1, i1, i0}, {0, -1, 0}, Shade(color, 0.7f));
        Polygon({o0, o1, o1 + up, o0 + up}, mid, color);
        Polygon({i0, i1, i1 + up, i0 + up}, -mid, Shade(color, 0.85f));
    }
    Pop();
}

void MeshBuilder::Add(const engine::Mesh& mesh, const Place& at) {
    Push(at);
    // This reference into the stack holds because nothing is pushed before the Pop at the end.
    const Matrix4x4& m = stack.back();
    Matrix4x4 normalMatrix = m.NormalMatrix();
    bool mirrored = m.Determinant3x3() < 0;
    auto base = static_cast<std::uint32_t>(positions.size());
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        positions.push_back(m.MultiplyPoint(mesh.vertices()[i]));
        // A source without enough normals or colours gets up and white, so the arrays here stay
        // equally long.
        Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
        normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
        colors.push_back(i < mesh.colors().size() ? mesh.colors()[i] : Color::white());
    }
    const auto& source = mesh.indices();
    for (size_t t = 0; t + 2 < source.size(); t += 3) {
        indices.push_back(base + source[t]);
        // A mirroring placement turns triangles inside out, so the last two corners swap: with
        // base 10, the triangle 0, 1, 2 becomes 10, 12, 11.
        indices.push_back(base + source[mirrored ? t + 2 : t + 1]);
        indices.push_back(base + source[mirrored ? t + 1 : t + 2]);
    }
    Pop();
}

// Leaves the builder untouched, so more solids can be added and Build called again. Vertices were
// placed when added, so placements still pushed have no effect here.
engine::Mesh MeshBuilder::Build(std::string name) const {
    engine::Mesh mesh;
    mesh.name = std::move(name);
    mesh.SetVertices(positions);
    mesh.SetNormals(normals);
    mesh.SetColors(colors);
    mesh.SetIndices(indices);
    return mesh;
}

}  // namespace content
