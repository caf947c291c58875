#include <gtest/gtest.h>

#include <set>
#include <string>

#include "driver/BotRegistry.h"
#include "driver/CommandLine.h"
#include "driver/GameCatalog.h"
#include "support/Harness.h"

namespace {

// Each row is reachable by every way in: its command-line name, its scene and its bot. A row whose
// scene name misses the registry would otherwise only show as matches that never start.
TEST(GameCatalog, EveryRowIsReachable) {
    harness::Harness h;
    std::set<std::string> names;
    int mode = 0;
    for (const GameEntry& game : driver::Games()) {
        SCOPED_TRACE(game.commandName);
        EXPECT_EQ(game.mode, mode++) << "rows follow EN_GAME_MODE";
        EXPECT_EQ(driver::GameModeOfName(game.commandName), game.mode);
        EXPECT_TRUE(h.eng().scenes.Has(game.sceneName));
        EXPECT_TRUE(driver::BotFactoryFor(game.mode));
        EXPECT_EQ(driver::GameNameOf(game.mode), game.reportName);
        EXPECT_STRNE(game.englishName, "");
        EXPECT_STRNE(game.japaneseName, "");
        for (const char* name : {game.commandName, game.sceneName, game.reportName})
            EXPECT_TRUE(names.insert(name).second) << name << " names two games";
    }
}

TEST(GameCatalog, AModeInNoRow) {
    for (int mode : {-1, 6, 100}) {
        EXPECT_EQ(driver::GameNameOf(mode), "");
        EXPECT_FALSE(driver::BotFactoryFor(mode));
        // Team select loads the last game for such a mode, as it always has.
        EXPECT_STREQ(driver::SceneNameOf(mode), driver::Games().back().sceneName);
    }
    EXPECT_EQ(driver::GameModeOfName("Tap"), -1);
    EXPECT_EQ(driver::GameModeOfName(""), -1);
}

}  // namespace
