#include "match/hold_steering/PointsResult.h"

#include "core/services/GameMode.h"
#include "engine/scene/GameObject.h"
#include "match/PointsText.h"
#include "match/dialog/DialogScript.h"

int PointsResultView(int team, const TeamPoints& points) {
    const int d = (points.red - points.clearRed) - (points.blue - points.clearBlue);
    return d < 0 || (d == 0 && team == RedTeam) ? 3 : 2;
}

void OpenPointsResult(engine::GameObject* dialogObj, DialogScript*& dialogSc, bool clearFlg, int team,
                      const TeamPoints& points) {
    if (!clearFlg) return;
    if (dialogObj) dialogObj->SetActive(true);
    if (!dialogSc && dialogObj) dialogSc = dialogObj->GetComponent<DialogScript>();
    if (!dialogSc) return;
    dialogSc->DialogView(PointsResultView(team, points));
    if (dialogSc->RedScoreText) dialogSc->RedScoreText->text = PointsText(points.red);
    if (dialogSc->BlueScoreText) dialogSc->BlueScoreText->text = PointsText(points.blue);
}
