#pragma once
// Quick Draw: a reaction duel in rounds. Each round the centre shows "READY..." for a random while,
// then a large star; the first valid press after the star takes the round for the presser's team. A
// press before the star (also on a decoy square shown first in some rounds) locks that pad for the
// round; a team with every pad locked gives the round away. The first team to 5 rounds wins.
//
// Presses are timed on the game clock to the frame. A tie within a frame goes to the smaller team, or
// between teams of one size to the press made first; one player against two also has its presses
// count a frame earlier, so that uneven teams duel evenly.
#include <array>
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "match/PointsMatchGame.h"

class QuickDrawScript : public PointsMatchGame {
  public:
    enum class Phase : uint8_t {
        Between,  // before the first round and for a while after each decided round
        Ready,    // "READY..." shows, possibly the decoy; every press is a false start
        Signal,   // the star shows; the first press wins, the handicap taken into account
        Decided,
    };

    // Shown objects, wired by the scene builder; any may be missing.
    std::array<engine::GameObject*, 2> ReadyObj{};  // "READY..." facing Red, facing Blue
    engine::GameObject* StarObj = nullptr;
    engine::GameObject* DecoyObj = nullptr;
    engine::GameObject* FlashObj = nullptr;
    std::array<engine::GameObject*, 6> LockObj{};     // over each pad: grey veil and a cross
    std::array<engine::GameObject*, 6> PadGlowObj{};  // over each pad: the winner's glow
    std::array<engine::GameObject*, 2> PlusObj{};     // "+1" beside each team's score
    std::array<engine::GameObject*, 2> BadgeObj{};    // "+0.03s" on a side with a head start
    std::array<engine::Text*, 2> BadgeText{};

    static constexpr int32_t kRoundsToWin = 5;
    static constexpr float kFirstRoundDelay = 3.f;  // once the countdown's "GO!" has popped
    static constexpr float kReadyMin = 1.5f;
    static constexpr float kReadyMax = 4.0f;
    static constexpr int kFirstDecoyRound = 3;
    static constexpr float kDecoyChance = 1.f / 3.f;
    static constexpr float kDecoyLeadMin = 0.8f;  // the decoy shows this long before the star
    static constexpr float kDecoyLeadMax = 2.0f;
    static constexpr float kNextRoundDelay = 1.5f;
    // The one player's head start against two. Measured with the same bot on every seat (1,200
    // matches a count), with it and with the tie rule alone at two against three the smaller side wins
    // 40 % and 42 % of the matches; a frame more gives it 60 % and 69 %, and 0.08 s for each player
    // short gave it 87 % and 95 %.
    static constexpr double kHandicapAloneAgainstTwo = 1.0 / 30;
    static constexpr float kSoloReactionMin = 0.32f;
    static constexpr float kSoloReactionMax = 0.55f;
    static constexpr float kSoloDecoyFoulChance = 1.f / 6.f;

    // The round's state, for the framework's tests and the bots.
    Phase phase = Phase::Between;
    int32_t Round = 0;     // the round in play or last played, from 1
    double Clock = 0;      // game seconds since the match started
    double SignalAt = -1;  // clock time the star showed this round; -1 before
    bool DecoyRound = false;
    bool DecoyShown = false;
    std::array<bool, 6> InPlay{};
    std::array<bool, 6> Locked{};
    int32_t RoundWinner = -1;  // the EN_TEAM that took the last decided round; -1 for none yet
    int32_t WinnerPad = 0;     // the player whose press took it; 0 when the other team fouled out

    void Awake() override;
    void Update() override;

    void PlayerSet() override;
    void PlayerTapDown(int pnum) override;

    // Seconds a team's presses count as made earlier.
    double HandicapOf(int team) const;
    int TeamPlayers(int team) const;

  private:
    struct Press {
        bool made = false;
        double at = 0;  // handicapped clock time
        int pnum = 0;
    };

    void StartRound();
    void ShowSignal();
    void ShowDecoy();
    void Foul(size_t seat);
    void TryDecide(float frame);
    void Decide(int team, int pnum);
    bool AllLocked(int team) const;
    void SoloTick(float dt);
    void ShowCentre(bool ready, bool decoy, bool star);

    float phaseLeft_ = 0;  // game seconds to the phase's next step
    float decoyLead_ = 0;
    std::array<Press, 2> presses_{};
    int firstToPress_ = -1;  // the EN_TEAM whose press of this round was recorded first
    float soloLeft_ = -1;    // the computer's press is due when this runs out; -1 when none is planned
};
