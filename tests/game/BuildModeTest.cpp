// Build mode on the whole game: the hammer, a slot, the handle dragged by a finger and Place;
// a house leaving create mode for its flight; and a saved town standing again at start.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/build/BuildMenu.h"
#include "editing/Controller.h"
#include "editing/Instance_Road.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "production/Builder.h"
#include "production/House_Effect.h"
#include "support/GameTest.h"
#include "ui/SlotImpomation.h"
#include "villagers/Chair.h"

namespace {

using content::BuildMenu;
using engine::Vector2;
using engine::Vector3;

constexpr Vector3 kHome{-6, 0, -22};        // the home island's centre in assets/scene.json
constexpr Vector3 kFreeGrass{-26, 0, -17};  // on its grass, clear of the home's footprint

// Drives build mode with simulated fingers: BringOut opens the menu and gets a handle,
// DragHandleTo moves it, and the tests press Place and read the records, the gold and the scene.
class BuildModeTest : public GameTest {
protected:
    BuildMenu& Menu() { return *BuildMenu::current; }

    // An unknown name fails the test but does not stop it; index 0 is returned so that the caller
    // can still index the entries.
    int EntryNamed(const std::string& name) {
        for (std::size_t i = 0; i < Menu().entries.size(); ++i)
            if (Menu().entries[i].item.name == name) return static_cast<int>(i);
        ADD_FAILURE() << "no build item " << name;
        return 0;
    }

    // Gives the pixel a finger must touch to hit a point of the world; the depth is dropped.
    Vector2 OnScreen(Vector3 world) {
        const Vector3 p = manager->components.cameraController->targetCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Averages the four corners of the control's rectangle, which serve directly as screen
    // coordinates. Corners at (0,0), (0,2), (4,2) and (4,0) give (2,1).
    static Vector2 CenterOf(const engine::Component* control) {
        Vector3 sum;
        for (const Vector3& c : control->transform()->asRect()->GetWorldCorners()) sum = sum + c;
        return {sum.x / 4, sum.y / 4};
    }
    void Press(const engine::Component* control) { FingerTap(CenterOf(control)); }

    // The finger moves in ten equal steps with a frame after each, so the game sees a continuous
    // drag instead of one jump. Press and release get a frame of their own.
    void Drag(Vector2 from, Vector2 to) {
        engine::Input::FingerDown(0, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            engine::Input::FingerMove(0, from + (to - from) * (static_cast<float>(i) / 10));
            Frames(1);
        }
        engine::Input::FingerUp(0, to);
        Frames(1);
    }

    // Into the create layout, the item's tab, its slot pressed: its handle out.
    Create_OBJ* BringOut(const std::string& name) {
        content::Hud parts = GameHud();
        Press(parts.build);
        // The layout and then the tab get time to settle before the next press, because CenterOf
        // reads where a control is at that moment.
        Seconds(0.5f);
        const BuildMenu::Entry& entry = Menu().entries[static_cast<std::size_t>(EntryNamed(name))];
        Press(parts.tabs[static_cast<std::size_t>(entry.item.tab)]);
        Seconds(0.3f);
        Press(entry.slot);
        Frames(2);
        // Null when the slot brought nothing out, as for a locked house, so callers check it
        // before dragging.
        return Menu().ShownHandle();
    }

    void DragHandleTo(Create_OBJ& handle, Vector3 spot) {
        // The grab point is the centre of the collider, not the handle's origin, and is read anew
        // for each drag because the handle may have moved.
        Drag(OnScreen(handle.boxCollider->WorldShape().center), OnScreen(spot));
        Frames(2);
    }
};

TEST_F(BuildModeTest, ADecorationIsBoughtAndPlacedByTouch) {
    Start({.islands = 1, .gold = Amount(5000), .settings = {{"Tutorial_Clear", 1}}});
    Create_OBJ* handle = BringOut("Bench");
    ASSERT_NE(handle, nullptr) << "the slot brings out the bench's handle";
    EXPECT_EQ(hud->CurrentCameraMode(), ControllerMode::CameraMode::Create);
    DragHandleTo(*handle, kFreeGrass);
    EXPECT_TRUE(handle->ShowsValid() && !handle->isCreate) << "free grass is a good spot";
    EXPECT_NEAR(handle->transform()->position().x, kFreeGrass.x, 1.01f);

    Press(Menu().placeButton);
    Seconds(1);
    ASSERT_EQ(Records().mapData.placed_Object.Count(), 1u);
    const PlacedObjects::Entry& kept = Records().mapData.placed_Object.entries.front();
    EXPECT_EQ(kept.type, "Build/Bench");
    EXPECT_NEAR(kept.pos.x, kFreeGrass.x, 1.01f);
    // 5000 less the bench's 1000 leaves 4000.
    EXPECT_EQ(Gold(), Amount(4000)) << "the bench's price, paid on placing";
    const BuildMenu::Entry& bench = Menu().entries[static_cast<std::size_t>(EntryNamed("Bench"))];
    EXPECT_EQ(bench.data.current, 1);
    EXPECT_EQ(bench.slot->price(), Amount(2000)) << "the next costs price x balance";
    const auto& seats = manager->components.chiar_List;
    // The parent is checked as well as the name, so that a bench belonging to the scene itself
    // cannot satisfy this.
    EXPECT_TRUE(std::any_of(seats.begin(), seats.end(), [](Interaction* s) {
        return s->gameObject->name == "Bench" &&
               s->transform()->parent()->gameObject->name == "Placed Objects";
    })) << "villagers may sit on it";

    Press(GameHud().closeBuild);
    Seconds(0.5f);
    EXPECT_FALSE(handle->gameObject->activeSelf()) << "leaving the create layout puts the handle away";
}

TEST_F(BuildModeTest, AHouseLeavesCreateModeAndStandsWhenTheCameraIsThere) {
    Start({.islands = 1, .gold = Amount::Parse("1000000"), .settings = {{"Tutorial_Clear", 1}}});
    Create_OBJ* handle = BringOut("Wood House");
    ASSERT_NE(handle, nullptr);
    // The spot is (-20, 0, -4) in the world.
    DragHandleTo(*handle, kHome + Vector3{-14, 0, 18});
    ASSERT_TRUE(handle->ShowsValid() && !handle->isCreate);
    Press(Menu().placeButton);
    // Mode and count are read right after the press, before the 1.2 s that the flight is given
    // below.
    EXPECT_EQ(hud->CurrentCameraMode(), ControllerMode::CameraMode::Play) << "play mode before the flight";
    EXPECT_EQ(Records().mapData.placed_Object.Count(), 0u) << "the house comes when the camera is there";
    Seconds(1.2f);
    ASSERT_EQ(Records().mapData.placed_Object.Count(), 1u);
    engine::Transform* placed = engine::GameObject::Find("Placed Objects")->transform();
    Builder* house = placed->Children().front()->gameObject->GetComponentInChildren<Builder>();
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->gameObject->activeInHierarchy());
    EXPECT_EQ(house->info.islandNumber, 0);
    EXPECT_EQ(house->info.level, Map().level[0]) << "it runs as its island's house does";
    ASSERT_NE(house->house_Effect, nullptr);
    const engine::MeshRenderer* merged = house->house_Effect->combineMesh;
    ASSERT_TRUE(merged && merged->mesh);
    EXPECT_GT(merged->mesh->bounds().Size().y, 3) << "its pieces merged standing, not flattened by the pop";
    // The house cost 200,000 of the 1,000,000.
    EXPECT_EQ(Gold(), Amount::Parse("800000"));
}

TEST_F(BuildModeTest, AHandleIsGrabbedWhereItStandsUnderTheMiddleOfTheView) {
    Start({.islands = 1, .gold = Amount(5000), .settings = {{"Tutorial_Clear", 1}}});
    Create_OBJ* handle = BringOut("Round Tree");
    ASSERT_NE(handle, nullptr);
    EXPECT_GT(handle->boxCollider->size.y, 4) << "its footprint box is the tree's";
    const Vector2 middle{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    const Vector3 before = handle->transform()->position();
    // Starts at the middle of the screen and not at the collider's centre as DragHandleTo does, so
    // it tests what a finger there really hits.
    Drag(middle, middle + Vector2{-200, 150});
    EXPECT_NE(handle->transform()->position(), before) << "the finger took the handle, not the view";
}

TEST_F(BuildModeTest, ALockedHouseDoesNotComeOut) {
    // The gold is plentiful so that the lock, not the price, is what keeps the house in.
    Start({.islands = 1, .gold = Amount::Parse("100000000000"), .settings = {{"Tutorial_Clear", 1}}});
    EXPECT_EQ(BringOut("Fish House"), nullptr) << "its island is not bought";
}

TEST_F(BuildModeTest, APlacedStreetLampLightsAtNightWithTheScenesLamps) {
    Start({.islands = 1, .gold = Amount(5000), .settings = {{"Tutorial_Clear", 1}}});
    Create_OBJ* handle = BringOut("Street Lamp");
    ASSERT_NE(handle, nullptr);
    DragHandleTo(*handle, kFreeGrass);
    Press(Menu().placeButton);
    Seconds(1);
    engine::Transform* placed = engine::GameObject::Find("Placed Objects")->transform();
    ASSERT_EQ(placed->Children().size(), 1u);
    engine::Light* light = placed->Children().front()->gameObject->GetComponentInChildren<engine::Light>();
    ASSERT_NE(light, nullptr) << "its globe gives light";
    ASSERT_FALSE(manager->cam.light_2.empty());
    const engine::Light* street = manager->cam.light_2.front();
    EXPECT_EQ(light->intensity, 0) << "unlit by day";

    // Day and dusk take 65 s together, which leaves a margin of 5 s for the lamps to reach full
    // night.
    Seconds(70);  // the day's 60 s and the dusk's 5
    EXPECT_GT(street->intensity, 1) << "night has come";
    // Compared with a lamp of the scene instead of a fixed number, so the test holds if the night
    // brightness is tuned.
    EXPECT_FLOAT_EQ(light->intensity, street->intensity) << "lit as the scene's street lamps are";
    EXPECT_EQ(light->color, street->color);
}

TEST_F(BuildModeTest, LampsBuiltAgainAtStartJoinTheStreetLamps) {
    Build({.islands = 1, .settings = {{"Tutorial_Clear", 1}}});
    // The entries are added after Build and before the first frame, so the town stands up from the
    // records as it would from a save.
    PlacedObjects& placed = Records().mapData.placed_Object;
    placed.Add("Build/Street Lamp", kFreeGrass, {});
    placed.Add("Build/Lantern", kFreeGrass + Vector3{3, 0, 0}, {});
    placed.Add("Build/Bench", kFreeGrass + Vector3{6, 0, 0}, {});
    Frames(1);
    const std::vector<engine::Light*>& lamps = manager->cam.light_2;
    // Counted because the loop checks nothing if no lights are found, and would then pass.
    int joined = 0;
    for (engine::Transform* standing : engine::GameObject::Find("Placed Objects")->transform()->Children())
        for (engine::Light* light : standing->gameObject->GetComponentsInChildren<engine::Light>(true)) {
            EXPECT_NE(std::find(lamps.begin(), lamps.end(), light), lamps.end())
                << standing->gameObject->name;
            ++joined;
        }
    EXPECT_EQ(joined, 2) << "the street lamp and the lantern, not the bench";
}

// The home stands turned (135 degrees): its footprint is the house's own box turned with it, so
// the lawn beside its walls takes a handle while the house itself does not.
TEST_F(BuildModeTest, TheHomesFootprintHugsTheTurnedHouse) {
    Start({.islands = 1, .gold = Amount(5000), .settings = {{"Tutorial_Clear", 1}}});
    engine::GameObject* home = engine::GameObject::Find("Home");
    ASSERT_NE(home, nullptr);
    // Both sizes are in the house's own axes, so the turn does not enter into them. A box fitted
    // along the world's axes would be larger: a 10 by 10 house turned 135 degrees would need about
    // 14.1 each way.
    const Vector3 model = home->GetComponent<engine::MeshRenderer>()->mesh->bounds().Size();
    const Vector3 footprint = home->GetComponent<engine::BoxCollider>()->size;
    EXPECT_LT(footprint.x, model.x + 1) << "the footprint is no wider than the house";
    EXPECT_LT(footprint.z, model.z + 3) << "nor deeper (the open door and porch lamp may stand out)";

    Create_OBJ* handle = BringOut("Round Tree");
    ASSERT_NE(handle, nullptr);
    engine::Transform* house = home->transform();
    const struct {
        Vector3 spot;
        bool valid;
    } cases[] = {
        {house->position(), false},
        // Clear of the walls by the tree's own footprint, well inside what a box fitted
        // through the world's axes took.
        {house->position() + house->right() * (footprint.x / 2 + 5), true},
        {house->position() - house->right() * (footprint.x / 2 + 5), true},
    };
    // One handle visits the spots in turn, each drag starting from where the last one left it, so
    // a refused spot must still leave it grabbable.
    for (const auto& c : cases) {
        DragHandleTo(*handle, c.spot);
        EXPECT_EQ(handle->ShowsValid(), c.valid) << "at " << c.spot.x << ", " << c.spot.z;
    }
}

// Starts from six saved entries instead of touches: three road tiles, a bench, an unknown type and
// a house. Tests find the town already standing after one frame.
class SavedTownTest : public BuildModeTest {
protected:
    void SetUp() override {
        Build({.islands = 1, .settings = {{"Tutorial_Clear", 1}}});
        PlacedObjects& placed = Records().mapData.placed_Object;
        // The tiles lie 4 apart in a line along z, at -22, -18 and -14, and are laid in that
        // order.
        for (float z : {0.f, 4.f, 8.f}) placed.Add("Build/Road", kHome + Vector3{-24, 0, z}, {});
        placed.Add("Build/Bench", kHome + Vector3{-20, 0, 20}, {0, 90, 0});
        placed.Add("Build/Castle", kHome, {});  // a later content's, or a broken file's
        placed.Add("Build/Wood House", kHome + Vector3{-14, 0, 18}, {0, 180, 0});
        Frames(1);
    }
    engine::Transform* Placed() { return engine::GameObject::Find("Placed Objects")->transform(); }
};

TEST_F(SavedTownTest, StandsAgainWithItsRoadsJoinedAndTheSlotsCounted) {
    // The children follow the saved order without the unknown entry: 0 to 2 are the roads, 3 is
    // the bench and 4 is the house, although the house is entry 5 in the records.
    std::vector<engine::Transform*> standing = Placed()->Children();
    ASSERT_EQ(standing.size(), 5u) << "all but the unknown one";
    EXPECT_EQ(Records().mapData.placed_Object.Count(), 6u) << "the unknown one stays saved";
    auto* middle = standing[1]->gameObject->GetComponent<Instance_Road>();
    ASSERT_NE(middle, nullptr);
    // A copy is sorted, so the comparison does not depend on the order of joining and the tile
    // itself stays as it was.
    std::vector<Road_Set::Set> joined = middle->sets;
    std::sort(joined.begin(), joined.end());
    // The middle tile holds just the join to its predecessor at the lower z; the tile laid after
    // it adds nothing to this list.
    EXPECT_EQ(joined, (std::vector<Road_Set::Set>{Road_Set::Set::Down})) << "joined to the tile laid before";
    EXPECT_FALSE(
        standing[0]->gameObject->GetComponent<Instance_Road>()->up.front()->gameObject->activeSelf());
    // Where two tiles meet, the edge pieces on both sides are hidden: the first tile's upper one
    // and this lower one. The left side has no neighbour and keeps its piece.
    EXPECT_FALSE(middle->down.front()->gameObject->activeSelf());
    EXPECT_TRUE(middle->left.front()->gameObject->activeSelf());
    EXPECT_NEAR(standing[3]->eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(standing[4]->eulerAngles().y, 180, 1e-3f);
    EXPECT_TRUE(standing[4]->gameObject->GetComponentInChildren<Builder>()->gameObject->activeInHierarchy());

    const BuildMenu::Entry& road = Menu().entries[static_cast<std::size_t>(EntryNamed("Road"))];
    const BuildMenu::Entry& bench = Menu().entries[static_cast<std::size_t>(EntryNamed("Bench"))];
    EXPECT_EQ(road.data.current, 3);
    EXPECT_EQ(road.data.price, "50");
    EXPECT_EQ(bench.data.current, 1);
    // The same price that buying one bench by touch leads to, 1000 doubled once, here worked out
    // from the saved count.
    EXPECT_EQ(bench.data.price, "2000") << "a restart does not reset the price";
}

}  // namespace
