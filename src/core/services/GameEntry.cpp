/*
 * Finds a game's row by linear search; the first match wins.
 */
#include "core/services/GameEntry.h"

const GameEntry* FindGame(GameList games, int mode) {
    for (const GameEntry& g : games)
        if (g.mode == mode) return &g;
    return nullptr;
}
