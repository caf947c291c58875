#pragma once
// Computer players in the seats no person takes. Each computer seat has the game's own bot, which
// confirms the seat's how-to-play button and plays through the seat's pad with touches of its own
// finger, exactly as a person's finger would land. A bot touches only its own seat: a touch whose
// point lies on anything else (a dialog over the pads, another seat) is never made.
#include <array>
#include <memory>

#include "core/party/PartySettings.h"
#include "engine/core/Random.h"
#include "engine/scene/Script.h"
#include "match/bot/SeatBot.h"

class ComputerSeatsScript : public engine::Script {
  public:
    // The fingers of the computer seats: seat n uses kFingerBase + n, far from any person's or key's.
    static constexpr int64_t kFingerBase = int64_t{1} << 44;

    // Entry i: player i + 1 is played by the computer.
    std::array<bool, 6> computerSeat{};
    SeatBotFactory makeBot;
    BotSkill skill;
    uint64_t seed = 1;

    void Update() override;

    bool IsComputerSeat(int pnum) const {
        return pnum >= 1 && pnum <= 6 && computerSeat[static_cast<size_t>(pnum - 1)];
    }

  private:
    class Pad;
    struct Seat;
    void TakeSeats();
    void ConfirmTutorial();
    void PlaySeats(float dt);
    void ReleaseAll();
    std::array<std::unique_ptr<Seat>, 6> seats_;
    bool seated_ = false;
    double secondsInPlay_ = 0;
};

// The strength's skill: NORMAL is the bots' own pace; EASY reacts slower and misses presses; HARD
// reacts faster.
BotSkill SkillOf(ComputerStrength s);

// Adds the computer seats to a match scene when the setting is on: every seat its people do not take.
// Nothing at all is added while it is off.
void AddComputerSeats(engine::Scene& scene, SeatBotFactory makeBot, int people);
