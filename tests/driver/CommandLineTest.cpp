#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/CommandLine.h"
#include "driver/RunReport.h"

namespace {

std::optional<driver::CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("tapparty")};
    for (auto& a : args) argv.push_back(a.data());
    return driver::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLine, ReadsAHeadlessMatchRun) {
    std::string err;
    auto c = Parse({"--headless", "--game", "race", "--players", "4", "--autoplay", "play", "--seconds", "90",
                    "--report", "--seed", "7", "--window", "1080x1920", "--pause-at", "8.5"},
                   err);
    ASSERT_TRUE(c) << err;
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->game, "race");
    EXPECT_EQ(c->players, 4);
    EXPECT_EQ(c->autoplay, driver::Autoplay::Play);
    EXPECT_EQ(*c->seconds, 90);
    EXPECT_EQ(c->seed, 7u);
    EXPECT_EQ(*c->windowW, 1080);
    EXPECT_EQ(*c->windowH, 1920);
    EXPECT_EQ(*c->pauseAt, 8.5);
}

TEST(CommandLine, RejectsWhatItCannotRun) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--players", "3"},
        {"--headless", "--game", "tap"},
        {"--headless", "--game", "golf", "--players", "2"},
        {"--headless", "--game", "tap", "--players", "7"},
        {"--headless", "--game", "tap", "--players", "0"},
        {"--game", "tap", "--players", "2", "--autoplay", "play"},
        {"--headless", "--autoplay", "visit"},
        {"--headless", "--autoplay", "dance"},
        {"--window", "big"},
        {"--lang", "fr"},
        {"--seed"},
        {"--seed", "-3"},
        {"--headless", "--seconds", "soon"},
        {"--headless", "--screenshot-at", "2"},
        {"--headless", "--game", "tap", "--players", "2", "--autoplay", "confirm", "--pause-at", "5"},
        {"--headless", "--game", "tap", "--players", "2", "--autoplay", "play", "--pause-at", "later"},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Parse(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(RunReport, NullsWhereNothingHappenedAndEscapedNames) {
    driver::RunReport r;
    r.scenes = {"TitleScene", "Odd\"Name"};
    r.seed = 3;
    r.frames = 90;
    r.simSeconds = 3.0;
    r.se["SE_COUNT"] = 3;
    EXPECT_EQ(
        r.ToJson(),
        "{\"scenes\":[\"TitleScene\",\"Odd\\\"Name\"],\"game\":null,\"players\":null,\"seed\":3,\"frames\":"
        "90,"
        "\"sim_seconds\":3.000,\"tutorial_end_s\":null,\"clear_s\":null,\"result_views\":0,\"winner\":null,"
        "\"red\":null,\"blue\":null,\"se\":{\"SE_COUNT\":3},\"startup_ms\":null,\"frame_ms\":null,"
        "\"draw_ms\":null}");
}

}  // namespace
