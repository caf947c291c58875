/*
 * Builds the Quick Draw table on top of the shared match scene and wires it to the script that
 * runs the rounds. The shared scene comes first, then the script, then three builders that create
 * objects and store pointers to them in the script's public fields. From then on the script finds
 * its pictures through those fields, not by object name. The builders hide nothing themselves: the
 * script's PlayerSet hides the signals and marks, and its rounds show them again.
 */
#include "games/draw/QuickDrawScene.h"

#include <string>

#include "games/draw/QuickDrawArt.h"
#include "games/draw/QuickDrawScript.h"
#include "match/MatchSceneBuilder.h"
#include "match/MatchUi.h"
#include "match/art/MatchPalette.h"

namespace mp = match_palette;
using engine::GameObject;
using engine::Vec2;
using match_ui::AddImage;
using match_ui::AddText;
using match_ui::Stretched;
using match_ui::Ui;

namespace {

// "READY..." shows once for each side, between the centre and that side's pads.
constexpr float kReadyY = 235;
// Beside each team's running score (drawn at (150, -368) on the team's own side).
constexpr Vec2 kPlusPos{30, -368};
constexpr Vec2 kBadgePos{-170, -368};

MatchSceneSetup HowToPlay() {
    MatchSceneSetup setup;
    setup.howToPlayPicture = draw_art::HowToPlay();
    setup.english = {"QUICK DRAW", {"Wait for the star,", "then tap first!", "Too early and you're out."}};
    setup.japanese = {"はやうち", {"星が出たら", "いちばんに タップ！", "早すぎると アウト"}};
    return setup;
}

// The flash, decoy and star share the centre point, so the script has to choose which one shows.
// The flash is 560 wide against the star's 260, so it reaches 150 past the star on each side.
void BuildCentre(engine::Scene& s, MatchScene& m, QuickDrawScript& game) {
    GameObject& board = *m.boardObj;
    AddImage(Ui(s, "CentreMat", &board, {0, 0}, {320, 320}), draw_art::CentreMat());
    GameObject& flash = Ui(s, "Flash", &board, {0, 0}, {draw_art::kFlashImage, draw_art::kFlashImage});
    AddImage(flash, draw_art::Flash());
    game.FlashObj = &flash;
    GameObject& decoy = Ui(s, "Decoy", &board, {0, 0}, {draw_art::kDecoyImage, draw_art::kDecoyImage});
    AddImage(decoy, draw_art::Decoy());
    game.DecoyObj = &decoy;
    GameObject& star = Ui(s, "Star", &board, {0, 0}, {draw_art::kStarImage, draw_art::kStarImage});
    AddImage(star, draw_art::Star());
    game.StarObj = &star;
    for (int team : {RedTeam, BlueTeam}) {
        // Red's text sits at y = -235 and Blue's at +235, turned by half a circle to read upright
        // from Blue's side. The team value is also the index into a two-entry array, so it must be
        // 0 or 1.
        GameObject& ready = Ui(s, team == BlueTeam ? "ReadyBlue" : "ReadyRed", &board,
                               {0, team == BlueTeam ? kReadyY : -kReadyY}, {440, 80});
        AddText(ready, "READY...", 58, mp::kWhite, 4);
        if (team == BlueTeam) ready.transform().SetLocalRotation(180);
        game.ReadyObj[static_cast<size_t>(team)] = &ready;
    }
}

// The "+1" and the handicap badge of each side, turned with the side's score to face it.
void BuildSides(engine::Scene& s, MatchScene& m, QuickDrawScript& game) {
    GameObject& marks = Stretched(s, "DrawMarks", m.Canvas);
    for (int team : {RedTeam, BlueTeam}) {
        // Turning the whole side lets both teams use the same offsets: a half turn about the
        // centre takes {30, -368} to {-30, 368}.
        GameObject& side = Stretched(s, team == BlueTeam ? "BlueMarks" : "RedMarks", &marks);
        if (team == BlueTeam) side.transform().SetLocalRotation(180);
        const auto t = static_cast<size_t>(team);
        GameObject& plus = Ui(s, "PlusOne", &side, kPlusPos, {90, 60});
        AddText(plus, "+1", 44, mp::kGold, 4);
        game.PlusObj[t] = &plus;
        GameObject& badge = Ui(s, "Handicap", &side, kBadgePos, {150, 52});
        AddImage(badge, draw_art::Badge());
        // Starts empty; the script fills it in only for a team with a handicap, where 1/30 s reads
        // "+0.03s", and hides the badge otherwise.
        game.BadgeText[t] = &AddText(Ui(s, "Text", &badge, {0, -1}, {140, 44}), "", 28, mp::kGold, 0);
        game.BadgeObj[t] = &badge;
    }
}

// Over each pad, and turned with it: the locked veil and the winner's glow. Neither takes touches.
void BuildPadMarks(engine::Scene& s, MatchScene& m, QuickDrawScript& game) {
    for (size_t i = 0; i < m.pads.size(); ++i) {
        GameObject* pad = m.pads[i];
        // A missing pad leaves its two entries null, which the script's Show and Pop accept. The
        // index is the seat, one less than the player number.
        if (!pad) continue;
        // The glow measures 240 x 200 and so stands out 20 on each side of the pad.
        GameObject& glow =
            Ui(s, "WinGlow", pad, {0, 0}, {draw_art::kPadWidth + 40, draw_art::kPadHeight + 40});
        AddImage(glow, draw_art::PadGlow());
        game.PadGlowObj[i] = &glow;
        GameObject& lock = Ui(s, "Locked", pad, {0, 0}, {draw_art::kPadWidth, draw_art::kPadHeight});
        AddImage(lock, draw_art::LockedPad());
        game.LockObj[i] = &lock;
    }
}

}  // namespace

void BuildQuickDrawScene(engine::Scene& scene) {
    MatchScene m = BuildMatchScene(scene, HowToPlay());
    QuickDrawScript& game = AddMatchGame<QuickDrawScript>(m, QuickDraw);
    BuildCentre(scene, m, game);
    BuildSides(scene, m, game);
    BuildPadMarks(scene, m, game);
    game.ScoreTeamRedNowPoint = m.ScoreTeamRedNowPoint;
    game.ScoreTeamBlueNowPoint = m.ScoreTeamBlueNowPoint;
    game.ScoreTeamRedClearPoint = m.ScoreTeamRedClearPoint;
    game.ScoreTeamBlueClearPoint = m.ScoreTeamBlueClearPoint;
}
