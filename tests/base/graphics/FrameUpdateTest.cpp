/*
 * Runs whole frames through Frame, which sets the render mode and calls PrepareFrame and then
 * UpdateFrame, and checks which objects reach the draw list, in what order and with what opacity.
 * Other tests check what a frame leaves in state kept between passes: the depth range, the mouse
 * ground point, the indications and the post-process switches. Objects lie along +x in front of a
 * camera at the origin, so their x is their distance. The ray test at the end uses the scene
 * picker alone, without the fixture.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "FrameTestSupport.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/ScenePicker.h"
#include "engine/main/NiTexture.h"

namespace frameupdatetest
{
using frametest::FrameTest;

namespace
{
using Mode = GraphicSystemImpl::RenderMode;

// One object, hide distance 1000, straight ahead.
TEST_F(FrameTest, WhetherAnObjectIsDrawnInEachPass)
{
    // Mirror rows compare the object's size with this 2: at size 1 the actor is drawn and the
    // other object is not.
    GetGraphicSettings().mirrorObjMinSize = 2.0f;
    const struct
    {
        const char* name;
        uint32 mode;
        float distance;
        const char* switches; // n NORANGEDCULLING, s SHADOW, a ACTOR, h HIDEONSTOP+STARTED, i INVISIBLE
        float size;           // every component of DIMENSION
        bool drawn;
        // The values fit a fade over the last fifth of the range. With H = 1000 it starts at 800,
        // so 900 gives (1000 - 900) / 200 = 0.5. For a non-actor in the shadow pass the range is
        // 800, so 720 gives (800 - 720) / 160 = 0.5, while an actor keeps the full range and has
        // 150 / 200 = 0.75 at 850. Rows that are not drawn have their opacity ignored.
        float opacity;
    } cases[] = {
        {"near", Mode::kRenderNormal, 500.0f, "", 1.0f, true, 1.0f},
        {"fading", Mode::kRenderNormal, 900.0f, "", 1.0f, true, 0.5f},
        {"beyond H", Mode::kRenderNormal, 1500.0f, "", 1.0f, false, 1.0f},
        {"beyond H unranged", Mode::kRenderNormal, 1500.0f, "n", 1.0f, true, 0.0f}, // drawn, faded out
        {"behind", Mode::kRenderNormal, -50.0f, "", 1.0f, false, 1.0f},
        {"stopped", Mode::kRenderNormal, 500.0f, "h", 1.0f, false, 1.0f},
        {"invisible", Mode::kRenderNormal, 500.0f, "i", 1.0f, false, 1.0f},
        {"mirror unranged", Mode::kRenderMirror, 100.0f, "n", 5.0f, false, 1.0f},
        {"mirror actor 1 at size 2", Mode::kRenderMirror, 100.0f, "a", 1.0f, true, 1.0f},
        {"mirror non-actor 1", Mode::kRenderMirror, 100.0f, "", 1.0f, false, 1.0f},
        {"mirror past 0.3 H", Mode::kRenderMirror, 310.0f, "a", 1.0f, false, 1.0f},
        {"shadow inside 0.8 H", Mode::kRenderShadowMap, 720.0f, "s", 1.0f, true, 0.5f},
        {"shadow past 0.8 H", Mode::kRenderShadowMap, 850.0f, "s", 1.0f, false, 1.0f},
        {"shadow actor", Mode::kRenderShadowMap, 850.0f, "sa", 1.0f, true, 0.75f},
        {"shadow without SHADOW", Mode::kRenderShadowMap, 100.0f, "", 1.0f, false, 1.0f},
        {"shadow unranged", Mode::kRenderShadowMap, 100.0f, "sn", 1.0f, false, 1.0f},
    };
    uint32 id = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new system starts with an empty scene table, so the objects of earlier rows cannot get
        // into this row's draw list.
        m_system = std::make_unique<frametest::FrameGraphicSystem>();
        GameObjectPtr g = Make(++id, c.distance);
        g->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(c.size, c.size, c.size);
        // Make computed the bound from a dimension of 1; it has to be computed again after the
        // change.
        g->UpdateBound();
        const std::string switches = c.switches;
        // A letter can stand for two variables. Where it has one, the second name is null and the
        // loop below skips it. The letter a is handled apart, because Make has already added the
        // actor variable.
        const struct
        {
            char letter;
            const char* names[2];
        } flags[] = {{'n', {"norangedculling"}}, {'s', {"shadow"}}, {'h', {"hideonstop", "started"}},
                     {'i', {"invisible"}}};
        for (const auto& flag : flags)
            if (switches.find(flag.letter) != std::string::npos)
                for (const char* name : flag.names)
                    if (name)
                        g->AddVariable<bool>(name, true);
        g->GetVariable<bool>(ACTOR) = switches.find('a') != std::string::npos;
        ModelGraphicObject* object = Enter(g);
        object->m_bNotYetDrawn = 0;
        // As the normal pass of the frame before left it: a shadow pass that does not draw
        // the object must not take that for its own answer.
        const bool shadowPass = c.mode == Mode::kRenderShadowMap;
        object->SetDrawnInNormalPass(shadowPass);
        Frame(c.mode);
        EXPECT_EQ(Listed(object), c.drawn);
        EXPECT_EQ(object->IsDrawnInPass(), c.drawn);
        if (c.drawn)
        {
            EXPECT_NEAR(object->m_fOpacity, c.opacity, 1e-5f);
        }
        const bool special = c.mode != Mode::kRenderNormal;
        // The shadow pass sets the flag even on an object it does not draw, the mirror pass only
        // on one it draws, and the normal pass on none.
        EXPECT_EQ((object->m_uiFlags & GraphicObject::kFlagPreparingPass) != 0, shadowPass || (special && c.drawn));
    }
}

TEST_F(FrameTest, TheSceneWalkSkipsAttachedGraphiclessAndMirrorObjects)
{
    const struct
    {
        const char* name;
        // An object with a parent is left to that parent, even where no object 5 exists, as here.
        // The id 0 counts as no parent.
        int parentId; // -1: no PARENTID
        int graphic;  // -1: no GRAPHIC
        bool mirror;
        bool debugView;
        bool updated;
    } cases[] = {
        {"PARENTID 5", 5, 1, false, false, false},
        {"PARENTID 0", 0, 1, false, false, true},
        {"no GRAPHIC", -1, -1, false, false, false},
        {"no GRAPHIC, debug view", -1, -1, false, true, true},
        {"GRAPHIC false", -1, 0, false, false, false},
        {"mirror object", -1, 1, true, false, false},
    };
    uint32 id = 200;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_system = std::make_unique<frametest::FrameGraphicSystem>();
        m_system->m_bDebugView = c.debugView;
        // Built by hand because Make always adds a true graphic variable, and some rows need it
        // false or absent.
        GameObjectPtr g(GameObject::New(u"crate", u"props", false));
        g->SetId(++id);
        for (const char* name : {"translation", "rotation", "dimension"})
            g->AddVariable<NiPoint3>(name, NiPoint3(100.0f, 0.0f, 0.0f));
        for (const char* name : {"scale", "timescale"})
            g->AddVariable<float>(name, 1.0f);
        g->AddVariable<float>("time", 0.0f);
        g->AddVariable<bool>("actor", false);
        g->m_fHideDistance = 1000.0f;
        if (c.parentId >= 0)
            g->AddVariable<uint32>("parentid", static_cast<uint32>(c.parentId));
        if (c.graphic >= 0)
            g->AddVariable<bool>("graphic", c.graphic != 0);
        g->AddVariable<bool>("mirrorobject", c.mirror);
        g->UpdateBound();
        m_manager->AddObject(g);
        ModelGraphicObject* object = Enter(g);
        Frame();
        EXPECT_EQ(Listed(object), c.updated);
        // The frame changes the render data of objects it updates and leaves that of skipped ones
        // at 0.
        EXPECT_EQ(g->m_usRenderData, c.updated ? 0xFFFF : 0);
    }
}

TEST_F(FrameTest, ChildrenAreReachedThroughTheirParentAndBuiltWithIt)
{
    GameObjectPtr parent = Make(1, 100.0f);
    // Id 3 belongs to no object, so the walk over the children has to pass over an id it cannot
    // find.
    parent->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{2, 3});
    ModelGraphicObject* parentGraphic = Enter(parent);
    GameObjectPtr child = Make(2, 100.0f);
    child->AddVariable<uint32>("parentid", 1u);
    // An entry without a scene object. The first frame fills it through CreateGraphicObject, which
    // the fixture's system overrides to count its calls.
    m_system->RegisterSceneObject(nullptr, child);

    Frame();
    EXPECT_EQ(m_system->m_iBuilt, 1) << "the child without graphic is built; id 3 has no entry";
    GraphicObject* built = m_system->GetGraphicObject(2);
    ASSERT_NE(built, nullptr);
    // The unknown id 3 must not have gained an entry on the way.
    EXPECT_EQ(m_system->GetSceneTable().GetCount(), 2u);

    Frame();
    EXPECT_TRUE(Listed(parentGraphic));
    EXPECT_TRUE(Listed(built)) << "drawn through its parent";
    EXPECT_EQ(built->m_kPosition, parentGraphic->m_kPosition) << "placed at its parent";
}

TEST_F(FrameTest, ALoopOfChildAndLimbIdsEnds)
{
    GameObjectPtr a = Make(1, 100.0f);
    GameObjectPtr b = Make(2, 100.0f);
    a->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{2});
    b->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{1});
    // Besides the circle 1 to 2 to 1, object 2 names itself as a limb. A walk that did not notice
    // objects already visited would not end.
    b->AddVariable<STDvector<uint32>>("limbidlist", STDvector<uint32>{2});
    b->AddVariable<uint32>("parentid", 1u);
    ModelGraphicObject* first = Enter(a);
    ModelGraphicObject* second = Enter(b);
    Frame();
    EXPECT_TRUE(Listed(first));
    EXPECT_TRUE(Listed(second));
    // Two entries for two objects: coming round the loop again adds nobody a second time.
    EXPECT_EQ(m_system->GetDrawCount(), 2u);
}

TEST_F(FrameTest, TheDrawListGoesByEntryThenFarthestFirstWithNaNLast)
{
    // The comparators: distances less than 1.0 apart compare equal.
    ModelGraphicObject a(u"", u""), b(u"", u"");
    // Equal entry ids leave the decision to the distance.
    a.m_iEntryId = b.m_iEntryId = 4;
    const GraphicObject* pa = &a;
    const GraphicObject* pb = &b;
    // A positive result puts the first object behind, so 10 against 25 gives 1: farthest first.
    // The last pair differs by 6e38, more than a float can hold, and must still come out with the
    // right sign.
    const struct
    {
        float da, db;
        int sign;
    } pairs[] = {{10.2f, 10.9f, 0}, {10.0f, 25.0f, 1}, {25.0f, 10.0f, -1}, {NAN, 3.0f, 0}, {3e38f, -3e38f, -1}};
    for (const auto& p : pairs)
    {
        a.m_fViewDistance = p.da;
        b.m_fViewDistance = p.db;
        const int result = GraphicObject::CompareByEntryThenDistance(&pa, &pb);
        // Reduces the result to -1, 0 or 1, since a comparator may return a number of any size.
        EXPECT_EQ((result > 0) - (result < 0), p.sign) << p.da << " " << p.db;
    }

    // The list: many objects, NaN distances among them.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> distance(-100.0f, 5000.0f);
    // Five entry ids with 60 objects each; the 17 multiples of 17 get a NaN distance. The entries
    // are appended directly and no frame runs, so the distances stay as set here.
    for (uint32 id = 1; id <= 300; ++id)
    {
        GameObjectPtr g = Make(id, 100.0f);
        ModelGraphicObject* object = Enter(g, static_cast<int32>(id % 5));
        object->m_fViewDistance = id % 17 == 0 ? NAN : distance(random);
        *m_system->AppendDrawEntry() = {object, g.Get(), 0, 0};
    }
    m_system->SortDrawList();
    const DrawEntry* entries = m_system->GetDrawEntries();
    for (uint16 i = 1; i < m_system->GetDrawCount(); ++i)
    {
        const GraphicObject& x = *entries[i - 1].m_pGraphicObject;
        const GraphicObject& y = *entries[i].m_pGraphicObject;
        ASSERT_LE(x.m_iEntryId, y.m_iEntryId) << i;
        if (x.m_iEntryId != y.m_iEntryId)
            continue;
        // Within one entry id, no number may follow a NaN.
        ASSERT_FALSE(std::isnan(x.m_fViewDistance) && !std::isnan(y.m_fViewDistance)) << "NaN last, " << i;
        if (!std::isnan(y.m_fViewDistance))
        {
            // Stricter than the comparator above, which calls 10.2 and 10.9 equal: in the sorted
            // list even distances that close must not increase. Ties of that kind do not chain, as
            // 10.2 equals 10.9 and 10.9 equals 11.6, but 10.2 does not equal 11.6.
            ASSERT_GE(x.m_fViewDistance, y.m_fViewDistance) << i;
        }
    }
}

TEST_F(FrameTest, TheShadowPassLeavesTheNormalPassStateAlone)
{
    m_system->m_pPostProcess = std::make_unique<PostProcess>();
    GameObjectPtr g = Make(1, 100.0f);
    // Without this variable the shadow pass would not draw the object, and the draw count of 1
    // below would fail.
    g->AddVariable<bool>("shadow", true);
    Enter(g)->m_bNotYetDrawn = 0;
    // A plate shown last frame and an id waiting for removal (of no object) tell whether the
    // indications' frame start and removals ran.
    IndicationSystem& indications = *m_system->m_pIndicationSystem;
    auto& plate = indications.m_NameEntries[7];
    plate = std::make_unique<NameEntry>();
    plate->m_bUsed = true;
    indications.m_Removals.push_back(12345);
    Frame();
    EXPECT_FALSE(plate->m_bUsed);
    EXPECT_TRUE(indications.m_Removals.empty());
    // The normal frame has just cleared both marks, so they are set again; if they survive the
    // next frame, the shadow pass did not run these steps.
    plate->m_bUsed = true;
    indications.m_Removals.push_back(12345);
    const float nearDepth = m_system->m_fDepthNear;
    const float farDepth = m_system->m_fDepthFar;
    EXPECT_LT(nearDepth, farDepth);

    m_system->m_bMouseGroundPointValid = true;
    m_system->m_kMouseGroundPoint = NiPoint3(1.0f, 2.0f, 3.0f);
    // At 300 the object is still within the shadow range of 800, but a depth range taken from it
    // would differ from the one stored at 100.
    g->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(300.0f, 0.0f, 0.0f);
    Frame(Mode::kRenderShadowMap);
    EXPECT_EQ(m_system->GetDrawCount(), 1u);
    EXPECT_EQ(m_system->GetPreviousDrawCount(), 1u);
    EXPECT_EQ(m_system->m_fDepthNear, nearDepth);
    EXPECT_EQ(m_system->m_fDepthFar, farDepth);
    EXPECT_TRUE(m_system->m_bMouseGroundPointValid);
    EXPECT_EQ(m_system->m_kMouseGroundPoint, NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(plate->m_bUsed);
    EXPECT_EQ(indications.m_Removals, STDvector<uint32>{12345});
}

TEST_F(FrameTest, WithoutObjectsTheDepthRangeStaysEmpty)
{
    Frame();
    // Near starts at the largest finite float and far at 0, so the first object can only narrow
    // them. Near above far therefore means that no object has contributed.
    EXPECT_EQ(m_system->m_fDepthNear, 3.4028235e38f);
    EXPECT_EQ(m_system->m_fDepthFar, 0.0f);
}

TEST_F(FrameTest, WithTheSkyDisabledNoDepthOfFieldVolumeLightOrDepthMap)
{
    // Both features are switched on first; otherwise the flags could be false for a reason other
    // than the sky.
    GetGraphicSettings().m_uEnabledFeatures |= kFeatureDepthOfField | kFeatureVolumeLight;
    m_system->m_pPostProcess = std::make_unique<PostProcess>();
    // The enabled sky comes first, so the second frame has to turn off flags that the first one
    // set in the same PostProcess.
    for (bool skyDisabled : {false, true})
    {
        SCOPED_TRACE(skyDisabled);
        m_system->m_bSkyDisabled = skyDisabled;
        Frame();
        const PostProcess& post = *m_system->m_pPostProcess;
        EXPECT_EQ(post.m_bDepthOfField, !skyDisabled);
        EXPECT_EQ(post.m_bVolumeLight, !skyDisabled);
        EXPECT_EQ(post.m_bVolumeLightShadow, !skyDisabled);
        EXPECT_EQ(DEPTHMAP()->m_bNeeded, !skyDisabled);
    }
    // The depth map is shared beyond this fixture, and TearDown does not reset it.
    DEPTHMAP()->m_bNeeded = false;
}

TEST(ScenePickerTest, WithoutSceneOnlyADownwardRayMeetsTheGround)
{
    // A hit is where the ray reaches z = 0: from height 100, direction (0.6, 0, -0.8) takes 100 /
    // 0.8 = 125 steps, so x = 125 * 0.6 = 75. A slope of -0.01 would get there after 10000 steps
    // but already counts as a miss, like level, rising and NaN directions.
    const struct
    {
        NiPoint3 origin;
        NiPoint3 direction;
        bool found;
        NiPoint3 point;
    } cases[] = {
        {{5.0f, 6.0f, 100.0f}, {0.0f, 0.0f, -1.0f}, true, {5.0f, 6.0f, 0.0f}},
        {{5.0f, 6.0f, 100.0f}, {1.0f, 0.0f, -1.0f}, true, {105.0f, 6.0f, 0.0f}},
        {{0.0f, 0.0f, 100.0f}, {0.6f, 0.0f, -0.8f}, true, {75.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 100.0f}, {1.0f, 0.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f}},
        {{5.0f, 6.0f, 100.0f}, {1.0f, 0.0f, -0.01f}, false, {0.0f, 0.0f, 0.0f}},
        {{5.0f, 6.0f, 100.0f}, {1.0f, 0.0f, -0.005f}, false, {0.0f, 0.0f, 0.0f}},
        {{5.0f, 6.0f, 100.0f}, {0.0f, 0.0f, 1.0f}, false, {0.0f, 0.0f, 0.0f}},
        {{5.0f, 6.0f, 100.0f}, {0.0f, 0.0f, NAN}, false, {0.0f, 0.0f, 0.0f}},
    };
    // Drops any picker left by earlier use, so the rays have no scene to meet.
    GetScenePicker()->ReleasePicker();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.direction.x);
        SCOPED_TRACE(c.direction.z);
        NiPoint3 point(9.0f, 9.0f, 9.0f);
        // Starts as the opposite of the expected answer, and the point at 9, so a call that wrote
        // neither would fail. A miss must also set the point to zero.
        bool found = !c.found;
        GetScenePicker()->PickPoint(point, c.origin, c.direction, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(point, c.point);
    }
    GetScenePicker()->Destroy();
}

} // namespace
} // namespace frameupdatetest
