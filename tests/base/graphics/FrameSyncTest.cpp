/*
 * Checks how SyncGraphicObject carries a game object's variables into its scene object: placement,
 * scale, animation time, snow and colours. A test makes a game object with Make, registers a scene
 * object for it with Enter, changes variables or nodes, calls Sync and reads the scene object's
 * fields. For a child hung at a parent, the computed placement also goes back into the game
 * object's variables. Within one frame a second Sync does not copy the variables again, so tests
 * that sync an object twice either call PrepareFrame in between or force the call.
 */
#include <optional>

#include "FrameTestSupport.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiNode.h"

namespace framesynctest
{
using frametest::FrameTest;

namespace
{
class FrameSyncTest : public FrameTest
{
protected:
    // Puts the arguments in the order these tests need: parent is null for an object that stands
    // alone, and force copies the variables even if this frame has already done so.
    void Sync(GraphicObject* object, const GameObjectPtr& g, GraphicObject* parent = nullptr, bool force = false)
    {
        m_system->SyncGraphicObject(object, parent, g.Get(), nullptr, force);
    }
};

TEST_F(FrameSyncTest, TheVariablesAreCopiedOncePerFrameButTheAnimationRunsOnEveryCall)
{
    GameObjectPtr g = Make(7, 50.0f);
    ModelGraphicObject* object = Enter(g);
    Sync(object, g);
    ASSERT_EQ(object->m_kPosition, NiPoint3(50.0f, 0.0f, 0.0f));

    g->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(60.0f, 0.0f, 0.0f);
    g->GetVariable<float>(SCALE) = 2.0f;
    // Changed together with TRANSLATION and SCALE, so that one unforced call shows both sides:
    // position and scale stay at 50 and 1, while the time moves to 4.
    g->GetVariable<float>(TIME) = 4.0f;
    Sync(object, g);
    EXPECT_EQ(object->m_kPosition, NiPoint3(50.0f, 0.0f, 0.0f)) << "second call of the frame";
    EXPECT_FLOAT_EQ(object->m_fScale, 1.0f);
    EXPECT_FLOAT_EQ(object->m_fTime, 4.0f) << "the animation update still runs";

    Sync(object, g, nullptr, true);
    EXPECT_EQ(object->m_kPosition, NiPoint3(60.0f, 0.0f, 0.0f)) << "forced";

    g->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(70.0f, 0.0f, 0.0f);
    // Starts the next frame; without it the Sync below would count as another call of the same
    // frame and leave the position at 60.
    m_system->PrepareFrame();
    Sync(object, g);
    EXPECT_EQ(object->m_kPosition, NiPoint3(70.0f, 0.0f, 0.0f)) << "next frame";
    EXPECT_FLOAT_EQ(object->m_fScale, 2.0f);
}

TEST_F(FrameSyncTest, AnimationTimeFromTimeLatencyAndPlay)
{
    // 500 ticks of 0.02 s: the game clock reads 10 s.
    AITIME()->SetCount(500);
    // A latency is subtracted unless the result would be negative: 5 - 2 gives 3, but 1 - 2 leaves
    // 1. A negative time gives the clock's 10 with the play flag or for an actor, and otherwise
    // keeps the stored 0.25. With no time variable at all an actor gets 10 and other objects 0.
    const struct
    {
        float time;
        std::optional<float> latency;
        bool play;
        float expected;
        // An actor: its clips play on the clock its actor manager advances on.
        bool actor = false;
        bool withoutTime = false;
    } cases[] = {
        {5.0f, 2.0f, false, 3.0f},
        {1.0f, 2.0f, false, 1.0f}, // below its latency: left as it is
        {-1.0f, std::nullopt, true, 10.0f},
        {-1.0f, std::nullopt, false, 0.25f}, // a negative time keeps the stored one
        {-1.0f, std::nullopt, false, 10.0f, true},
        {0.0f, std::nullopt, false, 10.0f, true, true},
        {0.0f, std::nullopt, false, 0.0f, false, true},
        {5.0f, std::nullopt, false, 5.0f, true}, // a time of its own
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.time << (c.actor ? " actor" : "") << (c.withoutTime ? " without time" : ""));
        GameObjectPtr g = Make(++id);
        // Make gives every object a time variable, so the case without one has to take it away
        // again.
        if (c.withoutTime)
            g->RemoveVariable<float>("time");
        else
            g->GetVariable<float>(TIME) = c.time;
        if (c.latency)
            g->AddVariable<float>("latency", *c.latency);
        ModelGraphicObject* object = Enter(g);
        // Set before the sync and equal to no other expected value, so a kept time can be told
        // from a computed one.
        object->m_fTime = 0.25f;
        if (c.play)
            object->m_uiFlags |= GraphicObject::kFlagPlay;
        // Here the scene object's kind makes the actor; the ACTOR variable stays false, as Make
        // set it.
        if (c.actor)
            object->m_iKind = GraphicObject::kKindActor;
        Sync(object, g);
        EXPECT_FLOAT_EQ(object->m_fTime, c.expected);
    }
}

TEST_F(FrameSyncTest, SnowComesFromTheCellUnlessTheObjectIsAnActor)
{
    // The ground grid belongs to the terrain singleton, not to the fixture, so the test shrinks it
    // again at its end. Its four cells get 0.1, 0.2, 0.3 and 0.4, which makes the value show the
    // cell it came from: 0.3 is cell 2.
    SurfaceGrid& surfaces = TerrainImpl::Instance()->m_kGroundGrid.Surfaces();
    surfaces.Init({2, 2}, SurfaceData{});
    for (int32 cell = 0; cell < 4; ++cell)
        surfaces.GetCell(cell).m_fSnow = 0.1f * static_cast<float>(cell + 1);
    const struct
    {
        std::optional<int32> cell;
        bool actor;
        float expected;
    } cases[] = {
        {2, false, 0.3f},
        {-5, false, 0.1f},      // negative: cell 0
        {4, false, 0.0f},       // past the grid
        {std::nullopt, false, 0.0f},
        {2, true, 0.9f},        // an actor keeps what it had
        {4, true, 0.9f},
    };
    uint32 id = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell.value_or(-99));
        GameObjectPtr g = Make(++id);
        if (c.cell)
            g->AddVariable<int32, VAR_INT>("cell", *c.cell);
        g->GetVariable<bool>(ACTOR) = c.actor;
        ModelGraphicObject* object = Enter(g);
        // No cell holds 0.9, so finding it after the sync proves that the snow was not written.
        object->m_fSnowCoverage = 0.9f;
        Sync(object, g);
        EXPECT_FLOAT_EQ(object->m_fSnowCoverage, c.expected);
        // The sync also copies the ACTOR variable into the flag, for actors and other objects
        // alike.
        EXPECT_EQ((object->m_uiFlags & GraphicObject::kFlagActor) != 0, c.actor);
    }
    surfaces.Init({1, 1}, SurfaceData{});
}

TEST_F(FrameSyncTest, AChildHungAtANodeOfItsParentMeetsItWithItsOwnNodeOfThatName)
{
    GameObjectPtr parentObject = Make(30, 0.0f);
    ModelGraphicObject* parent = Enter(parentObject);
    NiRefPtr<NiNode> hook = new NiNode;
    hook->SetName("hook");
    hook->SetTranslate(NiPoint3(10.0f, 0.0f, 5.0f));
    static_cast<NiNode*>(parent->m_spRoot.Get())->AttachChild(hook);
    // World transforms are computed by Update; the hook's must be current before the sync places
    // the child by it.
    parent->m_spRoot->Update(0.0f);

    GameObjectPtr child = Make(31, 0.0f);
    child->AddVariable<String>("parentnodename", String("hook"));
    child->AddVariable<NiPoint3>("attachmentoffset", NiPoint3(0.0f, 0.0f, 1.0f));
    ModelGraphicObject* object = Enter(child);
    NiRefPtr<NiNode> mount = new NiNode;
    mount->SetName("hook");
    mount->SetTranslate(NiPoint3(1.0f, 2.0f, 0.0f));
    static_cast<NiNode*>(object->m_spRoot.Get())->AttachChild(mount);
    object->m_spRoot->Update(0.0f);

    Sync(object, child, parent);
    object->m_spRoot->Update(0.0f);
    // The target is hook plus offset, (10, 0, 5) + (0, 0, 1) = (10, 0, 6). The child's own node
    // sits at (1, 2, 0) in its model, so without rotation the child's origin has to go to (9, -2,
    // 6) for the two nodes to meet.
    const NiPoint3 met = mount->GetWorldTranslate();
    EXPECT_NEAR(met.x, 10.0f, 1e-5f);
    EXPECT_NEAR(met.y, 0.0f, 1e-5f);
    EXPECT_NEAR(met.z, 6.0f, 1e-5f) << "raised by the offset";
    EXPECT_EQ(child->GetVariable<NiPoint3>(TRANSLATION), object->m_kPosition) << "written back";
    EXPECT_TRUE(object->m_bRotationIsMatrix);

    // A node the parent lacks leaves the placement alone.
    child->GetVariable<String>(PARENTNODENAME) = "missing";
    const NiPoint3 before = object->m_kPosition;
    // Forced because the frame has not changed; an unforced call could leave the position alone
    // without showing anything about the missing node.
    Sync(object, child, parent, true);
    EXPECT_EQ(object->m_kPosition, before);
}

TEST_F(FrameSyncTest, ANodeNameReadLowerCasedFindsTheModelsCapitalisedNode)
{
    GameObjectPtr parentObject = Make(32, 0.0f);
    ModelGraphicObject* parent = Enter(parentObject);
    NiRefPtr<NiNode> group = new NiNode;
    NiRefPtr<NiNode> seats = new NiNode;
    seats->SetName("Seats");
    seats->SetTranslate(NiPoint3(4.0f, -3.0f, 2.0f));
    // One level down, so the search has to descend below the root's direct children.
    group->AttachChild(seats);
    static_cast<NiNode*>(parent->m_spRoot.Get())->AttachChild(group);
    parent->m_spRoot->Update(0.0f);

    GameObjectPtr child = Make(33, 0.0f);
    child->AddVariable<String>("parentnodename", String("seats"));
    ModelGraphicObject* object = Enter(child);
    Sync(object, child, parent);
    // This child has no node named seats, so its origin itself goes to the parent's node.
    EXPECT_NEAR(object->m_kPosition.x, 4.0f, 1e-5f);
    EXPECT_NEAR(object->m_kPosition.y, -3.0f, 1e-5f);
    EXPECT_NEAR(object->m_kPosition.z, 2.0f, 1e-5f);

    NiPlacement placement;
    ASSERT_TRUE(m_system->GetNodeWorldTransform(parentObject, "seats", placement, false));
    EXPECT_NEAR(placement.m_kTranslate.x, 4.0f, 1e-5f);
    EXPECT_FALSE(m_system->GetNodeWorldTransform(parentObject, "seat", placement, false)) << "no prefix match";

    // Where two nodes differ only in case, the exact one wins.
    NiRefPtr<NiNode> lower = new NiNode;
    lower->SetName("seats");
    lower->SetTranslate(NiPoint3(-1.0f, 0.0f, 0.0f));
    static_cast<NiNode*>(parent->m_spRoot.Get())->AttachChild(lower);
    parent->m_spRoot->Update(0.0f);
    // The new node is at x = -1 and the capitalised one at x = 4, so x tells which of them was
    // chosen.
    Sync(object, child, parent, true);
    EXPECT_NEAR(object->m_kPosition.x, -1.0f, 1e-5f);
}

TEST_F(FrameSyncTest, AChildWithoutNodeTakesItsParentsPlaceLoweredByItsDeepness)
{
    GameObjectPtr parentObject = Make(40, 25.0f);
    ModelGraphicObject* parent = Enter(parentObject);
    // Set on the scene object only. The parent's TRANSLATION is still (25, 0, 0) and its ROTATION
    // zero, so y = 5 and the angle 1.5 in the child show that it follows the parent's scene
    // object.
    parent->m_kPosition = NiPoint3(25.0f, 5.0f, 8.0f);
    parent->m_kAngles = NiPoint3(0.0f, 0.0f, 1.5f);
    GameObjectPtr child = Make(41, 0.0f);
    child->AddVariable<float>("deepness", 3.0f);
    ModelGraphicObject* object = Enter(child);
    Sync(object, child, parent);
    // Deepness comes off the height: 8 - 3 = 5.
    EXPECT_EQ(object->m_kPosition, NiPoint3(25.0f, 5.0f, 5.0f));
    EXPECT_EQ(child->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(25.0f, 5.0f, 5.0f));
    EXPECT_EQ(child->GetVariable<NiPoint3>(ROTATION), NiPoint3(0.0f, 0.0f, 1.5f));
}

TEST_F(FrameSyncTest, ColoursOneToThreeNeedTextureLayers)
{
    const NiColorA red(1.0f, 0.0f, 0.0f, 1.0f);
    for (bool layered : {false, true})
    {
        SCOPED_TRACE(layered);
        GameObjectPtr g = Make(layered ? 51 : 50);
        g->AddVariable<NiColorA>("colorfortexset0", red);
        g->AddVariable<NiColorA>("colorfortexset2", red);
        // The list is empty on purpose: having the variable is enough for colour 2 to be copied.
        // Colour 0 is copied in both cases.
        if (layered)
            g->AddVariable<STDvector<uint32>>("layeridlist", STDvector<uint32>{});
        ModelGraphicObject* object = Enter(g);
        Sync(object, g);
        EXPECT_EQ(object->m_akColors[0].r, 1.0f);
        EXPECT_EQ(object->m_akColors[2].r, layered ? 1.0f : 0.0f);
    }
}
} // namespace
} // namespace framesynctest
