#include <vector>

#include "MenuTestSupport.h"
#include "engine/tween/Ease.h"
#include "menus/title/TitleManagerScript.h"

namespace {

// A fade to black started while the layer still fades in stops that fade: it starts from transparent,
// rises along its own curve, and only its own end calls back.
TEST(FadeLayer, FadeBlackDuringAFadeOutStartsFromTransparent) {
    harness::Harness h;
    h.StartAtTitle();
    h.RunFrames(3);
    FadeCanvasScript& fade = *h.FindScript<TitleManagerScript>()->FadeSc;
    ASSERT_GT(fade.CanvasGp->alpha, 0.1f) << "the title's fade-in still runs";
    ASSERT_LT(fade.CanvasGp->alpha, 0.9f);

    std::vector<int> ends;
    fade.FadeBlack([&](int fout) { ends.push_back(fout); });
    EXPECT_EQ(fade.CanvasGp->alpha, 0);
    for (int frame = 1; frame <= 14; ++frame) {
        h.RunFrames(1);
        EXPECT_NEAR(fade.CanvasGp->alpha, engine::Evaluate(engine::Ease::OutQuad, frame / 15.f), 1e-4f)
            << "frame " << frame;
    }
    h.RunSeconds(0.3);
    EXPECT_EQ(fade.CanvasGp->alpha, 1);
    EXPECT_EQ(ends, std::vector<int>{1}) << "the stopped fade-in does not call back";
}

}  // namespace
