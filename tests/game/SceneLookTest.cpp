// The game scene as it is lit and framed: the sun, the sky light and the lamps wired into the
// day and night cycle, the night start, the home turned to the camera with its door, the
// special items, what casts shadows, what a tap may hit and the opening view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/meshes/HomeMeshes.h"
#include "content/rig/CameraRig.h"
#include "content/scene/SceneLayout.h"
#include "content/scene/SceneLighting.h"
#include "economy/CSVReader.h"
#include "economy/scene/GetCamera.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Settings.h"
#include "production/House_Effect.h"
#include "support/GameTest.h"

namespace {

using engine::Color;
using engine::Vector3;

// For colours at the end of a fade, which may be off by a rounding error. Each channel may differ
// by 0.01; alpha is not compared.
void ExpectColorNear(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.01f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.01f) << what;
}

// Expected colours and ranges are read from the shipped file, so the tests keep holding when the
// look is retuned there.
DayNightLook Look() {
    return LoadDayNightLook(CSVReader::AssetsFolder() / "daynight.json");
}

class SceneLookTest : public GameTest {
protected:
    GetCamera& Cam() { return manager->cam; }
    engine::GameObject* Windows() { return Cam().housePm; }

    // The home's street lamps, as the scene names them.
    std::vector<engine::Light*> LampPosts() {
        std::vector<engine::Light*> lamps;
        // The layout tells how many posts to look for, under the names "Lamp 0", "Lamp 1" and so
        // on. A post that is not found is skipped, so the caller has to compare the number of
        // lamps with the layout's.
        for (std::size_t i = 0; i < content::LoadSceneLayout().home.lampPosts.size(); ++i) {
            engine::GameObject* post = engine::GameObject::Find("Lamp " + std::to_string(i));
            if (!post) continue;
            // The light sits on a child of the post. Only direct children are searched.
            for (engine::Transform* child : post->transform()->Children())
                if (auto* light = child->gameObject->GetComponent<engine::Light>()) lamps.push_back(light);
        }
        return lamps;
    }

    // Lamps at the given night levels (or all off), windows and the owned houses' night pieces
    // shown or not.
    void ExpectNight(bool night) {
        // The two groups have night levels of their own, and both are at exactly 0 by day. The
        // comparison is exact, so this may be called only when no fade is under way.
        for (engine::Light* lamp : Cam().light_2)
            EXPECT_EQ(lamp->intensity, night ? Cam().light_2Night : 0) << lamp->gameObject->name;
        for (engine::Light* lamp : Cam().light_1)
            EXPECT_EQ(lamp->intensity, night ? Cam().light_1Night : 0) << lamp->gameObject->name;
        ASSERT_NE(Windows(), nullptr);
        EXPECT_EQ(Windows()->activeSelf(), night);
        // The houses the player owns follow the same switch as the home's windows, each through
        // its own effect object.
        for (Builder* house : manager->components.getBuilders) {
            ASSERT_NE(house->house_Effect->pm, nullptr) << "every kit lights its windows";
            EXPECT_EQ(house->house_Effect->pm->activeSelf(), night);
        }
    }
};

TEST_F(SceneLookTest, TheSunLightsTheDayInTheLookOfTheFile) {
    // Set up before the start so that errors logged while the scene comes up are caught as well.
    ErrorLines errors;
    Start({.islands = 1});
    const DayNightLook look = Look();
    engine::Light* sun = Cam().main_Light;
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, engine::LightType::Directional);
    EXPECT_EQ(sun->intensity, 1) << "a day sun: the cycle starts with the day";
    EXPECT_EQ(sun->color, look.sun.day);
    EXPECT_EQ(engine.renderSettings.ambientLight, look.ambient.day);
    EXPECT_EQ(Cam().waterMat, nullptr) << "the sea is the render settings' colour";
    EXPECT_FALSE(errors.Contains("without a sun"));

    // High, and on the fronts the camera sees.
    const Vector3 towardsSun = sun->Direction() * -1;
    // Direction() is the way the light travels, so it was reversed to point at the sun. A height
    // above 0.7 puts the sun more than about 44 degrees above the horizon.
    EXPECT_GT(towardsSun.y, 0.7f);
    // The house's front is its local -z side. A clearly positive dot product with the direction of
    // the sun means that this side is lit and not in shade.
    const Vector3 homeFront = engine::GameObject::Find("Home")->transform()->rotation() * Vector3{0, 0, -1};
    EXPECT_GT(Vector3::Dot(towardsSun, homeFront), 0.15f);
}

TEST_F(SceneLookTest, DuskLightsTheHomesLampsAndWindowsAndDawnPutsThemOut) {
    Start({.islands = 2});
    const DayNightLook look = Look();
    const std::vector<engine::Light*> posts = LampPosts();
    // LampPosts leaves out what it cannot find, so without this check a missing lamp would go
    // unnoticed by the loop below.
    ASSERT_EQ(posts.size(), content::LoadSceneLayout().home.lampPosts.size());
    for (engine::Light* post : posts) {
        EXPECT_NE(std::find(Cam().light_2.begin(), Cam().light_2.end(), post), Cam().light_2.end())
            << "street lamps are the bright group";
        EXPECT_EQ(post->color, look.lampColor);
        EXPECT_EQ(post->range, look.lampRange);
    }
    ASSERT_FALSE(Cam().light_1.empty()) << "the porch lantern is the dim group";
    for (engine::Light* lamp : Cam().light_1) EXPECT_EQ(lamp->type, engine::LightType::Point);
    ASSERT_EQ(Windows()->name, "Windows");
    ExpectNight(false);

    // The day lasts 60 s and dusk 5 s; the extra half second makes sure that the fade has ended
    // before exact values are compared.
    Seconds(60 + 5 + 0.5f);
    ExpectNight(true);
    EXPECT_NEAR(Cam().main_Light->intensity, GetCamera::kNightSun, 1e-4f);

    // Ten seconds of night and five of dawn. The half second from the step before is still in
    // hand, so this too ends just after the fade.
    Seconds(10 + 5);
    ExpectNight(false);
    EXPECT_NEAR(Cam().main_Light->intensity, 1, 1e-4f);
}

TEST_F(SceneLookTest, TheNightStartOpensInTheDeepOfTheNightAndDawnsTenSecondsLater) {
    Start({.islands = 3, .night = true});
    const DayNightLook look = Look();
    // No time is run after the start, so the night has to be in place from the outset and not
    // faded in.
    EXPECT_NEAR(Cam().main_Light->intensity, GetCamera::kNightSun, 1e-4f);
    EXPECT_EQ(Cam().main_Light->color, look.sun.night);
    EXPECT_EQ(engine.renderSettings.ambientLight, look.ambient.night);
    EXPECT_EQ(engine.renderSettings.backgroundColor, look.seaNight);
    ExpectNight(true);
    EXPECT_EQ(engine::GameObject::Find("Night Start"), nullptr) << "it does its work once";

    // Half a second before the ten seconds of night are over, everything is still lit. The next
    // step runs the remaining 0.5 s, the 5 s of dawn and a margin of 0.5 s.
    Seconds(9.5f);
    ExpectNight(true);
    Seconds(0.5f + 5 + 0.5f);
    ExpectNight(false);
    EXPECT_NEAR(Cam().main_Light->intensity, 1, 1e-4f);
    // Compared with a tolerance because these colours are reached by a fade; those at the start
    // are compared exactly.
    ExpectColorNear(engine.renderSettings.backgroundColor, look.seaDay, "the sea of the day");
    ExpectColorNear(engine.renderSettings.ambientLight, look.ambient.day, "the sky of the day");
}

TEST_F(SceneLookTest, TheHomeFacesTheCameraAndItsDoorSwingsOutWhereNewVillagersAppear) {
    Start();
    engine::Transform* home = engine::GameObject::Find("Home")->transform();
    Vector3 view = engine::Camera::main()->transform()->forward();
    // The height is dropped and the length brought back to 1, so that only the compass direction
    // counts. The dot product below is then a cosine, and 0.99 allows the house to be about 8
    // degrees off.
    view = Vector3{view.x, 0, view.z}.Normalized();
    const Vector3 front = home->rotation() * Vector3{0, 0, -1};
    EXPECT_GT(Vector3::Dot(front, view * -1), 0.99f);

    // New villagers step out at (0, 0, -28): that is the doorstep.
    EXPECT_LT(Vector3::Distance(home->TransformPoint(content::HomeDoorstep()), {0, 0, -28}), 1.5f);

    engine::Transform* door = manager->homeDoor;
    ASSERT_NE(door, nullptr);
    // A quaternion and its negative are the same rotation, so the sign is ignored. The limit lets
    // the door be off by less than 2 degrees.
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(door->rotation(), engine::Quaternion::identity())), 0.9999f)
        << "closed at the world's (0, 0, 0)";
    // The door object is the hinge and its only child is the leaf, so turning the former swings
    // the latter.
    ASSERT_EQ(door->childCount(), 1);
    auto* leaf = door->GetChild(0)->gameObject->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(leaf, nullptr);
    // The centre of the leaf's bounds is measured because the hinge itself stays in place when the
    // door turns.
    const Vector3 closed = leaf->WorldBounds().Center();
    EXPECT_LT(Vector3::Dot(closed - home->position(), front), 8) << "the closed door lies in the front wall";
    door->SetEulerAngles({0, 100, 0});
    const Vector3 open = leaf->WorldBounds().Center();
    // The leaf's movement is projected on the front direction: a door swinging into the house
    // would give a negative number.
    EXPECT_GT(Vector3::Dot(open - closed, front), 1.5f) << "it swings out, not into the house";
}

TEST_F(SceneLookTest, EachIslandHasItsOwnSpecialItemShownOnlyWhenBought) {
    Own(3);
    // Only island 1 has its item bought, and this is recorded before the start. Every island must
    // still have an item object, hidden on the others.
    Map().subject[1] = true;
    Start();
    std::set<std::string> names;
    for (std::size_t i = 0; i < manager->island.size(); ++i) {
        engine::GameObject* item = manager->island[i].builder->oBJ.subject;
        ASSERT_NE(item, nullptr);
        auto* renderer = item->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->mesh, nullptr);
        names.insert(item->name);
        EXPECT_EQ(item->activeSelf(), i == 1) << item->name;
    }
    // The set drops repeated names, so it is as large as the island list only if no two items
    // share one.
    EXPECT_EQ(names.size(), manager->island.size());
}

TEST_F(SceneLookTest, IslandsAndBridgesCastNoShadowsWhatStandsOnThemDoes) {
    Start({.islands = 2});
    // For objects that carry a renderer themselves. The houses are checked through their combined
    // mesh instead.
    auto shadowOf = [](engine::GameObject* object) {
        return object->GetComponent<engine::MeshRenderer>()->castShadows;
    };
    EXPECT_FALSE(shadowOf(engine::GameObject::Find("Home Island")));
    EXPECT_TRUE(shadowOf(engine::GameObject::Find("Home")));
    for (const GameManager::Island& island : manager->island) {
        EXPECT_FALSE(shadowOf(island.parent)) << island.parent->name;
        for (engine::GameObject* piece : island.bridge) EXPECT_FALSE(shadowOf(piece));
    }
    for (Builder* house : manager->components.getBuilders)
        EXPECT_TRUE(house->house_Effect->combineMesh->castShadows);
}

TEST_F(SceneLookTest, TapsReachOnlyWhatEachModeActsOn) {
    Start();
    Controller* controller = manager->components.cameraController;
    ASSERT_NE(controller, nullptr);
    // Turns a layer's name into its bit. The masks are compared whole, so a layer too many fails
    // just as a missing one does.
    auto bit = [](const char* layer) { return 1 << engine::LayerMask::NameToLayer(layer); };
    EXPECT_EQ(controller->play_LayerMask.value, bit("Building") | bit("Human") | bit("Garbage"));
    EXPECT_EQ(controller->create_LayerMask.value, bit("Placement"));
    EXPECT_EQ(controller->change_LayerMask.value, bit("Building"));
}

TEST_F(SceneLookTest, TheOpeningViewFramesTheHomeAndTheFirstIsland) {
    Start({.islands = 1});
    Frames(2);
    const content::SceneLayout layout = content::LoadSceneLayout();
    engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    auto expectOnScreen = [&](Vector3 centre, float radius, const char* what) {
        // Twelve points on the shore, one every 30 degrees, are tested because the whole outline
        // must be in view and not only the centre.
        for (int a = 0; a < 360; a += 30) {
            const float rad = static_cast<float>(a) * engine::Deg2Rad;
            Vector3 s =
                camera->WorldToScreenPoint(centre + Vector3{std::cos(rad), 0, std::sin(rad)} * radius);
            // Across the whole width, between the HUD's top bar and the quick-upgrade card.
            EXPECT_TRUE(s.x > 0 && s.x < width) << what << " at " << a << " degrees, x " << s.x;
            // On a screen 1000 pixels high, y has to lie between 200 and 900.
            EXPECT_TRUE(s.y > 0.2f * height && s.y < 0.9f * height)
                << what << " at " << a << " degrees, y " << s.y;
        }
    };
    expectOnScreen(layout.home.position, layout.home.radius, "the home island's shore");
    const content::IslandLayout& first = layout.islands[0];
    // Only x and z come from the island's position; its shore is tested at height 0.
    expectOnScreen({first.position.x, 0, first.position.z}, first.radius, "the first island's shore");
}

TEST_F(SceneLookTest, AFollowThroughTheGameManagerLooksAtTheHouseAndGivesTheViewBack) {
    Start({.islands = 1});
    bool acted = false;
    engine::Transform* house = House(0)->transform();
    // The action must have run after 1.05 s, and the player must have the controls back after 2.15
    // s. In between the controller is off, so that input cannot pull the view away.
    manager->FollowCam(60, house, [&] { acted = true; });
    EXPECT_FALSE(manager->components.cameraController->enabled());
    Seconds(1.05f);
    EXPECT_TRUE(acted);
    Seconds(1.1f);
    EXPECT_TRUE(manager->components.cameraController->enabled());
    Frames(120);  // the view glides to where the follow camera looked
    Vector3 s = engine::Camera::main()->WorldToScreenPoint(house->position());
    // The house need only be within 30 pixels of the middle of the screen, which leaves room for
    // the last of the glide.
    EXPECT_NEAR(s.x, engine::Screen::width() / 2.f, 30);
    EXPECT_NEAR(s.y, engine::Screen::height() / 2.f, 30);
}

}  // namespace
