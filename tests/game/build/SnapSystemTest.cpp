/*
 * Checks where a fence, post or gate lands when it snaps to a candidate, and which pairs of
 * objects may snap at all. The fixture builds objects whose kinds are bool variables and whose
 * ends are stored points. It then hands chosen candidates straight to the snap system and reads
 * back the start object, side and snap point, or the placed object's own translation. Links
 * between objects matter as much as positions: they mark a rail's end as taken and give a fence
 * the jambs a gate needs, so a test makes them before it asks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "base/gameobject/ObjectLinkManager.h"
#include "game/build/CSnapSystemImpl.h"
#include "tests/game/build/BuildTestSupport.h"

namespace
{
// Fences, posts and gates laid out by hand: a fence's ends lie half its length either side of
// its centre along its heading.
class SnapSystemTest : public buildtest::BuildTest
{
protected:
    // The snap system keeps its last start object and side, so it is reset before and after each
    // test to keep one result from leaking into the next.
    void SetUp() override
    {
        BuildTest::SetUp();
        m_snap = SNAPSYSTEM();
        m_snap->Reset();
    }
    void TearDown() override
    {
        m_snap->Reset();
        BuildTest::TearDown();
    }
    // The half length becomes the x of the dimension, so 300 means a piece 600 long. The end
    // points are worked out once from the position and heading given here; changing the
    // translation later in a test does not move them.
    static GameObjectPtr Put(const WString& name, std::initializer_list<const char*> kinds, NiPoint3 at, float half,
                             float heading = 0.0f)
    {
        const GameObjectPtr o = Make(name);
        for (const char* kind : kinds)
            o->AddVariable<bool>(kind, true);
        o->GetVariable<NiPoint3>(TRANSLATION) = at;
        o->GetVariable<NiPoint3>(ROTATION).z = heading;
        o->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(half, 5.0f, 10.0f);
        // Y is negated, so a positive heading turns the front towards negative y: a quarter turn
        // with half length 150 puts the front 150 below the centre in y.
        const NiPoint3 along(std::cos(heading) * half, -std::sin(heading) * half, 0.0f);
        o->AddVariable<NiPoint3>("fronttranslation", at + along);
        o->AddVariable<NiPoint3>("backtranslation", at - along);
        return o;
    }
    static void Link(const GameObjectPtr& a, const GameObjectPtr& b) { ObjectLinkManager::GetInstance()->Link(a, b); }
    // Only the ids passed in are considered, so objects left by earlier loop rounds cannot attract
    // the piece. The set orders them by id, not by their order in the list.
    bool Walk(const GameObjectPtr& placed, std::initializer_list<GameObjectPtr> candidates)
    {
        std::set<uint32> ids;
        for (const GameObjectPtr& c : candidates)
            ids.insert(c->GetId());
        return m_snap->SnapToCandidates(placed, ids);
    }

    CSnapSystemImpl* m_snap = nullptr;
};

TEST_F(SnapSystemTest, RailPiecesSnapToAFreeEndWithin300AndPlainFencesNever)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const char*> kinds;
        float half;
        float x;
        bool snaps;
    };
    // The piece stands 1 unit beyond the rail's centre: its front is half - 1 away.
    for (const Case& c : {Case{"299 from the front", {"fence", "jamblessrail"}, 300.0f, 1001.0f, true},
                          Case{"301 from the front", {"fence", "jamblessrail"}, 302.0f, 1001.0f, false},
                          Case{"299 from the back", {"fence", "jamblessrail"}, 300.0f, 999.0f, true},
                          Case{"plain fences", {"fence"}, 300.0f, 1001.0f, false}})
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr rail = Put(u"lowrail_f", c.kinds, NiPoint3(1000, 1000, 0), c.half);
        const GameObjectPtr piece = Put(u"lowrail_f", c.kinds, NiPoint3(c.x, 1000, 0), 50.0f);
        EXPECT_EQ(Walk(piece, {rail}), c.snaps);
        // A refused walk must also clear the start object: the 301 case runs right after one that
        // snapped, and still expects 0.
        if (c.snaps)
        {
            const bool front = c.x > 1000.0f;
            EXPECT_EQ(m_snap->m_uiStartObjectId, rail->GetId());
            EXPECT_EQ(m_snap->m_iStartSide, front ? 1 : 2);
            // The piece's centre lands on the rail's end itself, 1000 + 300 or 1000 - 300; its own
            // half length of 50 is not added.
            EXPECT_FLOAT_EQ(piece->GetVariable<NiPoint3>(TRANSLATION).x, front ? 1300.0f : 700.0f);
        }
        else
            EXPECT_EQ(m_snap->m_uiStartObjectId, 0u);
    }
    // A piece linked at both ends has no free end; one linked end leaves the other.
    const GameObjectPtr rail = Put(u"lowrail_f", {"fence", "jamblessrail"}, NiPoint3(1000, 1000, 0), 300.0f);
    // Its back end, 1600 - 300, meets the rail's front at 1300. The link takes that end, so the
    // piece gets side 2 although the front is nearer to it.
    const GameObjectPtr ahead = Put(u"lowrail_f", {"fence", "jamblessrail"}, NiPoint3(1600, 1000, 0), 300.0f);
    Link(rail, ahead);
    const GameObjectPtr piece = Put(u"lowrail_f", {"fence", "jamblessrail"}, NiPoint3(1001, 1000, 0), 50.0f);
    ASSERT_TRUE(Walk(piece, {rail}));
    EXPECT_EQ(m_snap->m_iStartSide, 2) << "the end away from the linked piece";
    const GameObjectPtr behind = Put(u"lowrail_f", {"fence", "jamblessrail"}, NiPoint3(400, 1000, 0), 300.0f);
    Link(rail, behind);
    EXPECT_FALSE(Walk(piece, {rail}));
}

TEST_F(SnapSystemTest, AGateNeedsMoreRoomThanItAndItsJambsAndAPostKeepsClearOfTheEnds)
{
    // The gate's half length of 100 plus two jambs of half length 10 makes 120. The fence's half
    // length must exceed that, so 121 fits and exactly 120 does not.
    for (const auto& [half, fits] : {std::pair{121.0f, true}, std::pair{120.0f, false}})
    {
        SCOPED_TRACE(half);
        const GameObjectPtr fence = Put(u"woodfence_f", {"fence"}, NiPoint3(1000, 1000, 0), half);
        Link(fence, Put(u"woodfence_j", {"jamb"}, NiPoint3(1000 - half, 1000, 0), 10.0f));
        Link(fence, Put(u"woodfence_j", {"jamb"}, NiPoint3(1000 + half, 1000, 0), 10.0f));
        const GameObjectPtr gate = Put(u"woodgate", {"gate"}, NiPoint3(1010, 1003, 0), 100.0f);
        EXPECT_EQ(Walk(gate, {fence}), fits);
    }
    // This fence has ample length, so only the missing jamb links can refuse the gate.
    const GameObjectPtr bare = Put(u"woodfence_f", {"fence"}, NiPoint3(1000, 1000, 0), 300.0f);
    EXPECT_FALSE(Walk(Put(u"woodgate", {"gate"}, NiPoint3(1000, 1000, 0), 100.0f), {bare})) << "no jambs";

    // A fence of half length 150 turned by a quarter: the post of 20 stays within 80.
    const float quarter = 1.5707963f;
    const GameObjectPtr fence = Put(u"woodfence_f", {"fence"}, NiPoint3(1000, 1000, 0), 150.0f, quarter);
    // The fence runs along y here. Offset 200 puts the post at y 800, past the end at 850, and it
    // is pulled back to 920; -200 ends at 1080, and 30 stays at 970.
    for (const float offset : {200.0f, -200.0f, 30.0f})
    {
        SCOPED_TRACE(offset);
        const GameObjectPtr post = Put(u"woodfence_j", {"jamb"}, NiPoint3(1004, 1000 - offset, 0), 20.0f, 3.0f);
        ASSERT_TRUE(Walk(post, {fence}));
        const NiPoint3& at = post->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_NEAR(at.x, 1000.0f, 1e-3f) << "on the fence's line";
        EXPECT_NEAR(1000.0f - at.y, std::max(-80.0f, std::min(80.0f, offset)), 0.05f);
        EXPECT_FLOAT_EQ(m_snap->m_kSnapPoint.y, at.y);
    }
}

TEST_F(SnapSystemTest, KindsAndRailTypesDecideWhoSnaps)
{
    // A null type leaves the variable off the object altogether. Everything made here stands at
    // the origin, so distance cannot explain a differing answer.
    const auto typed = [](std::initializer_list<const char*> kinds, const char* type) {
        const GameObjectPtr o = Put(u"post", kinds, NiPoint3(0, 0, 0), 10.0f);
        if (type)
            o->AddVariable<String>("railtype", type);
        return o;
    };
    struct Case
    {
        const char* what;
        GameObjectPtr placed, candidate;
        bool snaps;
    };
    // These two differ only in their links, two rails against one. The links must exist before the
    // table is checked, because the free track end is judged from them.
    const GameObjectPtr busyPost = typed({"jamb", "rail", "building"}, nullptr);
    const GameObjectPtr quietPost = typed({"jamb", "rail", "building"}, nullptr);
    Link(busyPost, Put(u"rail_f", {"fence", "rail"}, NiPoint3(), 100.0f));
    Link(quietPost, Put(u"rail_f", {"fence", "rail"}, NiPoint3(), 100.0f));
    Link(busyPost, Put(u"rail_f", {"fence", "rail"}, NiPoint3(), 100.0f));
    // Rail types refuse a pair only when both objects have one and they differ. The last case
    // snaps a gate to a rail without any jambs linked, unlike the plain fence above.
    for (const Case& c : {Case{"same types", typed({"jamb"}, "narrow"), typed({"jamb"}, "narrow"), true},
                          Case{"types differ", typed({"jamb"}, "narrow"), typed({"jamb"}, "wide"), false},
                          Case{"one typed", typed({"jamb"}, "narrow"), typed({"jamb"}, nullptr), true},
                          Case{"post and rail post", typed({"jamb"}, nullptr), typed({"jamb", "rail"}, nullptr), false},
                          Case{"one linked rail", typed({"jamb", "rail"}, nullptr), quietPost, true},
                          Case{"two linked rails", typed({"jamb", "rail"}, nullptr), busyPost, false},
                          Case{"post into a rail", typed({"jamb"}, nullptr), typed({"fence", "jamblessrail"}, nullptr),
                               false},
                          Case{"gate into a bridge", typed({"gate"}, nullptr), typed({"fence", "bridge"}, nullptr),
                               false},
                          Case{"vehicle gate into a rail", typed({"gate", "jamblessrail"}, nullptr),
                               typed({"fence", "jamblessrail"}, nullptr), true}})
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_snap->CanSnap(c.placed->GetId(), c.candidate->GetId()), c.snaps);
    }
    EXPECT_FALSE(m_snap->CanSnap(typed({"jamb"}, nullptr)->GetId(), 99999u)) << "an unknown candidate";
    // An unknown id counts as having a free end, while CanSnap refuses it, so a true result here
    // does not show that the object exists.
    EXPECT_TRUE(CSnapSystemImpl::HasFreeTrackEnd(99999u));
    EXPECT_TRUE(CSnapSystemImpl::HasFreeTrackEnd(quietPost));
    EXPECT_FALSE(CSnapSystemImpl::HasFreeTrackEnd(busyPost));
}

TEST(SnapSystemNormalizeXY, ScalesTheGroundDirectionAndKeepsHeight)
{
    // The length is taken over x and y alone: 3 and 4 give 5, hence 0.6 and 0.8. Counting the
    // height of 7 would make both smaller.
    NiPoint3 v(3.0f, 4.0f, 7.0f);
    CSnapSystemImpl::NormalizeXY(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_FLOAT_EQ(v.z, 7.0f);
    // A ground length this close to zero gives a zero direction instead of being scaled up to 1,
    // so callers can't rely on a unit result.
    NiPoint3 tiny(1e-7f, 0.0f, 5.0f);
    CSnapSystemImpl::NormalizeXY(tiny);
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(tiny.y, 0.0f);
    EXPECT_EQ(tiny.z, 5.0f);
}
} // namespace
