#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;

enum class Placement { Root, UnderTurnedParent, UnderCanvas };

struct UnitsCase {
    const char* name;
    float unitsPerMetre;
    float radius;
    Vec2 velocity;  // world units per second
    Placement placement;
};

class PhysicsUnits : public ::testing::TestWithParam<UnitsCase> {};

// A free body keeps its speed and travels speed x time, in the scene's own units, wherever it hangs.
TEST_P(PhysicsUnits, FreeBodyKeepsItsSpeedInSceneUnits) {
    const UnitsCase c = GetParam();
    PhysicsFixture f;
    f.Build(c.unitsPerMetre, [&](engine::Scene& s) {
        engine::GameObject* parent = nullptr;
        if (c.placement == Placement::UnderTurnedParent) {
            parent = &s.CreateObject("Frame");
            parent->transform().SetLocalPosition({2 * c.radius, -3 * c.radius, 0});
            parent->transform().SetLocalRotation(30);
        } else if (c.placement == Placement::UnderCanvas) {
            parent = &s.CreateObject("Canvas");
            parent->AddComponent<engine::RectTransform>();
            parent->AddComponent<engine::Canvas>();
        }
        engine::GameObject& ball = AddBall(s, "Ball", {}, c.radius, {}, parent);
        if (c.placement == Placement::UnderCanvas) {
            // Anchored at the canvas's top-right corner: the anchors move the local origin.
            auto& rt = ball.AddComponent<engine::RectTransform>();
            rt.SetAnchors({1, 1}, {1, 1});
        }
    });
    engine::Rigidbody2D& rb = f.Body("Ball");
    const Vec2 start = rb.position();
    EXPECT_NEAR(start.x, f.Obj("Ball").transform().position().x, 1e-3f);
    EXPECT_NEAR(start.y, f.Obj("Ball").transform().position().y, 1e-3f);
    rb.SetVelocity(c.velocity);

    f.Frames(30);  // one second
    const float speed = c.velocity.Length();
    EXPECT_NEAR(rb.velocity().Length(), speed, speed * 1e-4f);
    const Vec2 moved = rb.position() - start;
    EXPECT_NEAR(moved.x, c.velocity.x, speed * 2e-3f);
    EXPECT_NEAR(moved.y, c.velocity.y, speed * 2e-3f);
    // The transform says the same, through its parents.
    const engine::Vec3 shown = f.Obj("Ball").transform().position();
    EXPECT_NEAR(shown.x, rb.position().x, speed * 1e-4f);
    EXPECT_NEAR(shown.y, rb.position().y, speed * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PhysicsUnits,
    ::testing::Values(UnitsCase{"UiUnits", 100, 50, {600, 0}, Placement::Root},
                      UnitsCase{"UiUnitsDiagonal", 100, 50, {-300, 520}, Placement::Root},
                      UnitsCase{"UiUnitsUnderCanvas", 100, 50, {600, -200}, Placement::UnderCanvas},
                      UnitsCase{"WorldUnits", 1, 0.5f, {5, 0}, Placement::Root},
                      UnitsCase{
                          "WorldUnitsUnderTurnedParent", 1, 0.3f, {0, -4}, Placement::UnderTurnedParent}),
    [](const auto& p) { return std::string(p.param.name); });

// Rotation and angular velocity are degrees, and the transform's rotation follows the body.
TEST(PhysicsUnitsRotation, TurnsInDegrees) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) { AddBall(s, "Ball", {}, 50); });
    engine::Rigidbody2D& rb = f.Body("Ball");
    rb.SetAngularVelocity(90);
    f.Steps(50);
    EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3f);
    EXPECT_NEAR(rb.rotation(), 90, 0.05f);
    EXPECT_NEAR(f.Obj("Ball").transform().localRotation(), 90, 0.05f);
}

// What a script writes into a transform moves the body before the next step, whether the object is a
// root or hangs under a parent that itself moved.
TEST(PhysicsUnitsTransform, ScriptMovesReachTheBody) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene& s) {
        AddBall(s, "Ball", {1, 1}, 0.2f);
        engine::GameObject& frame = s.CreateObject("Frame");
        AddBall(s, "Child", {0.5f, 0}, 0.2f, {}, &frame);
    });
    f.Steps(1);
    f.Obj("Ball").transform().SetLocalPosition({-2, 3, 0});
    f.Obj("Ball").transform().SetLocalRotation(45);
    f.Obj("Frame").transform().SetLocalPosition({0, -2, 0});
    f.Obj("Frame").transform().SetLocalRotation(90);
    f.Steps(1);
    EXPECT_NEAR(f.Body("Ball").position().x, -2, 1e-4f);
    EXPECT_NEAR(f.Body("Ball").position().y, 3, 1e-4f);
    EXPECT_NEAR(f.Body("Ball").rotation(), 45, 1e-3f);
    // The child's local (0.5, 0) under a frame at (0, -2) turned 90 degrees is world (0, -1.5).
    EXPECT_NEAR(f.Body("Child").position().x, 0, 1e-4f);
    EXPECT_NEAR(f.Body("Child").position().y, -1.5f, 1e-4f);
    EXPECT_NEAR(f.Body("Child").rotation(), 90, 1e-3f);

    // Set through the body, read through the transform.
    f.Body("Child").SetPosition({3, 4});
    const engine::Vec3 local = f.Obj("Child").transform().localPosition();
    EXPECT_NEAR(local.x, 6, 1e-4f);  // (3, 4) is 6 along the frame's turned x and -3 along its y
    EXPECT_NEAR(local.y, -3, 1e-4f);
}

}  // namespace
