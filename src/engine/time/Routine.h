#pragma once
// Timed routines: C++20 coroutines started on a script and resumed once per frame by the engine.
//
//   Routine Blink(GameObject* o) { o->SetActive(false); co_await WaitForSeconds(0.5f); o->SetActive(true); }
//   StartCoroutine(Blink(obj));
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include "engine/time/Coroutine.h"

namespace engine {

class Component;

struct RoutineState {
    bool done = false;
    bool cancelled = false;
};

class Routine {
  public:
    struct promise_type {
        // The routine sleeps until the scaled clock reaches wakeTicks and never wakes in the frame it slept.
        int64_t wakeTicks = 0;
        int64_t minFrame = 0;
        std::shared_ptr<RoutineState> waitingOn;  // a child routine to finish first
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Component* owner = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // co_await child: starts the child on the same owner and waits until it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    Handle handle_;
};

// A handle to a started routine, for StopCoroutine and for asking whether it still runs.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const {
        auto s = state_.lock();
        return s && !s->done && !s->cancelled;
    }
    explicit operator bool() const { return Running(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

  private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
