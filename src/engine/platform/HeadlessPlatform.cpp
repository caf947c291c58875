/*
 * Plays the part of a window and its system: whatever is injected waits in a queue until
 * PollEvents hands it over in the same order, and the touch and key helpers are short forms of
 * Inject. Links are recorded rather than opened. Time is real, read from the machine's steady
 * clock.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <chrono>

#include "engine/time/GameTime.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Vec2 screenSize, std::string dataPath, std::string language)
    : screen_(screenSize),
      safeArea_{0, 0, screenSize.x, screenSize.y},
      dataPath_(std::move(dataPath)),
      language_(std::move(language)) {}

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& out) {
    while (!queue_.empty()) {
        out.push_back(queue_.front());
        queue_.pop_front();
    }
}

bool HeadlessPlatform::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

int64_t HeadlessPlatform::NowTicks() const {
    // Split so that a clock running for more than an hour cannot overflow when scaled to ticks.
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    constexpr int64_t kNsPerSecond = 1'000'000'000;
    // Whole seconds and the rest are scaled apart: 2.5 s gives 2 * kTicksPerSecond plus half of
    // it.
    return ns / kNsPerSecond * GameTime::kTicksPerSecond +
           ns % kNsPerSecond * GameTime::kTicksPerSecond / kNsPerSecond;
}

void HeadlessPlatform::Inject(const InputEvent& e) {
    // The held keys change at once, so IsKeyHeld answers true before PollEvents has delivered the
    // press.
    if (e.type == InputEvent::Type::KeyDown) keysHeld_.insert(e.key);
    if (e.type == InputEvent::Type::KeyUp) keysHeld_.erase(e.key);
    queue_.push_back(e);
}

void HeadlessPlatform::TouchDown(int64_t finger, Vec2 screen) {
    Inject({InputEvent::Type::PointerDown, finger, screen, 0});
}

void HeadlessPlatform::TouchUp(int64_t finger, Vec2 screen) {
    Inject({InputEvent::Type::PointerUp, finger, screen, 0});
}

void HeadlessPlatform::KeyDown(int key) { Inject({InputEvent::Type::KeyDown, 0, {}, key}); }

void HeadlessPlatform::KeyUp(int key) { Inject({InputEvent::Type::KeyUp, 0, {}, key}); }

void HeadlessPlatform::SetScreenSize(Vec2 s) {
    screen_ = s;
    // The safe area becomes the full screen again, so call SetSafeArea after this, not before.
    safeArea_ = {0, 0, s.x, s.y};
}

}  // namespace engine
