#pragma once
// A value made once by a function, on another thread when asked early enough: start-up work (sound
// synthesis, painting large pictures) runs while the window opens and the first scene is built, and the
// first user waits only for what is left of it. Without threads (a browser build without them) the value
// is made on first use instead.
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <utility>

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

}  // namespace engine
