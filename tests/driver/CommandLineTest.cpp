/*
 * Turns lists of words into the argv a real start would have, runs driver::ParseCommandLine on
 * them and checks what comes back: a result with the values read, or an empty one with a message
 * in the error string. The refusals are kept as tables whose rows each run with a fresh error
 * string, so a new rule usually means a new row. The RunReport tests parse nothing: they fill a
 * report by hand and compare the JSON text from ToJson.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/CommandLine.h"
#include "driver/RunReport.h"
#include "engine/platform/Platform.h"

namespace {

// The words are taken by value because argv needs writable char pointers, and those point into
// this copy, which lives until the parser returns. The list starts with a program name, as argv
// does, so the first real option sits at index 1. No null pointer closes it, so the count is the
// bound.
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
    // Stops the test on a refusal, since the lines below dereference the result.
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
    // Many rows hold options that are fine elsewhere and fail for what is beside them or left out:
    // --pause-at is refused with confirm but read with play. The last four rows each differ from a
    // good cup run in one respect: no --headless, no --players, no --autoplay, and a --game that a
    // cup does not take.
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
        {"--cup", "--players", "2", "--autoplay", "play"},
        {"--headless", "--cup", "--autoplay", "play"},
        {"--headless", "--cup", "--players", "2"},
        {"--headless", "--cup", "--game", "tap", "--players", "2", "--autoplay", "play"},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Parse(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

// Every option that takes a number, with the values an outside caller may hand it: each is read as
// the whole text, in range and finite, or refused.
TEST(CommandLine, NumbersAreReadStrictly) {
    struct Case {
        std::string option, value;
        bool accepted;
    };
    std::vector<Case> cases;
    // The three time options share one rule: 0 to 86400, both ends included. 1e2 is read as 100,
    // so exponents are fine, but 1e308 is a valid double over the limit and 1e999 overflows a
    // double. The blank before 5, 0x10, inf and nan are forms strtod would take, and they must be
    // refused all the same.
    for (const char* option : {"--seconds", "--screenshot-at", "--pause-at"}) {
        for (const auto& [value, ok] : std::vector<std::pair<std::string, bool>>{{"0", true},
                                                                                 {"2.5", true},
                                                                                 {"1e2", true},
                                                                                 {"86400", true},
                                                                                 {"86400.5", false},
                                                                                 {"1e308", false},
                                                                                 {"1e999", false},
                                                                                 {"inf", false},
                                                                                 {"-inf", false},
                                                                                 {"nan", false},
                                                                                 {"-1", false},
                                                                                 {" 5", false},
                                                                                 {"5 ", false},
                                                                                 {"0x10", false},
                                                                                 {"", false},
                                                                                 {"5s", false}}) {
            cases.push_back({option, value, ok});
        }
    }
    // A seed may use the whole unsigned 64-bit range: 18446744073709551615 is 2^64 - 1 and passes,
    // one more is refused. The minus sign matters because strtoull would turn -1 into that same
    // largest value without an error.
    for (const auto& [value, ok] :
         std::vector<std::pair<std::string, bool>>{{"0", true},
                                                   {"18446744073709551615", true},
                                                   {"18446744073709551616", false},
                                                   {"99999999999999999999999", false},
                                                   {"-1", false},
                                                   {"+1", false},
                                                   {" 1", false},
                                                   {"1 ", false},
                                                   {"inf", false},
                                                   {"nan", false},
                                                   {"1.5", false},
                                                   {"0x10", false},
                                                   {"", false}}) {
        cases.push_back({"--seed", value, ok});
    }
    // 18446744073709551617 is 2^64 + 1, which would wrap to 1 in 64 bits, a legal seat count, so
    // it has to be refused as out of range before any narrowing.
    for (const auto& [value, ok] : std::vector<std::pair<std::string, bool>>{{"1", true},
                                                                             {"6", true},
                                                                             {"0", false},
                                                                             {"7", false},
                                                                             {"-1", false},
                                                                             {" 2", false},
                                                                             {"18446744073709551617", false},
                                                                             {"nan", false}}) {
        cases.push_back({"--players", value, ok});
    }
    // Both sides are whole numbers; 64 and 16384 still pass and 63 does not. 4294967836 is 2^32 +
    // 540, so cutting it to 32 bits before the range check would let it in as 540.
    for (const auto& [value, ok] : std::vector<std::pair<std::string, bool>>{{"540x960", true},
                                                                             {"64x64", true},
                                                                             {"16384x16384", true},
                                                                             {"0x960", false},
                                                                             {"63x960", false},
                                                                             {"-540x960", false},
                                                                             {" 540x960", false},
                                                                             {"540x 960", false},
                                                                             {"540x960 ", false},
                                                                             {"4294967836x960", false},
                                                                             {"540.5x960", false},
                                                                             {"540x960x2", false},
                                                                             {"infxnan", false}}) {
        cases.push_back({"--window", value, ok});
    }
    // Inside the default 640 x 1136 screen.
    for (const auto& [value, ok] : std::vector<std::pair<std::string, bool>>{{"0,0,640,1136", true},
                                                                             {"10,20,600,1000.5", true},
                                                                             {"0,0,0,1136", false},
                                                                             {"0,0,641,1136", false},
                                                                             {"-1,0,640,1136", false},
                                                                             {"0,100,640,1100", false},
                                                                             {"nan,0,640,1136", false},
                                                                             {"0,0,inf,1136", false},
                                                                             {"0,0,1e39,1136", false},
                                                                             {" 0,0,640,1136", false},
                                                                             {"0, 0,640,1136", false},
                                                                             {"0,0,640", false},
                                                                             {"0,0,640,1136,5", false},
                                                                             {"0,0,640,1136x", false}}) {
        // The four numbers are x, y, width and height, not two corners: 0,100,640,1100 fails
        // because 100 + 1100 = 1200 goes past 1136, while 10,20,600,1000.5 ends at 610 and 1020.5
        // and fits. 1e39 is a finite double but larger than a float can hold.
        cases.push_back({"--safe-area", value, ok});
    }
    for (const Case& c : cases) {
        // Only the value under test may decide the outcome, so the lines below add the companions
        // an option needs: a file for --screenshot-at, a bot-played match for --pause-at, a game
        // for --players. Without them even a good value would be refused.
        std::vector<std::string> args{"--headless", c.option, c.value};
        if (c.option == "--screenshot-at") args.insert(args.end(), {"--screenshot", "f.png"});
        if (c.option == "--pause-at")
            args.insert(args.end(), {"--game", "tap", "--players", "2", "--autoplay", "play"});
        if (c.option == "--players") args.insert(args.end(), {"--game", "tap"});
        std::string err;
        const auto parsed = Parse(args, err);
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.option << " '" << c.value << "': " << err;
        if (!c.accepted) {
            // The message has to name the option, which shows that this value was refused and not
            // something else on the line: for --players 7 the text must contain --players.
            EXPECT_NE(err.find(c.option), std::string::npos) << c.option << " '" << c.value << "': " << err;
        }
    }
    // The safe area lies inside the screen the run has, however the window size is given.
    std::string err;
    // The area comes before the window here, and 1080 x 1920 does not fit the default screen, so
    // the check has to wait until all options are read. In the next line the area fits the default
    // screen but not the 540 x 960 window.
    EXPECT_TRUE(Parse({"--headless", "--safe-area", "0,0,1080,1920", "--window", "1080x1920"}, err)) << err;
    EXPECT_FALSE(Parse({"--headless", "--window", "540x960", "--safe-area", "0,0,640,1136"}, err));
}

TEST(CommandLine, HeadlessOptionsNeedHeadlessAndNamesAreNeverEmpty) {
    // The rows without --headless that carry real values use options a window run does not take.
    // --renderer goes the other way: it is refused with --headless and read without it. The rows
    // with an empty word show that a file or folder name may not be blank.
    const std::vector<std::vector<std::string>> bad = {
        {"--game", "tap", "--players", "2"},
        {"--pause-at", "1"},
        {"--headless", "--renderer", "software"},
        {"--screenshot", "f.png"},
        {"--screenshot", "f.png", "--screenshot-at", "1"},
        {"--draw-all"},
        {"--safe-area", "0,0,640,1136"},
        {"--export-sounds", ""},
        {"--data-dir", ""},
        {"--headless", "--screenshot", ""},
    };
    for (const auto& args : bad) {
        std::string err;
        EXPECT_FALSE(Parse(args, err)) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
    std::string err;
    EXPECT_TRUE(
        Parse({"--window", "540x960", "--fullscreen", "--seed", "3", "--lang", "ja", "--physics-debug"}, err))
        << err;
    EXPECT_TRUE(Parse({"--export-sounds", "out"}, err)) << err;
    // A window run stops after --seconds of real time and prints its report.
    EXPECT_TRUE(Parse({"--seconds", "5", "--report", "--renderer", "software"}, err)) << err;
}

// The whole text is compared, so field order, the missing spaces and the three decimals of
// sim_seconds are fixed here, and a field printed in every report has to be added to this string.
// Values never set come out as null, but result_views, a plain count, comes out as 0.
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

namespace {

// The strength may be left out, so the parser must not swallow the next word when it is another
// option. In the last row --game follows directly: the strength becomes Normal and the game must
// still be race.
TEST(CommandLine, ComputerSeatsTakeAnOptionalStrength) {
    struct Case {
        std::vector<std::string> args;
        std::optional<ComputerStrength> want;
        std::string game;  // the word after the option stays an option of its own
    };
    const Case cases[] = {
        {{"--headless"}, std::nullopt, ""},
        {{"--headless", "--computer-seats"}, ComputerStrength::Normal, ""},
        {{"--headless", "--computer-seats", "easy"}, ComputerStrength::Easy, ""},
        {{"--headless", "--computer-seats", "hard", "--game", "tap", "--players", "2"},
         ComputerStrength::Hard,
         "tap"},
        {{"--headless", "--computer-seats", "--game", "race", "--players", "1"},
         ComputerStrength::Normal,
         "race"},
    };
    for (const Case& c : cases) {
        std::string err;
        const auto parsed = Parse(c.args, err);
        ASSERT_TRUE(parsed) << err;
        EXPECT_EQ(parsed->computerSeats, c.want) << c.args.size();
        EXPECT_EQ(parsed->game, c.game);
    }
    std::string err;
    EXPECT_FALSE(Parse({"--computer-seats"}, err));  // headless only
    // A word that is no strength is refused rather than replaced by Normal, and the case of the
    // letters counts.
    EXPECT_FALSE(Parse({"--headless", "--computer-seats", "HARD"}, err));
}

TEST(RunReport, ComputerSeatsOnlyWhenTheRunHadThem) {
    driver::RunReport r;
    r.players = 2;
    const std::string without = r.ToJson();
    EXPECT_EQ(without.find("computer_seats"), std::string::npos);
    r.computerSeats = std::vector<int>{2, 3, 4, 5};
    std::string with = r.ToJson();
    // The leading comma belongs to the field, so erasing it leaves the report exactly as it was
    // without computer seats.
    const std::string field = ",\"computer_seats\":[2,3,4,5]";
    ASSERT_NE(with.find("\"players\":2" + field + ","), std::string::npos) << with;
    EXPECT_EQ(with.erase(with.find(field), field.size()), without);
}

// A cup takes all three modes, visit included, which is refused above with --headless alone. The
// game stays empty, because --cup and --game exclude each other.
TEST(CommandLine, ReadsACupRun) {
    for (const char* mode : {"play", "confirm", "visit"}) {
        std::string err;
        auto c = Parse({"--headless", "--cup", "--players", "6", "--autoplay", mode, "--seed", "3"}, err);
        ASSERT_TRUE(c) << mode << ": " << err;
        EXPECT_TRUE(c->cup);
        EXPECT_EQ(c->players, 6);
        EXPECT_TRUE(c->game.empty());
    }
}

TEST(RunReport, GainsTheCupOnlyInACupRun) {
    driver::RunReport r;
    const std::string plain = r.ToJson();
    EXPECT_EQ(plain.find("\"cup\""), std::string::npos);
    struct Case {
        driver::RunReport::CupPart cup;
        const char* json;
    };
    // The first row has two wins to none and still no winner: the report prints the winner it is
    // given and does not work it out from the wins. Each text ends in two braces, one for the cup
    // and one for the whole report.
    const Case cases[] = {
        {{{"TapBattle", "RaceBattle"}, 2, 0, std::nullopt},
         R"("cup":{"games":["TapBattle","RaceBattle"],"red_wins":2,"blue_wins":0,"winner":null}})"},
        {{{}, 0, 4, std::string("Blue")},
         R"("cup":{"games":[],"red_wins":0,"blue_wins":4,"winner":"Blue"}})"},
    };
    for (const Case& c : cases) {
        r.cup = c.cup;
        const std::string json = r.ToJson();
        // The plain report with the cup as its last field.
        EXPECT_EQ(json, plain.substr(0, plain.size() - 1) + "," + c.json);
    }
}

TEST(CommandLine, KeysAreAListOfMenuKeyNames) {
    namespace Key = engine::Key;
    // An empty key list marks a text that must be refused. The order of the names is kept, and an
    // empty name before, between or after commas spoils the whole list: right,,down is refused
    // rather than read as two keys.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"right", {Key::Right}},
        {"left,up,down,enter,space,escape,backspace",
         {Key::Left, Key::Up, Key::Down, Key::Enter, Key::Space, Key::Escape, Key::Backspace}},
        {"", {}},
        {"right,", {}},
        {",right", {}},
        {"Right", {}},
        {"right,,down", {}},
        {"q", {}},  // seat keys are not menu keys
    };
    for (const auto& [list, keys] : cases) {
        SCOPED_TRACE(list);
        std::string err;
        auto c = Parse({"--headless", "--keys", list, "--keys-at", "2"}, err);
        EXPECT_EQ(c.has_value(), !keys.empty()) << err;
        if (c) {
            EXPECT_EQ(c->keys, keys);
            EXPECT_EQ(c->keysAt, 2);
        }
    }
    std::string err;
    EXPECT_FALSE(Parse({"--keys", "right"}, err)) << "headless only";
}

}  // namespace
