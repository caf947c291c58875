#pragma once
// Spells of skilled play inside a storm: the game's own bots play every seat in play through its pad,
// with real touches, so that matches also get decided (a race needs laps, soccer goals) and the storm
// reaches the result views and what the games do behind them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/services/GameMode.h"
#include "engine/core/Random.h"
#include "match/bot/SeatBot.h"

namespace harness {
class Harness;
}

namespace storm {

class BotSeats {
  public:
    // `mayPress` says whether one more finger may go down (the storm keeps to ten at once).
    BotSeats(harness::Harness& h, EN_GAME_MODE mode, uint64_t seed, std::function<bool()> mayPress);
    ~BotSeats();
    BotSeats(const BotSeats&) = delete;
    BotSeats& operator=(const BotSeats&) = delete;

    // A match scene has started: a bot for every pad shown, none of them pressing.
    void SceneStarted(int players);
    // One frame of play for every seat (nothing while the how-to-play overlay is up).
    void Tick();
    // Every seat lets go of its pad.
    void LiftAll();
    int FingersDown() const;
    bool HasBots() const { return static_cast<bool>(factory_); }

  private:
    class Seat;
    harness::Harness& h_;
    SeatBotFactory factory_;
    uint64_t seed_;
    std::function<bool()> mayPress_;
    int players_ = 1;
    double secondsInPlay_ = 0;
    std::vector<std::unique_ptr<Seat>> seats_;
};

}  // namespace storm
