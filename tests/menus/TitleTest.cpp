/*
 * Runs the title scene forward in game time and checks when it unlocks and when it leaves. The
 * services must already exist at the title and live in the persistent scene, so that they outlast
 * it. The time checks build on each other: each one counts from the seconds run before it.
 */
#include "MenuTestSupport.h"
#include "core/services/MainManagerScript.h"
#include "menus/title/TitleManagerScript.h"

namespace {

TEST(Title, HoldsTheServicesAndLeavesForGameSelectAfterThreeSecondsOnce) {
    harness::Harness h;
    h.StartAtTitle();
    ASSERT_EQ(h.scene().name(), "TitleScene");
    ASSERT_NE(MainManagerScript::Instance(), nullptr);
    ASSERT_NE(PlayerDataManagerScript::Instance(), nullptr);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    // They survive the title's own scene.
    EXPECT_EQ(&MainManagerScript::Instance()->gameObject().scene(), &h.eng().scenes.persistent());

    auto* title = h.FindScript<TitleManagerScript>();
    ASSERT_NE(title, nullptr);
    // Together the two runs bracket the three seconds: at 2.9 s no load may have begun, and after
    // 3.1 s it has one more second to finish.
    h.RunSeconds(2.9);
    EXPECT_EQ(title->Async, nullptr) << "the title left before 3 s";
    EXPECT_EQ(h.scene().name(), "TitleScene");
    h.RunSeconds(0.2);
    ASSERT_TRUE(menutest::RunUntilScene(h, "GameSelectScene", 1));

    // Longer than the title's own three seconds, so a timer that fired twice would leave a second
    // visit in the history.
    h.RunSeconds(4);
    int visits = 0;
    for (const auto& name : h.eng().scenes.history()) visits += name == "GameSelectScene";
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(h.scene().name(), "GameSelectScene");
}

TEST(Title, IsLockedWhileFadingInAndOpensWhenTheFadeEnds) {
    harness::Harness h;
    h.StartAtTitle();
    h.RunFrames(1);
    auto* title = h.FindScript<TitleManagerScript>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->CheckButton());
    EXPECT_TRUE(title->FadeSc->gameObject().activeSelf());
    h.RunSeconds(0.6);
    EXPECT_FALSE(title->CheckButton());
    EXPECT_FALSE(title->FadeSc->gameObject().activeSelf());
    EXPECT_EQ(h.SoundsStarted().size(), 0u) << "the title plays nothing";
}

}  // namespace
