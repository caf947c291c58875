/*
 * Checks that the services placed again by a later scene do not replace the persistent
 * MainManagerScript or reset the values it holds.
 */
#include <gtest/gtest.h>

#include "core/services/MainManagerScript.h"
#include "core/services/Services.h"
#include "engine/scene/SceneManager.h"
#include "support/Harness.h"

namespace {

TEST(Services, SecondCopyDestroysItselfAndLeavesTheFirstUnchanged) {
    harness::Harness h;
    h.OpenScene("__empty_for_services");  // unknown scene: only the services are placed
    MainManagerScript* first = MainManagerScript::Instance();
    ASSERT_NE(first, nullptr);
    first->PlayerCt = 5;
    first->GameMode = DomeBattle;
    h.eng().scenes.Register("Later", [](engine::Scene& s) { PlaceServices(s); });
    h.eng().scenes.LoadScene("Later");
    h.RunFrames(2);
    EXPECT_EQ(MainManagerScript::Instance(), first);
    EXPECT_EQ(first->PlayerCt, 5);
    EXPECT_EQ(first->GameMode, DomeBattle);
    // No copy in the loaded scene and exactly one in the persistent scene show that the duplicate
    // is gone, not merely passed over by Instance().
    EXPECT_EQ(h.eng().scenes.active().FindObjectsOfType<MainManagerScript>().size(), 0u);
    EXPECT_EQ(h.eng().scenes.persistent().FindObjectsOfType<MainManagerScript>().size(), 1u);
}

}  // namespace
