#include "driver/GameCatalog.h"

#include <array>

#include "games/darts/ColorDartsBot.h"
#include "games/darts/ColorDartsScene.h"
#include "games/dome/DomeBattleBot.h"
#include "games/dome/DomeBattleScene.h"
#include "games/draw/QuickDrawBot.h"
#include "games/draw/QuickDrawScene.h"
#include "games/quick/QuickBattleBot.h"
#include "games/quick/QuickBattleScene.h"
#include "games/race/RaceBattleScene.h"
#include "games/race/RaceBot.h"
#include "games/soccer/SoccerBattleScene.h"
#include "games/soccer/SoccerBot.h"
#include "games/sumo/SumoBot.h"
#include "games/sumo/SumoRingScene.h"
#include "games/tap/TapBattleBot.h"
#include "games/tap/TapBattleScene.h"

namespace driver {

namespace {

// An explicit table rather than games that register themselves: the game libraries are static, and
// the linker would leave out a game whose only use is a registering static.
const std::array<GameEntry, 8> kGames{{
    {TapBattle, "tap", "TapBattleScene", "TapBattle", "TAP BATTLE", "タップバトル", BuildTapBattleScene,
     MakeTapBattleBot},
    {QuickBattle, "quick", "QuickBattleScene", "QuickBattle", "QUICK BATTLE", "クイックバトル",
     BuildQuickBattleScene, MakeQuickBattleBot},
    {ColorDartsBattle, "darts", "ColorDartsBattleScene", "ColorDartsBattle", "COLOR DARTS", "カラーダーツ",
     BuildColorDartsBattleScene, MakeColorDartsBot},
    {RaceBattle, "race", "RaceBattleScene", "RaceBattle", "RACE", "レース", BuildRaceBattleScene,
     MakeRaceBot},
    {DomeBattle, "dome", "DomeBattleScene", "DomeBattle", "DOME BATTLE", "ドームバトル", BuildDomeBattleScene,
     MakeDomeBot},
    {SoccerBattle, "soccer", "SoccerBattleScene", "SoccerBattle", "SOCCER", "サッカー",
     BuildSoccerBattleScene, MakeSoccerBot},
    {QuickDraw, "draw", "QuickDrawScene", "QuickDraw", "QUICK DRAW", "はやうち", BuildQuickDrawScene,
     MakeQuickDrawBot},
    {SumoRing, "sumo", "SumoRingScene", "SumoRing", "SUMO RING", "すもうリング", BuildSumoRingScene,
     MakeSumoBot},
}};

}  // namespace

GameList Games() { return kGames; }

const GameEntry* GameNamed(std::string_view name) {
    for (const GameEntry& g : kGames)
        if (name == g.commandName) return &g;
    return nullptr;
}

std::string CommandNameList(const char* separator, const char* lastSeparator) {
    std::string out;
    for (size_t i = 0; i < kGames.size(); ++i) {
        if (i > 0) out += i + 1 == kGames.size() ? lastSeparator : separator;
        out += kGames[i].commandName;
    }
    return out;
}

const char* SceneNameOf(int mode) {
    const GameEntry* g = FindGame(kGames, mode);
    // Soccer, the last of the first six games, as team select has always loaded for such a mode.
    if (!g) g = FindGame(kGames, SoccerBattle);
    return g->sceneName;
}

std::string GameNameOf(int mode) {
    const GameEntry* g = FindGame(kGames, mode);
    return g ? g->reportName : "";
}

}  // namespace driver
