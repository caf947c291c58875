/*
 * Runs a series of matches over a shuffled list of game modes. Start draws the order, then
 * NoteResult and Advance take turns until Decided. Wins are recounted from matches_ on each call,
 * so there is no separate score to keep in step.
 */
#include "core/services/Cup.h"

#include <utility>

#include "engine/core/Random.h"

Cup& Cup::Get() {
    static Cup cup;
    return cup;
}

void Cup::Start(GameList games, engine::Random& random) {
    active_ = true;
    // A span, not a copy: the table must outlive the cup, as CurrentGame searches it later.
    games_ = games;
    current_ = 0;
    matches_.clear();
    for (const GameEntry& g : games) matches_.push_back({g.mode});
    // Fisher-Yates: every order equally likely.
    for (size_t i = matches_.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(i)));
        std::swap(matches_[i - 1], matches_[j]);
    }
}

const GameEntry* Cup::CurrentGame() const {
    if (current_ >= matches_.size()) return nullptr;
    return FindGame(games_, matches_[current_].mode);
}

int Cup::Wins(EN_TEAM team) const {
    int n = 0;
    for (const Match& m : matches_)
        if (m.played && m.winner == team) ++n;
    return n;
}

void Cup::NoteResult(std::optional<EN_TEAM> winner) {
    if (current_ >= matches_.size() || matches_[current_].played) return;
    matches_[current_].played = true;
    matches_[current_].winner = winner;
}

bool Cup::Decided() const {
    if (matches_.empty()) return false;
    // Six games need 6 / 2 + 1 = 4 wins, so 4 : 0 ends the cup with two unplayed.
    if (Wins(RedTeam) >= WinsNeeded() || Wins(BlueTeam) >= WinsNeeded()) return true;
    for (const Match& m : matches_)
        if (!m.played) return false;
    return true;
}

std::optional<EN_TEAM> Cup::Winner() const {
    if (!Decided()) return std::nullopt;
    const int red = Wins(RedTeam), blue = Wins(BlueTeam);
    if (red == blue) return std::nullopt;
    return red > blue ? RedTeam : BlueTeam;
}

bool Cup::Advance() {
    // Played but undecided means a later match remains, so current_ stays in range.
    if (!CurrentPlayed() || Decided()) return false;
    ++current_;
    return true;
}
