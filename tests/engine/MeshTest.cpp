/*
 * Checks meshes, the matrices that place them, and particle systems against values worked out by
 * hand. The mesh tests start from one small triangle whose winding and stored normal agree, then
 * transform, merge or spoil it and look at the lists that result. Tests that create game objects
 * derive from EngineTest, so an engine exists while they run. The particle tests advance time
 * either through engine frames or by calling Simulate directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A unit right triangle in the x-z plane facing up: Cross(b - a, c - a) = +y.
Mesh UpTriangle(Color color) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    m.SetColors({color, color, color});
    m.SetIndices({0, 1, 2});
    return m;
}

// Computed from the order of the indices alone, without the stored normals, so comparing the two
// shows whether a triangle's winding still fits its normal.
Vector3 FaceNormal(const Mesh& m, int triangle) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    Vector3 a = v[i[3 * triangle]], b = v[i[3 * triangle + 1]], c = v[i[3 * triangle + 2]];
    return Vector3::Cross(b - a, c - a).Normalized();
}

}  // namespace

TEST(MatrixTest, TrsMatchesQuaternionAndInverseUndoesIt) {
    Quaternion q = Quaternion::Euler(30, -70, 15);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 0.5f, 3});
    Vector3 p{0.3f, -1.2f, 2.5f};
    // The order matters: the point is scaled first, then turned, then moved.
    ExpectNear(m.MultiplyPoint(p), q * Vector3::Scale(p, {2, 0.5f, 3}) + Vector3{1, 2, 3});
    ExpectNear(m.AffineInverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    // A negative determinant is the mark of a mirroring matrix, which turns the winding of
    // triangles around.
    EXPECT_LT(Matrix4x4::Scale({-1, 1, 1}).Determinant3x3(), 0);
}

class MatrixHierarchyTest : public EngineTest {};

TEST_F(MatrixHierarchyTest, LocalToWorldMatchesTransformThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({5, 0, -2});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 1, 0});
    child->transform()->SetLocalEulerAngles({45, 0, 10});
    Vector3 local{0.5f, -0.25f, 3};
    // The matrix and the transform must agree on the same point through both levels, with the
    // parent's turn and scale applied to the child's offset too.
    ExpectNear(LocalToWorldMatrix(*child->transform()).MultiplyPoint(local),
               child->transform()->TransformPoint(local));
}

TEST(MeshTest, CombineTransformsVerticesOffsetsIndicesAndKeepsColours) {
    Mesh red = UpTriangle(Color(1, 0, 0));
    Mesh plain;  // no colours, no normals: white, normals from the triangle
    plain.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    plain.SetIndices({0, 1, 2, 2, 1, 3});
    Matrix4x4 moved = Matrix4x4::Translate({10, 0, 0});
    // A quarter turn about x stands the second mesh up: its up-facing triangles face -z.
    Matrix4x4 turned = Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler(-90, 0, 0), {2, 2, 2});
    CombineInstance parts[] = {{&red, moved}, {&plain, turned}};

    Mesh merged = CombineMeshes(parts);

    ASSERT_EQ(merged.vertexCount(), 7);
    ASSERT_EQ(merged.Problem(), "");
    ExpectNear(merged.vertices()[1], {10, 0, 1});
    // The second mesh starts after the three vertices of the first, so its vertex 3 is at place 6.
    ExpectNear(merged.vertices()[3 + 3], turned.MultiplyPoint({1, 0, 1}));
    // The second mesh's indices 0, 1, 2, 2, 1, 3 are each raised by 3, the vertex count of the
    // first.
    EXPECT_EQ(merged.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 5, 4, 6}));
    ASSERT_EQ(merged.subMeshes().size(), 1u);
    EXPECT_EQ(merged.subMeshes()[0].indexStart, 0u);
    // Both parts share one sub-mesh: 3 indices from the first and 6 from the second.
    EXPECT_EQ(merged.subMeshes()[0].indexCount, 9u);
    EXPECT_EQ(merged.colors()[0], Color(1, 0, 0));
    EXPECT_EQ(merged.colors()[5], Color::white());
    ExpectNear(merged.normals()[0], {0, 1, 0});
    ExpectNear(merged.normals()[4], (Quaternion::Euler(-90, 0, 0) * Vector3{0, 1, 0}));
    // The second part is scaled by 2, so its normals would come out too long if they were not
    // brought back to length 1.
    for (Vector3 n : merged.normals()) EXPECT_NEAR(n.Magnitude(), 1, 1e-5f);
    // A merged mesh is kept for as long as it is drawn: its lists hold no room to grow.
    EXPECT_EQ(merged.vertices().capacity(), merged.vertices().size());
    EXPECT_EQ(merged.normals().capacity(), merged.normals().size());
    EXPECT_EQ(merged.colors().capacity(), merged.colors().size());
    EXPECT_EQ(merged.indices().capacity(), merged.indices().size());
}

// Colours are kept as the bytes the GPU is given: a float colour lands on its nearest byte,
// clamped, and a byte read back as a float and stored again is the same byte.
TEST(MeshTest, ColoursAreKeptAsTheirNearestBytes) {
    // In the third case 0.5 * 255 = 127.5 becomes 128, 0.998 * 255 = 254.49 becomes 254 and 0.002
    // * 255 = 0.51 becomes 1. Cutting off the fraction would give 127 and 0 for the first and last
    // of these.
    struct Case {
        Color color;
        Color32 bytes;
    } cases[] = {
        {Color(0, 0, 0, 0), {0, 0, 0, 0}},
        {Color::white(), {255, 255, 255, 255}},
        {Color(0.5f, 0.2f, 0.998f, 0.002f), {128, 51, 254, 1}},
        {Color(-1, 2, 1.001f, -0.001f), {0, 255, 255, 0}},
        {Color::Hex(0x3A7FC2, 0.6f), {0x3A, 0x7F, 0xC2, 153}},
    };
    for (const Case& c : cases) EXPECT_EQ(Color32::From(c.color), c.bytes) << c.color.r << " " << c.color.a;
    // Goes through all 256 byte values, as a division by 255 that lands slightly low would lose a
    // step if the fraction were cut off.
    for (int v = 0; v < 256; ++v) {
        auto byte = static_cast<std::uint8_t>(v);
        Color32 grey{byte, byte, byte, byte};
        ASSERT_EQ(Color32::From(Color(grey)), grey) << v;
    }
    Mesh m = UpTriangle(Color(0.5f, 0.2f, 0.998f, 0.002f));
    EXPECT_EQ(m.colors()[2], (Color32{128, 51, 254, 1}));
}

TEST(MeshTest, CombineKeepsMirroredPartsFacingOut) {
    Mesh tri = UpTriangle(Color::white());
    // Mirroring in x moves the third corner to (-1, 0, 0). With the indices left as they were, the
    // cross product would point to -y while the stored normal stays +y, so the merge has to
    // reverse the winding.
    CombineInstance part{&tri, Matrix4x4::Scale({-1, 1, 1})};
    Mesh merged = CombineMeshes(std::span(&part, 1));
    // Winding and stored normal must still agree after the mirror.
    EXPECT_GT(Vector3::Dot(FaceNormal(merged, 0), merged.normals()[0]), 0.99f);
    // The vertices keep their places in the list; the winding is changed through the indices.
    ExpectNear(merged.vertices()[2], {-1, 0, 0});
}

TEST(MeshTest, CombineOfNothingIsEmpty) {
    Mesh merged = CombineMeshes({});
    EXPECT_EQ(merged.vertexCount(), 0);
    EXPECT_TRUE(merged.subMeshes().empty());
}

TEST(MeshTest, SettersBumpTheRevisionAndBoundsFollowVertices) {
    Mesh m = UpTriangle(Color::white());
    auto before = m.revision();
    m.SetVertices({{-2, 1, 0}, {3, -1, 4}, {0, 0, 0}});
    // The revision is how a holder of the mesh can tell that its data changed, so a setter that
    // left it alone would go unnoticed.
    EXPECT_GT(m.revision(), before);
    // Taken per axis over all vertices, so the corner need not be a vertex: x comes from the first
    // one, y from the second.
    ExpectNear(m.bounds().min, {-2, -1, 0});
    ExpectNear(m.bounds().max, {3, 1, 4});
    before = m.revision();
    m.RecalculateNormals();
    EXPECT_GT(m.revision(), before);
}

TEST(MeshTest, ProblemNamesWhatIsWrong) {
    // Each case breaks a single rule of a mesh that is sound before: index 3 in a mesh of three
    // vertices, two indices for a triangle, one normal or colour for three vertices, and a
    // sub-mesh of six indices where there are three.
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
    } cases[] = {
        {"past the last vertex",
         [](Mesh& m) {
             m.SetIndices({0, 1, 3});
         }},
        {"not a multiple of 3",
         [](Mesh& m) {
             m.SetIndices({0, 1});
         }},
        {"normal count",
         [](Mesh& m) {
             m.SetNormals({{0, 1, 0}});
         }},
        {"colour count", [](Mesh& m) { m.SetColors({Color::white()}); }},
        {"sub-mesh",
         [](Mesh& m) {
             m.SetSubMeshes({{0, 6}});
         }},
    };
    for (const Case& c : cases) {
        Mesh m = UpTriangle(Color::white());
        EXPECT_EQ(m.Problem(), "");
        c.spoil(m);
        EXPECT_NE(m.Problem().find(c.what), std::string::npos) << c.what << ": " << m.Problem();
    }
}

class MeshRendererTest : public EngineTest {};

TEST_F(MeshRendererTest, WorldBoundsFollowTheObject) {
    GameObject* o = GameObject::Create("box");
    o->transform()->SetPosition({10, 0, 0});
    o->transform()->SetLocalScale({2, 3, 1});
    auto mesh = std::make_shared<Mesh>(UpTriangle(Color::white()));
    auto* r = o->AddComponent<MeshRenderer>(mesh);
    Bounds b = r->WorldBounds();
    // The triangle spans 0 to 1 in x and z. Scaled by 2 and moved by 10, x runs from 10 to 12; y
    // stays 0 because the triangle is flat, whatever its scale.
    ExpectNear(b.min, {10, 0, 0});
    ExpectNear(b.max, {12, 0, 1});
}

class ParticleTest : public EngineTest {
protected:
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("puff")->AddComponent<ParticleSystem>();
        ps->burstCount = 12;
        ps->startLifetime = {0.5f, 1.0f};
        ps->duration = 0.2f;
        // A fixed seed gives the same lifetimes and directions on every run.
        ps->SetSeed(7);
        return ps;
    }
};

TEST_F(ParticleTest, BurstEmitsItsCountAndEveryParticleDiesAfterItsLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst comes out in Play itself, before a single frame has passed.
    EXPECT_EQ(ps->particleCount(), 12);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    Frames(27);  // 0.45 s: younger than the shortest life
    EXPECT_EQ(ps->particleCount(), 12);
    // 67 frames in all, about 1.12 s, against a longest life of 1 s.
    Frames(40);  // past the longest life
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, RateEmitsOverTheDurationAndLoopKeepsPlaying) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 0;
    ps->rate = 30;
    ps->duration = 1;
    // Longer than either stretch simulated below, so no particle dies and the count is the number
    // emitted.
    ps->startLifetime = {5, 5};
    ps->Play();
    for (int i = 0; i < 100; ++i) ps->Simulate(0.01f);
    // 30 a second for 1 s. One particle of leeway covers the rounding of a hundred added steps.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    for (int i = 0; i < 100; ++i) ps->Simulate(0.01f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // the duration is over: no more

    ps->Clear();
    ps->loop = true;
    ps->Play();
    for (int i = 0; i < 300; ++i) ps->Simulate(0.01f);
    EXPECT_TRUE(ps->isPlaying());
    // Looping for 3 s at 30 a second passes the 1 s duration twice without a stop.
    EXPECT_NEAR(ps->particleCount(), 90, 2);
}

TEST_F(ParticleTest, GravityPullsDownAndStopClears) {
    ParticleSystem* ps = MakeSystem();
    // Without a starting speed the velocity is gravity's alone: 10 * 0.1 s = 1 downwards. The step
    // is also shorter than the shortest life of 0.5 s, so there are particles left to check.
    ps->startSpeed = {0, 0};
    ps->gravity = 10;
    ps->Play();
    ps->Simulate(0.1f);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.velocity.y, -0.9f);
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ConeShootsAlongTheObjectsUpAxis) {
    ParticleSystem* ps = MakeSystem();
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 20;
    ps->gameObject->transform()->SetEulerAngles({90, 0, 0});  // up turned to +z
    ps->Play();
    for (const Particle& p : ps->particles()) {
        Vector3 d = p.velocity.Normalized();
        // The cosine shrinks as the angle grows, so a larger z means closer to the axis. The limit
        // is one degree wider than the cone to allow for rounding.
        EXPECT_GT(d.z, std::cos(21 * Deg2Rad)) << d.x << " " << d.y << " " << d.z;
    }
}

TEST_F(ParticleTest, HidingTheObjectClearsItsParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->Play();
    // Takes effect at once: no frame is run and Stop is not called before the checks.
    ps->gameObject->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}
