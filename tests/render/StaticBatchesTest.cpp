// The meshes that stand still, merged into a few draws a cell: who joins, who leaves, and what
// a merged draw holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderables.h"
#include "engine/World.h"
#include "render/world/StaticBatches.h"

namespace render::world {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;

// A unit cube round its centre, every face turned outwards (clockwise from the front).
std::shared_ptr<engine::Mesh> Cube() {
    // Each face has four vertices of its own, since a corner shared by three faces could hold just
    // one normal. That makes 24 vertices and 36 indices a cube, the numbers behind the counts in
    // the tests below.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            // The next two axes in turn, so that u cross v is always the positive axis: for y they
            // are z and x.
            Vector3 n = axes[axis] * side, u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            auto base = static_cast<std::uint32_t>(positions.size());
            for (Vector3 corner : {n - u - v, n + u - v, n + u + v, n - u + v}) {
                positions.push_back(corner * 0.5f);
                normals.push_back(n);
            }
            // On the positive side the corners already run the right way, giving 0, 1, 2 and 0, 2,
            // 3. On the negative side u cross v points into the cube, so the order is turned to 0,
            // 3, 2 and 0, 2, 1.
            bool outwards = Vector3::Dot(Vector3::Cross(u, v), n) > 0;
            std::uint32_t b = outwards ? 1 : 3, d = outwards ? 3 : 1;
            indices.insert(indices.end(), {base, base + b, base + 2, base, base + 2, base + d});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetIndices(indices);
    return mesh;
}

// Keeps what each cell was last given, as the GPU would.
class KeptUploads final : public BatchUploader {
public:
    void Upload(BatchBuffers& buffers, const BatchGeometry& geometry) override {
        // 0 means no buffers yet, so numbers start at 1. A second upload to the same buffers keeps
        // the number and replaces the geometry.
        if (!buffers.vertexArray) buffers.vertexArray = ++made;
        kept[buffers.vertexArray] = geometry;
    }
    void Free(BatchBuffers& buffers) override {
        kept.erase(buffers.vertexArray);
        // Back to zero, so that a later upload takes a new number instead of one already given
        // back.
        buffers = {};
    }
    // An entry stays until Free is called for it, so an empty map shows that every upload was
    // given back.
    std::map<unsigned, BatchGeometry> kept;
    unsigned made = 0;
};

// Plays the world renderer's part without a GPU: places cubes, runs frames and looks at which
// renderers a batch has taken over. What a test checks is the state after the last Frame.
class StaticBatchesTest : public testing::Test {
protected:
    static std::filesystem::path Folder() {
        auto dir = std::filesystem::path(ISLAND_TEST_TMP) /
                   (std::string("batches.") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
    StaticBatchesTest() : engine(engine::EngineOptions{Folder(), 1}) {}

    MeshRenderer* Place(Vector3 at, std::shared_ptr<engine::Mesh> mesh = nullptr) {
        auto* r = GameObject::Create("prop")->AddComponent<MeshRenderer>();
        // Without a mesh of its own a renderer shares the one cube, so a change to that mesh would
        // reach every such renderer.
        r->mesh = mesh ? mesh : cube;
        r->transform()->SetPosition(at);
        return r;
    }

    // One frame as the world renderer runs it: every registered renderer visited.
    void Frame() {
        batches.BeginFrame(++frame, view);
        alone.clear();
        // Visit answers false for a renderer that has to be drawn alone this frame. A key in
        // translucent counts whatever its value, so setting one to false would not make a renderer
        // solid again.
        for (MeshRenderer* r : engine::Renderables::Of(&engine.world()).meshRenderers)
            if (!batches.Visit(*r, translucent.count(r) > 0)) alone.push_back(r);
        batches.EndFrame();
    }
    void Settle() {
        // One frame more than kSettleFrames: the cell is built in the frame after the members have
        // stood still that long.
        for (long long i = 0; i <= StaticBatches::kSettleFrames; ++i) Frame();
    }
    bool Released(const MeshRenderer* r) const {
        auto list = batches.Released();
        // Compares addresses and reads nothing through r, so it can be asked about a renderer that
        // has been destroyed.
        return std::find(list.begin(), list.end(), r) != list.end();
    }
    const BatchCell* ValidCell() const {
        // Cells can stay in the list without being valid, so they are passed over. Null means that
        // nothing is merged at the moment.
        for (const auto& cell : batches.Cells())
            if (cell->valid) return cell.get();
        return nullptr;
    }
    const BatchGeometry& Uploaded(const BatchCell& cell) { return uploads.kept.at(cell.buffers.vertexArray); }

    engine::Engine engine;
    std::shared_ptr<engine::Mesh> cube = Cube();
    // Declared before batches, which is handed a reference to it, and so destroyed after it.
    KeptUploads uploads;
    StaticBatches batches{uploads};
    BatchView view{{}, {}, {0, -0.7071f, 0.7071f}, -10.f, 0.5f};
    std::map<const MeshRenderer*, bool> translucent;
    std::vector<MeshRenderer*> alone;
    long long frame = 0;
};

TEST_F(StaticBatchesTest, RenderersThatStandStillAreMergedInTheWorldOnceSettled) {
    MeshRenderer* a = Place({1, 2, 1});
    MeshRenderer* b = Place({3, 2, 1});
    // A negative scale turns the triangles inside out, so merging has to reverse their order for
    // this member. The loop over the triangles below checks that it does.
    b->transform()->SetLocalScale({-1, 1, 1});  // mirrored
    for (long long i = 0; i < StaticBatches::kSettleFrames; ++i) {
        Frame();
        EXPECT_FALSE(batches.InBatch(a)) << "not settled yet, frame " << frame;
    }
    // The cell is built at the end of this frame, after Visit has left both to be drawn alone. The
    // batch takes over from the next frame, so neither is drawn twice.
    Frame();
    EXPECT_TRUE(batches.InBatch(a) && batches.InBatch(b));
    EXPECT_TRUE(batches.Absorbed()) << "they were drawn alone this frame, before the cell was built";
    Frame();
    EXPECT_TRUE(alone.empty()) << "the batch draws them now";
    EXPECT_EQ(batches.BuildCount(), 1) << "built once while nothing changes";

    const BatchCell* cell = ValidCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->draws.size(), 1u);
    const BatchGeometry& merged = Uploaded(*cell);
    ASSERT_EQ(merged.vertices.size(), 48u);
    for (const BatchVertex& v : merged.vertices) {
        EXPECT_NEAR(v.position[1], 2, 0.51f) << "in the world";
        // Each vertex must belong to one of the two cubes. Near x = 3 the limit is raised to 9.51
        // and always holds; elsewhere it is 0.51 from x = 1. A vertex at 2.5 passes that way, one
        // at 2 would fail.
        EXPECT_LT(std::fabs(v.position[0] - 1), 0.51f + (std::fabs(v.position[0] - 3) < 0.51f ? 9 : 0));
    }
    // Every merged face turns outwards from its cube's centre, the mirrored one's too.
    const BatchRange& all = cell->draws[0].range;
    EXPECT_EQ(all.indexCount, 72) << "a zero facing keeps every face";
    for (int t = 0; t < all.indexCount; t += 3) {
        auto at = [&](int k) {
            const float* p = merged.vertices[merged.indices[all.firstIndex + t + k]].position;
            return Vector3{p[0], p[1], p[2]};
        };
        // The cubes span 0.5 to 1.5 and 2.5 to 3.5, so x = 2 tells them apart.
        Vector3 centre{at(0).x < 2 ? 1.f : 3.f, 2, 1};
        Vector3 normal = Vector3::Cross(at(1) - at(0), at(2) - at(0));
        EXPECT_GT(Vector3::Dot(normal, at(0) - centre), 0) << "triangle " << t / 3;
    }
}

// The text is used in failure messages, not in test names, so it may hold spaces.
struct ChangeCase {
    const char* what;
    std::function<void(MeshRenderer&)> change;
};

// Takes only the parameter interface, as the fixture is a testing::Test already and TestWithParam
// would bring in a second one.
class MemberChangeTest : public StaticBatchesTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(MemberChangeTest, TakesItsBatchApartAndTheOthersAreDrawnAloneThatFrame) {
    // The case that edits the mesh in place would change the other renderer too if they shared the
    // cube.
    MeshRenderer* changed = Place({1, 2, 1}, Cube());  // a mesh of its own, changed alone
    MeshRenderer* other = Place({2, 2, 2});
    Settle();
    ASSERT_TRUE(batches.InBatch(changed) && batches.InBatch(other));
    // Made between two frames, so the next one has to notice it. A disabled renderer leaves the
    // registry and is not visited at all: its absence alone must take the batch apart.
    GetParam().change(*changed);
    Frame();
    EXPECT_FALSE(batches.InBatch(changed)) << GetParam().what;
    EXPECT_FALSE(batches.InBatch(other)) << GetParam().what;
    // It did not change, but the draw that held it is gone, so it has to be handed back or it
    // would be missing from this frame.
    EXPECT_TRUE(Released(other)) << GetParam().what;
    EXPECT_FALSE(Released(changed)) << GetParam().what << ": Visit already left it alone";
    EXPECT_EQ(ValidCell(), nullptr) << GetParam().what;
    EXPECT_TRUE(uploads.kept.empty()) << GetParam().what << ": its buffers go back";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MemberChangeTest,
    testing::Values(ChangeCase{"moved",
                               [](MeshRenderer& r) {
                                   r.transform()->SetPosition({1, 2.5f, 1});
                               }},
                    ChangeCase{"tinted", [](MeshRenderer& r) { r.color = Color(1, 0.5f, 0.5f); }},
                    ChangeCase{"glowing", [](MeshRenderer& r) { r.emissive = true; }},
                    ChangeCase{"no shadow", [](MeshRenderer& r) { r.castShadows = false; }},
                    ChangeCase{"another mesh", [](MeshRenderer& r) { r.mesh = Cube(); }},
                    ChangeCase{"its mesh changed", [](MeshRenderer& r) { r.mesh->RecalculateNormals(); }},
                    ChangeCase{"another layer", [](MeshRenderer& r) { r.gameObject->layer = 5; }},
                    ChangeCase{"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }}));

TEST_F(StaticBatchesTest, AMemberThatKeepsChangingStaysOutAndTheRestAreMergedAgain) {
    MeshRenderer* walker = Place({1, 2, 1});
    MeshRenderer* tree = Place({2, 2, 2});
    Settle();
    for (int i = 0; i < 4 * StaticBatches::kSettleFrames; ++i) {
        // Every step starts the walker's wait again. At i = 0 it is set to the position it already
        // has, and even then it must be out of the batch.
        walker->transform()->SetPosition({1 + 0.001f * static_cast<float>(i), 2, 1});
        Frame();
        EXPECT_FALSE(batches.InBatch(walker));
    }
    EXPECT_TRUE(batches.InBatch(tree)) << "the cell was built again without the walker";
    // The walker's later steps must not cost a build each, since it is no longer a member.
    EXPECT_EQ(batches.BuildCount(), 2) << "once at first, once after the walker left";
}

TEST_F(StaticBatchesTest, AMemberDestroyedIsForgottenWithoutBeingRead) {
    MeshRenderer* gone = Place({1, 2, 1});
    MeshRenderer* kept = Place({2, 2, 2});
    Settle();
    GameObject::Destroy(gone->gameObject);
    // After the tick, gone is used as an address to look for and no longer as an object.
    engine.Tick(1.f / 60);
    Frame();
    EXPECT_TRUE(Released(kept));
    EXPECT_FALSE(Released(gone));
    Settle();
    EXPECT_TRUE(batches.InBatch(kept));
}

TEST_F(StaticBatchesTest, TranslucentFadedAndBigRenderersAreNeverMerged) {
    auto big = Cube();
    std::vector<std::uint32_t> many;
    // Adds whole cubes, 36 indices at a time, until the limit is passed, so the mesh is just too
    // big and still made of complete triangles.
    while (many.size() <= StaticBatches::kMostIndicesMerged)
        many.insert(many.end(), big->indices().begin(), big->indices().end());
    big->SetIndices(many);
    MeshRenderer* glass = Place({1, 2, 1});
    MeshRenderer* faded = Place({2, 2, 1});
    MeshRenderer* island = Place({3, 2, 2}, big);
    MeshRenderer* solid = Place({3, 2, 1});
    translucent[glass] = true;
    // Translucent by its colour's alpha alone, where the glass is so by the flag passed to Visit.
    faded->color.a = 0.5f;
    Settle();
    EXPECT_FALSE(batches.InBatch(glass));
    EXPECT_FALSE(batches.InBatch(faded));
    EXPECT_FALSE(batches.InBatch(island)) << "its copies share one vertex buffer as they are";
    // Shows that a batch was built at all, without which the three checks above would prove
    // nothing.
    EXPECT_TRUE(batches.InBatch(solid));
}

TEST_F(StaticBatchesTest, DrawsSplitByKindAndCastersKeepToWhatStandsHighEnough) {
    MeshRenderer* plain = Place({1, 2, 1});
    MeshRenderer* red = Place({2, 2, 1});
    red->color = Color(1, 0, 0);
    MeshRenderer* lamp = Place({3, 2, 1});
    lamp->emissive = true;
    MeshRenderer* ground = Place({4, 2, 1});
    ground->castShadows = false;
    MeshRenderer* shore = Place({5, -10, 1});
    MeshRenderer* flat = Place({6, -0.3f, 1});  // its top at 0.2, under castsFrom
    Settle();
    const BatchCell* cell = ValidCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->members.size(), 6u);
    EXPECT_EQ(cell->draws.size(), 5u) << "plain and flat share a draw; the red, the glowing, the ground and "
                                         "the shore have their own";
    for (const BatchDraw& d : cell->draws) {
        bool hasShore = std::find(d.members.begin(), d.members.end(), shore) != d.members.end();
        EXPECT_EQ(d.shore, hasShore);
        for (const MeshRenderer* m : d.members) {
            // A merged draw has one tint, one glow and one shadow setting for all it holds, so
            // members that differ in any of them cannot share it.
            EXPECT_EQ(d.range.tint, m->color);
            EXPECT_EQ(d.range.emissive, m->emissive);
            EXPECT_EQ(d.range.castShadows, m->castShadows);
            // The lamps' sphere holds every member's.
            engine::Bounds b = m->WorldBounds();
            // The far side of the sphere round the member's box, measured from the draw's centre.
            // For a unit cube the second part is half its diagonal, about 0.87.
            float reach = Vector3::Distance(d.reachCentre, b.Center()) + b.Size().Magnitude() * 0.5f;
            EXPECT_LE(reach, d.reachRadius);
        }
    }
    auto drawOf = [&](const MeshRenderer* r) {
        return std::find_if(cell->draws.begin(), cell->draws.end(), [&](const BatchDraw& d) {
            return std::find(d.members.begin(), d.members.end(), r) != d.members.end();
        });
    };
    EXPECT_EQ(drawOf(plain), drawOf(flat));
    // Casters: the plain and the red cube (12 triangles each); not the glowing one, the ground,
    // nor the flat and the shore cube, whose tops stay under castsFrom.
    EXPECT_EQ(cell->casters.indexCount, 2 * 36);
    // The plain cube starts at 1 - 0.5 and the red one ends at 2 + 0.5. The lamp's cube would have
    // stretched this to 3.5.
    EXPECT_NEAR(cell->casterBounds.min.x, 0.5f, 1e-4f);
    EXPECT_NEAR(cell->casterBounds.max.x, 2.5f, 1e-4f);
}

TEST_F(StaticBatchesTest, FacesTurnedAwayAreLeftOutForTheViewTheyWereBuiltFor) {
    // The facing points from the surface towards the camera. A face is dropped when its normal
    // points the other way, here the bottom one; a side at right angles to it stays.
    view.cameraFacing = Vector3{0, 1, 0};  // looking straight down
    view.shadowFacing = Vector3{1, 0, 0};
    Place({1, 2, 1});
    Settle();
    const BatchCell* cell = ValidCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->draws[0].range.indexCount, 5 * 6) << "the top and the four edge-on sides";
    // Casters go by the shadow's facing instead, which drops the face towards negative x.
    EXPECT_EQ(cell->casters.indexCount, 5 * 6);
    // The built cell has no bottom faces, which this view would need, so it cannot be kept
    // although no member has changed.
    view.cameraFacing = Vector3{0, -1, 0};
    Frame();
    EXPECT_EQ(ValidCell(), nullptr) << "a new view takes every cell apart";
    Settle();
    ASSERT_NE(ValidCell(), nullptr);
}

TEST_F(StaticBatchesTest, CellsKeepFarApartRenderersInDrawsOfTheirOwn) {
    Place({1, 2, 1});
    // Three whole cells away, so the two cannot share one wherever the borders fall.
    Place({1 + 3 * StaticBatches::kCellSize, 2, 1});
    Settle();
    int valid = 0;
    // Each valid cell adds 1.
    for (const auto& cell : batches.Cells()) valid += cell->valid;
    EXPECT_EQ(valid, 2) << "the view can still drop one it does not see";
}

}  // namespace
}  // namespace render::world
