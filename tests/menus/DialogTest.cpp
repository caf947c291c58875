/*
 * Checks the dialogs opened from game select and the general popup. The first fixture starts a run
 * with a chosen language and saved mute setting, then works the dialogs by button name and
 * compares the caption, the icon, the sound service and the saved record with each other. It also
 * checks that game select stays locked while a dialog is open. The second fixture puts a popup on
 * its own canvas and collects the button numbers it reports.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/scene/Script.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "menus/MenuLinks.h"
#include "menus/art/MenuArt.h"
#include "menus/dialogs/DialogTemplates.h"
#include "menus/dialogs/PopupScript.h"
#include "menus/dialogs/SettingDialogScript.h"
#include "menus/game_select/GameSelectScript.h"

namespace {

using menutest::Data;
using menutest::Selection;
using menutest::Sound;

struct DialogTest : ::testing::Test {
    std::unique_ptr<harness::Harness> h;
    GameSelectScript* sc = nullptr;

    // Saves the mute setting before game select is opened, so the run meets it as if left by an
    // earlier one. The first scene is there to bring up the services that hold the record.
    void Open(const std::string& language = "English", bool savedMute = false) {
        harness::Options o;
        o.language = language;
        h.reset();  // one run at a time: the services are single instances of the process
        h = std::make_unique<harness::Harness>(o);
        h->OpenScene("__services_only");
        Data().GameData.SoundMute = savedMute;
        Data().SaveData();
        menutest::OpenSettled(*h, "GameSelectScene");
        // Belongs to the scene just opened, so it is fetched again on every call and must not be
        // used after leaving game select.
        sc = h->FindScript<GameSelectScript>();
        ASSERT_NE(sc, nullptr);
    }
    engine::GameObject* Find(const std::string& name) { return h->Find(name); }
    void Tap(const std::string& name) {
        engine::GameObject* obj = Find(name);
        ASSERT_NE(obj, nullptr) << name;
        h->Tap(*obj);
    }
    std::string Caption() {
        engine::GameObject* b = Find("SoundButton");
        // Without a dialog this gives a text no caption has, so a comparison fails with a clear
        // message instead of using a null pointer.
        return b ? b->Child("Caption")->GetComponent<engine::Text>()->text : "<no dialog>";
    }
    // Whether the sound button's picture is the crossed-out speaker (true), the one with waves (false).
    std::optional<bool> IconMuted() {
        engine::GameObject* b = Find("SoundButton");
        if (!b) return std::nullopt;
        const engine::Sprite shown = b->Child("Icon")->GetComponent<engine::Image>()->sprite;
        // The pictures are asked for at the dialog's own size, because the comparison needs the
        // same sprite the dialog was given. A sprite that is neither gives no value, which equals
        // neither true nor false.
        const int size = SettingDialogScript::kSoundIconSize;
        if (shown == menus::MutedSpeakerIconSprite(size)) return true;
        if (shown == menus::SpeakerIconSprite(size)) return false;
        return std::nullopt;
    }
};

TEST_F(DialogTest, SoundSwitchFromOffSwitchesOnPlaysTheClickAndSavesAtOnce) {
    Open("English", true);
    // The saved setting must have reached the sound service, or the switch would start from the
    // wrong side.
    ASSERT_TRUE(Sound().volume.Mute);
    Tap("MenuButton");
    ASSERT_NE(Find("SettingDialog(Clone)"), nullptr);
    EXPECT_EQ(Caption(), "SOUND   OFF");
    EXPECT_EQ(IconMuted(), true);
    EXPECT_TRUE(sc->CheckButton());

    h->ClearSounds();
    Tap("SoundButton");
    EXPECT_EQ(Caption(), "SOUND   ON");
    EXPECT_EQ(IconMuted(), false);
    EXPECT_FALSE(Sound().volume.Mute);
    // The mute flag alone is not enough: the music source and each effect source have to be
    // released too.
    EXPECT_FALSE(Sound().BGMLoopsource->mute());
    for (engine::AudioSource* s : Sound().SEsources) EXPECT_FALSE(s->mute());
    // The click belongs to a press made while the sound was still off, and it must be started all
    // the same.
    EXPECT_EQ(h->SoundCount(SE_PIKO_OK), 1);
    EXPECT_FALSE(Data().GameData.SoundMute);
    EXPECT_FALSE(menutest::SavedRecord().SoundMute);
}

TEST_F(DialogTest, PressingTheSwitchTwiceWritesTwiceAndRestoresTheState) {
    Open();
    Tap("MenuButton");
    EXPECT_EQ(Caption(), "SOUND   ON");
    EXPECT_EQ(IconMuted(), false);
    int writes = 0;
    // Installed after the dialog is open, so the saves made while starting the run are not
    // counted. Two presses must therefore give exactly 1 and then 2.
    Data().SetFileWriter(std::make_unique<menutest::CountingWriter>(writes));

    Tap("SoundButton");
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Caption(), "SOUND   OFF");
    EXPECT_EQ(IconMuted(), true);
    EXPECT_TRUE(Sound().volume.Mute);
    // The caption, the service and the record are checked together after each press, since any one
    // of them could fall behind the others.
    EXPECT_TRUE(menutest::SavedRecord().SoundMute);

    Tap("SoundButton");
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(Caption(), "SOUND   ON");
    EXPECT_EQ(IconMuted(), false);
    EXPECT_FALSE(Sound().volume.Mute);
    EXPECT_FALSE(menutest::SavedRecord().SoundMute);
}

TEST_F(DialogTest, TheSwitchFollowsTheSoundServiceNotTheCaption) {
    Open();
    Tap("MenuButton");
    EXPECT_EQ(Caption(), "SOUND   ON");
    // Something else mutes the sound while the dialog is open.
    Sound().SoundMute(true);
    // The service is muted while the caption still says ON. The press turns the service's state
    // round, from muted to not muted, so the caption stays ON; turning the caption round would
    // have given OFF and saved a mute.
    Tap("SoundButton");
    EXPECT_FALSE(Sound().volume.Mute);
    EXPECT_EQ(Caption(), "SOUND   ON");
    EXPECT_FALSE(menutest::SavedRecord().SoundMute);
}

struct DialogCase {
    const char* language;
    const char* openButton;
    const char* dialog;
};

TEST_F(DialogTest, GameSelectIsLockedWhileADialogIsOpenAndRespondsAgainAfterItCloses) {
    const DialogCase cases[] = {{"English", "MenuButton", "SettingDialog(Clone)"},
                                {"Japanese", "LineButton", "LineDialog(Clone)"}};
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        Open(c.language);
        // Set to a different game than the card pressed below, so a press that got through the
        // dialog would show as a change of mode.
        Selection().GameMode = TapBattle;
        Tap(c.openButton);
        ASSERT_NE(Find(c.dialog), nullptr);
        EXPECT_TRUE(sc->CheckButton());
        // A card under the dialog does nothing, by touch or otherwise.
        h->ClearSounds();
        h->Tap(*Find("GameButton_QuickBattle"));
        // Called directly, without a touch, so the dialog's cover cannot help here and the
        // script's own lock has to refuse it.
        sc->TouchButton2();
        EXPECT_EQ(Selection().GameMode, TapBattle);
        EXPECT_EQ(h->SoundCount(SE_PIKO_OK), 0);

        Tap("CloseButton");
        EXPECT_EQ(h->SoundCount(SE_PIKO_OK), 1);
        EXPECT_EQ(Find(c.dialog), nullptr);
        EXPECT_FALSE(sc->CheckButton());
        // The same card now selects its game and leads on to team select, which shows that the
        // lock was what stopped it before.
        Tap("GameButton_QuickBattle");
        EXPECT_EQ(Selection().GameMode, QuickBattle);
        EXPECT_TRUE(menutest::RunUntilScene(*h, "TeamSelectScene"));
    }
}

struct LinkCase {
    const char* language;
    const char* openButton;
    const char* linkButton;
    const char* url;
    const char* dialog;
};

// Every case starts a new run, so the list of opened addresses must hold exactly the one just
// pressed. The dialog is looked up again afterwards because a link, unlike the close button, must
// not take it away or release the lock.
TEST_F(DialogTest, LinksOpenTheirAddressWithAClickAndTheDialogStaysOpen) {
    const LinkCase cases[] = {
        {"English", "MenuButton", "TwitterButton", menus::kUrlSocial, "SettingDialog(Clone)"},
        {"English", "MenuButton", "PrivacyButton", menus::kUrlPrivacy, "SettingDialog(Clone)"},
        {"Japanese", "LineButton", "TuikaButton", menus::kUrlAddFriend, "LineDialog(Clone)"}};
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.linkButton);
        Open(c.language);
        Tap(c.openButton);
        h->ClearSounds();
        Tap(c.linkButton);
        EXPECT_EQ(h->platform().openedUrls(), std::vector<std::string>{c.url});
        EXPECT_EQ(h->SoundCount(SE_PIKO_OK), 1);
        EXPECT_NE(Find(c.dialog), nullptr);
        EXPECT_TRUE(sc->CheckButton());
    }
}

TEST_F(DialogTest, LanguageLabelsShowTheDeviceLanguage) {
    // German stands for a language without texts of its own, which gets the English ones.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "SETTINGS"}, {"Japanese", "せってい"}, {"German", "SETTINGS"}};
    for (const auto& [language, title] : cases) {
        SCOPED_TRACE(language);
        Open(language);
        Tap("MenuButton");
        engine::GameObject* dialog = Find("SettingDialog(Clone)");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Child("Panel")->Child("Title")->GetComponent<engine::Text>()->text, title);
    }
}

// A popup on a canvas of its own, in whatever scene is loaded.
struct PopupTest : ::testing::Test {
    harness::Harness h;
    PopupScript* popup = nullptr;
    std::vector<int32_t> pressed;

    // Builds a popup from the template with the given number of buttons and records the number of
    // each press. Call it once before anything else in a test, as the popup pointer is null until
    // then.
    void Make(int buttons) {
        menutest::OpenSettled(h, "TeamSelectScene");
        engine::GameObject& canvas = h.scene().CreateObject("PopupCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>().raycastPriority = 50;
        engine::GameObject& root = engine::Instantiate(PopupTemplate(buttons), &canvas);
        popup = root.GetComponent<PopupScript>();
        ASSERT_NE(popup, nullptr);
        popup->SetButtonCallBack([this](int32_t n) { pressed.push_back(n); });
        h.RunFrames(1);
    }
    // Finds a button by its number. It must exist, so take its position before a press that closes
    // the popup.
    engine::GameObject& Button(int n) { return *h.Find("Button" + std::to_string(n)); }
};

TEST_F(PopupTest, OnlyTheFirstPressCountsAndThePopupGoesOnce) {
    Make(4);
    popup->SetDialog("Title", "Body", "One", "Two", "Three", 24);
    EXPECT_EQ(popup->TitleLabel->text, "Title");
    EXPECT_EQ(popup->SetumeiLabel->text, "Body");
    EXPECT_EQ(popup->SetumeiLabel->fontSize, 24);
    EXPECT_EQ(popup->Button3Label->text, "Three");
    // Both positions are read first, because the popup may be gone once a press has counted.
    engine::Vec2 b2 = h.ScreenPos(Button(2)), b1 = h.ScreenPos(Button(1));
    // Two fingers go down on two buttons with no frame between them. Finger 1 is on button 2 and
    // finger 2 on button 1, so the expected 2 is the button's number and not the finger's.
    h.Press(1, b2);
    h.Press(2, b1);
    h.RunFrames(1);
    h.Release(1, b2);
    h.Release(2, b1);
    h.RunFrames(1);
    // One entry means the second finger was ignored, though it was already down when the popup
    // took the first press.
    EXPECT_EQ(pressed, std::vector<int32_t>{2});
    EXPECT_EQ(h.Find("Popup(Clone)"), nullptr);
}

TEST_F(PopupTest, APopupWithoutCaptionLabelsTakesTheTextsItHas) {
    Make(1);
    // This template has no label for button 1, so SetDialog must pass over the missing labels and
    // still set the title.
    EXPECT_EQ(popup->Button1Label, nullptr);
    popup->SetDialog("Only", "one button", "ignored", "ignored", "ignored", 30);
    EXPECT_EQ(popup->TitleLabel->text, "Only");
    // The single button of this popup is number 0, and 0 has to reach the callback like any other
    // number.
    h.Tap(Button(0));
    EXPECT_EQ(pressed, std::vector<int32_t>{0});
}

}  // namespace
