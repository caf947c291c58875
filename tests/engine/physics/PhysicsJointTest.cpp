/*
 * Runs hinged bodies through a simulated scene and checks where the hinge lets them go. Each test
 * builds its objects inside the fixture's setup function, advances frames, then reads joint angles
 * or body positions, with 30 frames making one second. Settings are changed between runs of frames
 * on the same live joint, so a later check starts from the pose the earlier one left behind.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/RevoluteJoint2D.h"

namespace {

// A flipper: a paddle pinned at its left end, raised by a torque against its upper limit and brought
// back by its motor against the lower one.
TEST(PhysicsRevoluteJoint, FlipperStopsAtItsLimitsAndTheMotorBringsItBack) {
    // The scene runs at two scales. Lengths are multiplied by upm and torques by its square, so
    // the same angles are expected from both.
    for (float upm : {1.f, 100.f}) {
        SCOPED_TRACE(upm);
        PhysicsFixture f;
        bool raised = true;
        f.Build(upm, [&](engine::Scene& s) {
            engine::GameObject& paddle = s.CreateObject("Paddle");
            paddle.transform().SetLocalPosition({1 * upm, 2 * upm, 0});
            // The paddle starts turned by 10 degrees so that the joint's angle and the body's
            // rotation differ. Joint angles count from this starting pose.
            paddle.transform().SetLocalRotation(10);
            auto& rb = paddle.AddComponent<engine::Rigidbody2D>();
            rb.angularDrag = 0;
            paddle.AddComponent<engine::BoxCollider2D>().size = {1 * upm, 0.2f * upm};
            auto& joint = paddle.AddComponent<engine::RevoluteJoint2D>();
            joint.anchor = {-0.5f * upm, 0};
            joint.useLimits = true;
            joint.lowerAngle = -20;
            joint.upperAngle = 30;
            joint.useMotor = true;
            joint.motorSpeed = -360;
            // The motor pushes towards the lower limit the whole time. Its torque of 2 is less
            // than the script's 5, so the paddle rises while the script pushes and falls once it
            // stops.
            joint.maxMotorTorque = 2 * upm * upm;
            // The flag is captured by reference, so clearing it later in the test stops the torque
            // without touching the scene.
            paddle.AddComponent<PhysicsListener>().onFixedUpdate = [&raised, upm](PhysicsListener& l) {
                if (raised) l.GetComponent<engine::Rigidbody2D>()->AddTorque(5 * upm * upm);
            };
        });
        engine::GameObject& paddle = f.Obj("Paddle");
        auto& joint = *paddle.GetComponent<engine::RevoluteJoint2D>();
        // World position of the pinned end before the swing, kept to show that the paddle turns
        // about this point and does not slide off it.
        const engine::Vec2 pin = paddle.transform().TransformPoint(joint.anchor);

        f.Frames(30);
        EXPECT_NEAR(joint.jointAngle(), 30, 1);
        // The upper limit of 30 on top of the starting 10 degrees gives a body rotation of 40.
        EXPECT_NEAR(f.Body("Paddle").rotation(), 40, 1);
        const engine::Vec2 pinNow = paddle.transform().TransformPoint(joint.anchor);
        EXPECT_NEAR(pinNow.x, pin.x, 0.01f * upm);
        EXPECT_NEAR(pinNow.y, pin.y, 0.01f * upm);

        raised = false;
        f.Frames(30);
        EXPECT_NEAR(joint.jointAngle(), -20, 1);
        // The motor still asks for -360 degrees per second here, but the limit holds the paddle,
        // so the measured speed is about zero.
        EXPECT_NEAR(joint.jointSpeed(), 0, 5);
    }
}

// Settings changed once the joint stands reach it: the motor turned round drives the paddle to the
// other limit, and a wider limit lets it go further.
TEST(PhysicsRevoluteJoint, LaterSettingsReachTheJoint) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene& s) {
        engine::GameObject& paddle = s.CreateObject("Paddle");
        auto& rb = paddle.AddComponent<engine::Rigidbody2D>();
        rb.angularDrag = 0;
        paddle.AddComponent<engine::BoxCollider2D>().size = {1, 0.2f};
        auto& joint = paddle.AddComponent<engine::RevoluteJoint2D>();
        joint.anchor = {-0.5f, 0};
        joint.useLimits = true;
        joint.lowerAngle = -20;
        joint.upperAngle = 30;
        joint.useMotor = true;
        joint.motorSpeed = -360;
        joint.maxMotorTorque = 2;
    });
    auto& joint = *f.Obj("Paddle").GetComponent<engine::RevoluteJoint2D>();
    f.Frames(30);
    // The steps below only prove something if the paddle really begins at the lower limit, so the
    // test stops here otherwise.
    ASSERT_NEAR(joint.jointAngle(), -20, 1);
    joint.motorSpeed = 360;
    f.Frames(30);
    EXPECT_NEAR(joint.jointAngle(), 30, 1) << "the motor turned round";
    // The motor is still pressing against the old limit of 30, so widening the limit is enough to
    // set the paddle moving again.
    joint.upperAngle = 60;
    f.Frames(30);
    EXPECT_NEAR(joint.jointAngle(), 60, 1) << "the wider limit";
    // The speed is reversed as well, so a motor that still had torque would carry the paddle back
    // towards -20 and fail the check.
    joint.maxMotorTorque = 0;
    joint.motorSpeed = -360;
    f.Frames(30);
    EXPECT_NEAR(joint.jointAngle(), 60, 1) << "a motor without torque moves nothing";
}

// A joint to another body holds the two together; destroying that body breaks the joint cleanly.
TEST(PhysicsRevoluteJoint, ConnectedBodyDestroyed) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene& s) {
        engine::GameObject& hub = s.CreateObject("Hub");
        // A kinematic hub moves by its set velocity and is not pulled back by the arm, which makes
        // the arm's path predictable.
        hub.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
        hub.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
        engine::GameObject& arm = AddBall(s, "Arm", {1, 0}, 0.1f);
        auto& joint = arm.AddComponent<engine::RevoluteJoint2D>();
        joint.connectedBody = hub.GetComponent<engine::Rigidbody2D>();
    });
    // One unit per second for 30 frames lifts the hub by 1, and the arm must rise by the same
    // amount while staying at x = 1.
    f.Body("Hub").SetVelocity({0, 1});
    f.Frames(30);
    EXPECT_NEAR(f.Body("Arm").position().y, 1, 0.02f);  // dragged along by the hub
    EXPECT_NEAR(f.Body("Arm").position().x, 1, 0.02f);
    engine::Destroy(f.Obj("Hub"));
    f.Frames(5);
    // With its other body gone the joint reads as angle 0 and can still be asked.
    EXPECT_EQ(f.Obj("Arm").GetComponent<engine::RevoluteJoint2D>()->jointAngle(), 0);
    const engine::Vec2 before = f.Body("Arm").position();
    f.Frames(5);
    // An arm coasting on at about 1 unit per second covers 5/30, or 0.17, in these frames, which
    // is why the tolerance is 0.2.
    EXPECT_NEAR(f.Body("Arm").position().y, before.y, 0.2f);  // free, and nothing dangles
}

// A standing joint handed another body lets go of the first and holds to the new one from where they
// stand; handed none, it pins the arm to the world where it is.
TEST(PhysicsRevoluteJoint, AJointHandedAnotherBodyHoldsToThatOne) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene& s) {
        engine::Rigidbody2D* first = nullptr;
        for (const char* name : {"HubA", "HubB"}) {
            engine::GameObject& hub = s.CreateObject(name);
            // The first hub is made while the pointer is still null and sits at y = 0, the second
            // at y = 3.
            hub.transform().SetLocalPosition({0, first ? 3.f : 0.f, 0});
            auto& rb = hub.AddComponent<engine::Rigidbody2D>();
            rb.bodyType = engine::RigidbodyType2D::Kinematic;
            hub.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
            if (!first) first = &rb;
        }
        engine::GameObject& arm = AddBall(s, "Arm", {1, 0}, 0.1f);
        arm.AddComponent<engine::RevoluteJoint2D>().connectedBody = first;
    });
    auto& joint = *f.Obj("Arm").GetComponent<engine::RevoluteJoint2D>();
    f.Body("HubA").SetVelocity({0, -1});
    f.Frames(30);
    const float pulled = f.Body("Arm").position().y;
    ASSERT_LT(pulled, -0.5f) << "dragged along by the first hub";

    // The first hub keeps moving down while the second moves right, so the arm's direction tells
    // which of them holds it.
    joint.connectedBody = &f.Body("HubB");
    f.Body("HubB").SetVelocity({1, 0});
    const engine::Vec2 armBefore = f.Body("Arm").position();
    const engine::Vec2 hubBefore = f.Body("HubB").position();
    f.Frames(30);
    const engine::Vec2 hubMoved = f.Body("HubB").position() - hubBefore;
    ASSERT_GT(hubMoved.x, 0.5f);
    // The arm's own movement minus the hub's must vanish. The arm keeps its distance from the
    // second hub and is not pulled in to it.
    EXPECT_NEAR((f.Body("Arm").position() - armBefore - hubMoved).Length(), 0, 0.05f)
        << "follows the second hub, not the first";

    joint.connectedBody = nullptr;
    // Two frames let the change take hold before the resting place is recorded.
    f.Frames(2);
    const engine::Vec2 pinned = f.Body("Arm").position();
    f.Frames(30);
    EXPECT_NEAR((f.Body("Arm").position() - pinned).Length(), 0, 0.05f) << "held by the world, not a hub";
}

}  // namespace
