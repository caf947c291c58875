#pragma once
// A computer stand-in for one human seat, used by the headless driver's "play" mode. It sees what a
// player at that seat could see and acts only through that seat's pad, like a finger would.
#include <functional>
#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

// The seat's pad, pressed and released through real touches at its place on the screen.
class SeatControl {
  public:
    virtual ~SeatControl() = default;
    virtual void Press() = 0;
    virtual void Release() = 0;
    virtual bool Held() const = 0;
};

// How well a bot plays: its reaction times are scaled by `reactionScale`, and the seat misses a press
// with the chance `missRate`. The default is the bots' own pace, as the headless driver plays them.
struct BotSkill {
    float reactionScale = 1;
    float missRate = 0;
};

struct BotView {
    engine::Scene& scene;    // the match scene, to look at what is on the table
    int playerNum;           // 1 to 6
    int playerCt;            // players in this match
    double secondsInPlay;    // game time since the countdown began (the tutorial ended)
    engine::Random& random;  // the seat's own generator, seeded from the run's seed
    SeatControl& pad;
    BotSkill skill{};
};

class SeatBot {
  public:
    virtual ~SeatBot() = default;
    // Called once per frame during play with the frame's game time.
    virtual void Tick(BotView& view, float dt) = 0;
};

using SeatBotFactory = std::function<std::unique_ptr<SeatBot>(int playerNum)>;
