/*
 * Plays keyed value tracks and timed events on the scaled game clock. Play rewinds and applies the
 * tracks at time zero; each Update then advances the clock, raises the events it passed and
 * applies the tracks.
 */
#include "engine/scene/TimelineAnimation.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void TimelineAnimation::AddTrack(std::vector<Key> keys, std::function<void(float)> apply) {
    tracks_.push_back({std::move(keys), std::move(apply)});
}

void TimelineAnimation::AddEvent(float time, std::string eventName, std::function<void()> fn) {
    events_.push_back({GameTime::SecondsToTicks(time), std::move(eventName), std::move(fn)});
    // Events set for the same tick keep the order in which they were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.atTicks < b.atTicks; });
}

void TimelineAnimation::Play() {
    ticks_ = 0;
    playing_ = true;
    startPending_ = true;
    raised_.clear();
    ApplyTracks();
}

double TimelineAnimation::Time() const { return GameTime::TicksToSeconds(ticks_); }

void TimelineAnimation::OnEnable() {
    if (playOnEnable) Play();
}

float TimelineAnimation::Sample(const std::vector<Key>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // With keys at 1 and 3 seconds, t = 2 gives u = 0.5 before easing. Of two later keys
        // sharing a time, the second wins from that moment on, which makes a jump.
        if (t >= b.time) continue;
        float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.f;
        return Lerp(a.value, b.value, Evaluate(a.ease, u));
    }
    return keys.back().value;
}

void TimelineAnimation::ApplyTracks() {
    const float t = static_cast<float>(Time());
    for (auto& tr : tracks_)
        if (tr.apply) tr.apply(Sample(tr.keys, t));
}

void TimelineAnimation::RaiseBetween(int64_t fromTicks, int64_t toTicks, bool includeFrom) {
    // Copy out first: a handler may hide this object or start the animation again.
    std::vector<const Event*> due;
    // The start is normally left out: an event at tick 200 is raised by 100 to 200, not again by
    // 200 to 300. The first Update includes it, so events at tick 0 are raised.
    for (const Event& e : events_)
        if ((includeFrom ? e.atTicks >= fromTicks : e.atTicks > fromTicks) && e.atTicks <= toTicks)
            due.push_back(&e);
    for (const Event* e : due) {
        raised_.push_back(e->name);
        if (e->fn) e->fn();
        if (!playing_ || !gameObject().activeInHierarchy()) return;
    }
}

void TimelineAnimation::Update() {
    if (!playing_) return;
    const int64_t total = GameTime::SecondsToTicks(duration);
    const int64_t from = ticks_;
    const bool includeFrom = startPending_;
    startPending_ = false;
    ticks_ += Engine::Get().time.frameScaledTicks();
    int64_t to = std::min(ticks_, total);
    RaiseBetween(from, to, includeFrom);
    if (!playing_) return;
    // Reads ticks_ again rather than using the earlier value, because a handler that called Play
    // has set it back to zero and the animation must go on.
    if (ticks_ >= total) {
        ticks_ = total;
        playing_ = false;
    }
    ApplyTracks();
}

}  // namespace engine
