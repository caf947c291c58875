#pragma once
// One running tween: it reads its start value on its first step, runs on game time and dies with
// its target object.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

class Tweener {
  public:
    Tweener(GameObject* target, float seconds);
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    virtual ~Tweener() = default;

    Tweener& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tweener& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    void Kill() { killed_ = true; }
    bool IsActive() const { return !killed_ && !complete_; }
    GameObject* target() const { return target_; }
    int64_t DurationTicks() const { return durationTicks_; }

    // Moves the tween on by dt ticks of game time; true once it has finished (or was killed). With
    // `completion`, a completion callback is handed over there instead of being called.
    bool Advance(int64_t dt, std::function<void()>* completion = nullptr);
    // Game time left until it ends.
    int64_t RemainingTicks() const { return durationTicks_ - elapsed_; }

  protected:
    virtual void Capture() = 0;
    virtual void Apply(float easedT) = 0;
    Ease ease_ = Ease::OutQuad;
    int64_t durationTicks_;

  private:
    friend class Sequence;
    GameObject* target_;
    std::function<void()> onComplete_;
    int64_t elapsed_ = 0;
    bool captured_ = false;
    bool killed_ = false;
    bool complete_ = false;
};

template <class V>
class ValueTweener : public Tweener {
  public:
    ValueTweener(GameObject* target, std::function<V()> get, std::function<void(V)> set, V end, float seconds)
        : Tweener(target, seconds), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  protected:
    void Capture() override { start_ = get_(); }
    void Apply(float t) override { set_(start_ + (end_ - start_) * t); }

  private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V start_{};
    V end_;
};

}  // namespace engine
