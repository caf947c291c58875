#pragma once
// A game's bot on one seat of a test table, pressing its pad through real touches, as the headless
// driver seats each bot.
#include <memory>

#include "engine/core/Random.h"
#include "match/MatchTestKit.h"
#include "match/bot/SeatBot.h"
#include "support/Harness.h"

namespace match_test {

// A finger on one pad; counts its presses.
class PadFinger : public SeatControl {
  public:
    PadFinger(harness::Harness& h, int pnum) : h_(h), pnum_(pnum) {}
    void Press() override {
        held_ = true;
        ++presses;
        h_.Press(900 + pnum_, Pad(h_, pnum_));
    }
    void Release() override {
        held_ = false;
        h_.Release(900 + pnum_, Pad(h_, pnum_));
    }
    bool Held() const override { return held_; }
    int presses = 0;

  private:
    harness::Harness& h_;
    int pnum_;
    bool held_ = false;
};

struct BotSeat {
    int pnum;
    std::unique_ptr<PadFinger> finger;
    std::unique_ptr<SeatBot> bot;
    std::unique_ptr<engine::Random> random;
};

}  // namespace match_test
