/*
 * Keeps one shared record, built on first use, in which the first result view fixes the clear time
 * while later ones raise the count and replace the winner.
 */
#include "match/MatchStats.h"

#include "engine/Engine.h"

MatchStats& MatchStats::Get() {
    static MatchStats stats;
    return stats;
}

void MatchStats::NoteTutorialEnd() { tutorialEndSeconds = engine::Engine::Get().time.unscaledTime(); }

void MatchStats::NoteResultView(EN_TEAM winner) {
    if (!clearSeconds) clearSeconds = engine::Engine::Get().time.unscaledTime();
    ++resultViews;
    lastWinner = winner;
}
