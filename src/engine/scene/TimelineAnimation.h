#pragma once
// A small keyed animation on game time: float tracks sampled between keys and named events raised
// when the playhead passes their time, as an animation clip with events does. It plays from the
// start whenever its object is shown.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Script.h"
#include "engine/tween/Ease.h"

namespace engine {

class TimelineAnimation : public Script {
  public:
    struct Key {
        float time;
        float value;
        Ease ease = Ease::Linear;  // how the value moves from this key to the next
    };

    float duration = 1;
    bool playOnEnable = true;

    // Keys must be given in time order; before the first key the first value holds, after the
    // last the last value.
    void AddTrack(std::vector<Key> keys, std::function<void(float)> apply);
    void AddEvent(float time, std::string eventName, std::function<void()> fn);

    void Play();
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    double Time() const;

    // The names of the events raised so far since the last Play, in order (for tests and tools).
    const std::vector<std::string>& RaisedEvents() const { return raised_; }

    void OnEnable() override;
    void Update() override;

    static float Sample(const std::vector<Key>& keys, float t);

  private:
    struct Track {
        std::vector<Key> keys;
        std::function<void(float)> apply;
    };
    struct Event {
        int64_t atTicks;
        std::string name;
        std::function<void()> fn;
    };
    void ApplyTracks();
    void RaiseBetween(int64_t fromTicks, int64_t toTicks, bool includeFrom);

    std::vector<Track> tracks_;
    std::vector<Event> events_;
    std::vector<std::string> raised_;
    int64_t ticks_ = 0;  // the playhead, in game-time ticks so that event times land on exact frames
    bool playing_ = false;
    bool startPending_ = false;  // events at time 0 still to raise
};

}  // namespace engine
