#pragma once
// Owns the running tweens and moves them on once per frame, on game time.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/tween/Tweener.h"

namespace engine {

class GameTime;

class TweenManager {
  public:
    explicit TweenManager(const GameTime& time) : time_(time) {}

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *t;
        if (ref.target()) ++targeted_[ref.target()];
        tweens_.push_back(std::move(t));
        return ref;
    }
    // Takes a tween out of the running list (a sequence adopts it).
    std::shared_ptr<Tweener> Adopt(Tweener& t);
    void Advance();
    void KillTarget(const GameObject* target);
    // The same for many objects at once (those a frame destroys), in one pass over the tweens.
    void KillTargets(std::vector<const GameObject*> targets);
    size_t Count() const { return tweens_.size(); }

  private:
    // Takes the tweens that are no longer active out of the running list.
    void EraseInactive();
    void Untarget(const Tweener& t);

    const GameTime& time_;
    std::vector<std::shared_ptr<Tweener>> tweens_;
    // Tweens taken out of the list while the tweens move on (Advance, how deep), kept until it returns.
    std::vector<std::shared_ptr<Tweener>> retired_;
    int advancing_ = 0;
    // Running tweens by target: most objects a frame destroys have none left by then (an effect's tweens
    // ended before the effect goes), and those frames need not go through every running tween.
    std::unordered_map<const GameObject*, uint32_t> targeted_;
};

}  // namespace engine
