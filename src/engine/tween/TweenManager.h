#pragma once
// Owns the running tweens and moves them on once per frame, on game time.
#include <cstdint>
#include <memory>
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
    const GameTime& time_;
    std::vector<std::shared_ptr<Tweener>> tweens_;
};

}  // namespace engine
