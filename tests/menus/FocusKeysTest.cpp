// The menus played with keys and a gamepad: the focus order of each screen, presses, "back", the ring.
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"
#include "menus/game_select/GameSelectScript.h"

namespace {

using engine::InputEvent;
namespace Key = engine::Key;
using menutest::Selection;
using Names = std::vector<std::string>;

// Each test drives its own harness with injected key, pad or touch events and judges the outcome
// by the name of the focused button, the scene, the sounds and the player count. An empty name
// stands for "no focus shown", which the helpers below rely on.
struct FocusKeysTest : ::testing::Test {
    harness::Harness h;

    // A press on a count button leaves for a match scene, and the tests only check that scene's
    // name, so empty scenes are enough.
    void SetUp() override { menutest::StubMatchScenes(h); }
    void OpenTeamSelect() {
        // Selection() dereferences the service's instance, so a scene is opened before it is
        // written to. Starting from two players makes a later press on CountButton3 visible as
        // PlayerCt going from 2 to 3, also when a test opens the screen a second time.
        h.OpenScene("__services_only");
        Selection().GameMode = RaceBattle;
        Selection().PlayerCt = 2;
        menutest::OpenSettled(h, "TeamSelectScene");
    }
    // A key pressed and let go, a frame each, as the window delivers it.
    void Stroke(int key) {
        h.platform().KeyDown(key);
        h.RunFrames(1);
        h.platform().KeyUp(key);
        h.RunFrames(1);
    }
    engine::FocusNavigator& Focus() { return h.eng().focus; }
    std::string Focused() {
        engine::Button* b = Focus().Focused(h.eng().scenes, h.eng().events, h.platform().ScreenSize());
        return b ? b->gameObject().name : "";
    }
    // The names of the focus's stops as the right arrow walks them, from the first until it wraps.
    Names Walk() {
        // Walks until the first name comes round again. On team select seven names are collected,
        // and the seventh Right lands on BackButton, which ends the loop with the focus on the
        // first stop. A screen without stops stays empty even after the first stroke and gives an
        // empty list. The limit of 40 ends a walk that never returns to its start.
        Names out;
        if (Focused().empty()) Stroke(Key::Right);  // shows the ring on the first button
        for (int i = 0; i < 40 && !Focused().empty(); ++i) {
            if (!out.empty() && Focused() == out.front()) break;
            out.push_back(Focused());
            Stroke(Key::Right);
        }
        return out;
    }
    // Each stroke goes right, so the target may lie anywhere on the wrapping walk; from
    // BackButton, CountButton3 takes three strokes. With the ring hidden, the first stroke is
    // spent on showing it. The assertion leaves only this helper, and the calling test goes on.
    void MoveTo(const std::string& name) {
        for (int i = 0; i < 20 && Focused() != name; ++i) Stroke(Key::Right);
        ASSERT_EQ(Focused(), name);
    }
};

// The order is written out rather than taken from the catalog, so a new card or a moved button
// fails the walk test until its place is entered here.
const Names kGameSelectOrder = {"MenuButton",
                                "GameButton_TapBattle",
                                "GameButton_QuickBattle",
                                "GameButton_ColorDartsBattle",
                                "GameButton_RaceBattle",
                                "GameButton_DomeBattle",
                                "GameButton_SoccerBattle",
                                "GameButton_QuickDraw",
                                "GameButton_SumoRing",
                                "RandomButton",
                                "CupButton",
                                "SpecialButton"};

TEST_F(FocusKeysTest, EachMenuScreenIsWalkedInReadingOrderAndTheWalkWraps) {
    struct Case {
        const char* screen;
        std::function<void(FocusKeysTest&)> open;
        Names order;
    };
    // The cases run one after another in the same harness, so each `open` has to bring up its
    // screen whatever the case before left behind. The title's empty list means that no button
    // there takes the focus.
    const std::vector<Case> cases = {
        {"title", [](FocusKeysTest& t) { t.h.StartAtTitle(); }, {}},
        {"game select", [](FocusKeysTest& t) { menutest::OpenSettled(t.h, "GameSelectScene"); },
         kGameSelectOrder},
        {"team select",
         [](FocusKeysTest& t) { t.OpenTeamSelect(); },
         {"BackButton", "CountButton1", "CountButton2", "CountButton3", "CountButton4", "CountButton5",
          "CountButton6"}},
        {"settings dialog",
         [](FocusKeysTest& t) {
             // The dialog is opened by touch, so no ring shows when the walk begins. The expected
             // names are the dialog's alone: the game select buttons behind it must not be reached
             // while it is open.
             menutest::OpenSettled(t.h, "GameSelectScene");
             t.h.Tap(*t.h.Find("MenuButton"));
             t.h.RunSeconds(0.5);
         },
         {"CloseButton", "SoundButton", "ComputerButton", "EasyButton", "NormalButton", "HardButton",
          "TwitterButton", "PrivacyButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open(*this);
        EXPECT_EQ(Walk(), c.order);
        // The walk has ended on the first stop, so a single Left must wrap: on team select from
        // BackButton to CountButton6. An empty order has no last name to compare with, hence the
        // check before back().
        Stroke(Key::Left);
        if (!c.order.empty()) {
            EXPECT_EQ(Focused(), c.order.back()) << "left wraps back to the last";
        }
    }
}

TEST_F(FocusKeysTest, UpAndDownGoToTheNearestButtonOfTheRowAboveOrBelow) {
    menutest::OpenSettled(h, "GameSelectScene");
    Stroke(Key::Down);  // the first press only shows the ring
    EXPECT_EQ(Focused(), "MenuButton");
    // The steps form one path, each starting where the one before ended, so their order matters.
    // The focus goes down the right-hand cards, crosses over at ColorDartsBattle and continues
    // down the left-hand ones, which shows that up and down keep to the column where the row has
    // one.
    const std::vector<std::pair<int, std::string>> steps = {
        {Key::Down, "GameButton_QuickBattle"},  // the gear sits top right
        {Key::Down, "GameButton_RaceBattle"},
        {Key::Left, "GameButton_ColorDartsBattle"},
        {Key::Down, "GameButton_DomeBattle"},
        {Key::Down, "GameButton_QuickDraw"},
        {Key::Down, "RandomButton"},
        {Key::Down, "SpecialButton"},
        {Key::Up, "RandomButton"},
        {Key::Up, "GameButton_QuickDraw"},
        {Key::Up, "GameButton_DomeBattle"},
        {Key::Right, "GameButton_SoccerBattle"},
        {Key::Up, "GameButton_RaceBattle"},
        {Key::Up, "GameButton_QuickBattle"},
        {Key::Up, "MenuButton"},
        {Key::Up, "SpecialButton"},  // wraps to the last row
    };
    for (const auto& [key, name] : steps) {
        Stroke(key);
        EXPECT_EQ(Focused(), name);
    }
}

TEST_F(FocusKeysTest, EnterAndSpacePressTheFocusedButtonAsATapDoes) {
    for (int key : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(key);
        // Choosing a count leaves the screen, so each key gets a freshly opened one, with PlayerCt
        // set back to 2.
        OpenTeamSelect();
        Stroke(Key::Right);
        MoveTo("CountButton3");
        // Cleared after the moves, so that the one sound counted below belongs to the press.
        h.ClearSounds();
        Stroke(key);
        EXPECT_EQ(Selection().PlayerCt, 3);
        EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 1) << "the same click sound as a tap";
        EXPECT_TRUE(menutest::RunUntilScene(h, "RaceBattleScene"));
    }
}

TEST_F(FocusKeysTest, TheFirstKeyOnlyShowsTheRingAndPressesNothing) {
    OpenTeamSelect();
    h.ClearSounds();
    Stroke(Key::Enter);
    EXPECT_EQ(Focused(), "BackButton");
    EXPECT_EQ(h.scene().name(), "TeamSelectScene");
    EXPECT_EQ(h.SoundCount(SE_PIKO_OK), 0);
}

TEST_F(FocusKeysTest, EscapeAndBackspaceGoBackWhereThereIsABack) {
    // `open` brings up the screen, the test sends the one key, and `check` looks at what came of
    // it, waiting as long as that case needs.
    struct Case {
        const char* screen;
        int key;
        std::function<void(FocusKeysTest&)> open;
        std::function<void(FocusKeysTest&)> check;
    };
    const std::vector<Case> cases = {
        {"team select goes to game select", Key::Escape, [](FocusKeysTest& t) { t.OpenTeamSelect(); },
         [](FocusKeysTest& t) { EXPECT_TRUE(menutest::RunUntilScene(t.h, "GameSelectScene")); }},
        {"team select, Backspace", Key::Backspace, [](FocusKeysTest& t) { t.OpenTeamSelect(); },
         [](FocusKeysTest& t) { EXPECT_TRUE(menutest::RunUntilScene(t.h, "GameSelectScene")); }},
        {"the settings dialog closes", Key::Escape,
         [](FocusKeysTest& t) {
             menutest::OpenSettled(t.h, "GameSelectScene");
             t.h.Tap(*t.h.Find("MenuButton"));
             t.h.RunSeconds(0.5);
         },
         [](FocusKeysTest& t) {
             // The closing dialog gets time to go before its button is looked for. CheckButton()
             // returns false when the screen takes presses, so the lock held by the dialog must be
             // lifted as well, without any change of scene.
             t.h.RunSeconds(0.5);
             EXPECT_EQ(t.h.Find("SoundButton"), nullptr);
             EXPECT_FALSE(t.h.FindScript<GameSelectScript>()->CheckButton()) << "game select answers again";
             EXPECT_EQ(t.h.scene().name(), "GameSelectScene");
         }},
        {"game select has nothing behind it", Key::Escape,
         [](FocusKeysTest& t) { menutest::OpenSettled(t.h, "GameSelectScene"); },
         [](FocusKeysTest& t) {
             // Waits a full second, so that a scene change, had the key started one, would have
             // time to show.
             t.h.RunSeconds(1);
             EXPECT_EQ(t.h.scene().name(), "GameSelectScene");
             EXPECT_EQ(t.h.SoundCount(SE_PIKO_OK), 0);
         }},
        {"the title has none", Key::Escape, [](FocusKeysTest& t) { t.h.StartAtTitle(); },
         [](FocusKeysTest& t) { EXPECT_EQ(t.h.scene().name(), "TitleScene"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open(*this);
        h.ClearSounds();
        Stroke(c.key);
        c.check(*this);
    }
}

TEST_F(FocusKeysTest, TheRingShowsAroundTheFocusOnlyAfterAKeyAndGoesAtTheFirstTouch) {
    menutest::OpenSettled(h, "GameSelectScene");
    h.Tap(*h.Find("GameButton_TapBattle"), 7);  // touch play alone never makes a ring
    EXPECT_EQ(Focus().ringObject(), nullptr);
    // The tap above has chosen a game and begun to leave for team select, so the screen is opened
    // afresh for the keys.
    menutest::OpenSettled(h, "GameSelectScene");
    // The first stroke shows the ring on MenuButton, the second moves it to the Tap Battle card.
    Stroke(Key::Right);
    Stroke(Key::Right);
    ASSERT_NE(Focus().ringObject(), nullptr);
    EXPECT_TRUE(Focus().ringObject()->activeInHierarchy());
    const engine::Vec2 ring = h.ScreenPos(*Focus().ringObject());
    const engine::Vec2 card = h.ScreenPos(*h.Find("GameButton_TapBattle"));
    EXPECT_NEAR(ring.x, card.x, 0.5f);
    EXPECT_NEAR(ring.y, card.y, 0.5f);

    h.Press(5, {320, 20});  // a touch anywhere, on no button
    h.RunFrames(1);
    h.Release(5, {320, 20});
    h.RunFrames(1);
    // The ring object is kept and only switched off, so ringObject() stays non-null after a touch.
    // The remembered place survives too: the next Right shows the ring on the Tap Battle card
    // again instead of moving on to QuickBattle.
    EXPECT_FALSE(Focus().ringObject()->activeInHierarchy());
    EXPECT_EQ(Focused(), "");
    Stroke(Key::Right);  // back: the ring shows where the focus was
    EXPECT_TRUE(Focus().ringObject()->activeInHierarchy());
    EXPECT_EQ(Focused(), "GameButton_TapBattle");
}

TEST_F(FocusKeysTest, AGamepadsDpadABAndTheKeysDoTheSame) {
    // Sends press and release a frame apart, like Stroke. The d-pad calls leave `face` at A, and
    // must still only move the focus and press nothing.
    auto pad = [&](engine::GamepadButton b, engine::ControllerButton face = engine::ControllerButton::A) {
        InputEvent e;
        e.gamepad = 1;
        e.button = b;
        e.faceButton = face;
        e.type = InputEvent::Type::GamepadDown;
        h.platform().Inject(e);
        h.RunFrames(1);
        e.type = InputEvent::Type::GamepadUp;
        h.platform().Inject(e);
        h.RunFrames(1);
    };
    using engine::GamepadButton;
    OpenTeamSelect();
    pad(GamepadButton::Down);
    EXPECT_EQ(Focused(), "BackButton");
    pad(GamepadButton::Down);
    EXPECT_EQ(Focused(), "CountButton1");
    // The count buttons stand in two columns: from CountButton1, Right gives 2, Down gives 4, and
    // Left then gives 3, the button that A presses below.
    pad(GamepadButton::Right);
    pad(GamepadButton::Down);
    EXPECT_EQ(Focused(), "CountButton4");
    pad(GamepadButton::Left);
    pad(GamepadButton::Face, engine::ControllerButton::X);  // X is no menu button
    EXPECT_EQ(h.scene().name(), "TeamSelectScene");
    pad(GamepadButton::Face, engine::ControllerButton::A);
    EXPECT_EQ(Selection().PlayerCt, 3);
    EXPECT_TRUE(menutest::RunUntilScene(h, "RaceBattleScene"));

    OpenTeamSelect();
    pad(GamepadButton::Face, engine::ControllerButton::B);
    EXPECT_TRUE(menutest::RunUntilScene(h, "GameSelectScene"));
}

}  // namespace
