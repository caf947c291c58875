#pragma once
// Times every object made from a template ("...(Clone)") from the frame it appears to the frame it is
// gone (destroyed or hidden), and learns which of them are effects of a fixed life: once a name has ended
// several times, at one of a few ages each time, each later one must be gone well before twice the oldest of
// them. Known lives (the pads' tap effects) are checked exactly from the first one on. An effect whose
// routine was lost lives on and is caught.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace storm {

class EffectClock {
  public:
    // Ended this many times, at no more than kMaxLives ages, a name counts as an effect of a fixed life
    // (a light line that ends in sparks lives longer than one that does not).
    static constexpr int kEndsToLearn = 8;
    static constexpr size_t kMaxLives = 3;

    // Every object of this name must be gone after `seconds` of game time.
    void Know(const std::string& name, double seconds);
    // A new scene: the old one's objects went with it, which says nothing about their lives.
    void SceneChanged();
    // After a frame, at game time `nowTicks`: notes what appeared and what ended, and adds a line to
    // `broken` for every effect past its life.
    void AfterFrame(const engine::Scene& scene, int64_t nowTicks, std::vector<std::string>& broken);

    // Objects (with their children) of effects within their life: they come and go by themselves.
    size_t TimedObjects() const { return timedObjects_; }
    // Live instances of a name.
    size_t Count(const std::string& name) const;
    // The fixed lives learnt or known, e.g. "TapRing(Clone) 1.5 s x412".
    std::string Describe() const;

  private:
    struct Alive {
        std::string name;
        int64_t born = 0;
        size_t objects = 0;
        bool seen = false;
    };
    struct Life {
        // The lives seen, each within a frame of one of these; more than kMaxLives of them is no fixed
        // life (a ball lives as long as it takes to score).
        std::vector<int64_t> lives;
        bool variable = false;
        int64_t longest = 0;
        int ended = 0;
        bool known = false;
        void Add(int64_t lived);
        bool Fixed() const;
        // The age by which each must be gone.
        int64_t Limit() const;
    };

    std::unordered_map<const engine::GameObject*, Alive> alive_;
    std::map<std::string, Life> lives_;
    size_t timedObjects_ = 0;
};

}  // namespace storm
