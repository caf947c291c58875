/*
 * Checks the physics world as a whole: the outlines it reports for debugging, and how bodies join
 * and leave it. The debug test sorts the reported shapes by form and compares them with the
 * scene's own measures. The lifetime tests vary when the world appears and disappears around the
 * bodies, once by adding it last and once by loading a scene that has none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace {

using engine::Vec2;

// The debug view gets every collider now in the simulation, in world units.
TEST(PhysicsDebugView, OutlinesInWorldUnits) {
    PhysicsFixture f;
    f.Build(100, [](engine::Scene& s) {
        AddBall(s, "Ball", {100, 200}, 50);
        // The size is the full extent, so the corners lie at plus or minus 20 and 30 around the
        // origin. The last argument makes it a trigger.
        AddWall(s, "Gate", {0, 0}, {40, 60}, true);
        engine::GameObject& line = s.CreateObject("Line");
        line.AddComponent<engine::EdgeCollider2D>().SetPoints({{-100, -300}, {100, -300}});
        // If this inactive wall were reported it would count as a second box, and its corners near
        // 500 would fail the corner check too.
        AddWall(s, "Hidden", {500, 500}, {10, 10}).SetActive(false);
    });
    f.Steps(1);
    const auto shapes = f.world->DebugShapes();
    int circles = 0, spokes = 0, boxes = 0, segments = 0;
    for (const auto& s : shapes) {
        // Shapes carry no name, so form decides: a closed outline with more than four points is
        // the ball, and any other closed one is a box.
        if (s.closed && s.points.size() > 4) {
            ++circles;
            EXPECT_EQ(s.bodyType, engine::RigidbodyType2D::Dynamic);
            for (Vec2 p : s.points) EXPECT_NEAR((p - Vec2{100, 200}).Length(), 50, 0.01f);
        } else if (s.closed) {
            ++boxes;
            EXPECT_TRUE(s.trigger);
            for (Vec2 p : s.points) {
                EXPECT_NEAR(std::fabs(p.x), 20, 1e-3f);
                EXPECT_NEAR(std::fabs(p.y), 30, 1e-3f);
            }
        } else if ((s.points[0] - Vec2{100, 200}).Length() < 1e-3f) {
            ++spokes;
            EXPECT_NEAR((s.points[1] - s.points[0]).Length(), 50, 0.01f);
        } else {
            ++segments;
            EXPECT_NEAR(s.points[0].x, -100, 1e-3f);
            EXPECT_NEAR(s.points[1].x, 100, 1e-3f);
            EXPECT_NEAR(s.points[1].y, -300, 1e-3f);
        }
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(spokes, 1);
    EXPECT_EQ(boxes, 1);  // not the hidden one
    EXPECT_EQ(segments, 1);
}

// A world added after the objects that need it still finds them.
TEST(PhysicsWorldLifetime, WorldAddedAfterItsBodies) {
    PhysicsFixture f;
    // Load is used in place of Build so that the setup function can add the world itself, after
    // the ball, and hand it to the fixture.
    f.Load("Late", [&f](engine::Scene& s) {
        AddBall(s, "Ball", {0, 0}, 0.5f, {3, 0});
        f.world = &s.AddSystem<engine::PhysicsWorld>(1.f);
    });
    f.Frames(30);
    // A speed of 3 over one second gives x = 3, so the ball moved with its initial velocity even
    // though the world came later.
    EXPECT_NEAR(f.Body("Ball").position().x, 3, 0.01f);
}

// Bodies in a scene that is left, and a body that outlives its scene's world, are let go cleanly.
TEST(PhysicsWorldLifetime, SceneChangesReleaseBodies) {
    PhysicsFixture f;
    f.Build(1, [](engine::Scene& s) {
        AddBall(s, "Ball", {0, 0}, 0.5f, {3, 0});
        AddWall(s, "Wall", {2, 0}, {0.2f, 4});
        engine::GameObject& keeper = s.CreateObject("Keeper");
        keeper.AddComponent<engine::Rigidbody2D>();
        keeper.AddComponent<engine::CircleCollider2D>();
    });
    f.Frames(3);
    // This has to come before the scene change, as the keeper would otherwise go with the old
    // scene.
    engine::DontDestroyOnLoad(f.Obj("Keeper"));
    // The new scene adds no physics world, so the surviving body has nothing to be simulated in.
    f.eng().scenes.Register("Empty", [](engine::Scene&) {});
    f.eng().scenes.LoadSceneNow("Empty");
    f.Frames(3);
    engine::GameObject* keeper = f.eng().scenes.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    engine::Rigidbody2D* rb = keeper->GetComponent<engine::Rigidbody2D>();
    EXPECT_FALSE(rb->simulated());
    rb->SetVelocity({1, 0});  // without a world: kept, not applied
    // The value comes back exactly as it was set.
    EXPECT_EQ(rb->velocity().x, 1);
}

}  // namespace
