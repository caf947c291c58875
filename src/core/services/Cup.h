#pragma once
// The cup: a series of matches, each game of the catalog once in a random order, until one team has
// won more than half of them. It lives outside every scene (the menus start it, the match dialog notes
// each result, the cup result screen reads it) and the games know nothing of it.
//
// A match without a winner counts for no one. When the games run out before a team has won more than
// half (a 3 : 3 of six games, or draws), the team with more wins takes the cup; equal wins are a tie
// and the cup has no winner.
#include <optional>
#include <vector>

#include "core/services/GameEntry.h"
#include "core/services/GameMode.h"

namespace engine {
class Random;
}

class Cup {
  public:
    struct Match {
        EN_GAME_MODE mode;
        bool played = false;            // its result has been noted
        std::optional<EN_TEAM> winner;  // none for a draw
    };

    // The one cup of the process.
    static Cup& Get();

    // A new cup over `games`, in an order drawn from `random`; the first match is current.
    void Start(GameList games, engine::Random& random);
    // The cup ends; what was played stays readable (the run report) until the next Start.
    void Leave() { active_ = false; }
    // Forgets everything, as at the start of a run.
    void Reset() { *this = Cup{}; }

    bool Active() const { return active_; }
    GameList games() const { return games_; }
    const std::vector<Match>& matches() const { return matches_; }
    // The match being played or just played.
    size_t currentIndex() const { return current_; }
    const GameEntry* CurrentGame() const;
    // Wins that take the cup: more than half of the games.
    int WinsNeeded() const { return static_cast<int>(matches_.size() / 2 + 1); }
    int Wins(EN_TEAM team) const;

    // The current match's result; a second note for the same match changes nothing.
    void NoteResult(std::optional<EN_TEAM> winner);
    bool CurrentPlayed() const { return current_ < matches_.size() && matches_[current_].played; }
    // A team has the wins it needs, or every game has been played.
    bool Decided() const;
    // The cup's winner once decided: null while undecided or when tied.
    std::optional<EN_TEAM> Winner() const;
    // Moves on to the next game; false (and nothing changes) when the cup is decided or the current
    // match has not ended.
    bool Advance();

  private:
    bool active_ = false;
    GameList games_;
    std::vector<Match> matches_;
    size_t current_ = 0;
};
