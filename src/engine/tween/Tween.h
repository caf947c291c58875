#pragma once
// The ways scripts start tweens. Durations are seconds of game time; the default ease is out-quad.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class GameObject;
class Image;
class CanvasGroup;

class Tween {
  public:
    static Tweener& LocalMove(GameObject& obj, Vec3 end, float seconds);
    static Tweener& Scale(GameObject& obj, Vec3 end, float seconds);
    static Tweener& Fade(Image& image, float alpha, float seconds);
    static Tweener& Fade(CanvasGroup& group, float alpha, float seconds);
    // A float value; `owner` (may be null) ends the tween when it is destroyed.
    static Tweener& To(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
                       float end, float seconds);
    static Sequence& CreateSequence(GameObject* owner);
};

}  // namespace engine
