#pragma once
// Owns every running routine and resumes those that are due, once per frame after Update.
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class GameTime;

class RoutineRunner {
  public:
    explicit RoutineRunner(const GameTime& time) : time_(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait, as starting a routine does in a game engine.
    RoutineHandle Start(Component* owner, Routine routine);
    RoutineHandle StartHandle(Component* owner, Routine::Handle h);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    void ResumeDue();
    size_t Count() const;
    const GameTime& time() const { return time_; }

  private:
    struct Entry {
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    void Resume(Entry& e);
    void Sweep();

    void Forget(const Entry& e);

    const GameTime& time_;
    std::vector<Entry> entries_;
    Routine::Handle running_{};
    int resumeDepth_ = 0;
    // Some routine may have ended or been stopped since the last sweep: with many routines running
    // (a busy match), starting one does not go through all of them unless there is something to sweep.
    bool sweepDue_ = false;
    // Routines by owner, so that an owner without any (most of the components of a destroyed object)
    // does not go through all of them either.
    std::unordered_map<const Component*, uint32_t> owned_;
};

}  // namespace engine
