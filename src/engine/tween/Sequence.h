#pragma once
// Tweens and callbacks on one timeline. The sequence itself runs linearly; each tween keeps its ease.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tweener.h"

namespace engine {

class Sequence : public Tweener {
  public:
    explicit Sequence(GameObject* target) : Tweener(target, 0) { ease_ = Ease::Linear; }

    Sequence& Append(Tweener& t);  // after everything so far
    Sequence& Join(Tweener& t);    // together with the last appended
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);

  protected:
    void Capture() override {}
    void Apply(float t) override;

  private:
    struct Item {
        int64_t start;
        std::shared_ptr<Tweener> tween;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items_;
    int64_t lastStart_ = 0;
};

}  // namespace engine
