// Lost devices: the sound card unplugged in the middle of a match (the game goes on silently and the
// sound comes back with a card), no display at start (a clear error, not a window drawn nowhere) and
// the files the game ships with missing or broken (a clear error naming the file, never a crash).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "core/save/SaveTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"
#include "storm/GameProcess.h"

namespace {

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Taps pad 1 (a Red gain, with its sound, at two players) and lets SDL's dummy card, which plays in
// real time, mix for a while; true if any frame's mix was not silent.
bool TapIsHeard(harness::Harness& h, engine::AudioDevice& device) {
    match_test::TapPad(h, 1);
    for (int i = 0; i < 400; ++i) {  // up to two seconds of real time on a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        h.RunFrames(1);
        if (device.lastFramePeak() > 0) return true;
    }
    return false;
}

TEST(LostAudio, AMatchPlaysOnSilentlyWithoutItsSoundCardAndIsHeardAgainWhenOneReturns) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    harness::Options o;
    o.withAudio = false;  // the sound card's device instead of the headless one
    harness::Harness h(o);
    auto device = engine::AudioDevice::Create(h.app());
    ASSERT_TRUE(device->hasOutput()) << "SDL's dummy card stands in for a sound card";
    h.OpenMatch(TapBattle, 2);
    h.RunFrames(1);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    auto& game = *match_test::FindAny<TapBattleScript>(h.scene());
    ASSERT_TRUE(TapIsHeard(h, *device));

    ASSERT_TRUE(device->SimulateOutputRemoved());
    h.RunFrames(1);
    EXPECT_FALSE(device->hasOutput()) << "the card is gone";
    // The match goes on: presses count, sounds start and end on the frame clock, no one hangs.
    const double clock = device->dspTime();
    const int16_t front = game.RedTileNum;
    for (int i = 0; i < 5; ++i) match_test::TapPad(h, 1);
    h.RunSeconds(2);
    EXPECT_EQ(game.RedTileNum, front + 5);
    EXPECT_NEAR(device->dspTime() - clock, 2 + 10.0 / 30, 0.05) << "the audio clock runs on the frames";
    EXPECT_FALSE(device->hasOutput()) << "still silent: nothing plugged in";

    ASSERT_TRUE(device->SimulateOutputAdded());
    h.RunFrames(1);
    EXPECT_TRUE(device->hasOutput()) << "a card plugged in is taken up at once";
    EXPECT_TRUE(TapIsHeard(h, *device)) << "and the game is heard on it";
    EXPECT_EQ(game.RedTileNum, front + 6);
}

TEST(LostAudio, ACardThatComesBackWithoutSayingSoIsFoundAgainAfterAFewSeconds) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    harness::Options o;
    o.withAudio = false;
    harness::Harness h(o);
    auto device = engine::AudioDevice::Create(h.app());
    ASSERT_TRUE(device->hasOutput());
    h.OpenMatch(TapBattle, 2);
    ASSERT_TRUE(device->SimulateOutputRemoved());
    h.RunFrames(1);
    ASSERT_FALSE(device->hasOutput());
    // An audio server that restarts sends no hot-plug event: the device looks again by itself.
    EXPECT_TRUE(h.RunUntil([&] { return device->hasOutput(); }, 5));
}

// The game's binary, started the way a user starts it, with what its environment lacks.
class StartUp : public ::testing::Test {
  protected:
    save_test::TempDir data;
    save_test::TempDir assets;
    storm::EnvChanges Env(std::optional<std::string> assetsDir) const {
        return {{"TP_ASSETS", assetsDir}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_DATA_HOME", data.path()}};
    }
    static void ExpectCleanFailure(const storm::GameRun& run, const std::string& mustName) {
        EXPECT_FALSE(run.timedOut) << "it ran on instead of stopping";
        EXPECT_EQ(run.signal, 0) << "it crashed:\n" << run.err;
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("tapparty: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(mustName), std::string::npos) << "the message names " << mustName << ":\n"
                                                             << run.err;
        EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
    std::string FontsDir() const { return assets.path() + "/fonts"; }
    void CopyFont(const std::string& name) const {
        std::filesystem::create_directories(FontsDir());
        std::filesystem::copy_file(
            std::filesystem::path(TP_GAME_BINARY).parent_path() / "assets/fonts" / name,
            FontsDir() + "/" + name);
    }
    void WriteNotAFont(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(FontsDir());
        std::ofstream(FontsDir() + "/" + name, std::ios::binary) << bytes;
    }
};

TEST_F(StartUp, WithoutADisplayTheGameSaysSoAndExitsWithTwo) {
    storm::EnvChanges env = Env(std::nullopt);
    env["DISPLAY"] = std::nullopt;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    env["SDL_VIDEODRIVER"] = std::nullopt;
    const storm::GameRun run = storm::RunGame({"--data-dir", data.path()}, env);
    ExpectCleanFailure(run, "no display");
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << "it says what to do instead";
}

TEST_F(StartUp, AnEmptyAssetsFolderIsAClearErrorNamingTheFirstMissingFont) {
    const storm::GameRun window = storm::RunGame({"--data-dir", data.path()}, [&] {
        auto env = Env(assets.path());
        env["SDL_VIDEODRIVER"] = "dummy";  // a display that takes windows, so that start-up reaches the fonts
        return env;
    }());
    ExpectCleanFailure(window, FontsDir() + "/DejaVuSans-Bold.ttf");

    const std::string shot = data.File("shot.png");
    const storm::GameRun headless =
        storm::RunGame({"--headless", "--game", "tap", "--players", "2", "--seconds", "1", "--screenshot",
                        shot, "--data-dir", data.path()},
                       Env(assets.path()));
    ExpectCleanFailure(headless, FontsDir() + "/DejaVuSans-Bold.ttf");
    EXPECT_FALSE(std::filesystem::exists(shot));
}

struct BrokenFont {
    const char* what;
    std::optional<std::string> latin;     // the Latin face's bytes, or none for the real font
    std::optional<std::string> japanese;  // the same for the Japanese face
    const char* named;                    // the file the message must name
};

void PrintTo(const BrokenFont& c, std::ostream* os) { *os << c.what; }

class BrokenFonts : public StartUp, public ::testing::WithParamInterface<BrokenFont> {};

TEST_P(BrokenFonts, AreAClearErrorNamingTheFileNotACrash) {
    const BrokenFont& c = GetParam();
    if (c.latin) {
        WriteNotAFont("DejaVuSans-Bold.ttf", *c.latin);
    } else {
        CopyFont("DejaVuSans-Bold.ttf");
    }
    if (c.japanese) {
        WriteNotAFont("VL-Gothic-Regular.ttf", *c.japanese);
    } else {
        CopyFont("VL-Gothic-Regular.ttf");
    }
    // Japanese texts, so the Japanese face is drawn too.
    const std::string shot = data.File("shot.png");
    const storm::GameRun run =
        storm::RunGame({"--headless", "--lang", "ja", "--game", "tap", "--players", "2", "--seconds", "1",
                        "--screenshot", shot, "--data-dir", data.path()},
                       Env(assets.path()));
    ExpectCleanFailure(run, FontsDir() + "/" + c.named);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFonts,
    ::testing::Values(BrokenFont{"LatinGarbage", "not a font at all", std::nullopt, "DejaVuSans-Bold.ttf"},
                      BrokenFont{"LatinEmpty", "", std::nullopt, "DejaVuSans-Bold.ttf"},
                      // A font's first bytes and nothing after them.
                      BrokenFont{"LatinTruncated", std::string("\x00\x01\x00\x00\x00\x0c", 6), std::nullopt,
                                 "DejaVuSans-Bold.ttf"},
                      BrokenFont{"JapaneseGarbage", std::nullopt, "GIF89a, a picture",
                                 "VL-Gothic-Regular.ttf"}),
    [](const auto& p) { return std::string(p.param.what); });

}  // namespace
