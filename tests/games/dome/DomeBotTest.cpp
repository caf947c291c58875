#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DomeTestKit.h"
#include "games/dome/DomeBattleBot.h"

namespace {

// The seat's pad, pressed and released by touches at its place on the screen, as the driver does.
class PadTouch : public SeatControl {
  public:
    PadTouch(harness::Harness& h, engine::GameObject& pad) : h_(h), pad_(pad) {}
    void Press() override {
        if (held_) return;
        held_ = true;
        h_.Press(41, pad_);
    }
    void Release() override {
        if (!held_) return;
        held_ = false;
        h_.Release(41, pad_);
    }
    bool Held() const override { return held_; }

  private:
    harness::Harness& h_;
    engine::GameObject& pad_;
    bool held_ = false;
};

struct Press {
    double down = -1;
    double up = -1;
};

// Player 1's bot in a two-player match: it leaves its pad alone while nothing comes, and swings its
// flippers briefly, a reaction time after a ball has started towards them.
TEST(DomeBot, SwingsBrieflyWhenABallComesTowardsItsGoal) {
    harness::Harness h;
    DomeBattleScript& game = dome_test::OpenPlaying(h, 2);
    PadTouch pad(h, match_test::Pad(h, 1));
    engine::Random random(5);
    std::unique_ptr<SeatBot> bot = MakeDomeBot(1);
    double inPlay = 10;
    std::vector<Press> presses;
    bool raisedWhileHeld = true;
    auto tick = [&] {
        const float dt = 1.f / 30;
        inPlay += dt;
        BotView view{h.scene(), 1, 2, inPlay, random, pad};
        const bool wasHeld = pad.Held();
        bot->Tick(view, dt);
        h.RunFrames(1);
        const double now = h.eng().time.time();
        if (!wasHeld && pad.Held()) presses.push_back({now, -1});
        if (wasHeld && !pad.Held()) presses.back().up = now;
        if (pad.Held()) raisedWhileHeld = raisedWhileHeld && game.Frip1Flg && game.Frip2Flg && game.Frip3Flg;
    };

    for (int i = 0; i < 60; ++i) tick();
    EXPECT_TRUE(presses.empty()) << "pressed with no ball on the table";

    constexpr int kBalls = 6;
    int answered = 0;
    for (int k = 0; k < kBalls; ++k) {
        // Every other ball starts far up the table, the rest right above a paddle, where only the
        // bot's reaction time stands between it and a press.
        const bool near = k % 2 == 1;
        const float centre = dome_table::kPairCentreX[static_cast<size_t>(k % 3)];
        const float x = near ? centre - dome_table::kPivotOffset + 0.2f : centre + 0.3f;
        dome_test::Ball ball = dome_test::AddBall(game, false, x, near ? -2.3f : -0.4f);
        const double made = h.eng().time.time();
        presses.clear();
        for (int i = 0; i < 90 && !*ball.dead; ++i) tick();
        while (pad.Held()) tick();
        for (int i = 0; i < 15; ++i) tick();  // let it rest before the next ball
        if (!*ball.dead) dome_test::RunUntilGone(h, ball, 5);
        if (presses.empty()) continue;
        ++answered;
        EXPECT_GE(presses.front().down - made, 0.14) << "faster than a person";
        for (const Press& p : presses) {
            EXPECT_GE(p.up - p.down, 0.16 - 1e-3);
            EXPECT_LE(p.up - p.down, 0.3 + 1.0 / 15);
        }
    }
    EXPECT_GE(answered, kBalls - 2);
    EXPECT_TRUE(raisedWhileHeld) << "the bot's press reaches the game only through its pad";
}

}  // namespace
