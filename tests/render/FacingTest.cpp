// Which triangles a draw sends: those the GL would not cull. Checked against the rasteriser's
// own rule, the winding on screen against the front face the world renderer sets.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "render/world/CameraMath.h"
#include "render/world/FacingCache.h"

namespace render::world {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Puts two independent answers side by side for the same random triangles: the faces AppendFacing
// keeps by comparing their normals with a direction, and those the rasteriser would draw by their
// winding on screen. The parameterised tests do this for the faces themselves and for their
// shadows on the ground, under several model matrices. Triangles close to edge-on are left out
// there, since rounding could split the two answers; later tests pin down that margin, the zero
// direction and the views for which one direction is enough.
struct Triangles {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
};

// No corner is shared and the indices simply count up, so a triangle's first index identifies it.
// The comparisons below rely on that. The fixed seed repeats the same triangles on every run.
Triangles RandomTriangles(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-3, 3);
    Triangles t;
    for (int i = 0; i < count * 3; ++i) {
        t.positions.push_back({coordinate(random), coordinate(random), coordinate(random)});
        t.indices.push_back(static_cast<std::uint32_t>(i));
    }
    return t;
}

// The signed area on screen of three points, as the rasteriser sees them after the divide.
float ScreenArea(const Matrix4x4& viewProjection, Vector3 a, Vector3 b, Vector3 c) {
    auto screen = [&](Vector3 p) {
        const float* m = viewProjection.m;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return engine::Vector2{x / w, y / w};
    };
    engine::Vector2 p = screen(a), q = screen(b), r = screen(c);
    // This is twice the area, but only the sign is used: positive is counter-clockwise, as (0,0),
    // (1,0), (0,1) gives 1.
    return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
}

// What the GL draws with back faces culled: the renderer's faces run clockwise on screen,
// counter-clockwise once the model mirrors them.
bool RasteriserDraws(float area, const Matrix4x4& model) {
    // A mirroring model has a negative determinant and reverses the winding of its faces. A zero
    // area is not drawn either way.
    return model.Determinant3x3() < 0 ? area > 0 : area < 0;
}

// How squarely a triangle turns to a direction (the cosine), to leave out the ones so near
// edge-on that the two tests may round differently.
float Squareness(const Matrix4x4& model, Vector3 a, Vector3 b, Vector3 c, Vector3 towards) {
    // The normal is taken from the transformed edges, which stays right under uneven scale where
    // transforming the normal itself would not. The result is a cosine only if the direction has
    // unit length.
    Vector3 n = Vector3::Cross(model.MultiplyVector(b - a), model.MultiplyVector(c - a));
    return std::fabs(Vector3::Dot(n.Normalized(), towards));
}

// A shadow's corner: the caster's point laid on the ground along the light, as the shadow
// shader lays it.
Vector3 Laid(Vector3 world, Vector3 travel, float plane) {
    // Slides the point along the light until its height equals the plane. With travel (1, -1, 0),
    // a point 4 above the plane moves 4 along x and 4 down. The light must not be level, as
    // travel.y divides.
    return world - travel * ((world.y - plane) / travel.y);
}

struct ModelCase {
    const char* what;
    Matrix4x4 model;
};

class FacingAgainstTheRasteriser : public testing::TestWithParam<ModelCase> {
protected:
    CameraView view = GameCameraView({2, 0, -1}, 12, 9.f / 16.f);
    // Members are initialised in order of declaration, so this and forward must stay below view.
    Matrix4x4 viewProjection = view.projection * view.view;
    // The camera looks along -z in its own space; the inverse view turns that into a world
    // direction.
    Vector3 forward = view.view.AffineInverse().MultiplyVector({0, 0, -1}).Normalized();
    Triangles triangles = RandomTriangles(400, 11);
};

TEST_P(FacingAgainstTheRasteriser, KeepsExactlyTheFacesTheCameraSees) {
    const Matrix4x4& model = GetParam().model;
    std::vector<std::uint32_t> kept;
    // The direction points from the faces to the viewer, hence the negated forward.
    AppendFacing(triangles.positions, triangles.indices, model, forward * -1.f, kept);
    ASSERT_EQ(kept.size() % 3, 0u);
    int compared = 0, keptCount = 0;
    size_t k = 0;
    for (size_t i = 0; i < triangles.indices.size(); i += 3) {
        Vector3 a = triangles.positions[i], b = triangles.positions[i + 1], c = triangles.positions[i + 2];
        // Walks both lists together. Since kept triangles keep their order, the next kept one
        // either starts with this index or belongs to a later triangle.
        bool isKept = k < kept.size() && kept[k] == triangles.indices[i];
        if (isKept) k += 3, ++keptCount;
        // The skip has to come after k has moved on; otherwise a kept triangle that is skipped
        // would block the match for all later ones. Twice the margin keeps clear of the band where
        // faces turned slightly away are kept on purpose.
        if (Squareness(model, a, b, c, forward) < 2 * kEdgeOnKept) continue;
        float area = ScreenArea(viewProjection, model.MultiplyPoint(a), model.MultiplyPoint(b),
                                model.MultiplyPoint(c));
        EXPECT_EQ(isKept, RasteriserDraws(area, model)) << GetParam().what << ", triangle " << i / 3;
        ++compared;
    }
    EXPECT_EQ(k, kept.size()) << "kept triangles stay whole and in their order";
    // Makes sure that the skip has not emptied the comparison.
    EXPECT_GT(compared, 300);
    // About half of 400 random faces should point at the camera; these bounds catch keeping nearly
    // all or nearly none.
    EXPECT_GT(keptCount, 100);
    EXPECT_LT(keptCount, 300);
}

TEST_P(FacingAgainstTheRasteriser, KeepsExactlyTheFacesWhoseShadowShows) {
    const Matrix4x4& model = GetParam().model;
    Vector3 travel = Vector3{0.4f, -0.8f, 0.3f}.Normalized();
    constexpr float kPlane = -0.06f;
    // One direction stands for both the light and the side from which the camera sees the ground.
    Vector3 towards = ShadowFacing(travel, forward);
    std::vector<std::uint32_t> kept;
    AppendFacing(triangles.positions, triangles.indices, model, towards, kept);
    size_t k = 0;
    int compared = 0;
    for (size_t i = 0; i < triangles.indices.size(); i += 3) {
        Vector3 a = triangles.positions[i], b = triangles.positions[i + 1], c = triangles.positions[i + 2];
        bool isKept = k < kept.size() && kept[k] == triangles.indices[i];
        if (isKept) k += 3;
        if (Squareness(model, a, b, c, towards) < 2 * kEdgeOnKept) continue;
        // Measures the shadow on the ground rather than the triangle, since the shadow's winding
        // decides whether it is drawn.
        float area = ScreenArea(viewProjection, Laid(model.MultiplyPoint(a), travel, kPlane),
                                Laid(model.MultiplyPoint(b), travel, kPlane),
                                Laid(model.MultiplyPoint(c), travel, kPlane));
        EXPECT_EQ(isKept, RasteriserDraws(area, model)) << GetParam().what << ", triangle " << i / 3;
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

// The two models with one negative scale factor have a negative determinant and so test the
// reversed winding; the uneven scales test the normals.
INSTANTIATE_TEST_SUITE_P(
    Models, FacingAgainstTheRasteriser,
    testing::Values(
        ModelCase{"in place", Matrix4x4::identity()},
        ModelCase{"turned and moved", Matrix4x4::TRS({5, 1, -3}, Quaternion::Euler(0, 130, 0), {1, 1, 1})},
        ModelCase{"tipped over", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(70, 20, 35), {1, 1, 1})},
        ModelCase{"mirrored", Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 40, 0), {-1, 1, 1})},
        ModelCase{"squashed flat", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 15, 0), {2, 0.15f, 1})},
        ModelCase{"stretched and mirrored",
                  Matrix4x4::TRS({0, 2, 0}, Quaternion::Euler(10, 0, 0), {3, -0.5f, 1})}));

// One triangle turned from +y by the angle whose cosine is given, towards -x.
Triangles TriangleAt(float cosine) {
    float sine = std::sqrt(1 - cosine * cosine);
    Vector3 normal{-sine, cosine, 0};
    // Two edges whose cross product is the normal: the triangle faces it.
    Vector3 u = Vector3{0, 0, 1}, w = Vector3::Cross(normal, u);
    // The first corner is the origin, so u and w are the edges themselves. For cosine 1 the normal
    // is (0, 1, 0), w is (1, 0, 0), and u cross w gives +y again.
    return {{Vector3{}, u, w}, {0, 1, 2}};
}

TEST(FacingNearEdgeOn, KeepsWhatTurnsAwayByLessThanTheMarginAndDropsTheRest) {
    struct Case {
        const char* what;
        float cosine;
        bool kept;
    };
    // Faces turned slightly away are kept on purpose, so that rounding never drops one that shows.
    // The cases sit at half and at twice the margin, where rounding cannot decide them.
    const Case cases[] = {
        {"square on", 1, true},
        {"barely towards", 0.001f, true},
        {"edge-on", 0, true},
        {"within the margin away", -kEdgeOnKept * 0.5f, true},
        {"past the margin away", -kEdgeOnKept * 2, false},
        {"turned away", -0.7f, false},
    };
    for (const Case& c : cases) {
        Triangles t = TriangleAt(c.cosine);
        // Checks the helper first: the triangle must really have the angle that its case names.
        ASSERT_NEAR(Vector3::Dot(Vector3::Cross(t.positions[1], t.positions[2]).Normalized(), Vector3::up()),
                    c.cosine, 1e-5f);
        std::vector<std::uint32_t> kept;
        AppendFacing(t.positions, t.indices, Matrix4x4::identity(), Vector3::up(), kept);
        EXPECT_EQ(!kept.empty(), c.kept) << c.what;
    }
}

TEST(FacingNearEdgeOn, NoDirectionKeepsEveryFace) {
    Triangles t = RandomTriangles(50, 3);
    std::vector<std::uint32_t> kept;
    // A zero direction gives a zero dot product with every normal, the same as edge-on, so nothing
    // is dropped and the order stays.
    AppendFacing(t.positions, t.indices, Matrix4x4::identity(), Vector3{}, kept);
    EXPECT_EQ(kept, t.indices);
}

TEST(FacingViews, OnlyAnOrthographicViewAndACameraAboveTheGroundDecideByDirection) {
    EXPECT_TRUE(IsOrthographic(Orthographic(10, 0.5f, 1, 800)));
    Matrix4x4 perspective = Orthographic(10, 0.5f, 1, 800);
    // With this last row w becomes -z and changes with depth. The direction to the eye then
    // differs from point to point, so no single direction can decide the facing.
    perspective(3, 2) = -1;
    perspective(3, 3) = 0;
    EXPECT_FALSE(IsOrthographic(perspective));

    Vector3 travel = Vector3{0.3f, -0.9f, 0.2f}.Normalized();
    Vector3 fromAbove = ShadowFacing(travel, Vector3{0, -0.7f, 0.7f});
    EXPECT_NEAR(Vector3::Dot(fromAbove, travel), -1, 1e-5f) << "looking down: the sun's side";
    Vector3 fromBelow = ShadowFacing(travel, Vector3{0, 0.7f, 0.7f});
    EXPECT_NEAR(Vector3::Dot(fromBelow, travel), 1, 1e-5f) << "looking up: the other side";
    // A level view sees the ground edge-on and gives neither side, so the result is the zero
    // vector that makes AppendFacing keep everything.
    EXPECT_EQ(ShadowFacing(travel, Vector3{0, 0, 1}).SqrMagnitude(), 0) << "along the ground: every face";
}

}  // namespace
}  // namespace render::world
