// The settings file under faults: the game killed in the middle of saving, many times over, always
// leaves a file that loads as the record before or after that save; and a data folder the game may not
// write to, or a disk that fails the write, leaves the game playing on with the record in memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/save/GameDataCodec.h"
#include "core/save/PlayerDataManagerScript.h"
#include "core/save/SaveTestSupport.h"
#include "games/tap/TapBattleScript.h"
#include "match/MatchTestKit.h"

namespace {

using save_test::FailingWriter;
using save_test::ReadFile;
using save_test::ServiceRun;
using save_test::TempDir;

std::string DataFile(const TempDir& dir) { return dir.File("PDATA.bin"); }

// What a child that saves in a loop says through its pipe: it starts saving a record, or has saved it.
struct SaveNote {
    int32_t done;  // 0 before the save of `value`, 1 after it
    int32_t value;
};

[[noreturn]] void SaveForever(const std::string& dir, int pipeOut) {
    ServiceRun run(dir);
    PlayerDataManagerScript& svc = run.Service();
    for (int32_t value = svc.GameData.ReviewCt + 1;; ++value) {
        svc.GameData.ReviewCt = value;
        SaveNote before{0, value};
        if (::write(pipeOut, &before, sizeof before) != sizeof before) ::_exit(3);
        svc.SaveData();
        SaveNote after{1, value};
        if (::write(pipeOut, &after, sizeof after) != sizeof after) ::_exit(3);
    }
}

TEST(SaveUnderFaults, KilledWhileSavingTheFileLoadsAsTheOldOrTheNewRecord) {
    TempDir dir;
    { ServiceRun first(dir.path()); }  // a fresh record on disk, as the first start leaves it
    TempDir elsewhere;
    ServiceRun reader(elsewhere.path());
    auto load = [&](GameDataClass& out) { return !reader.Service().DeployPlayerData(DataFile(dir), out); };
    GameDataClass record;
    ASSERT_TRUE(load(record));
    int32_t stored = record.ReviewCt;

    std::mt19937 rng(14);
    int killedMidSave = 0;
    constexpr int kKills = 120;
    for (int round = 0; round < kKills; ++round) {
        std::array<int, 2> fds{};
        ASSERT_EQ(::pipe(fds.data()), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        // Wait for its first note, then let it save for a moment: the kill lands anywhere in a save.
        SaveNote note{};
        std::vector<SaveNote> notes;
        if (::read(fds[0], &note, sizeof note) == sizeof note) notes.push_back(note);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(fds[0], &note, sizeof note) == sizeof note) notes.push_back(note);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        // The last save begun may or may not have landed; every save before it has.
        int32_t before = stored, begun = stored;
        for (const SaveNote& n : notes) {
            if (n.done) before = n.value;
            begun = n.value;
        }
        if (begun != before) ++killedMidSave;
        ASSERT_TRUE(load(record)) << "round " << round << ": the file does not load";
        ASSERT_TRUE(record.ReviewCt == before || record.ReviewCt == begun)
            << "round " << round << ": the file holds " << record.ReviewCt << ", not " << before << " or "
            << begun;
        stored = record.ReviewCt;
    }
    std::printf("%d kills, %d of them in the middle of a save, the last record %d\n", kKills, killedMidSave,
                stored);
    EXPECT_GT(killedMidSave, kKills / 2) << "most kills should land inside a save";
}

// Plays Tap Battle for two to Red's win and on to the result's buttons, where the review counter is
// counted down and saved.
void PlayToTheResultButtons(harness::Harness& h) {
    h.OpenMatch(TapBattle, 2);
    h.RunFrames(1);
    match_test::ConfirmAll(h);
    h.RunSeconds(match_test::kCountdownSeconds);
    auto& game = *match_test::FindAny<TapBattleScript>(h.scene());
    for (int i = 0; i < 14 && !game.ClearFlg; ++i) match_test::TapPad(h, 1);
    h.RunSeconds(DialogScript::kResultButtonsSeconds + 0.2);
}

TEST(SaveUnderFaults, AFailingDiskLeavesTheMatchPlayingOnWithTheRecordInMemory) {
    for (auto step : {FailingWriter::Step::WriteTemp, FailingWriter::Step::Replace}) {
        TempDir dir;
        harness::Options o;
        o.dataDir = dir.path();
        harness::Harness h(o);
        h.OpenMatch(TapBattle, 2);  // the first start writes the fresh record
        const save_test::Bytes before = ReadFile(DataFile(dir));
        ASSERT_FALSE(before.empty());
        auto failAt = std::make_shared<FailingWriter::Step>(step);
        PlayerDataManagerScript::Instance()->SetFileWriter(std::make_unique<FailingWriter>(failAt));

        PlayToTheResultButtons(h);
        DialogScript& dialog = match_test::Dialog(h);
        ASSERT_TRUE(dialog.RestartBtnObj->activeInHierarchy()) << "the result went on to its buttons";
        EXPECT_EQ(PlayerDataManagerScript::Instance()->GameData.ReviewCt, 19) << "counted down in memory";
        EXPECT_EQ(ReadFile(DataFile(dir)), before) << "the file is as it was";
        EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());

        h.Tap(*dialog.RestartBtnObj);  // and the game plays on
        h.RunFrames(2);
        EXPECT_EQ(h.scene().name(), "TapBattleScene");
        EXPECT_FALSE(match_test::FindAny<TapBattleScript>(h.scene())->ClearFlg);
    }
}

// A read-only folder stops only a user without the right to ignore it; the tests may run as root, so
// the child that plays gives its rights up first.
constexpr int kCannotDropRights = 77;

bool DropRights() {
    if (::geteuid() != 0) return true;
    return ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::geteuid() == 65534;
}

// Runs `play` in a child without write access to `dir`; the child's exit code is `play`'s.
int InReadOnlyFolder(const std::string& dir, int (*play)(const std::string&)) {
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DropRights()) ::_exit(kCannotDropRights);
        ::_exit(play(dir));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// In the child: nothing may be written, the match plays to its result and on, the record counts down
// in memory. Exit codes tell the parent what went wrong.
int PlayReadOnly(const std::string& dir, int32_t reviewAtStart) {
    {
        FILE* probe = std::fopen((dir + "/probe").c_str(), "w");
        if (probe) {
            std::fclose(probe);
            return kCannotDropRights;  // the folder is writable after all
        }
    }
    harness::Options o;
    o.dataDir = dir;
    harness::Harness h(o);
    PlayToTheResultButtons(h);
    PlayerDataManagerScript* save = PlayerDataManagerScript::Instance();
    if (!save || save->GameData.ReviewCt != reviewAtStart - 1) return 10;
    if (!match_test::Dialog(h).RestartBtnObj->activeInHierarchy()) return 11;
    h.Tap(*match_test::Dialog(h).RestartBtnObj);
    h.RunFrames(2);
    if (h.scene().name() != "TapBattleScene") return 12;
    return 0;
}

TEST(SaveUnderFaults, AReadOnlyFolderWithAFileLoadsItAndPlaysOnWithoutSaving) {
    TempDir dir;
    { ServiceRun first(dir.path()); }  // the fresh record, 20 reviews to go
    const save_test::Bytes before = ReadFile(DataFile(dir));
    const int code = InReadOnlyFolder(dir.path(), [](const std::string& d) { return PlayReadOnly(d, 20); });
    if (code == kCannotDropRights) GTEST_SKIP() << "cannot take the write access away here";
    EXPECT_EQ(code, 0) << "the child's check " << code << " failed";
    EXPECT_EQ(ReadFile(DataFile(dir)), before);
    EXPECT_TRUE(save_test::TempFilesIn(dir.path()).empty());
}

TEST(SaveUnderFaults, AnEmptyReadOnlyFolderPlaysOnWithTheFreshRecordInMemory) {
    TempDir dir;
    const int code = InReadOnlyFolder(dir.path(), [](const std::string& d) { return PlayReadOnly(d, 20); });
    if (code == kCannotDropRights) GTEST_SKIP() << "cannot take the write access away here";
    EXPECT_EQ(code, 0) << "the child's check " << code << " failed";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
