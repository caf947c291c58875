#pragma once
// Menu keys pressed by a headless run (--keys): one key every half second from a given time, each held
// for two frames, as a player at a keyboard would press them. For pictures and demos of key play.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"

namespace driver {

// The keys of a comma-separated list of names (left, right, up, down, enter, space, escape, backspace);
// nothing when a name is unknown or the list is empty.
std::optional<std::vector<int>> ParseMenuKeys(const std::string& list);

class MenuKeyScript {
  public:
    MenuKeyScript(std::vector<int> keys, double startSeconds)
        : keys_(std::move(keys)), start_(startSeconds) {}
    // Before frame number `frame` (30 a second) runs: the presses and releases due then.
    void BeforeFrame(long long frame, engine::HeadlessPlatform& platform) const;

  private:
    std::vector<int> keys_;
    double start_;
};

}  // namespace driver
