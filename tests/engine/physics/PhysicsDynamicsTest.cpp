#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

using engine::Vec2;
constexpr float kDt = engine::GameTime::kFixedDeltaTime;

struct DragCase {
    const char* name;
    float unitsPerMetre;
    float linearDrag;
    float angularDrag;
    int steps;
};

class PhysicsDrag : public ::testing::TestWithParam<DragCase> {};

// Each step divides both velocities by (1 + step x drag).
TEST_P(PhysicsDrag, SlowsByTheEngineFormula) {
    const DragCase c = GetParam();
    PhysicsFixture f;
    const float r = 0.5f * c.unitsPerMetre;
    f.Build(c.unitsPerMetre, [&](engine::Scene& s) { AddBall(s, "Ball", {}, r); });
    engine::Rigidbody2D& rb = f.Body("Ball");
    rb.linearDrag = c.linearDrag;
    rb.angularDrag = c.angularDrag;
    const Vec2 v0{3 * c.unitsPerMetre, -1 * c.unitsPerMetre};
    rb.SetVelocity(v0);
    rb.SetAngularVelocity(200);
    f.Steps(c.steps);
    const float linear = std::pow(1 + kDt * c.linearDrag, -static_cast<float>(c.steps));
    const float angular = std::pow(1 + kDt * c.angularDrag, -static_cast<float>(c.steps));
    EXPECT_NEAR(rb.velocity().x, v0.x * linear, std::fabs(v0.x) * 1e-4f);
    EXPECT_NEAR(rb.velocity().y, v0.y * linear, std::fabs(v0.y) * 1e-4f);
    EXPECT_NEAR(rb.angularVelocity(), 200 * angular, 200 * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, PhysicsDrag,
                         ::testing::Values(DragCase{"None", 1, 0, 0, 10},
                                           DragCase{"Light", 1, 0.5f, 0.05f, 25},
                                           DragCase{"Heavy", 1, 5, 3, 25},
                                           DragCase{"HeavyUiUnits", 100, 5, 3, 25},
                                           DragCase{"OnlyAngular", 100, 0, 10, 7}),
                         [](const auto& p) { return std::string(p.param.name); });

// A torque acts for the coming step only: w = dt x torque / I, then the angular drag.
TEST(PhysicsTorque, ActsForOneStepByTheFormula) {
    for (float upm : {1.f, 100.f}) {
        SCOPED_TRACE(upm);
        PhysicsFixture f;
        const float r = 0.4f * upm, mass = 3, torque = 7 * upm * upm, drag = 0.5f;
        int pushes = 1;
        f.Build(upm, [&](engine::Scene& s) {
            engine::GameObject& ball = AddBall(s, "Ball", {}, r);
            ball.GetComponent<engine::Rigidbody2D>()->mass = mass;
            ball.GetComponent<engine::Rigidbody2D>()->angularDrag = drag;
            ball.GetComponent<PhysicsListener>()->onFixedUpdate = [&pushes, torque](PhysicsListener& l) {
                if (pushes-- > 0) l.GetComponent<engine::Rigidbody2D>()->AddTorque(torque);
            };
        });
        const float inertia = 0.5f * mass * r * r;
        f.Steps(1);
        const float w1 = kDt * torque / inertia / (1 + kDt * drag) / engine::kDegToRad;
        EXPECT_NEAR(f.Body("Ball").angularVelocity(), w1, std::fabs(w1) * 1e-4f);
        f.Steps(1);  // no torque this step: only the drag
        EXPECT_NEAR(f.Body("Ball").angularVelocity(), w1 / (1 + kDt * drag), std::fabs(w1) * 1e-4f);
    }
}

enum class ShapeKind { Circle, OffsetCircle, Box, Triangle };

struct MassCase {
    const char* name;
    float unitsPerMetre;
    ShapeKind shape;
    float mass;
    float inertia;  // expected, about the centre of mass, scene units
};

class PhysicsMass : public ::testing::TestWithParam<MassCase> {};

// The mass is what the scene sets; the inertia follows the shape, and impulses change the velocity by
// impulse / mass.
TEST_P(PhysicsMass, InertiaFollowsTheShapeAndImpulsesTheMass) {
    const MassCase c = GetParam();
    PhysicsFixture f;
    f.Build(c.unitsPerMetre, [&](engine::Scene& s) {
        engine::GameObject& o = s.CreateObject("Body");
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.mass = c.mass;
        rb.angularDrag = 0;
        const float u = c.unitsPerMetre;
        switch (c.shape) {
            case ShapeKind::Circle:
                o.AddComponent<engine::CircleCollider2D>().radius = 0.5f * u;
                break;
            case ShapeKind::OffsetCircle: {
                auto& circle = o.AddComponent<engine::CircleCollider2D>();
                circle.radius = 0.5f * u;
                circle.offset = {1 * u, 0};
                break;
            }
            case ShapeKind::Box:
                o.AddComponent<engine::BoxCollider2D>().size = {2 * u, 1 * u};
                break;
            case ShapeKind::Triangle:
                o.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 0}, {0, 3 * u}, {3 * u, 0}});
                break;
        }
    });
    engine::Rigidbody2D& rb = f.Body("Body");
    EXPECT_NEAR(rb.inertia(), c.inertia, c.inertia * 1e-4f);
    const Vec2 impulse{2 * c.unitsPerMetre, -6 * c.unitsPerMetre};
    rb.AddForceImpulse(impulse);
    EXPECT_NEAR(rb.velocity().x, impulse.x / c.mass, 1e-4f * c.unitsPerMetre);
    EXPECT_NEAR(rb.velocity().y, impulse.y / c.mass, 1e-4f * c.unitsPerMetre);
}

// Circle: m r^2 / 2; box: m (w^2 + h^2) / 12; right triangle with legs a: m a^2 / 9 about its centroid.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsMass,
    ::testing::Values(MassCase{"Circle", 1, ShapeKind::Circle, 8, 8 * 0.25f / 2},
                      MassCase{"CircleUiUnits", 100, ShapeKind::Circle, 8, 8 * 2500.f / 2},
                      MassCase{"OffsetCircle", 1, ShapeKind::OffsetCircle, 2, 2 * 0.25f / 2},
                      MassCase{"Box", 1, ShapeKind::Box, 12, 12 * (4 + 1) / 12.f},
                      MassCase{"BoxUiUnits", 100, ShapeKind::Box, 16, 16 * (40000 + 10000) / 12.f},
                      MassCase{"Triangle", 1, ShapeKind::Triangle, 9, 9 * 9 / 9.f}),
    [](const auto& p) { return std::string(p.param.name); });

// The inertia follows a radius changed at run time, and so does the scale the object is given.
TEST(PhysicsMassChange, RadiusAndScaleChangesReachTheShape) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) { AddBall(s, "Ball", {}, 50); });
    engine::Rigidbody2D& rb = f.Body("Ball");
    rb.mass = 4;
    EXPECT_NEAR(rb.inertia(), 4 * 50 * 50 / 2.f, 1);
    f.Obj("Ball").GetComponent<engine::CircleCollider2D>()->radius = 18;
    f.Steps(1);
    EXPECT_NEAR(rb.inertia(), 4 * 18 * 18 / 2.f, 0.1f);
    f.Obj("Ball").transform().SetLocalScale({2, 1.5f, 1});  // the larger factor scales a circle
    EXPECT_NEAR(rb.inertia(), 4 * 36 * 36 / 2.f, 0.5f);
}

// An impulse given in the frame a body is made (before the world has seen it) is not lost.
TEST(PhysicsImpulse, GivenBeforeTheFirstStepIsKept) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene&) {});
    engine::GameObject& ball = f.scene().CreateObject("Ball");
    auto& rb = ball.AddComponent<engine::Rigidbody2D>();
    rb.mass = 2;
    ball.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
    ball.transform().SetPosition({0, -0.3f, 0});
    rb.AddForceImpulse({0, -4});
    EXPECT_NEAR(rb.velocity().y, -2, 1e-5f);
    f.Steps(5);
    EXPECT_NEAR(rb.velocity().y, -2, 1e-5f);
    EXPECT_NEAR(rb.position().y, -0.3f - 2 * 5 * kDt, 1e-4f);
}

// Kinematic bodies move by their velocity alone and pass through fixed walls; static ones stay put.
TEST(PhysicsBodyTypes, KinematicAndStaticBodies) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene& s) {
        AddBall(s, "Kinematic", {0, 0}, 0.2f, {2, 0}).GetComponent<engine::Rigidbody2D>()->bodyType =
            engine::RigidbodyType2D::Kinematic;
        AddBall(s, "Static", {0, 2}, 0.2f, {2, 0}).GetComponent<engine::Rigidbody2D>()->bodyType =
            engine::RigidbodyType2D::Static;
        AddWall(s, "Wall", {1, 0}, {0.2f, 3});
    });
    f.Body("Kinematic").AddForceImpulse({100, 0});  // ignored: nothing pushes a kinematic body
    f.Frames(30);
    EXPECT_NEAR(f.Body("Kinematic").position().x, 2, 1e-3f);
    EXPECT_NEAR(f.Body("Static").position().x, 0, 1e-6f);
    EXPECT_TRUE(f.Listener("Kinematic").collisions.empty());
}

}  // namespace
