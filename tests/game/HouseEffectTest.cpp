/*
 * Checks how a house is put together from kit pieces, animated stage by stage and merged into a
 * single mesh. Load_CombineMesh(n) merges the base and kit stages 1 to n at once and drops their
 * groups, while Level() plays the group chosen by index with effect_Type and merges it about a
 * second after its last piece. Both fields are therefore set before Level() is called. Lamps move
 * to the night group pm instead of the mesh, and the landmark stays an object of its own. The
 * tests follow progress by counting merged vertices and the groups still left in level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/meshes/HouseKit.h"
#include "content/scene/HouseEffectBuilder.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/MeshRenderer.h"
#include "production/House_Effect.h"

using content::HouseKit;
using content::HousePiece;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

using Effect = House_Effect::Effect_Type;

// An upright square in the xy plane with its corner at the origin, made of two triangles. Its four
// vertices make counting simple: n merged pieces add 4n.
std::shared_ptr<engine::Mesh> Quad(float size) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}});
    mesh->SetIndices({0, 2, 1, 0, 3, 2});
    return mesh;
}

// Base: two pieces and a lamp; stage s (1..5): s pieces, stage 2 also a lamp; a landmark.
HouseKit SmallKit() {
    HouseKit kit;
    auto add = [&](std::string name, int stage, Vector3 at) {
        kit.pieces.push_back({std::move(name), stage, Quad(1), at, {}, {1, 1, 1}, false, {}});
    };
    auto lamp = [&](std::string name, int stage) {
        // The night flag is what keeps a lamp out of KitVertices(); its quad is a mesh too and
        // would otherwise add four vertices.
        HousePiece p{std::move(name), stage, Quad(0.5f), {0, 3, 0}, {}, {1, 1, 1}, true, {}};
        p.lamp = content::PieceLamp{engine::Color::white(), 2, 8, {0, 0.5f, 0}};
        kit.pieces.push_back(p);
    };
    add("Hut", 0, {0, 0, 0});
    add("Porch", 0, {2, 0, 0});
    lamp("Door Light", 0);
    // Each stage has a different number of pieces, so the merged total tells which stages are in:
    // 8 vertices for the base alone, then 12, 20, 32, 48 and 68 after stages 1 to 5.
    for (int s = 1; s <= content::kStageCount; ++s)
        for (int i = 0; i < s; ++i) {
            std::string name = "S";
            name.append(std::to_string(s)).append(".").append(std::to_string(i));
            add(name, s, {float(i), 0, float(s)});
        }
    lamp("Yard Light", 2);
    add("Statue", content::kLandmarkStage, {-5, 0, 5});
    return kit;
}

// Vertices of the mesh pieces shown at a stage (kit stages 0 .. through, landmark excluded).
int KitVertices(const HouseKit& kit, int through) {
    // The landmark is left out by its own test, so the sum does not depend on how its stage number
    // compares with through.
    int sum = 0;
    for (const HousePiece& p : kit.pieces)
        if (!p.night && p.stage <= through && p.stage != content::kLandmarkStage)
            sum += p.mesh->vertexCount();
    return sum;
}

// Collects log lines and counts navigation rebuilds, so a test can tell a refused call (one line,
// no rebuild) from a real merge.
class HouseEffectTest : public EngineTest {
protected:
    HouseEffectTest() {
        engine::SetLogSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    // The sink captures this, so it must be taken out before the fixture goes; a later log line
    // would otherwise write into a destroyed vector.
    ~HouseEffectTest() override { engine::SetLogSink({}); }

    // Replaces model on every call without destroying the old house. Loops that build several
    // destroy model and tick a frame before the next round.
    House_Effect* Build(const HouseKit& kit, Vector3 at = {}) {
        model = GameObject::Create("House");
        model->transform()->SetPosition(at);
        House_Effect* effect = content::BuildHouseEffect(model->transform(), kit);
        effect->navigationRebuild.Add([this] { ++rebuilds; });
        return effect;
    }
    // Rounds up to whole frames, so a wait is not cut short by a part of a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kStep))); }

    static int Merged(const House_Effect* e) {
        return e->combineMesh->mesh ? e->combineMesh->mesh->vertexCount() : 0;
    }
    // Counts the stage groups not merged yet; merging a stage leaves null in its slot.
    static int Live(const House_Effect* e) {
        int n = 0;
        for (const Transform* g : e->level) n += g != nullptr;
        return n;
    }

    GameObject* model = nullptr;
    std::vector<std::string> logs;
    int rebuilds = 0;
};

TEST_F(HouseEffectTest, LoadAtLevel37MergesBaseAndFirstThreeStagesThenPlaysTheFourth) {
    HouseKit kit = content::BuildHouseKit(content::HouseKind::Wood);
    House_Effect* e = Build(kit);
    // Integer division: level 37 gives stage 3.
    e->Load_CombineMesh(37 / 10);
    Frames(1);

    EXPECT_EQ(e->obj, nullptr);
    // level counts from 0 and kit stages from 1, so slots 0 to 2 held stages 1 to 3 and slot 3 is
    // stage 4, the next to play.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(e->level[j], nullptr) << j;
    ASSERT_NE(e->level[3], nullptr);
    EXPECT_FALSE(e->level[3]->gameObject->activeSelf());
    EXPECT_FALSE(e->landMark->gameObject->activeSelf());
    EXPECT_EQ(Merged(e), KitVertices(kit, 3));
    EXPECT_EQ(e->combineMesh->mesh->subMeshes().size(), 1u);
    EXPECT_EQ(e->combineMesh->transform()->childCount(), 0);

    e->index = 3;
    e->effect_Type = Effect::ScaleY_Effect;
    e->Level();
    Transform* first = e->level[3]->GetChild(0);
    EXPECT_TRUE(e->level[3]->gameObject->activeSelf());
    EXPECT_TRUE(first->gameObject->activeSelf());
    EXPECT_FALSE(e->level[3]->GetChild(1)->gameObject->activeSelf());
    // Pieces on the move are not in the mesh yet; it grows only when the whole stage has finished.
    EXPECT_EQ(Merged(e), KitVertices(kit, 3));

    // Allows 0.3 s for each piece, then the one-second wait before the merge and 0.1 s of slack.
    Seconds(0.3f * static_cast<float>(kit.Stage(4).size()) + 1.1f);
    EXPECT_EQ(e->level[3], nullptr);
    EXPECT_NE(e->level[4], nullptr);
    EXPECT_EQ(Merged(e), KitVertices(kit, 4));
    EXPECT_FALSE(e->landMark->gameObject->activeSelf());
}

TEST_F(HouseEffectTest, LoadShowsWhatTheStageShows) {
    struct Case {
        int lv;
        int stagesLeft;
        bool landmark;
    };
    HouseKit kit = SmallKit();
    // The stages left are 5 - lv, but not below 0: stage 9 loads like stage 5. The landmark shows
    // once all five stages are in.
    for (Case c :
         {Case{0, 5, false}, Case{1, 4, false}, Case{4, 1, false}, Case{5, 0, true}, Case{9, 0, true}}) {
        SCOPED_TRACE(c.lv);
        House_Effect* e = Build(kit);
        e->Load_CombineMesh(c.lv);
        EXPECT_EQ(Live(e), c.stagesLeft);
        EXPECT_EQ(e->landMark->gameObject->activeSelf(), c.landmark);
        EXPECT_EQ(Merged(e), KitVertices(kit, std::min(c.lv, content::kStageCount)));
        EXPECT_TRUE(e->combineMesh->gameObject->activeInHierarchy());
        GameObject::Destroy(model);
        Frames(1);
    }
}

TEST_F(HouseEffectTest, MergedVerticesAreWhereThePiecesStood) {
    for (Vector3 at : {Vector3{0, 0, 0}, Vector3{40, 0, -25}}) {
        SCOPED_TRACE(at.x);
        HouseKit kit;
        // A quarter turn away from the origin and, below, a stretch to double height: a merge that
        // dropped position, rotation or scale would put vertices in the wrong place.
        engine::Quaternion turn = engine::Quaternion::Euler({0, 90, 0});
        kit.pieces.push_back({"Tower", 0, Quad(2), {3, 1, 4}, turn, {1, 1, 1}, false, {}});
        kit.pieces.push_back({"Shed", 0, Quad(1), {-2, 0, 0}, {}, {1, 2, 1}, false, {}});
        House_Effect* e = Build(kit, at);
        // Recorded before the merge, because afterwards the base group is gone and obj is null.
        std::vector<Vector3> expected;
        for (Transform* piece : e->obj->Children())
            for (Vector3 v : piece->gameObject->GetComponent<engine::MeshRenderer>()->mesh->vertices())
                expected.push_back(piece->TransformPoint(v));

        e->Load_CombineMesh(0);
        const auto& merged = e->combineMesh->mesh->vertices();
        ASSERT_EQ(merged.size(), expected.size());
        Transform* holder = e->combineMesh->transform();
        // With the house at the origin the merged mesh is in world space as it stands.
        bool atOrigin = at.x == 0;
        // Compared index by index, so the merge must also keep the order of the pieces and of the
        // vertices within each.
        for (size_t i = 0; i < merged.size(); ++i) {
            Vector3 world = atOrigin ? merged[i] : holder->TransformPoint(merged[i]);
            EXPECT_NEAR(world.x, expected[i].x, 1e-4f);
            EXPECT_NEAR(world.y, expected[i].y, 1e-4f);
            EXPECT_NEAR(world.z, expected[i].z, 1e-4f);
        }
        GameObject::Destroy(model);
        Frames(1);
    }
}

TEST_F(HouseEffectTest, NightPiecesGoToTheHiddenNightGroup) {
    House_Effect* e = Build(SmallKit());
    e->Load_CombineMesh(1);
    Frames(1);

    std::vector<std::string> night;
    for (Transform* t : e->pm->transform()->Children()) night.push_back(t->gameObject->name);
    // Only the base lamp is here; the yard light belongs to stage 2, which has not been merged.
    EXPECT_EQ(night, (std::vector<std::string>{"Door Light"}));
    // The group is hidden while the lamps in it stay active, so switching on pm alone lights them
    // all.
    EXPECT_FALSE(e->pm->activeSelf());
    Transform* light = e->pm->transform()->GetChild(0);
    EXPECT_TRUE(light->gameObject->activeSelf());
    EXPECT_NE(light->gameObject->GetComponentInChildren<engine::Light>(true), nullptr);
    auto* glow = light->gameObject->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->emissive);

    e->index = 1;  // kit stage 2: two pieces and the yard light
    e->effect_Type = Effect::Scale_Effect;
    e->Level();
    // The yard light counts as a third piece in the timing: 0.3 * 3 + 1.1 = 2 s.
    Seconds(0.3f * 3 + 1.1f);
    EXPECT_EQ(e->pm->transform()->childCount(), 2);
    // The stage adds its two quads, 12 to 20 vertices, and nothing for the lamp.
    EXPECT_EQ(Merged(e), KitVertices(SmallKit(), 2));
    e->pm->SetActive(true);  // dusk
    EXPECT_TRUE(e->pm->transform()->GetChild(1)->gameObject->activeInHierarchy());
}

// Only what the player sees goes into the mesh.
TEST_F(HouseEffectTest, MergeTakesOnlyShownPieces) {
    House_Effect* e = Build(SmallKit());
    e->Load_CombineMesh(1);
    int before = Merged(e);
    Transform* group = e->level[1];  // kit stage 2: two pieces
    group->gameObject->SetActive(true);
    // One of the two pieces is shown, so the merge may add 4 vertices and not 8.
    group->GetChild(0)->gameObject->SetActive(true);
    e->CombineMesh(1);
    EXPECT_EQ(Merged(e), before + 4);
}

TEST_F(HouseEffectTest, NavigationRebuildFiresOnceASecondAfterEachMerge) {
    House_Effect* e = Build(SmallKit());
    e->Load_CombineMesh(1);
    // The checks at 0.95 s and 1.05 s close in on the one-second delay from both sides.
    Seconds(0.95f);
    EXPECT_EQ(rebuilds, 0);
    Seconds(0.1f);
    EXPECT_EQ(rebuilds, 1);
    Seconds(5);
    EXPECT_EQ(rebuilds, 1);

    // No piece of this stage was ever shown, yet the merge still has to ask for a rebuild.
    e->CombineMesh(1);
    Seconds(0.95f);
    EXPECT_EQ(rebuilds, 1);
    Seconds(0.1f);
    EXPECT_EQ(rebuilds, 2);
}

// Fence and Drop_Effect are the same animation.
TEST_F(HouseEffectTest, DropHangsTheStageHighAndLandsEachPieceOnTheGround) {
    for (Effect type : {Effect::Fence, Effect::Drop_Effect}) {
        SCOPED_TRACE(static_cast<int>(type));
        House_Effect* e = Build(SmallKit());
        e->Load_CombineMesh(1);
        e->index = 1;  // kit stage 2: two pieces and a lamp
        e->effect_Type = type;
        Transform* group = e->level[1];
        Transform* a = group->GetChild(0);
        Transform* b = group->GetChild(1);
        e->Level();
        // The group is raised, not each piece, so a piece on the ground has a local height of
        // about -50. The merge has to go by world positions.
        EXPECT_FLOAT_EQ(group->localPosition().y, 50);
        EXPECT_TRUE(a->gameObject->activeSelf());
        EXPECT_FALSE(b->gameObject->activeSelf());
        Frames(1);
        EXPECT_GT(a->position().y, 0);
        EXPECT_LT(a->position().y, 50);
        // The second piece starts soon after the first, well before that one has landed.
        Seconds(0.05f);
        EXPECT_TRUE(b->gameObject->activeSelf());

        Seconds(0.55f);  // a's fall is over, its squash goes on
        EXPECT_NEAR(a->position().y, 0, 1e-4f);
        EXPECT_LT(a->localScale().y, 1);
        Seconds(0.4f);  // a has settled; the merge waits 1 s after the last piece
        EXPECT_FLOAT_EQ(a->localScale().y, 1);
        ASSERT_NE(e->level[1], nullptr);
        int before = Merged(e);
        // About 1.3 s after Level(): the last piece started within the first 0.1 s or so, and its
        // one-second wait is now over.
        Seconds(0.3f);
        EXPECT_EQ(e->level[1], nullptr);
        // Two quads of four vertices; the lamp of this stage goes to the night group.
        EXPECT_EQ(Merged(e), before + 2 * 4);
        // The pieces landed on the ground, not 50 units up with their group.
        for (Vector3 v : e->combineMesh->mesh->vertices()) EXPECT_LT(v.y, 5);
        GameObject::Destroy(model);
        Frames(1);
    }
}

TEST_F(HouseEffectTest, GrowAndPopStartFlatAndEndAtFullSize) {
    for (Effect type : {Effect::ScaleY_Effect, Effect::Scale_Effect}) {
        SCOPED_TRACE(static_cast<int>(type));
        House_Effect* e = Build(SmallKit());
        e->Load_CombineMesh(0);
        // index keeps its initial value here, and the stage that plays is slot 0, kit stage 1 with
        // its single piece.
        e->effect_Type = type;
        Transform* piece = e->level[0]->GetChild(0);
        e->Level();
        EXPECT_TRUE(piece->gameObject->activeSelf());
        // Both effects start with full width and no height, so even Scale_Effect is flat at first
        // and not shrunk to a point.
        EXPECT_FLOAT_EQ(piece->localScale().x, 1);
        EXPECT_FLOAT_EQ(piece->localScale().y, 0);
        Seconds(0.25f);
        // The piece overshoots to about 1.3 times its height before it settles at 1.
        EXPECT_NEAR(piece->localScale().y, 1.3f, 0.05f);
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(piece->localScale().y, 1);
        EXPECT_FLOAT_EQ(piece->localScale().x, 1);
        Seconds(1.1f);
        EXPECT_EQ(e->level[0], nullptr);
        EXPECT_EQ(Merged(e), KitVertices(SmallKit(), 1));
        GameObject::Destroy(model);
        Frames(1);
    }
}

TEST_F(HouseEffectTest, LandmarkPopsUpThenTheLastStagePlays) {
    House_Effect* e = Build(SmallKit());
    e->Load_CombineMesh(4);
    e->index = 4;
    e->effect_Type = Effect::ScaleY_Effect;
    e->Landmark_Effect();
    EXPECT_TRUE(e->landMark->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(e->landMark->localScale().y, 0);
    // The last stage stays hidden until the landmark is up.
    EXPECT_FALSE(e->level[4]->gameObject->activeSelf());

    Seconds(0.55f);
    EXPECT_FLOAT_EQ(e->landMark->localScale().y, 1);
    // No Level() call was made: Landmark_Effect() starts the stage at index by itself once the
    // landmark has its full height.
    EXPECT_TRUE(e->level[4]->gameObject->activeSelf());
    Seconds(0.3f * 5 + 1.1f);
    EXPECT_EQ(Live(e), 0);
    // All five stages make 68 vertices; a merged landmark would make it 72.
    EXPECT_EQ(Merged(e), KitVertices(SmallKit(), 5));
    // The landmark stays a separate object.
    EXPECT_TRUE(e->landMark->gameObject->activeSelf());
    EXPECT_EQ(e->landMark->childCount(), 1);
}

TEST_F(HouseEffectTest, SetScaleYGrowsTheBaseThenMergesIt) {
    House_Effect* e = Build(SmallKit());
    e->StartCoroutine(e->SetScaleY());
    // Checked without a tick in between: the coroutine must run to its first wait inside
    // StartCoroutine(), or the base would show at full height for a moment.
    EXPECT_TRUE(e->obj->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(e->obj->GetChild(0)->localScale().y, 0);
    // The base has three children, two pieces and the door light, which gives 2 s.
    Seconds(0.3f * 3 + 1.1f);
    EXPECT_EQ(e->obj, nullptr);
    EXPECT_EQ(Merged(e), KitVertices(SmallKit(), 0));
    EXPECT_EQ(e->pm->transform()->childCount(), 1);
    EXPECT_EQ(Live(e), 5);
}

TEST_F(HouseEffectTest, ABadOrMergedStageLogsOneLineAndChangesNothing) {
    struct Case {
        const char* what;
        void (*act)(House_Effect*);
    };
    const Case cases[] = {
        {"index past the last stage",
         [](House_Effect* e) {
             // The slots run from 0 to 4, so 5 is the first index past the end.
             e->index = 5;
             e->Level();
         }},
        {"negative index",
         [](House_Effect* e) {
             e->index = -1;
             e->Level();
         }},
        {"stage merged at load",
         [](House_Effect* e) {
             e->index = 0;
             e->Level();
         }},
        {"merge of a merged stage", [](House_Effect* e) { e->CombineMesh(0); }},
        {"merge of a stage that is not there", [](House_Effect* e) { e->CombineMesh(7); }},
        {"merge of the merged base", [](House_Effect* e) { e->SetCombineMesh(); }},
        {"negative load stage", [](House_Effect* e) { e->Load_CombineMesh(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        House_Effect* e = Build(SmallKit());
        e->Load_CombineMesh(1);
        // Lets the rebuild asked for by the load fire before the counters are cleared; otherwise
        // it would be blamed on the call under test.
        Seconds(1.1f);
        // Holding on to the mesh keeps its address in use, so an equal pointer later means that no
        // new mesh was made.
        auto mesh = e->combineMesh->mesh;
        rebuilds = 0;
        logs.clear();
        c.act(e);
        // Twice the rebuild delay, so a rebuild or merge wrongly started would have shown by now.
        Seconds(2);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(e->combineMesh->mesh, mesh);
        EXPECT_EQ(Live(e), 4);
        EXPECT_EQ(rebuilds, 0);
        GameObject::Destroy(model);
        Frames(1);
    }
}

TEST_F(HouseEffectTest, WithoutAHolderNothingIsMovedOrMerged) {
    House_Effect* e = Build(SmallKit());
    // Taken away before loading. The load must then give up before its first change: all three
    // children, the lamp included, stay in the base, and all five stages remain.
    e->combineMesh = nullptr;
    e->Load_CombineMesh(3);
    EXPECT_EQ(logs.size(), 1u);
    ASSERT_NE(e->obj, nullptr);
    EXPECT_EQ(e->obj->childCount(), 3);
    EXPECT_EQ(Live(e), 5);
}

// The animations end every piece at scale 1, and the drop lands pieces at height 0: the kits
// must be authored that way for the merged house to look as designed.
TEST(HouseKitForEffects, PiecesHaveUnitScaleAndDropStagesStandOnTheGround) {
    for (content::HouseKind kind : content::kHouseKinds) {
        SCOPED_TRACE(content::HouseKindName(kind));
        HouseKit kit = content::BuildHouseKit(kind);
        for (const HousePiece& p : kit.pieces) {
            EXPECT_FLOAT_EQ(p.scale.x, 1) << p.name;
            EXPECT_FLOAT_EQ(p.scale.y, 1) << p.name;
            EXPECT_FLOAT_EQ(p.scale.z, 1) << p.name;
        }
        // Level 10 always drops; the quarry drops its level-50 stage too.
        std::vector<int> dropStages{1};
        if (kind == content::HouseKind::Stone) dropStages.push_back(5);
        for (int stage : dropStages)
            for (const HousePiece* p : kit.Stage(stage)) EXPECT_FLOAT_EQ(p->position.y, 0) << p->name;
    }
}

}  // namespace
