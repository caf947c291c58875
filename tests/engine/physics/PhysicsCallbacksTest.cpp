#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace {

using engine::Vec2;

enum class TriggerShape { Box, EdgeJoint };

struct TriggerCase {
    const char* name;
    TriggerShape shape;
};

class PhysicsTrigger : public ::testing::TestWithParam<TriggerCase> {};

// Passing through a trigger reports it once per entry to both objects, with the other's name, however
// many pieces the trigger is made of.
TEST_P(PhysicsTrigger, ReportsTheOtherNameOncePerEntry) {
    PhysicsFixture f;
    f.Build(100, [&](engine::Scene& s) {
        AddBall(s, "Ball", {-300, 0}, 20, {600, 0});
        if (GetParam().shape == TriggerShape::Box) {
            AddWall(s, "check1", {0, 0}, {40, 400}, true);
        } else {
            // The ball crosses exactly where two segments meet, touching both at once.
            engine::GameObject& line = s.CreateObject("check1");
            auto& edge = line.AddComponent<engine::EdgeCollider2D>();
            edge.SetPoints({{0, -200}, {0, 0}, {0, 200}});
            edge.isTrigger = true;
            line.AddComponent<PhysicsListener>();
        }
    });
    f.Frames(30);
    EXPECT_GT(f.Body("Ball").position().x, 250);  // passed through at full speed
    EXPECT_EQ(f.Listener("Ball").triggers, (std::vector<std::string>{"check1"}));
    EXPECT_EQ(f.Listener("check1").triggers, (std::vector<std::string>{"Ball"}));
    EXPECT_TRUE(f.Listener("Ball").collisions.empty());

    f.Body("Ball").SetVelocity({-600, 0});
    f.Frames(30);
    EXPECT_EQ(f.Listener("Ball").triggers, (std::vector<std::string>{"check1", "check1"}));
    EXPECT_EQ(f.Listener("check1").triggers.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsTrigger,
                         ::testing::Values(TriggerCase{"Box", TriggerShape::Box},
                                           TriggerCase{"EdgeJoint", TriggerShape::EdgeJoint}),
                         [](const auto& p) { return std::string(p.param.name); });

// A flat box landing on a flat wall touches at both corners; both sides get both points, and each side's
// normal points at itself.
TEST(PhysicsContact, FlatLandingReportsBothPoints) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        engine::GameObject& box = s.CreateObject("Box");
        box.transform().SetLocalPosition({30, 60, 0});
        auto& rb = box.AddComponent<engine::Rigidbody2D>();
        rb.SetVelocity({0, -300});
        rb.freezeRotation = true;
        box.AddComponent<engine::BoxCollider2D>().size = {100, 20};
        box.AddComponent<PhysicsListener>();
        AddWall(s, "Floor", {0, 0}, {400, 20});
    });
    f.Frames(10);
    ASSERT_EQ(f.Listener("Box").touches.size(), 1u);
    ASSERT_EQ(f.Listener("Floor").touches.size(), 1u);
    for (const char* who : {"Box", "Floor"}) {
        SCOPED_TRACE(who);
        const engine::Collision2D& c = f.Listener(who).touches[0];
        ASSERT_EQ(c.contactCount, 2);
        std::array<float, 2> xs{c.contacts[0].point.x, c.contacts[1].point.x};
        std::sort(xs.begin(), xs.end());
        // Within the library's skin (two polygon radii, 0.02 m) of the box's corners.
        EXPECT_NEAR(xs[0], -20, 2.5f);
        EXPECT_NEAR(xs[1], 80, 2.5f);
        for (const auto& p : c.Contacts()) EXPECT_NEAR(p.point.y, 10, 1.5f);
    }
    EXPECT_NEAR(f.Listener("Box").touches[0].contacts[0].normal.y, 1, 1e-4f);
    EXPECT_NEAR(f.Listener("Floor").touches[0].contacts[0].normal.y, -1, 1e-4f);
    EXPECT_EQ(f.Listener("Box").touches[0].gameObject, &f.Obj("Floor"));
    EXPECT_EQ(f.Listener("Box").touches[0].rigidbody, nullptr);
    EXPECT_EQ(f.Listener("Floor").touches[0].rigidbody, &f.Body("Box"));
    EXPECT_NEAR(f.Listener("Floor").touches[0].relativeVelocity.y, -300, 1);
}

TEST(PhysicsContact, BallMeetsAFloorAtOnePoint) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        AddBall(s, "Ball", {0, 80}, 20, {0, -400});
        AddWall(s, "Floor", {0, 0}, {400, 20});
    });
    f.Frames(10);
    ASSERT_EQ(f.Listener("Ball").touches.size(), 1u);
    EXPECT_EQ(f.Listener("Ball").touches[0].contactCount, 1);
    EXPECT_NEAR(f.Listener("Ball").touches[0].contacts[0].point.x, 0, 1e-3f);
    EXPECT_NEAR(f.Listener("Ball").touches[0].contacts[0].point.y, 10, 1.5f);
}

// A body that destroys itself in its own callback hears nothing more in that delivery, while the
// others still hear of the touch; nothing is left dangling once it is freed.
TEST(PhysicsCallbackSafety, DestroyingTheTouchedBodyInItsOwnCallback) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "triggers" : "walls");
        PhysicsFixture f;
        int heard = 0;  // counted here: the ball's own listener is freed with it
        f.Build(100, [&](engine::Scene& s) {
            engine::GameObject& ball = AddBall(s, "Ball", {-100, 0}, 20, {600, 0});
            auto& l = *ball.GetComponent<PhysicsListener>();
            l.onTrigger = [&heard](PhysicsListener& self, engine::Collider2D&) {
                ++heard;
                engine::Destroy(self.gameObject());
            };
            l.onCollision = [&heard](PhysicsListener& self, const engine::Collision2D&) {
                ++heard;
                engine::Destroy(self.gameObject());
            };
            // Two areas in the same place: both are touched in the same step.
            AddWall(s, "A", {0, 0}, {40, 200}, trigger);
            AddWall(s, "B", {0, 0}, {40, 200}, trigger);
        });
        PhysicsListener& a = f.Listener("A");
        PhysicsListener& b = f.Listener("B");
        f.Frames(10);  // the ball is freed at the end of its frame; the world must not reach for it after
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(a.triggers.size() + a.collisions.size(), 1u);
        EXPECT_EQ(b.triggers.size() + b.collisions.size(), 1u);
        EXPECT_EQ(f.scene().Find("Ball"), nullptr);
    }
}

// Callbacks may create, move, hide and destroy bodies.
TEST(PhysicsCallbackSafety, ScriptsChangeTheWorldInsideCallbacks) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        AddBall(s, "Ball", {-200, 0}, 20, {600, 0});
        AddWall(s, "Spawner", {0, 0}, {40, 400}, true).GetComponent<PhysicsListener>()->onTrigger =
            [](PhysicsListener& self, engine::Collider2D& other) {
                // Send the ball home, hide this area and drop a new ball that falls onto the floor.
                other.attachedRigidbody()->SetPosition({-200, 0});
                self.gameObject().SetActive(false);
                AddBall(self.gameObject().scene(), "Dropped", {300, 100}, 20, {0, -600});
            };
        AddWall(s, "Floor", {300, -100}, {200, 20});
    });
    f.Frames(30);
    ASSERT_NE(f.scene().Find("Dropped"), nullptr);
    EXPECT_EQ(f.Listener("Dropped").collisions, (std::vector<std::string>{"Floor"}));
    EXPECT_EQ(f.Listener("Ball").triggers, (std::vector<std::string>{"Spawner"}));  // once: it was hidden
    EXPECT_GT(f.Body("Ball").position().x, 200);  // sent back to -200, then flew on through the hidden area
}

// A hidden body leaves the simulation: it neither moves nor touches anything, and comes back with its
// velocity when shown. A hidden wall lets everything through.
TEST(PhysicsHidden, HiddenBodiesNeitherCollideNorTrigger) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        AddBall(s, "Ball", {-200, 0}, 20, {600, 0});
        AddWall(s, "Gate", {0, 0}, {20, 400}, true);
        AddWall(s, "Wall", {100, 0}, {20, 400});
        AddBall(s, "Runner", {-200, 300}, 20, {600, 0});
        AddWall(s, "Barrier", {0, 300}, {20, 100});
    });
    f.Obj("Ball").SetActive(false);
    f.Obj("Barrier").SetActive(false);
    f.Frames(15);
    EXPECT_FALSE(f.Body("Ball").simulated());
    EXPECT_NEAR(f.Body("Ball").position().x, -200, 1e-3f);
    EXPECT_TRUE(f.Listener("Gate").triggers.empty());
    EXPECT_TRUE(f.Listener("Wall").collisions.empty());
    EXPECT_GT(f.Body("Runner").position().x, 50);  // straight through the hidden barrier
    EXPECT_TRUE(f.Listener("Runner").collisions.empty());

    f.Obj("Ball").SetActive(true);
    f.Frames(15);
    EXPECT_TRUE(f.Body("Ball").simulated());
    EXPECT_EQ(f.Listener("Ball").triggers, (std::vector<std::string>{"Gate"}));
    EXPECT_EQ(f.Listener("Ball").collisions, (std::vector<std::string>{"Wall"}));
}

struct LayerCase {
    const char* name;
    int ballLayer;
    uint16_t ballBodyMask;
    bool passes;
};

class PhysicsLayers : public ::testing::TestWithParam<LayerCase> {};

// The wall (on layer 2) meets everything but layer 3: one body goes through, others stop.
TEST_P(PhysicsLayers, WallLetsSomeBodiesThrough) {
    const LayerCase c = GetParam();
    PhysicsFixture f;
    f.Build(100, [&](engine::Scene& s) {
        engine::GameObject& ball = AddBall(s, "Ball", {-200, 0}, 20, {600, 0});
        ball.layer = c.ballLayer;
        ball.GetComponent<engine::Rigidbody2D>()->collisionMask = c.ballBodyMask;
        ball.GetComponent<engine::CircleCollider2D>()->bounciness = 1;
        engine::GameObject& wall = AddWall(s, "Wall", {0, 0}, {20, 400});
        wall.layer = 2;
        wall.GetComponent<engine::BoxCollider2D>()->collisionMask = static_cast<uint16_t>(~(1u << 3));
    });
    f.Frames(30);
    if (c.passes) {
        EXPECT_GT(f.Body("Ball").position().x, 300);
        EXPECT_TRUE(f.Listener("Ball").collisions.empty());
    } else {
        EXPECT_LT(f.Body("Ball").position().x, -50);
        EXPECT_EQ(f.Listener("Ball").collisions, (std::vector<std::string>{"Wall"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, PhysicsLayers,
    ::testing::Values(LayerCase{"Layer3Passes", 3, 0xFFFF, true}, LayerCase{"Layer0Stops", 0, 0xFFFF, false},
                      LayerCase{"Layer4Stops", 4, 0xFFFF, false},
                      LayerCase{"BodyMaskWithoutLayer2Passes", 0, static_cast<uint16_t>(~(1u << 2)), true}),
    [](const auto& p) { return std::string(p.param.name); });

// A collider on a child object moves with its parent's body; both objects hear of its touches.
TEST(PhysicsCompound, ChildColliderBelongsToTheParentBody) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        engine::GameObject& car = s.CreateObject("Car");
        car.transform().SetLocalPosition({-200, 0, 0});
        car.AddComponent<engine::Rigidbody2D>().SetVelocity({600, 0});
        car.AddComponent<PhysicsListener>();
        engine::GameObject& bumper = s.CreateObject("Bumper", &car);
        bumper.transform().SetLocalPosition({40, 0, 0});
        bumper.AddComponent<engine::CircleCollider2D>().radius = 10;
        bumper.AddComponent<PhysicsListener>();
        AddWall(s, "Wall", {0, 0}, {20, 400});
    });
    f.Frames(30);
    // Stopped by the bumper 40 units ahead of the car: its centre stays 40 + 10 + 10 short of the wall's
    // axis.
    EXPECT_LT(f.Body("Car").position().x, -55);
    EXPECT_EQ(f.Listener("Car").collisions, (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(f.Listener("Bumper").collisions, (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(f.Obj("Bumper").GetComponent<engine::CircleCollider2D>()->attachedRigidbody(), &f.Body("Car"));
}

}  // namespace

namespace {

class TriggersByEntry : public ::testing::TestWithParam<bool> {};

// A fast ball enters three overlapping trigger areas within one step. A world that orders its triggers
// by entry tells it of them in the order its path reached their edges, whatever order they were made in
// (the library reports them in an order of its own).
TEST_P(TriggersByEntry, ArriveInTheOrderThePathReachedThem) {
    const bool madeFarFirst = GetParam();
    PhysicsFixture f;
    f.Build(100, [&](engine::Scene& s) {
        // 50 units a step: the ball's front goes from -130 to -80 in the step that finds the three.
        AddBall(s, "Ball", {-200, 0}, 20, {2500, 0});
        const std::vector<std::pair<const char*, float>> areas{
            {"Near", -115}, {"Middle", -105}, {"Far", -90}};
        auto add = [&](const std::pair<const char*, float>& a) {
            AddWall(s, a.first, {a.second + 60, 0}, {120, 400}, true);
        };
        if (madeFarFirst) {
            std::for_each(areas.rbegin(), areas.rend(), add);
        } else {
            std::for_each(areas.begin(), areas.end(), add);
        }
        f.world->OrderTriggersByEntry(true);
    });
    f.Steps(2);
    EXPECT_TRUE(f.Listener("Ball").triggers.empty()) << "not there yet";
    f.Steps(1);
    EXPECT_EQ(f.Listener("Ball").triggers, (std::vector<std::string>{"Near", "Middle", "Far"}));
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherOrder, TriggersByEntry, ::testing::Bool());

class TurningTriggersByEntry : public ::testing::TestWithParam<bool> {};

// The motion of the body that carries the triggers counts too: an arm turning 12 degrees a step sweeps
// two trigger areas over a ball at rest within one step, the one whose edge leads first.
TEST_P(TurningTriggersByEntry, ArriveInTheOrderTheyReachedTheBall) {
    const bool madeTrailingFirst = GetParam();
    PhysicsFixture f;
    f.Build(100, [&](engine::Scene& s) {
        AddBall(s, "Ball", {100, 0}, 5);
        engine::GameObject& arm = s.CreateObject("Arm");
        auto& body = arm.AddComponent<engine::Rigidbody2D>();
        body.bodyType = engine::RigidbodyType2D::Kinematic;
        body.SetAngularVelocity(600);
        // Straight areas across the ball's circle, behind it as the arm turns (counter-clockwise); their
        // leading edges stand about 5 and 11 degrees short of the ball's centre.
        auto add = [&](const char* name, float fromDeg, float toDeg) {
            const float mid = 0.5f * (fromDeg + toDeg) * engine::kDegToRad;
            const float length = 200 * std::sin(0.5f * (fromDeg - toDeg) * engine::kDegToRad);
            engine::GameObject& area = s.CreateObject(name, &arm);
            area.transform().SetLocalPosition({100 * std::cos(mid), 100 * std::sin(mid), 0});
            area.transform().SetLocalRotation(0.5f * (fromDeg + toDeg) + 90);
            auto& box = area.AddComponent<engine::BoxCollider2D>();
            box.size = Vec2{length, 30};
            box.isTrigger = true;
        };
        if (madeTrailingFirst) add("Trailing", -10.5f, -30);
        add("Leading", -4.5f, -30);
        if (!madeTrailingFirst) add("Trailing", -10.5f, -30);
        f.world->OrderTriggersByEntry(true);
    });
    f.Steps(1);
    EXPECT_TRUE(f.Listener("Ball").triggers.empty()) << "not there yet";
    f.Steps(1);
    EXPECT_EQ(f.Listener("Ball").triggers, (std::vector<std::string>{"Leading", "Trailing"}));
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherOrder, TurningTriggersByEntry, ::testing::Bool());

}  // namespace
