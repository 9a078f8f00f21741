// The controller's glide of the main virtual camera towards the target camera: every frame the
// lerp by dampeing x dt, and at rest the camera is left alone (its pose is not worked out anew).

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "engine/EngineFixture.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

using engine::Vector3;

// A position to the bit: a zero's sign counts.
std::array<std::uint32_t, 3> Bits(Vector3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

class ControllerGlideTest : public EngineTest {
protected:
    ControllerGlideTest() {
        controller = engine::GameObject::Create("Camera Controller")->AddComponent<Controller>();
        target = engine::GameObject::Create("Target Camera")->AddComponent<engine::Camera>();
        controller->targetCamera = target;
        main = engine::GameObject::Create("CM Main")->transform();
        controller->mainCamera = main;
    }
    // Where the glide puts the camera after one frame, worked out here.
    Vector3 OneStep(Vector3 from) const {
        const float t = engine::Clamp01(controller->dampeing * kStep);
        return Vector3::Lerp(from, target->transform()->position(), t);
    }

    Controller* controller = nullptr;
    engine::Camera* target = nullptr;
    engine::Transform* main = nullptr;
};

struct GlideCase {
    const char* name;
    Vector3 parentAt;  // where the main camera's parent stands; no parent when at the origin
    Vector3 from, to;
};
void PrintTo(const GlideCase& c, std::ostream* out) { *out << c.name; }

class ControllerGlides : public ControllerGlideTest, public testing::WithParamInterface<GlideCase> {};

TEST_P(ControllerGlides, EveryFrameByTheLerpAndNotAtAllOnceAtRest) {
    const GlideCase& c = GetParam();
    if (c.parentAt.SqrMagnitude() > 0) {
        engine::Transform* rig = engine::GameObject::Create("Rig")->transform();
        rig->SetPosition(c.parentAt);
        main->SetParent(rig, true);
    }
    main->SetPosition(c.from);
    target->transform()->SetPosition(c.to);
    for (int frame = 0; frame < 600; ++frame) {
        const Vector3 expected = OneStep(main->position());
        Frames(1);
        ASSERT_EQ(Bits(main->position()), Bits(expected)) << c.name << ", frame " << frame;
    }
    // Long at rest by now (the lerp gives the position it starts from).
    ASSERT_EQ(Bits(OneStep(main->position())), Bits(main->position()));
    const auto revision = main->poseRevision();
    Frames(5);
    if (main->parent())
        EXPECT_NE(main->poseRevision(), revision) << "under a parent the position is set every frame";
    else
        EXPECT_EQ(main->poseRevision(), revision) << "a camera at rest is left alone";
    target->transform()->SetPosition(c.to + Vector3{3, 0, -2});
    const Vector3 expected = OneStep(main->position());
    Frames(1);
    EXPECT_EQ(Bits(main->position()), Bits(expected)) << "a new target sets it gliding again";
}

INSTANTIATE_TEST_SUITE_P(Glide, ControllerGlides,
                         testing::Values(GlideCase{"far", {}, {0, 40, 0}, {120, 40, -75}},
                                         GlideCase{"a hair", {}, {10, 40, 10}, {10.0001f, 40, 10}},
                                         GlideCase{"at rest on a negative zero", {}, {-0.f, 40, 5}, {-0.f, 40, 5}},
                                         GlideCase{"under a parent", {3, 1, 2}, {0, 40, 0}, {20, 40, 30}}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
