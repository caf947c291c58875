#pragma once
// Plays the game through the real UI (headless, or in the browser's window): confirms the how-to-play
// overlay, lets a bot play each seat through its pad, or walks the whole visit from the title to game select
// and back.
#include <memory>

#include "driver/CommandLine.h"

namespace driver {

class Runtime;

class AutoplayDirector {
  public:
    AutoplayDirector(Runtime& runtime, const CommandLine& cmd);
    AutoplayDirector(const AutoplayDirector&) = delete;
    AutoplayDirector& operator=(const AutoplayDirector&) = delete;
    ~AutoplayDirector();

    // Called before every frame; injects the touches of this frame.
    void BeforeFrame();
    // The run has reached its end (result buttons shown, or back at game select after a visit).
    bool Finished() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// A match's result view shows its restart and home buttons: where a match run ends.
bool MatchResultButtonsShown(Runtime& runtime);

}  // namespace driver
