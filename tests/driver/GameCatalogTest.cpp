#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/services/MainManagerScript.h"
#include "driver/BotRegistry.h"
#include "driver/CommandLine.h"
#include "driver/GameCatalog.h"
#include "driver/SceneRegistry.h"
#include "match/MatchGame.h"
#include "match/controller/ControllerScript.h"
#include "support/Harness.h"

namespace {

// Each row is reachable by every way in: its command-line name, its names and its bot.
TEST(GameCatalog, EveryRowIsReachable) {
    std::set<std::string> names;
    int mode = 0;
    for (const GameEntry& game : driver::Games()) {
        SCOPED_TRACE(game.commandName);
        EXPECT_EQ(game.mode, mode++) << "rows follow EN_GAME_MODE";
        EXPECT_EQ(driver::GameModeOfName(game.commandName), game.mode);
        EXPECT_TRUE(driver::BotFactoryFor(game.mode));
        EXPECT_EQ(driver::GameNameOf(game.mode), game.reportName);
        EXPECT_STRNE(game.englishName, "");
        EXPECT_STRNE(game.japaneseName, "");
        for (const char* name : {game.commandName, game.sceneName, game.reportName})
            EXPECT_TRUE(names.insert(name).second) << name << " names two games";
    }
}

// A row's scene carries the game of the row's mode: a row with another game's builder would open a
// match whose pads, overlay and dialog reach nothing.
TEST(GameCatalog, EachSceneCarriesItsOwnGame) {
    harness::Harness h;
    h.OpenScene(driver::kTitleScene);  // the services come with the first scene
    for (const GameEntry& game : driver::Games()) {
        SCOPED_TRACE(game.commandName);
        MainManagerScript::Instance()->GameMode = game.mode;
        MainManagerScript::Instance()->PlayerCt = 2;
        h.OpenScene(game.sceneName);
        h.RunFrames(1);
        auto* ctrl = h.FindScript<ControllerScript>();
        ASSERT_TRUE(ctrl);
        ASSERT_TRUE(ctrl->game) << "the pads reach no game";
        EXPECT_EQ(ctrl->game->ownMode, game.mode);
    }
}

TEST(GameCatalog, AModeInNoRow) {
    for (int mode : {-1, 7, 100}) {
        EXPECT_EQ(driver::GameNameOf(mode), "");
        EXPECT_FALSE(driver::BotFactoryFor(mode));
        // Team select loads Soccer for such a mode, as it always has.
        EXPECT_STREQ(driver::SceneNameOf(mode), "SoccerBattleScene");
    }
    EXPECT_EQ(driver::GameModeOfName("Tap"), -1);
    EXPECT_EQ(driver::GameModeOfName(""), -1);
}

}  // namespace
