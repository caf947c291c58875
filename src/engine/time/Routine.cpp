#include "engine/time/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/time/GameTime.h"
#include "engine/time/RoutineRunner.h"

namespace engine {

namespace {
void SleepUntil(Routine::Handle h, int64_t ticksFromNow) {
    const GameTime& t = Engine::Get().time;
    h.promise().wakeTicks = t.totalScaledTicks() + ticksFromNow;
    h.promise().minFrame = t.frameCount() + 1;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SleepUntil(h, GameTime::SecondsToTicks(seconds > 0 ? seconds : 0));
}

void NextFrame::await_suspend(Routine::Handle h) const { SleepUntil(h, 0); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& promise = parent.promise();
    RoutineHandle started = Engine::Get().routines.StartHandle(promise.owner, child);
    auto state = started.state();
    if (!state || state->done) return false;  // finished at once: carry on without a frame's pause
    promise.waitingOn = state;
    promise.minFrame = 0;
    promise.wakeTicks = 0;
    return true;
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    return StartHandle(owner, routine.Release());
}

RoutineHandle RoutineRunner::StartHandle(Component* owner, Routine::Handle h) {
    if (!h) return {};
    h.promise().owner = owner;
    auto state = h.promise().state;
    entries_.push_back({h, state});
    ++owned_[owner];
    Entry e = entries_.back();
    Resume(e);
    return RoutineHandle(state);
}

void RoutineRunner::Resume(Entry& e) {
    Routine::Handle prev = running_;
    running_ = e.handle;
    ++resumeDepth_;
    e.handle.resume();
    --resumeDepth_;
    running_ = prev;
    if (e.state->done) {
        sweepDue_ = true;
        // A parent waiting on this routine goes on in the same frame, as if the child's last line were its
        // own.
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry parent = entries_[i];
            if (!parent.handle || parent.state->done || parent.state->cancelled) continue;
            if (parent.handle.promise().waitingOn != e.state) continue;
            parent.handle.promise().waitingOn.reset();
            Resume(parent);
        }
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (auto s = handle.state()) {
        s->cancelled = true;
        sweepDue_ = true;
    }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineRunner::StopAllOwnedBy(const Component* owner) {
    if (!owned_.contains(owner)) return;
    for (auto& e : entries_)
        if (e.handle && e.handle.promise().owner == owner) e.state->cancelled = true;
    sweepDue_ = true;
    if (resumeDepth_ == 0) Sweep();
}

void RoutineRunner::Forget(const Entry& e) {
    auto it = owned_.find(e.handle.promise().owner);
    if (it != owned_.end() && --it->second == 0) owned_.erase(it);
}

void RoutineRunner::Sweep() {
    if (!sweepDue_) return;
    sweepDue_ = false;
    // A parent whose child was cancelled is cancelled too, so nothing waits forever.
    bool changed = true;
    while (changed) {
        changed = false;
        for (auto& e : entries_) {
            if (!e.handle || e.state->cancelled) continue;
            auto& w = e.handle.promise().waitingOn;
            if (w && w->cancelled) {
                e.state->cancelled = true;
                changed = true;
            }
        }
    }
    for (auto& e : entries_) {
        if (!e.handle || !(e.state->done || e.state->cancelled)) continue;
        if (e.handle == running_) {
            sweepDue_ = true;  // the one running now goes at a later sweep
            continue;
        }
        Forget(e);
        e.handle.destroy();
        e.handle = {};
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineRunner::ResumeDue() {
    const int64_t now = time_.totalScaledTicks();
    const int64_t frame = time_.frameCount();
    // Those due this frame, in the order they came due: after a long frame (a stall) a timer started
    // late but due early still goes first. Equal times keep the order they were started in.
    struct Due {
        Entry entry;
        int64_t at;
    };
    std::vector<Due> due;
    for (const Entry& e : entries_) {
        if (!e.handle || e.state->done || e.state->cancelled) continue;
        const auto& p = e.handle.promise();
        if (p.waitingOn ? !p.waitingOn->done : (frame < p.minFrame || now < p.wakeTicks)) continue;
        due.push_back({e, p.waitingOn ? 0 : p.wakeTicks});
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    ++resumeDepth_;
    for (Due& d : due) {
        // An earlier one may have stopped this one, or resumed it through its child.
        Entry& e = d.entry;
        if (!e.handle || e.state->done || e.state->cancelled) continue;
        auto& p = e.handle.promise();
        if (p.waitingOn) {
            if (!p.waitingOn->done) continue;
            p.waitingOn.reset();
        } else if (frame < p.minFrame || now < p.wakeTicks) {
            continue;
        }
        Resume(e);
    }
    --resumeDepth_;
    Sweep();
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.handle && !e.state->done && !e.state->cancelled;
    }));
}

}  // namespace engine
