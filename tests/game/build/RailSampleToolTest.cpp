// The sample data's track tool as the game makes it: the tool, its piece and its decorations
// are filled from their own entries in data/, and the build tools play it on a path-finding
// mesh over flat ground: a click, the preview to the mouse, a click.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CRailBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/objects/AppGameObject.h"
#include "tests/game/build/PathToolWorld.h"
#include "tests/game/build/TerraformTestSupport.h"

namespace
{
std::string RailSampleFile(const std::string& entry)
{
    std::ifstream in(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/" + entry, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool RailFillSampleOrKind(GameObject* object)
{
    static const std::set<WString> names{u"track", u"track_f", u"sleeper", u"pillar"};
    lifecycletest::FillFromKinds(object);
    return !names.count(object->GetName()) || FillObjectFromData(object);
}

class RailSampleToolTest : public terraformtest::TerraformTest
{
protected:
    void WriteData() override
    {
        Write("datatypes.ini", RailSampleFile("datatypes.ini"));
        Write("railtools/track.ini", RailSampleFile("railtools/track.ini"));
        Write("fence/track_f.ini", RailSampleFile("fence/track_f.ini"));
        Write("raildeco/sleeper.ini", RailSampleFile("raildeco/sleeper.ini"));
        Write("raildeco/pillar.ini", RailSampleFile("raildeco/pillar.ini"));
    }
    void SetUp() override
    {
        TerraformTest::SetUp();
        ObjectHostDouble::Shared().dataFill = &RailFillSampleOrKind;
        SNAPSYSTEM()->Reset();
        ASSERT_TRUE(buildtest::StartPathToolWorld(m_tools));
    }
    void TearDown() override
    {
        buildtest::EndPathToolWorld(m_tools);
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
        SNAPSYSTEM()->Reset();
        ObjectHostDouble::Shared().dataFill = &lifecycletest::FillFromKinds;
        TerraformTest::TearDown();
    }
    void Point(uint32& tool, float x, float y, bool click)
    {
        GraphicSystemImpl* graphics = GRAPHICSYSTEM();
        graphics->m_bMouseGroundPointValid = true;
        graphics->m_kMouseGroundPoint = NiPoint3(x, y, 10.0f);
        m_tools->MovePlacingObject(tool, graphics->m_kMouseGroundPoint);
        if (click)
        {
            ASSERT_TRUE(m_tools->PlaceObject(tool));
        }
    }

    CBuildToolsImpl* m_tools = nullptr;
};

TEST_F(RailSampleToolTest, TheTrackHangsItsPieceAndTwoClicksLayTrackAlongThePath)
{
    Point(m_tools->m_uiPlacingObjectId, 1000.0f, 1000.0f, false);
    uint32 tool = m_tools->StartTool(u"track", u"railtool", u"railtools");
    ASSERT_NE(tool, 0u);
    const GameObjectPtr piece = Find(m_tools->m_uiPlacingObjectId);
    ASSERT_TRUE(piece) << "the track's piece hangs at the cursor";
    EXPECT_EQ(piece->GetName(), u"track_f");
    Point(tool, 1000.0f, 1000.0f, true);
    auto* rail = dynamic_cast<CRailBuildController*>(m_tools->m_pPathControllers->GetActive());
    ASSERT_NE(rail, nullptr);
    ASSERT_TRUE(rail->m_bActive);
    // A focus left on the removed piece would deselect it, and that ends the build.
    EXPECT_TRUE(Exists(FOCUSSYSTEM()->m_uiFocusId)) << "the focus is on a live object";
    Point(tool, 1600.0f, 1000.0f, false);
    ASSERT_FALSE(rail->m_PartIds.empty()) << "the preview along the path";
    const STDvector<uint32> parts = rail->m_PartIds;
    Point(tool, 1600.0f, 1000.0f, true);
    for (const uint32 id : parts)
        EXPECT_TRUE(AppGameObject::IsActive(id));
}
// The clearance as the game checks it: every part but the first asks the collision world for
// the objects about it, and one within the tool's clearance above or below blocks the rail.
TEST_F(RailSampleToolTest, AnObjectStandingAtALaterPartsHeightBlocksTheRailUntilItGoes)
{
    Point(m_tools->m_uiPlacingObjectId, 1000.0f, 1000.0f, false);
    uint32 tool = m_tools->StartTool(u"track", u"railtool", u"railtools");
    ASSERT_NE(tool, 0u);
    Point(tool, 1000.0f, 1000.0f, true);
    auto* rail = dynamic_cast<CRailBuildController*>(m_tools->m_pPathControllers->GetActive());
    ASSERT_NE(rail, nullptr);
    Point(tool, 1600.0f, 1000.0f, false);
    // A lifted end bends the profile: the track takes more than one part.
    rail->m_fEndHeight = 150.0f;
    Point(tool, 1601.0f, 1000.0f, false);
    ASSERT_GE(rail->m_PartIds.size(), 2u);
    EXPECT_FALSE(rail->m_bBlocked);
    const GameObjectPtr last = Find(rail->m_PartIds.back());
    ASSERT_TRUE(last);

    const GameObjectPtr crate = Make(u"crate");
    crate->GetVariable<NiPoint3>(TRANSLATION) = last->GetVariable<NiPoint3>(TRANSLATION);
    ASSERT_TRUE(COLLISIONSYSTEM()->AddObject(crate));
    Point(tool, 1600.0f, 1000.0f, false);
    EXPECT_TRUE(rail->m_bBlocked) << "a crate at the last part's height";
    EXPECT_FALSE(rail->m_bTargetValid);
    COLLISIONSYSTEM()->RemoveObject(crate->GetId());
    Point(tool, 1601.0f, 1000.0f, false);
    EXPECT_FALSE(rail->m_bBlocked) << "the crate gone";
    EXPECT_TRUE(rail->m_bTargetValid);
}
} // namespace
