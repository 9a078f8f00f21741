/*
 * Checks how a camera turns world points into viewport and screen points and back, how a brain
 * picks and blends virtual cameras, and how pinches and the mouse wheel drive a zoom. The fixture
 * builds real game objects, and Frames(n) advances the engine by n frames of 1/60 s, so blend and
 * tween times are counted in frames. MakeRig has to run before Seen, because it creates the brain
 * whose transform Seen reads. Virtual cameras hold only a wanted pose and lens; the brain copies
 * or blends them onto the main camera's own object during a frame, so a change to one shows after
 * the next Frames call. The pinch tests use a rig without a brain and read the zoom from the lens
 * and from a second camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PinchCamera.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"

namespace engine {
namespace {

// The game's view: looking down at 45 degrees towards +x -z.
const Vector3 kIslandView{45, -225, 0};
// Where a camera with that view sits to look at a ground point: 420 units back along its
// forward axis, which is (-210, 210 * sqrt(2), 210) away.
const Vector3 kBack{-210, 210 * std::sqrt(2.f), 210};

// Compares axis by axis, so the tolerance bounds each component rather than the distance. The
// checks don't stop the test, which lets one failure report all three axes; what names the camera
// when a loop runs several.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Angle in degrees of the turn that leads from one rotation to the other, from the half angle held
// in the quaternion dot product. The absolute value is needed because q and -q are the same
// rotation, and the cap at 1 because rounding can push the dot product just above 1, where acos
// gives NaN.
float Angle(Quaternion a, Quaternion b) {
    return 2 * std::acos(std::fmin(1.f, std::fabs(Quaternion::Dot(a, b)))) * Rad2Deg;
}

class CameraTest : public EngineTest {
protected:
    // A portrait screen with an aspect of 0.5625. The expected pixel centre (360, 640) and the
    // width of the orthographic view both rest on this size.
    CameraTest() { Screen::SetSize(720, 1280); }

    // Leaves the object untagged, so Camera::main does not find it until a test sets the tag. An
    // orthographic camera gets a near plane 20 units behind itself, which also moves the origin of
    // its rays back by 20.
    Camera* MakeCamera(const std::string& name, bool orthographic, Vector3 at, Vector3 euler) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles(euler);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 100;
        camera->nearClipPlane = orthographic ? -20 : 0.3f;
        return camera;
    }
    // Virtual cameras made here share the island view's rotation, so blends between them change
    // only position and size unless a test turns one. The component is enabled as it is added,
    // which makes the order of these calls matter when priorities tie.
    VirtualCamera* MakeVirtual(const std::string& name, Vector3 at, int priority, float size) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles(kIslandView);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->lens.orthographicSize = size;
        v->lens.nearClipPlane = -20;
        return v;
    }
    // The main camera with its brain.
    Camera* MakeRig() {
        // Starts at the origin with size 100, a pose the tests can tell apart from the virtual
        // cameras they expect to see.
        Camera* camera = MakeCamera("Main Camera", true, {}, {});
        camera->gameObject->tag = "MainCamera";
        brain = camera->gameObject->AddComponent<CameraBrain>();
        return camera;
    }
    // The position actually shown, after blending and noise, as opposed to the position of a
    // virtual camera's own transform.
    Vector3 Seen() const { return brain->transform()->position(); }

    CameraBrain* brain = nullptr;
};

// --- Conversions ----------------------------------------------------------------------------

TEST_F(CameraTest, TheIslandViewCentresItsLookAtTarget) {
    // Away from the origin on purpose, so that an offset dropped in a conversion shows up. The
    // forward axis is (0.5, -0.707, -0.5); 420 times that is (210, -297, -210), the exact opposite
    // of kBack.
    const Vector3 target{30, 0, -40};
    Camera* camera = MakeCamera("view", true, target + kBack, kIslandView);
    ExpectNear(camera->transform()->forward(), {0.5f, -std::sqrt(0.5f), -0.5f}, 1e-5f);

    // The z of a viewport or screen point is the depth along the forward axis in world units, not
    // a value scaled to 0..1.
    ExpectNear(camera->WorldToViewportPoint(target), {0.5f, 0.5f, 420}, 1e-3f);
    ExpectNear(camera->WorldToScreenPoint(target), {360, 640, 420}, 0.05f);

    Ray ray = camera->ScreenPointToRay(Vector2{Screen::width() / 2.f, Screen::height() / 2.f});
    ExpectNear(ray.direction, camera->transform()->forward(), 1e-5f);
    float enter = 0;
    ASSERT_TRUE(Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter));
    ExpectNear(ray.GetPoint(enter), target, 1e-2f);
    EXPECT_NEAR(enter, 420 + 20, 1e-2f);  // the ray starts on the near plane, 20 behind

    // The view is orthographicSize high and as wide as the screen's aspect makes it.
    Vector3 rightEdge = camera->ViewportToWorldPoint({1, 0.5f, 420});
    // orthographicSize is the distance from the centre to the top edge, so the half width is 100 *
    // 720 / 1280 = 56.25.
    ExpectNear(rightEdge - target, camera->transform()->right() * (100 * 720.f / 1280.f), 1e-2f);
    Vector3 topEdge = camera->ViewportToWorldPoint({0.5f, 1, 420});
    ExpectNear(topEdge - target, camera->transform()->up() * 100.f, 1e-2f);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    Camera* cameras[] = {MakeCamera("ortho", true, kBack, kIslandView),
                         MakeCamera("perspective", false, {5, 20, -30}, {30, 10, 0})};
    // All of these lie in front of both cameras. The third falls off the perspective camera's
    // screen to the left, so the conversions must hold outside 0..1 as well.
    const Vector3 points[] = {{0, 0, 0}, {12.5f, 3, -7}, {-40, 0, 25}, {3, 8, 1}};
    for (Camera* camera : cameras)
        for (Vector3 p : points) {
            const std::string what = camera->gameObject->name;
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f, what);
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f, what);
            // A ray through a point's screen position passes through the point.
            Vector3 screen = camera->WorldToScreenPoint(p);
            Ray ray = camera->ScreenPointToRay(screen);
            Vector3 toPoint = p - ray.origin;
            // Projects the offset to the point onto the ray and expects the offset back, which
            // holds only if the ray passes through the point and its direction has unit length.
            ExpectNear(ray.direction * Vector3::Dot(toPoint, ray.direction), toPoint, 1e-2f, what);
        }
}

TEST_F(CameraTest, ARayAboveTheHorizonMissesTheGround) {
    // A pitch of -20 tilts the camera up. Its centre ray starts 10 above the ground and climbs, so
    // it never meets the plane.
    Camera* camera = MakeCamera("looking up", false, {0, 10, 0}, {-20, 0, 0});
    Plane ground(Vector3::up(), Vector3::zero());
    float enter = 0;
    EXPECT_FALSE(ground.Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0}), enter));
    // The bottom of a 60 degree view looks 10 degrees down.
    Ray bottom = camera->ViewportPointToRay({0.5f, 0, 0});
    ASSERT_TRUE(ground.Raycast(bottom, enter));
    // Half of 60 degrees below a 20 degree upward tilt leaves 10 degrees down; from a height of 10
    // that reaches the ground at z = 10 / tan(10°), about 56.7.
    EXPECT_NEAR(bottom.GetPoint(enter).z, 10 / std::tan(10 * Deg2Rad), 0.1f);
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    Camera* cameras[] = {MakeCamera("ortho", true, kBack, kIslandView),
                         MakeCamera("perspective", false, {5, 20, -30}, {30, 10, 0})};
    for (Camera* camera : cameras) {
        Matrix4x4 view = camera->worldToCameraMatrix(), projection = camera->projectionMatrix();
        // Multiplies by hand instead of through the engine, so the memory layout is tested too:
        // the matrices are column-major, with row r of column c at m[4 * c + r]. The final
        // division by w matters for the perspective camera.
        auto clip = [&](Vector3 p) {
            float v[4], c[4];
            for (int row = 0; row < 4; ++row)
                v[row] = view.m[row] * p.x + view.m[4 + row] * p.y + view.m[8 + row] * p.z + view.m[12 + row];
            for (int row = 0; row < 4; ++row)
                c[row] = projection.m[row] * v[0] + projection.m[4 + row] * v[1] +
                         projection.m[8 + row] * v[2] + projection.m[12 + row] * v[3];
            return Vector3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
        };
        const std::string what = camera->gameObject->name;
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{12.5f, 3, -7}, Vector3{-40, 0, 25}}) {
            Vector3 ndc = clip(p), viewport = camera->WorldToViewportPoint(p);
            // Clip space runs from -1 to 1 and the viewport from 0 to 1, hence the half scale and
            // half offset. Y points up in both, so nothing is flipped.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f) << what;
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f) << what;
        }
        Vector3 forward = camera->transform()->forward(), at = camera->transform()->position();
        // Depth follows the OpenGL convention, near plane at -1 and far plane at 1. For the
        // orthographic camera the near point lies 20 units behind it.
        EXPECT_NEAR(clip(at + forward * camera->nearClipPlane).z, -1, 1e-3f) << what;
        EXPECT_NEAR(clip(at + forward * camera->farClipPlane).z, 1, 1e-3f) << what;
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* plain = MakeCamera("target camera", true, {}, {});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", true, {}, {});
    first->gameObject->tag = "MainCamera";
    first->depth = 1;
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, first}));
    // Raising the depth from its default to 2 puts this camera after the one at depth 1: the list
    // is sorted by depth, lowest first, not by creation.
    plain->depth = 2;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{first, plain}));

    // From here on no two enabled cameras carry the tag at once, so the test does not settle which
    // of two would win.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* second = MakeCamera("second", true, {}, {});
    second->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    second->gameObject->SetActive(false);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}

// --- Virtual cameras ------------------------------------------------------------------------

TEST_F(CameraTest, TheBrainShowsTheHighestPriorityCamera) {
    Camera* camera = MakeRig();
    VirtualCamera* low = MakeVirtual("low", {1, 2, 3}, 5, 50);
    VirtualCamera* high = MakeVirtual("high", {4, 5, 6}, 10, 70);
    // With cuts the pose is copied in a single frame, which is why the positions can be compared
    // exactly.
    brain->defaultBlend.style = BlendStyle::Cut;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_EQ(Seen(), Vector3(4, 5, 6));
    EXPECT_EQ(camera->orthographicSize, 70);
    EXPECT_EQ(camera->nearClipPlane, -20);
    EXPECT_FALSE(brain->IsBlending());

    // On equal priority the camera enabled last wins.
    low->priority = 10;
    // Both are now at 10, and high keeps the view because it was enabled after low. Raising a
    // priority to a tie does not count as being enabled again.
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    low->SetEnabled(false);
    low->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_EQ(Seen(), Vector3(1, 2, 3));

    // With no virtual camera left the camera stays where it was.
    low->gameObject->SetActive(false);
    high->gameObject->SetActive(false);
    // Destroying the camera as well checks that the brain reports null rather than a pointer to an
    // object that is gone.
    GameObject::Destroy(high->gameObject);
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(Seen(), Vector3(1, 2, 3));
}

TEST_F(CameraTest, ABlendReachesTheNewCameraAfterTheBlendTimeAndNotBefore) {
    Camera* camera = MakeRig();
    const Vector3 a{0, 300, 0}, b{100, 10, -100};
    MakeVirtual("main", a, 10, 100);
    VirtualCamera* follow = MakeVirtual("follow", b, 20, 60);
    follow->transform()->SetEulerAngles({45, 0, 0});
    // Switched off before the first frame, so the brain begins on main; otherwise follow, with the
    // higher priority, would be shown at once.
    follow->gameObject->SetActive(false);
    Frames(1);
    EXPECT_EQ(Seen(), a);

    follow->gameObject->SetActive(true);
    // The frame that notices the switch is time zero of the blend. The 60, 54 and 6 frames that
    // follow add up to the 120 frames of a 2 s blend.
    Frames(1);  // the switch: still the old view
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    ExpectNear(Seen(), a, 1e-4f);

    Frames(60);  // half way in time is half way for an ease in-out
    ExpectNear(Seen(), (a + b) * 0.5f, 0.05f);
    // Half way between the lens sizes 100 and 60.
    EXPECT_NEAR(camera->orthographicSize, 80, 0.01f);

    Frames(54);  // 1.9 s: close, not there
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(Vector3::Distance(Seen(), b), 0.1f);
    EXPECT_GT(camera->orthographicSize, 60.01f);

    Frames(6);  // 2 s
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Seen(), b, 1e-3f);
    EXPECT_EQ(camera->orthographicSize, 60);
    EXPECT_LT(Angle(brain->transform()->rotation(), follow->transform()->rotation()), 0.01f);

    // Going back blends back the same way.
    follow->gameObject->SetActive(false);
    // One frame for the switch and 60 for the first second.
    Frames(61);
    ExpectNear(Seen(), (a + b) * 0.5f, 0.05f);
    Frames(60);
    ExpectNear(Seen(), a, 1e-3f);
    EXPECT_EQ(camera->orthographicSize, 100);
}

TEST_F(CameraTest, AnInterruptedBlendCarriesOnFromWhereTheViewWas) {
    MakeRig();
    MakeVirtual("main", {0, 0, 0}, 10, 100);
    VirtualCamera* follow = MakeVirtual("follow", {100, 0, 0}, 20, 60);
    Frames(1);
    EXPECT_EQ(Seen(), Vector3(100, 0, 0));  // the first camera is a cut

    follow->gameObject->SetActive(false);
    // One switch frame and one second, so the view is half way back to main, near x = 50.
    Frames(61);
    Vector3 halfWay = Seen();
    // The new blend has to start from the view on screen. Starting from main's pose instead would
    // throw the camera back to x = 0.
    follow->gameObject->SetActive(true);
    Frames(1);
    EXPECT_EQ(Seen(), halfWay);  // no jump
    // The new blend takes its full 2 s, although it has only half the distance to cover.
    Frames(120);
    ExpectNear(Seen(), {100, 0, 0}, 1e-3f);
}

TEST_F(CameraTest, AFollowCameraTracksItsTargetUntilTheTargetGoes) {
    MakeRig();
    brain->defaultBlend.style = BlendStyle::Cut;
    VirtualCamera* follow = MakeVirtual("follow", {}, 10, 40);
    GameObject* villager = GameObject::Create("villager");
    villager->transform()->SetPosition({5, 0, 5});
    follow->SetFollow(villager->transform());
    // Added to the target's position: (5, 0, 5) becomes (5, 1, 5).
    follow->followOffset = {0, 1, 0};
    Frames(1);
    EXPECT_EQ(follow->transform()->position(), Vector3(5, 1, 5));
    EXPECT_EQ(Seen(), Vector3(5, 1, 5));

    villager->transform()->SetPosition({8, 0, 2});
    Frames(1);
    EXPECT_EQ(Seen(), Vector3(8, 1, 2));

    // The follow pointer must turn null by itself, and the camera then keeps its last position
    // instead of falling back to the origin.
    GameObject::Destroy(villager);
    Frames(2);
    EXPECT_EQ(follow->follow(), nullptr);
    EXPECT_EQ(Seen(), Vector3(8, 1, 2));
}

// The follow camera flies to a spot, the main camera is moved to look at it from its own
// height, the follow camera is switched off: the view ends on the spot.
TEST_F(CameraTest, HandingTheViewBackToTheMainCameraAtTheFollowedSpot) {
    Camera* camera = MakeRig();
    const float height = kBack.y;
    VirtualCamera* mainView = MakeVirtual("main", Vector3{0, 0, 0} + kBack, 10, 190);
    VirtualCamera* follow = MakeVirtual("follow", {}, 20, 60);
    follow->gameObject->SetActive(false);
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({-70, 0, 35});
    Frames(1);

    follow->SetFollow(spot->transform());
    follow->gameObject->SetActive(true);
    // One switch frame and 59 of blending, so the main view below is moved while the blend is
    // still running.
    Frames(60);
    Vector3 f = follow->transform()->position();
    // The 210 steps are the ground part of kBack. With the height left at 210 * sqrt(2), a camera
    // at (-280, 297, 245) looks exactly at the spot (-70, 0, 35).
    mainView->transform()->SetPosition({f.x - 210, mainView->transform()->position().y, f.z + 210});
    Frames(60);
    // The blend is one frame short of its 2 s here, so this switch interrupts it. The 121 frames
    // below cover the switch and a full blend back.
    follow->gameObject->SetActive(false);
    Frames(121);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->orthographicSize, 190);
    EXPECT_NEAR(Seen().y, height, 1e-3f);

    Ray centre = camera->ScreenPointToRay(Vector2{Screen::width() / 2.f, Screen::height() / 2.f});
    float enter = 0;
    ASSERT_TRUE(Plane(Vector3::up(), Vector3::zero()).Raycast(centre, enter));
    ExpectNear(centre.GetPoint(enter), {-70, 0, 35}, 0.01f);
}

TEST_F(CameraTest, NoiseShakesOnlyWithAmplitude) {
    MakeRig();
    VirtualCamera* v = MakeVirtual("main", {10, 20, 30}, 10, 100);
    // A frequency without amplitude must move nothing, not even by a rounding error, so the
    // position is compared exactly.
    v->noise.frequencyGain = 2;
    Quaternion still = v->transform()->rotation();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_EQ(Seen(), Vector3(10, 20, 30));
        ASSERT_EQ(Angle(brain->transform()->rotation(), still), 0.f);
    }

    v->noise.amplitudeGain = 1;
    // Over 4 s these keep the widest offset from rest, the longest move between two frames and the
    // largest turn: the first shows that it shakes, the second that it does so smoothly.
    float furthest = 0, largestStep = 0, largestTurn = 0;
    Vector3 last = Seen();
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        furthest = std::fmax(furthest, Vector3::Distance(Seen(), {10, 20, 30}));
        largestStep = std::fmax(largestStep, Vector3::Distance(Seen(), last));
        largestTurn = std::fmax(largestTurn, Angle(brain->transform()->rotation(), still));
        last = Seen();
    }
    EXPECT_GT(furthest, 0.1f);
    // At a gain of 1 the offset on an axis stays within that axis's amplitude, so the length of
    // the amplitude vector bounds the whole shake.
    EXPECT_LE(furthest, v->noise.positionAmplitude.Magnitude() + 1e-4f);
    EXPECT_LT(largestStep, 0.15f);  // a smooth shake, not jitter
    EXPECT_GT(largestTurn, 0.1f);

    v->noise.amplitudeGain = 0;
    // The shake ends within one frame, without fading out or leaving an offset behind.
    Frames(1);
    EXPECT_EQ(Seen(), Vector3(10, 20, 30));
}

// --- Pinch camera ---------------------------------------------------------------------------

class PinchTest : public CameraTest {
protected:
    // The pinch component shares its object with the virtual camera and writes its zoom to that
    // lens and to the camera assigned here.
    PinchTest() {
        GameObject* rig = GameObject::Create("rig");
        view = rig->AddComponent<VirtualCamera>();
        pinch = rig->AddComponent<PinchCamera>();
        pinch->zoom = 100;
        pinch->zoomMin = 20;
        pinch->zoomMax = 190;
        target = MakeCamera("target camera", true, {}, {});
        pinch->camera = target;
    }
    // Two fingers down 100 pixels apart, then spread to the given distance.
    void Pinch(float to) {
        Input::FingerDown(0, {300, 600});
        Input::FingerDown(1, {400, 600});
        // The frame between touching and moving lets the pinch see the starting distance of 100.
        // The zoom then becomes zoom * 100 / to.
        Frames(1);
        Input::FingerMove(1, {300 + to, 600});
        Frames(1);
        Input::FingerUp(0, {300, 600});
        Input::FingerUp(1, {300 + to, 600});
        // Lets the release be handled, so that the next pinch starts from its own distance.
        Frames(2);
    }

    VirtualCamera* view = nullptr;
    PinchCamera* pinch = nullptr;
    Camera* target = nullptr;
};

TEST_F(PinchTest, PinchingScalesTheZoomWithinItsRange) {
    struct Case {
        float spreadTo, zoomAfter;
    };
    // Starting from 100 each time: twice the distance halves the size.
    const Case cases[] = {{200, 50}, {50, 190}, {125, 80}, {1000, 20}, {100, 100}};
    for (const Case& c : cases) {
        // The zoom carries over between pinches, so it is reset. From 100, a spread to 125 gives
        // 80, while 50 would give 200 and 1000 would give 10, which the range turns into 190 and
        // 20.
        pinch->zoom = 100;
        Pinch(c.spreadTo);
        EXPECT_NEAR(pinch->zoom, c.zoomAfter, 1e-3f) << c.spreadTo;
        EXPECT_EQ(view->lens.orthographicSize, pinch->zoom);
        EXPECT_EQ(target->orthographicSize, pinch->zoom);
    }
}

TEST_F(PinchTest, TheWheelZoomsInStepsAndOneFingerDoesNothing) {
    Input::MouseWheel(1);
    Frames(1);
    EXPECT_NEAR(pinch->zoom, 100 / 1.1f, 1e-3f);
    // A notch is a factor of 1.1, not a fixed amount: 100 / 1.1 is 90.9, and two notches back give
    // 90.9 * 1.21 = 110.
    Input::MouseWheel(-2);
    Frames(1);
    EXPECT_NEAR(pinch->zoom, 100 * 1.1f, 1e-3f);
    Input::MouseWheel(-100);
    Frames(1);
    EXPECT_EQ(pinch->zoom, 190);

    pinch->zoom = 100;
    Input::FingerDown(0, {300, 600});
    Frames(1);
    Input::FingerMove(0, {500, 900});
    Frames(1);
    EXPECT_EQ(pinch->zoom, 100);
}

TEST_F(PinchTest, CodeAndTweensMoveTheZoomAndADisabledPinchLeavesTheLens) {
    Tween::To([this] { return pinch->zoom; }, [this](float z) { pinch->zoom = z; }, 190.f, 1.f)
        ->SetEase(Ease::Linear);
    Frames(30);
    // Half way from 100 to 190. The tween moves 1.5 a frame, so a tolerance of 0.5 would catch a
    // lag of one frame.
    EXPECT_NEAR(pinch->zoom, 145, 0.5f);
    EXPECT_EQ(view->lens.orthographicSize, pinch->zoom);  // the same frame
    // Ten frames more than the tween needs, so it is over and cannot overwrite the zoom set next.
    Frames(40);
    EXPECT_EQ(view->lens.orthographicSize, 190);

    // The limit is written back to the zoom itself, not just applied to the lens.
    pinch->zoom = 5;  // out of range: kept in it
    Frames(1);
    EXPECT_EQ(pinch->zoom, 20);

    // While disabled, the component neither copies its zoom to the lens nor takes the wheel, so
    // the 75 survives.
    pinch->SetEnabled(false);
    view->lens.orthographicSize = 75;  // tweened by someone else while the player may not zoom
    Input::MouseWheel(3);
    Frames(2);
    EXPECT_EQ(view->lens.orthographicSize, 75);
    EXPECT_EQ(pinch->zoom, 20);
}

}  // namespace
}  // namespace engine
