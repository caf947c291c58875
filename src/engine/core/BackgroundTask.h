#pragma once
// A value made once by a function, on another thread when asked early enough: start-up work (sound
// synthesis, painting large pictures) runs while the window opens and the first scene is built, and the
// first user waits only for what is left of it. Without threads (a browser build without them) the value
// is made on first use instead.
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class BackgroundTask {
  public:
    explicit BackgroundTask(std::function<T()> make) : make_(std::move(make)) {}
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Starts making the value on another thread; does nothing once started or made.
    void Start() { Launch(true); }
    // The value: made now if nobody started it, waited for if it is being made. Always the same object.
    const T& Get() {
        Launch(false);
        return value_.get();
    }

  private:
    void Launch(bool background) {
        std::call_once(started_, [this, background] {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
            (void)background;
            const bool threads = false;
#else
            const bool threads = background;
#endif
            if (threads) {
                try {
                    value_ = std::async(std::launch::async, make_).share();
                    return;
                } catch (const std::system_error&) {
                    // No thread to be had: made on first use instead.
                }
            }
            value_ = std::async(std::launch::deferred, make_).share();
        });
    }

    std::function<T()> make_;
    std::once_flag started_;
    std::shared_future<T> value_;
};

// Work split into parts: make(0) to make(parts - 1), the first on this thread and the others at once
// on threads of their own (in turn, without threads), each handed to use() in order as it is ready.
template <class T, class Make, class Use>
void MakeInParts(int parts, Make make, Use use) {
    std::vector<std::unique_ptr<BackgroundTask<T>>> others;
    for (int part = 1; part < parts; ++part) {
        others.push_back(std::make_unique<BackgroundTask<T>>([&make, part] { return make(part); }));
        others.back()->Start();
    }
    if (parts > 0) use(static_cast<const T&>(make(0)));
    for (auto& task : others) use(task->Get());
}

}  // namespace engine
