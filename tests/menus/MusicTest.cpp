/*
 * Follows the menu music through a whole round trip from the title to a match and back to game
 * select. Scene changes are watched for a pause in playback, while the list of started sounds
 * shows whether the track was begun anew at any point after game select settled.
 */
#include <string>

#include "MenuTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "match/dialog/DialogScript.h"
#include "match/tutorial/TutorialScript.h"

namespace {

using menutest::Sound;

// Runs until `scene` is shown, noting any frame in which the music was not playing.
bool RunKeepingMusic(harness::Harness& h, const std::string& scene, bool& gap, double maxSeconds = 3) {
    return h.RunUntil(
        [&] {
            // Tested before the scene name, so the frame of arrival counts too. `gap` is only ever
            // set, so one flag gathers the result of several calls.
            if (!Sound().BGMLoopsource->isPlaying()) gap = true;
            return h.scene().name() == scene;
        },
        maxSeconds);
}

// Returns nothing because ASSERT_NE needs a void function; a missing button ends this helper, not
// the calling test.
void Press(harness::Harness& h, const std::string& name) {
    engine::GameObject* obj = h.Find(name);
    ASSERT_NE(obj, nullptr) << name;
    h.Tap(*obj);
}

TEST(MenuMusic, PlaysUnbrokenFromGameSelectThroughTeamSelectAndAMatchAndBack) {
    harness::Harness h;
    h.StartAtTitle();
    ASSERT_TRUE(menutest::RunUntilScene(h, "GameSelectScene", 5));
    h.RunSeconds(menutest::kSettle);
    ASSERT_FALSE(Sound().BGM.empty());
    const std::string track = Sound().BGM[BGM_MAIN]->name();
    ASSERT_EQ(Sound().BGMLoopsource->clip(), Sound().BGM[BGM_MAIN]);
    // Read before the presses add click sounds to the log, while the last start is still expected
    // to be the music's.
    const double startedAt = h.eng().audio->startLog().back().dspTime;
    h.ClearSounds();

    bool gap = false;
    Press(h, "GameButton_TapBattle");
    ASSERT_TRUE(RunKeepingMusic(h, "TeamSelectScene", gap));
    h.RunSeconds(menutest::kSettle);
    Press(h, "CountButton2");
    ASSERT_TRUE(RunKeepingMusic(h, "TapBattleScene", gap));

    // Both players confirm, the countdown runs, then home from the pause view.
    h.RunFrames(2);
    auto* tutorial = h.FindScript<TutorialScript>();
    ASSERT_NE(tutorial, nullptr);
    // With two players the places to confirm are 0 and 5, not 0 and 1.
    h.Tap(*tutorial->PlayerObj[0]);
    h.Tap(*tutorial->PlayerObj[5]);
    h.RunSeconds(3.5);
    Press(h, "PauseButton");
    auto* dialog = h.FindScript<DialogScript>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->HomeBtnObj->activeInHierarchy());
    h.Tap(*dialog->HomeBtnObj);
    ASSERT_TRUE(RunKeepingMusic(h, "GameSelectScene", gap));
    h.RunSeconds(1);

    EXPECT_FALSE(gap) << "the music stopped on the way";
    int restarts = 0;
    for (const std::string& s : h.SoundsStarted()) restarts += s == track;
    EXPECT_EQ(restarts, 0) << "the track was started again";
    EXPECT_EQ(Sound().BGMLoopsource->clip(), Sound().BGM[BGM_MAIN]);
    EXPECT_TRUE(Sound().BGMLoopsource->isPlaying());
    // The fixed waits since `startedAt` was read come to 0.7 + 3.5 + 1 = 5.2 seconds, so the audio
    // clock must have moved on by more than 5.
    EXPECT_GT(h.eng().audio->dspTime(), startedAt + 5);
}

}  // namespace
