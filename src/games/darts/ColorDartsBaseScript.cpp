#include "games/darts/ColorDartsBaseScript.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/darts/ColorDartsPlayerScript.h"

void ColorDartsBaseScript::Update() {
    // The seats in play are fixed once the game has set itself up, before the first update.
    if (!Launcher || !Launcher->gameObject().activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* circle = Launcher->GetComponent<engine::CircleCollider2D>())
        if (auto* rt = gameObject().rectTransform()) {
            const float d = circle->radius * 2 + 40;
            rt->SetSizeDelta({d, d});
        }
    if (auto* img = GetComponent<engine::Image>()) img->color.a = Launcher->TapOnFlg ? 1 : kCoolingAlpha;
}
