#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DomeTestKit.h"
#include "engine/physics/BoxCollider2D.h"
#include "games/dome/DomeFripperScript.h"
#include "games/dome/DomeKabeScript.h"

namespace {

std::vector<engine::GameObject*> ChildrenNamed(engine::GameObject& parent, const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : parent.transform().children())
        if (t->gameObject().name == name && !t->gameObject().IsDestroyed()) out.push_back(&t->gameObject());
    return out;
}

struct WallCase {
    const char* body;    // the name of what hits the wall
    const char* effect;  // the burst it leaves
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.body; }

class DomeWallHit : public ::testing::TestWithParam<WallCase> {};

// A flat side meeting the straight side wall touches it at two points: one thud, two bursts there,
// gone 2 s later. The burst is the gold one when the body is named as a rare ball.
TEST_P(DomeWallHit, OneSoundAndOneBurstPerContactPoint) {
    const WallCase& c = GetParam();
    harness::Harness h;
    h.OpenMatch(DomeBattle, 2);
    h.RunFrames(2);  // still in the tutorial: no balls, but the table is live
    engine::GameObject& block = h.scene().CreateObject(c.body);
    block.transform().SetLocalPosition({-2.1f, 0.5f, 0});
    auto& rb = block.AddComponent<engine::Rigidbody2D>();
    rb.freezeRotation = true;
    block.AddComponent<engine::BoxCollider2D>().size = {0.3f, 0.3f};
    rb.SetVelocity({-3, 0});
    h.ClearSounds();

    ASSERT_TRUE(h.RunUntil([&] { return h.SoundCount(SE_DOME_WALL) > 0; }, 1));
    h.RunFrames(1);
    EXPECT_EQ(h.SoundCount(SE_DOME_WALL), 1);
    engine::GameObject& kabe = *h.Find("Kabe");
    auto bursts = ChildrenNamed(kabe, std::string(c.effect) + "(Clone)");
    ASSERT_EQ(bursts.size(), 2u);
    std::vector<float> ys;
    for (engine::GameObject* b : bursts) {
        const engine::Vec3 p = b->transform().position();
        EXPECT_NEAR(p.x, -dome_table::kInnerHalfWidth, 0.02f);
        ys.push_back(p.y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], 0.35f, 0.03f);
    EXPECT_NEAR(ys[1], 0.65f, 0.03f);

    h.RunSeconds(DomeKabeScript::kParticleSeconds + 0.1);
    EXPECT_TRUE(ChildrenNamed(kabe, std::string(c.effect) + "(Clone)").empty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, DomeWallHit,
                         ::testing::Values(WallCase{"Block", "HitParticle"},
                                           WallCase{"DomeTamaRareObj(Clone)", "HitParticleRare"}));

// A ball landing on a paddle clacks and makes it flash for 0.3 s.
TEST(DomePaddleHit, FlashesAndClacks) {
    harness::Harness h;
    DomeBattleScript& game = dome_test::OpenPlaying(h, 2);
    engine::GameObject& paddle = *game.Frip3Obj[0];
    engine::GameObject* flash = paddle.GetComponent<DomeFripperScript>()->FripperAnime;
    ASSERT_FALSE(flash->activeSelf());
    h.ClearSounds();
    const engine::Vec2 pivot = paddle.transform().position().xy();
    dome_test::AddBall(game, false, pivot.x + 0.3f, -1.8f);
    ASSERT_TRUE(h.RunUntil([&] { return h.SoundCount(SE_DOME_FLIPPER) > 0; }, 2));
    EXPECT_TRUE(flash->activeSelf());
    h.RunSeconds(DomeFripperScript::kFlashSeconds + 1.0 / 30);
    if (h.SoundCount(SE_DOME_FLIPPER) == 1) {
        EXPECT_FALSE(flash->activeSelf());
    }
}

}  // namespace
