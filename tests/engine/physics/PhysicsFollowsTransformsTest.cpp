// Bodies and colliders skip their update while nothing they hang from changed; these cases change
// something somewhere up the chain and check that the simulation followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The box collider of `name` as the physics world has it, against its corners as the transform puts
// them now: every outline point must be one of them.
void ExpectBoxFollows(PhysicsFixture& f, const std::string& name, Vec2 size) {
    const engine::Transform& t = f.Obj(name).transform();
    std::array<Vec2, 4> corners{};
    int k = 0;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f})
            corners[static_cast<size_t>(k++)] = t.TransformPoint({sx * size.x, sy * size.y});
    bool found = false;
    for (const auto& shape : f.world->DebugShapes()) {
        if (shape.points.size() != 4) continue;
        bool mine = true;
        for (Vec2 p : shape.points) {
            bool near = false;
            for (Vec2 c : corners) near = near || (p - c).Length() < 0.02f;
            mine = mine && near;
        }
        found = found || mine;
    }
    EXPECT_TRUE(found) << name << " is not where its transform is";
}

GameObject& AddBox(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject& o = s.CreateObject(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider2D>().size = size;
    return o;
}

struct Edit {
    const char* what;
    std::function<void(PhysicsFixture&)> apply;
};

// Root > Frame > (Car: a kinematic body, Post: a fixed box). Each edit lands after the world settled.
TEST(PhysicsFollowsTransforms, AnEditAboveABodyMovesItAndItsColliders) {
    const Edit edits[] = {
        {"frame moved",
         [](PhysicsFixture& f) {
             f.Obj("Frame").transform().SetLocalPosition({30, -20, 0});
         }},
        {"frame turned", [](PhysicsFixture& f) { f.Obj("Frame").transform().SetLocalRotation(35); }},
        {"frame scaled",
         [](PhysicsFixture& f) {
             f.Obj("Frame").transform().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"root moved",
         [](PhysicsFixture& f) {
             f.Obj("Root").transform().SetLocalPosition({-60, 10, 0});
         }},
        {"car moved",
         [](PhysicsFixture& f) {
             f.Obj("Car").transform().SetLocalPosition({70, 5, 0});
         }},
        {"post re-parented",
         [](PhysicsFixture& f) { f.Obj("Post").transform().SetParent(&f.Obj("Root").transform(), false); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        PhysicsFixture f;
        f.Build(100, [](engine::Scene& s) {
            GameObject& root = s.CreateObject("Root");
            GameObject& frame = s.CreateObject("Frame", &root);
            GameObject& car = AddBox(s, "Car", &frame, {50, 0}, {20, 10});
            car.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
            AddBox(s, "Post", &frame, {-50, 0}, {10, 30});
        });
        f.Steps(5);
        e.apply(f);
        f.Steps(1);
        const Vec2 carAt = f.Obj("Car").transform().position().xy();
        EXPECT_NEAR((f.Body("Car").position() - carAt).Length(), 0, 1e-3f);
        ExpectBoxFollows(f, "Car", {20, 10});
        ExpectBoxFollows(f, "Post", {10, 30});
    }
}

// Panel (a rectangle of 200 x 100) > Pad (a fixed box anchored in it): the anchors place the pad, so a
// change to either rectangle moves its collider.
TEST(PhysicsFollowsTransforms, ARectangleChangeMovesTheColliderOnIt) {
    const Edit edits[] = {
        {"pad anchored to a corner",
         [](PhysicsFixture& f) {
             f.Obj("Pad").rectTransform()->SetAnchors({1, 1}, {1, 1});
         }},
        {"panel widened",
         [](PhysicsFixture& f) {
             f.Obj("Panel").rectTransform()->SetSizeDelta({400, 100});
         }},
        {"panel pivot moved",
         [](PhysicsFixture& f) {
             f.Obj("Panel").rectTransform()->SetPivot({0, 0});
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        PhysicsFixture f;
        f.Build(100, [](engine::Scene& s) {
            GameObject& panel = s.CreateObject("Panel");
            panel.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
            GameObject& pad = s.CreateObject("Pad", &panel);
            auto& rect = pad.AddComponent<engine::RectTransform>();
            rect.SetAnchors({1, 0.5f}, {1, 0.5f});
            rect.SetSizeDelta({20, 20});
            pad.AddComponent<engine::BoxCollider2D>().size = {20, 20};
        });
        f.Steps(5);
        const Vec2 before = f.Obj("Pad").transform().position().xy();
        e.apply(f);
        f.Steps(1);
        ASSERT_GT((f.Obj("Pad").transform().position().xy() - before).Length(), 1)
            << "the edit moves the pad";
        ExpectBoxFollows(f, "Pad", {20, 20});
    }
}

// A tile on a turning ring keeps its shape while only the ring's pose changes; anything else must
// reshape it.
TEST(PhysicsFollowsTransforms, AColliderOnATurningBodyFollowsEditsBetweenThem) {
    const Edit edits[] = {
        {"nothing", [](PhysicsFixture&) {}},
        {"tile moved",
         [](PhysicsFixture& f) {
             f.Obj("Tile").transform().SetLocalPosition({80, 20, 0});
         }},
        {"tile turned", [](PhysicsFixture& f) { f.Obj("Tile").transform().SetLocalRotation(30); }},
        {"ring scaled",
         [](PhysicsFixture& f) {
             f.Obj("Ring").transform().SetLocalScale({2, 2, 1});
         }},
        {"arm scaled",
         [](PhysicsFixture& f) {
             f.Obj("Arm").transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        PhysicsFixture f;
        f.Build(100, [](engine::Scene& s) {
            GameObject& ring = s.CreateObject("Ring");
            auto& rb = ring.AddComponent<engine::Rigidbody2D>();
            rb.bodyType = engine::RigidbodyType2D::Kinematic;
            rb.SetAngularVelocity(90);
            GameObject& arm = s.CreateObject("Arm", &ring);
            AddBox(s, "Tile", &arm, {100, 0}, {20, 10});
        });
        f.Steps(10);
        e.apply(f);
        f.Steps(3);
        ExpectBoxFollows(f, "Tile", {20, 10});
    }
}

// Ball (a dynamic circle) and Gate (a fixed box): a setting changed after the world settled reaches the
// simulation, though the transforms kept still.
TEST(PhysicsFollowsTransforms, ASettingChangedLaterReachesTheCollider) {
    struct Case {
        const char* what;
        std::function<void(PhysicsFixture&)> edit;
        std::function<bool(const engine::PhysicsDebugShape&)> holds;  // for the gate's outline
    };
    const auto gateHalfWidth = [](const engine::PhysicsDebugShape& s) {
        float w = 0;
        for (Vec2 p : s.points) w = std::max(w, std::fabs(p.x - 300));
        return w;
    };
    const Case cases[] = {
        {"size",
         [](PhysicsFixture& f) {
             f.Obj("Gate").GetComponent<engine::BoxCollider2D>()->size = {80, 20};
         },
         [&](const engine::PhysicsDebugShape& s) { return std::fabs(gateHalfWidth(s) - 40) < 1e-2f; }},
        {"offset",
         [](PhysicsFixture& f) {
             f.Obj("Gate").GetComponent<engine::BoxCollider2D>()->offset = {25, 0};
         },
         [&](const engine::PhysicsDebugShape& s) { return std::fabs(gateHalfWidth(s) - 35) < 1e-2f; }},
        {"trigger",
         [](PhysicsFixture& f) { f.Obj("Gate").GetComponent<engine::BoxCollider2D>()->isTrigger = true; },
         [](const engine::PhysicsDebugShape& s) { return s.trigger; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhysicsFixture f;
        f.Build(100, [](engine::Scene& s) {
            AddBall(s, "Ball", {0, 0}, 20);
            AddWall(s, "Gate", {300, 0}, {20, 20});
        });
        f.Steps(5);
        k.edit(f);
        f.Steps(1);
        bool found = false;
        for (const auto& shape : f.world->DebugShapes())
            if (shape.points.size() == 4 && shape.bodyType == engine::RigidbodyType2D::Static)
                found = k.holds(shape);
        EXPECT_TRUE(found);
    }
    // The radius, and the layers that decide whether two colliders meet.
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        AddBall(s, "Ball", {0, 0}, 20, {300, 0});
        AddWall(s, "Gate", {300, 0}, {20, 200});
    });
    f.Obj("Gate").layer = 3;
    f.Obj("Ball").GetComponent<engine::CircleCollider2D>()->collisionMask = uint16_t{0xFFFF & ~(1u << 3)};
    f.Steps(5);
    f.Obj("Ball").GetComponent<engine::CircleCollider2D>()->radius = 30;
    f.Steps(1);
    float radius = 0;
    for (const auto& shape : f.world->DebugShapes())
        if (shape.closed && shape.points.size() > 4)
            radius = (shape.points[0] - f.Body("Ball").position()).Length();
    EXPECT_NEAR(radius, 30, 0.05f);
    f.Steps(60);
    EXPECT_TRUE(f.Listener("Ball").collisions.empty()) << "the mask lets the ball through the gate";
    f.Body("Ball").SetPosition({0, 0});
    f.Body("Ball").SetVelocity({300, 0});
    f.Obj("Gate").layer = 4;
    f.Steps(60);
    EXPECT_FALSE(f.Listener("Ball").collisions.empty()) << "a new layer is met";
}

// The write-back of a body's pose is no script's edit: a body at rest falls asleep and stays so until a
// script really moves it.
TEST(PhysicsFollowsTransforms, ABodyNobodyMovesIsLeftAsleep) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        GameObject& frame = s.CreateObject("Frame");
        frame.transform().SetLocalPosition({10, 10, 0});
        AddBall(s, "Ball", {0, 0}, 20, {}, &frame);
    });
    f.Steps(60);
    ASSERT_FALSE(f.Body("Ball").IsAwake()) << "a body at rest falls asleep";
    f.Steps(30);
    EXPECT_FALSE(f.Body("Ball").IsAwake());
    engine::Transform& ball = f.Obj("Ball").transform();
    ball.SetLocalPosition(ball.localPosition());
    f.Obj("Frame").transform().SetLocalPosition({10, 10, 0});
    f.Steps(1);
    EXPECT_FALSE(f.Body("Ball").IsAwake()) << "writing what is already there changes nothing";
    f.Obj("Frame").transform().SetLocalPosition({40, 10, 0});
    f.Steps(1);
    EXPECT_TRUE(f.Body("Ball").IsAwake()) << "moving its frame moves the body";
    EXPECT_NEAR((f.Body("Ball").position() - Vec2{40, 10}).Length(), 0, 1e-3f);
}

// The write-back passes by a body that stayed where it last wrote it; every way of moving a sleeping
// body must still end with its transform reading exactly where the body is.
TEST(PhysicsFollowsTransforms, ASleepingBodyMovedOrWokenWritesItsPlaceBack) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        AddBall(s, "Ball", {1000, 0}, 20);
        AddBall(s, "Striker", {1000, -400}, 20);
    });
    auto expectTransformAtBody = [&f](const char* after) {
        for (const char* name : {"Ball", "Striker"}) {
            const engine::Vec3& p = f.Obj(name).transform().localPosition();
            const Vec2 body = f.Body(name).position();
            EXPECT_EQ(p.x, body.x) << name << " after " << after;
            EXPECT_EQ(p.y, body.y) << name << " after " << after;
        }
    };
    // A place that the write-back keeps to the bit, with a neighbour that the library's numbers cannot
    // tell from it.
    float x = 1000.25f;
    while (x / 100 * 100 != x || std::nextafter(x, 2000.f) / 100 != x / 100) x = std::nextafter(x, 2000.f);
    const float nudged = std::nextafter(x, 2000.f);
    ASSERT_LT(x, 1001.f);

    f.Steps(60);
    ASSERT_FALSE(f.Body("Ball").IsAwake()) << "a body at rest falls asleep";
    engine::Transform& ball = f.Obj("Ball").transform();
    ball.SetLocalPosition({x, 50, 0});
    f.Steps(1);
    EXPECT_NEAR((f.Body("Ball").position() - Vec2{x, 50}).Length(), 0, 1e-3f);
    expectTransformAtBody("a move");

    // A nudge too small for the library leaves the body where it was: the transform takes the body's
    // place back rather than keeping one the body is not at.
    f.Steps(60);
    ASSERT_FALSE(f.Body("Ball").IsAwake());
    ASSERT_EQ(ball.localPosition().x, x);
    ball.SetLocalPosition({nudged, 50, 0});
    f.Steps(1);
    expectTransformAtBody("a nudge");
    EXPECT_EQ(ball.localPosition().x, x);

    // Woken by a touch, not by a script: the write-back follows it.
    f.Steps(60);
    ASSERT_FALSE(f.Body("Ball").IsAwake());
    f.Obj("Striker").transform().SetLocalPosition({x, -100, 0});
    f.Body("Striker").SetVelocity({0, 600});
    f.Steps(30);
    EXPECT_FALSE(f.Listener("Ball").collisions.empty());
    EXPECT_GT(f.Obj("Ball").transform().localPosition().y, 60.f) << "the ball was knocked on";
    expectTransformAtBody("a touch");
}

}  // namespace
