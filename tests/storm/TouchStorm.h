#pragma once
// Random multi-touch thrown at the whole screen of a match, the way a table of excited players (and a
// faulty touch screen) would: up to ten fingers at once, held from a frame to several seconds, on the
// pads, the pause button, the dialog's buttons, the confirm buttons and empty space; fingers that go
// down again without having come up, releases of fingers that were never down, fingers that move.
// Now and then the game's own bots play the seats for a while, so that matches get decided too.
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "core/services/GameMode.h"
#include "engine/core/Math.h"
#include "storm/BotSeats.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace harness {
class Harness;
}

namespace storm {

enum class Aim { Pad, Pause, Resume, Restart, Home, Confirm, Anywhere, OffScreen };
inline constexpr int kAimCount = 8;
const char* AimName(Aim aim);

// What the storm has done so far.
struct StormCounts {
    std::array<int, kAimCount> downsByAim{};
    int downs = 0;
    int repeatedDowns = 0;  // a finger already down went down again
    int strayUps = 0;       // a release for a finger that was not down
    int ups = 0;
    int moves = 0;
    int maxFingers = 0;
    int skilledFrames = 0;  // frames in which the game's bots played the seats
};

class TouchStorm {
  public:
    static constexpr int kFingers = 10;

    TouchStorm(harness::Harness& h, EN_GAME_MODE mode, int players, uint64_t seed);

    // A match scene has started (and run its first frame): its buttons, pads and seats.
    void SceneStarted(engine::Scene& scene);
    // Injects this frame's touches.
    void BeforeFrame();
    // Lifts every finger still down.
    void LiftAll();
    int FingersDown() const;

    const StormCounts& counts() const { return counts_; }
    // The last touches, oldest first, for a failure's report.
    std::string RecentLog() const;

  private:
    enum class Mood { Frenzy, Mixed, Calm, Skilled };
    struct Finger {
        bool down = false;
        int64_t id = 0;
        int framesLeft = 0;
        engine::Vec2 at{};
    };

    void NextMood();
    Aim PickAim();
    engine::Vec2 PointOn(const engine::GameObject* element);
    engine::Vec2 PointFor(Aim aim);
    int HoldFrames();
    void Down(Finger& f, Aim aim, bool repeated);
    void Up(Finger& f, engine::Vec2 at);
    void Note(const std::string& line);
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    harness::Harness& h_;
    int players_;
    std::mt19937_64 rng_;
    BotSeats bots_;
    std::array<Finger, kFingers> fingers_{};
    int64_t nextId_ = 1;
    int64_t nextStrayId_ = 1'000'000;
    Mood mood_ = Mood::Mixed;
    int moodFramesLeft_ = 0;

    std::array<engine::GameObject*, 6> pads_{};
    std::array<engine::GameObject*, 6> confirms_{};
    engine::GameObject* pause_ = nullptr;
    engine::GameObject* resume_ = nullptr;
    engine::GameObject* restart_ = nullptr;
    engine::GameObject* home_ = nullptr;

    StormCounts counts_;
    std::deque<std::string> log_;
    int64_t frame_ = 0;
};

}  // namespace storm
