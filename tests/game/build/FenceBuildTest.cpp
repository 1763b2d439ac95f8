/*
 * Checks fence building at three depths: direct calls to the layout, placing and commit steps of
 * CFenceBuildController, insertion of a gate or post into a built piece through ConnectToFence,
 * and whole tool sessions of StartTool, MovePlacingObject, PlaceObject and EndTool. The fixtures
 * build on one another, and each SetUp runs its base first and then adds to or wraps entries of
 * Kinds(), a table of functions that fill a new object by name. Snap, undo, focus and graphics
 * state live in shared systems, so fixtures and looped cases reset what would leak into the next
 * run. A preview is laid out first, then placed, then committed, and the commit empties the
 * controller's id lists, so tests copy them beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/game/build/BuildTestSupport.h"
#include "tests/game/build/PathToolWorld.h"

namespace
{
using objecttest::LogCapture;

// Keeps each reported number in order, so that values.back() is what the build menu shows last. A
// test may read back() only after some layout or End has reported a value.
struct FenceInfoRecorder : BuildHost
{
    void SetBuildInfoValue(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// A plain wood fence (posts 10 wide, parts with no connection distance, an end post) and a
// stepped stone wall of parts 100 and 200 long, on flat ground at 10.
class FenceBuildTest : public buildtest::BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        ASSERT_NE(StartFlatTerrain(33), nullptr);
        // Only the kinds the test writes have data entries.
        ObjectHostDouble::Shared().dataEntry = [](const WString& name, const WString&) {
            // count looks without inserting. Indexing the table with an unknown name would add an
            // empty entry, and a family such as bare, which must have no bare_j, would then seem
            // to have a post.
            return Kinds().count(name) > 0;
        };
        // DIMENSION holds half extents and size holds full ones, so post(10, 50) gives DIMENSION
        // (10, 10, 50) and size (20, 20, 100). The two must be kept in step when a kind changes.
        const auto post = [](float half, float height) {
            return [half, height](GameObject& o) {
                o.AddVariable<bool>("jamb", true);
                o.AddVariable<int32, VAR_INT>("cell", -1);
                o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(half, half, height);
                o.GetVariable<NiPoint3>("size") = NiPoint3(2.0f * half, 2.0f * half, 2.0f * height);
            };
        };
        // Every part starts 100 long (half length 50) and is stretched to its segment when placed,
        // which also fills the two end translations that start at zero here. The fencepart mark is
        // what sets a stepped part apart from a plain one.
        const auto part = [](bool stepped) {
            return [stepped](GameObject& o) {
                o.AddVariable<bool>("fence", true);
                o.AddVariable<int32, VAR_INT>("cell", -1);
                if (stepped)
                    o.AddVariable<bool>("fencepart", true);
                o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 2.0f, 40.0f);
                o.GetVariable<NiPoint3>("size") = NiPoint3(100.0f, 4.0f, 80.0f);
                o.AddVariable<NiPoint3>("fronttranslation", NiPoint3());
                o.AddVariable<NiPoint3>("backtranslation", NiPoint3());
            };
        };
        Kinds()[u"woodfence"] = [](GameObject& o) {
            o.AddVariable<String>("buildtool", "fencetool");
            o.AddVariable<float>("maxangle", 90.0f);
            o.AddVariable<float>("steplength", 50.0f);
            o.AddVariable<float>("maxdistance", 100.0f);
        };
        Kinds()[u"woodfence_j"] = post(10.0f, 50.0f);
        Kinds()[u"woodfenceend_j"] = post(10.0f, 50.0f);
        Kinds()[u"woodfence_f"] = part(false);
        Kinds()[u"stonewall"] = [](GameObject& o) {
            o.AddVariable<String>("buildtool", "fencetool");
            // The two lists belong together by index: step 100 goes with stonewall100_f and step
            // 200 with stonewall200_f. The choice of a part rests on these lists, not on the size
            // the part kind has.
            o.AddVariable<STDvector<float>>("fencestepsizelist", STDvector<float>{100.0f, 200.0f});
            o.AddVariable<STDvector<String>>("fencepartlist", STDvector<String>{"stonewall100_f", "stonewall200_f"});
        };
        Kinds()[u"stonewall_j"] = post(10.0f, 60.0f);
        Kinds()[u"stonewall100_f"] = part(true);
        Kinds()[u"stonewall200_f"] = part(true);
        // The snap system outlives a test. A start or end id left by the test before would make
        // the first commit join an object that is no longer there.
        SNAPSYSTEM()->Reset();
        // The game's collision world, without a mesh: the point lists need it.
        COLLISIONSYSTEM();
        // The host keeps a pointer to a member of this fixture, so TearDown has to take it out
        // before the fixture is destroyed.
        BuildHost::Install(&m_info);
        // Commits and insertions record into an open undo step. A commit closes its step, so a
        // test that goes on to record more opens a new one.
        UNDOSYSTEM()->BeginStep();
    }
    void TearDown() override
    {
        // The shared hooks are cleared before the base fixture is torn down, which undoes SetUp
        // from the outside in. The recorder goes first, as nothing may report to it once the
        // fixture is gone.
        BuildHost::Install(nullptr);
        SNAPSYSTEM()->Reset();
        ObjectHostDouble::Shared().dataEntry = nullptr;
        BuildTest::TearDown();
    }
    static std::vector<WString> Names(const STDvector<uint32>& ids)
    {
        std::vector<WString> names;
        // A removed object is shown as gone instead of being looked up, so a stale id gives a
        // readable mismatch and not a call through an empty pointer.
        for (const uint32 id : ids)
            names.push_back(Exists(id) ? Find(id)->GetName() : WString(u"gone"));
        return names;
    }
    static STDvector<NiPoint3> Line(std::initializer_list<float> xs)
    {
        STDvector<NiPoint3> points;
        // The values are offsets along x from 1000 at the height of the flat ground: 195 becomes
        // (1195, 1000, 10). Differences between neighbours are therefore the segment lengths,
        // which is what the layout tests reason about.
        for (const float x : xs)
            points.emplace_back(1000.0f + x, 1000.0f, 10.0f);
        return points;
    }
    // Objects of the name, made by the test or by the fence tools.
    static STDvector<uint32> Named(const WString& name)
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"test", name);
        // The fence tools may use a folder of their own. When it is the test folder too, a second
        // search of it would list every object twice and spoil the counts.
        if (CFenceBuildController::FenceFolder() != u"test")
            GameObjectManager::GetInstance()->FindObjectIds(ids, CFenceBuildController::FenceFolder(), name);
        // Sorting makes comparisons independent of the search order. It also gives front() and
        // back() a fixed meaning, the lowest and the highest id, on which several tests rely.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static long Lines(const std::u16string& text)
    {
        // Counts lines that contain the text, not lines equal to it, so a test can name only the
        // telling part of a message.
        return std::count_if(LogCapture::Console().begin(), LogCapture::Console().end(),
                             [&text](const WString& line) { return line.find(text) != WString::npos; });
    }
    static NiPoint3 At(uint32 id) { return Find(id)->GetVariable<NiPoint3>(TRANSLATION); }
    static bool Linked(uint32 a, uint32 b)
    {
        // Looks in one direction only: whether the list of a holds b. A sound link is held on both
        // sides, so the tests ask twice with the ids swapped.
        const STDvector<uint32>& list = Ids(Find(a), LINKEDOBJECTS);
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    // A previewed plain fence on the points, as Update leaves it.
    void Preview(CFenceBuildController& fence, const GameObjectPtr& tool, const STDvector<NiPoint3>& points)
    {
        // The layout has to come first, because it makes the posts and parts whose ids the other
        // two calls move into place. Skipping the placing would leave parts at their natural
        // length and away from the points.
        fence.LayOutFence(points, tool);
        CFenceBuildController::PlacePosts(fence.m_PostIds, points);
        CFenceBuildController::PlaceParts(fence.m_PartIds, fence.m_PostIds, points);
    }

    FenceInfoRecorder m_info;
};

// With steps 100 and 200, the segment of 195 lies within ten of 200 and takes the second part. The
// one of 40 is shorter than the smallest step and takes the first. The one of 150 is 50 away from
// either step and longer than the first, so it gets no part and one console line. Three segments
// thus give two parts.
TEST_F(FenceBuildTest, SteppedSegmentsTakeTheLengthWithinTenOrTheFirstWhenShorter)
{
    CFenceBuildController fence;
    const GameObjectPtr tool = Make(u"stonewall");
    LogCapture log;
    // Segments of 195, 40 and 150.
    const STDvector<NiPoint3> points = Line({0.0f, 195.0f, 235.0f, 385.0f});
    fence.UpdateSteppedParts(points, fence.m_PartIds, tool);
    EXPECT_EQ(Names(fence.m_PartIds), (std::vector<WString>{u"stonewall200_f", u"stonewall100_f"}));
    EXPECT_EQ(Lines(u"no suitable part found for stepped fence build?"), 1);
    // The same layout again keeps the parts and says nothing more.
    const STDvector<uint32> kept = fence.m_PartIds;
    // The segment of 150 still finds no part, but the same controller has reported it already. The
    // ids must be equal, not only the names: a layout that did not change may not replace its
    // objects.
    fence.UpdateSteppedParts(points, fence.m_PartIds, tool);
    EXPECT_EQ(fence.m_PartIds, kept);
    EXPECT_EQ(log.Console().size(), 1u) << "once per activation, not per move";

    struct Case
    {
        const char* what;
        STDvector<float> lengths;
        STDvector<String> names;
        const char16_t* line;
    };
    // Zero and NaN are lengths that would never carry a build forward, so a list with nothing else
    // counts as no data. In the last case the length 195 chooses the second step, 200, while the
    // part list has only a first name.
    for (const Case& c : {Case{"no lengths", {}, {"stonewall100_f"}, u"No fence step data given?!"},
                          Case{"lengths that never advance", {0.0f, std::nanf("")}, {"stonewall100_f"},
                               u"No fence step data given?!"},
                          Case{"a short part list", {100.0f, 200.0f}, {"stonewall100_f"},
                               u"no suitable part found for stepped fence build?"}})
    {
        SCOPED_TRACE(c.what);
        // Each case needs its own controller, since a controller reports only once. The fresh
        // capture matters as well: the first two cases print the same line, and each expects to
        // count it once.
        CFenceBuildController other;
        tool->GetVariable<STDvector<float>>(FENCESTEPSIZELIST) = c.lengths;
        tool->GetVariable<STDvector<String>>(FENCEPARTLIST) = c.names;
        LogCapture again;
        other.UpdateSteppedParts(Line({0.0f, 195.0f}), other.m_PartIds, tool);
        EXPECT_TRUE(other.m_PartIds.empty());
        EXPECT_EQ(Lines(c.line), 1);
    }
}

TEST_F(FenceBuildTest, TheLayoutDropsAShortFirstPostAndEndsOnTheEndPost)
{
    CFenceBuildController fence;
    // No Start has run, so the values it would take from the family's post are set by hand. The
    // size is in half extents, which makes the post 20 wide.
    fence.m_kCursorPostSize = NiPoint3(10.0f, 10.0f, 50.0f);
    fence.m_bHasEndPost = true;
    const GameObjectPtr tool = Make(u"woodfence");
    fence.LayOutFence(Line({0.0f, 100.0f, 200.0f}), tool);
    EXPECT_EQ(Names(fence.m_PostIds), (std::vector<WString>{u"woodfence_j", u"woodfence_j", u"woodfenceend_j"}));
    EXPECT_EQ(fence.m_PartIds.size(), 2u);
    // Two parts of half length 50 make 200 units, and the menu shows a hundredth of that, 2.0. The
    // points are also 200 apart in all, so here the natural and the spanned length agree.
    EXPECT_FLOAT_EQ(m_info.values.back(), 2.0f * 2.0f * 50.0f * 0.01f) << "the parts' length in the build menu";

    // A first segment narrower than a post: one post fewer.
    CFenceBuildController shortStart;
    shortStart.m_kCursorPostSize = NiPoint3(10.0f, 10.0f, 50.0f);
    // The first segment of 15 is less than the post's width of 20, so two posts would stand inside
    // each other there. Three points then give two posts and one part instead of three and two.
    shortStart.LayOutFence(Line({0.0f, 15.0f, 200.0f}), tool);
    EXPECT_EQ(shortStart.m_PostIds.size(), 2u);
    EXPECT_EQ(shortStart.m_PartIds.size(), 1u);
    // One point: a post and no parts.
    const STDvector<uint32> parts = shortStart.m_PartIds;
    shortStart.LayOutFence(Line({0.0f}), tool);
    EXPECT_EQ(shortStart.m_PostIds.size(), 1u);
    EXPECT_TRUE(shortStart.m_PartIds.empty());
    EXPECT_FALSE(Exists(parts.front())) << "the removed part leaves the game";
}

TEST_F(FenceBuildTest, PostsFaceAlongTheFenceAndPartsSpanThem)
{
    CFenceBuildController fence;
    const GameObjectPtr tool = Make(u"woodfence");
    // The points lie at x 1000, 1100 and 1300. The second part runs from 1100 to 1300, so its half
    // length is 100, its centre 1200, its front the far end and its back the near one.
    Preview(fence, tool, Line({0.0f, 100.0f, 300.0f}));
    ASSERT_EQ(fence.m_PostIds.size(), 3u);
    const float pi = 3.14159265f;
    EXPECT_NEAR(Find(fence.m_PostIds[0])->GetVariable<NiPoint3>(ROTATION).z, pi, 1e-5f) << "the first faces back";
    EXPECT_NEAR(Find(fence.m_PostIds[1])->GetVariable<NiPoint3>(ROTATION).z, 0.0f, 1e-5f);
    const GameObjectPtr second = Find(fence.m_PartIds[1]);
    EXPECT_FLOAT_EQ(second->GetVariable<NiPoint3>(DIMENSION).x, 100.0f);
    EXPECT_FLOAT_EQ(second->GetVariable<NiPoint3>(TRANSLATION).x, 1200.0f);
    EXPECT_FLOAT_EQ(second->GetVariable<NiPoint3>(FRONTTRANSLATION).x, 1300.0f);
    EXPECT_FLOAT_EQ(second->GetVariable<NiPoint3>(BACKTRANSLATION).x, 1100.0f);

    struct Case
    {
        float halfSpan;
        float half;
    };
    // Ends 30 in: only a half-span above 40 gets shorter, and none below 1.
    for (const Case& c : {Case{40.0f, 40.0f}, Case{41.0f, 11.0f}, Case{0.2f, 1.0f}})
    {
        SCOPED_TRACE(c.halfSpan);
        const GameObjectPtr part = Make(u"woodfence_f");
        part->AddVariable<float>("connectiondistance", 30.0f);
        // The part spans from 0 to twice the half-span. A half-span of 41 loses the 30 and leaves
        // 11, while 40 is kept as it is, so the result drops sharply just past the limit. A
        // half-span of 0.2 is raised to 1, which keeps the part from shrinking to nothing.
        CFenceBuildController::StretchPart(part, NiPoint3(0, 0, 0), NiPoint3(2.0f * c.halfSpan, 0, 0), true, true);
        EXPECT_FLOAT_EQ(part->GetVariable<NiPoint3>(DIMENSION).x, c.half);
    }
}

// As the cursor moves the preview places only what changed: one that went out and back along a
// bent path lays every post and part where a fresh preview of the last path does.
TEST_F(FenceBuildTest, APreviewThatFollowsTheCursorLaysWhatAFreshOneLays)
{
    struct BentPath : PathEnginePath
    {
        // The path deletes itself, so it must be made with new. The test goes on writing to corner
        // and end through its own pointer, which is valid only as long as the tool holds the path.
        void destroy() override { delete this; }
        std::int32_t size() override { return 3; }
        cPosition position(std::int32_t i) override
        {
            return i == 0 ? cPosition(1000, 1600, 0) : i == 1 ? corner : end;
        }
        std::uint32_t length() override { return 600; }
        cPosition corner, end;
    };
    const GameObjectPtr tool = Make(u"woodfence");
    auto* path = new BentPath();
    tool->SetPath(path);
    CFenceBuildController moving;
    // The cursor goes out and back; then the bend moves under a still cursor, turning the end post.
    const std::pair<cPosition, cPosition> moves[] = {
        {cPosition(1300, 1600, 0), cPosition(1300, 1900, 0)}, {cPosition(1300, 1600, 0), cPosition(1600, 1600, 0)},
        {cPosition(1300, 1600, 0), cPosition(1300, 1850, 0)}, {cPosition(1300, 1600, 0), cPosition(1300, 1750, 0)},
        {cPosition(1250, 1650, 0), cPosition(1300, 1750, 0)}};
    for (const auto& [corner, end] : moves)
    {
        path->corner = corner;
        path->end = end;
        // The flag is raised by hand since the path is changed behind the controller's back and no
        // mouse move announces it.
        moving.m_bUpdatePending = true;
        ASSERT_TRUE(moving.Update(tool));
    }
    // The second controller reads the same tool and so the same last path, but has no earlier
    // layout to build on. Its result is the measure for the one that went through all the moves.
    CFenceBuildController fresh;
    fresh.m_bUpdatePending = true;
    ASSERT_TRUE(fresh.Update(tool));
    ASSERT_EQ(moving.m_PostIds.size(), fresh.m_PostIds.size());
    ASSERT_EQ(moving.m_PartIds.size(), fresh.m_PartIds.size());
    // The last path has legs of about 255 and 112, both longer than the post distance of 100, so
    // posts must stand between its corners. The check keeps the comparison below from passing on a
    // fence too short to show a difference.
    ASSERT_GE(fresh.m_PostIds.size(), 4u);
    // The comparisons are exact, without a tolerance: updating a preview step by step has to end
    // in the very values a fresh one computes, not in values that drift near them.
    const auto expectSame = [this](uint32 a, uint32 b, bool part) {
        const GameObjectPtr x = Find(a), y = Find(b);
        EXPECT_EQ(x->GetVariable<NiPoint3>(TRANSLATION), y->GetVariable<NiPoint3>(TRANSLATION));
        EXPECT_EQ(x->GetVariable<NiPoint3>(ROTATION).z, y->GetVariable<NiPoint3>(ROTATION).z);
        // The moves leave the bound to its renewal after them: it sits on the last place and size.
        const NiPoint3 at = x->GetVariable<NiPoint3>(TRANSLATION), size = x->GetVariable<NiPoint3>(DIMENSION);
        ASSERT_NE(x->GetBound(), nullptr);
        // An object's position is at its foot and DIMENSION.z is its half height, so the centre of
        // the bound lies size.z above it. For a post of (10, 10, 50) that is 50 up, with a radius
        // of about 52, the length of the half extents.
        EXPECT_EQ(x->GetBound()->m_kCenter, NiPoint3(at.x, at.y, at.z + size.z));
        EXPECT_EQ(x->GetBound()->m_fRadius, size.Length());
        if (!part)
            return;
        EXPECT_EQ(x->GetVariable<NiPoint3>(DIMENSION).x, y->GetVariable<NiPoint3>(DIMENSION).x);
        EXPECT_EQ(x->GetVariable<NiPoint3>(FRONTTRANSLATION), y->GetVariable<NiPoint3>(FRONTTRANSLATION));
        EXPECT_EQ(x->GetVariable<NiPoint3>(BACKTRANSLATION), y->GetVariable<NiPoint3>(BACKTRANSLATION));
    };
    for (std::size_t i = 0; i < fresh.m_PostIds.size(); ++i)
    {
        SCOPED_TRACE(i);
        expectSame(moving.m_PostIds[i], fresh.m_PostIds[i], false);
    }
    for (std::size_t i = 0; i < fresh.m_PartIds.size(); ++i)
    {
        SCOPED_TRACE(i);
        expectSame(moving.m_PartIds[i], fresh.m_PartIds[i], true);
    }
    tool->SetPath(nullptr);
}

TEST_F(FenceBuildTest, APointOnABlockedCellCutsTheFence)
{
    struct StraightPath : PathEnginePath
    {
        void destroy() override { delete this; }
        std::int32_t size() override { return 2; }
        // A straight run of 2100 along x at y 1600. With a post distance of 100 it would give
        // points from 1000 up to 3100 if no cell were blocked.
        cPosition position(std::int32_t i) override { return i == 0 ? cPosition(1000, 1600, 0) : cPosition(3100, 1600, 0); }
        std::uint32_t length() override { return 2100; }
    };
    CFenceBuildController fence;
    const GameObjectPtr tool = Make(u"woodfence");
    tool->SetPath(new StraightPath());
    const int32 cell = CCellPartitionSystemImpl::GetCellGrid().Index(2550.0f, 1650.0f);
    // An index below zero means no cell, and the cast to size_t below would turn it into a huge
    // offset into the cell array.
    ASSERT_GE(cell, 0);
    TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells()[static_cast<std::size_t>(cell)].m_uFlags = SurfaceData::kBlocked;
    STDvector<NiPoint3> points;
    ASSERT_TRUE(fence.BuildPathPoints(tool, points, nullptr));
    // front() and back() of an empty list are undefined, so an empty result has to stop the test
    // here.
    ASSERT_FALSE(points.empty());
    // The point at 2500 stands on the blocked cell: it and all after it go.
    EXPECT_FLOAT_EQ(points.back().x, 2400.0f);
    EXPECT_FLOAT_EQ(points.front().x, 1000.0f);
    // The points before the cut keep their even spacing: the fence is shortened, not laid out anew
    // to fit the free stretch. From 1000 to 2400 that leaves 15 points.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(points[i].x - points[i - 1].x, 100.0f, 1e-3f) << "every MAXDISTANCE";
    tool->SetPath(nullptr);
}

TEST_F(FenceBuildTest, ACommitLinksPaysAndRecordsAndEndLeavesNothing)
{
    CFenceBuildController fence;
    const GameObjectPtr tool = Make(u"woodfence");
    Preview(fence, tool, Line({0.0f, 100.0f, 200.0f}));
    // Commit hands the objects over to the game and empties both lists, so the ids needed for the
    // checks are copied first.
    const STDvector<uint32> posts = fence.m_PostIds, parts = fence.m_PartIds;
    ASSERT_TRUE(fence.Commit(tool));
    EXPECT_TRUE(fence.m_PostIds.empty());
    EXPECT_TRUE(fence.m_PartIds.empty());
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        // Part i stands between post i and post i + 1, which is why there is one post more than
        // parts. Both directions are checked, because either side may later be asked for its
        // neighbours.
        EXPECT_TRUE(Linked(parts[i], posts[i]) && Linked(posts[i], parts[i]));
        EXPECT_TRUE(Linked(parts[i], posts[i + 1]) && Linked(posts[i + 1], parts[i]));
        EXPECT_TRUE(AppGameObject::IsActive(parts[i]));
    }
    // The last post is kept as the start for the next segment, so a run of clicks makes one
    // connected fence. The end is cleared, as it belongs to the finished segment only.
    EXPECT_EQ(SNAPSYSTEM()->m_uiStartObjectId, posts.back()) << "the next segment starts at the last post";
    EXPECT_EQ(SNAPSYSTEM()->m_uiEndObjectId, 0u);
    // The commit closed its step: one undo takes the whole segment.
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    for (const uint32 id : posts)
        EXPECT_FALSE(Exists(id));
    for (const uint32 id : parts)
        EXPECT_FALSE(Exists(id));

    // A second segment that starts at the post it began on and ends there builds nothing.
    const GameObjectPtr stand = Make(u"woodfence_j");
    SNAPSYSTEM()->m_uiStartObjectId = SNAPSYSTEM()->m_uiEndObjectId = stand->GetId();
    Preview(fence, tool, Line({0.0f, 100.0f}));
    const STDvector<uint32> dropped = fence.m_PostIds;
    // The commit reports success although it keeps nothing, so a caller cannot take true to mean
    // that posts were built. The preview's posts are removed, and the build goes on from the post
    // that was already there.
    ASSERT_TRUE(fence.Commit(tool));
    EXPECT_FALSE(Exists(dropped.front()));
    EXPECT_EQ(fence.m_kStart, stand->GetVariable<cPosition>(POSITION));

    // End leaves no preview and no cursor post, and the menu shows 0.
    SNAPSYSTEM()->Reset();
    // Without Start there is no cursor post, so the test makes one and hands its id to the
    // controller. End has to remove it together with the preview and set the id back to 0.
    fence.m_uiCursorPostId = Make(u"woodfence_j")->GetId();
    const uint32 cursor = fence.m_uiCursorPostId;
    Preview(fence, tool, Line({0.0f, 100.0f}));
    const STDvector<uint32> preview = fence.m_PostIds;
    fence.End();
    EXPECT_FALSE(Exists(cursor));
    for (const uint32 id : preview)
        EXPECT_FALSE(Exists(id));
    EXPECT_EQ(fence.m_uiCursorPostId, 0u);
    EXPECT_EQ(m_info.values.back(), 0.0f);
}

TEST_F(FenceBuildTest, ABlockedConstructionAccountBuildsNothing)
{
    ASSERT_TRUE(BlockConstruction());

    CFenceBuildController fence;
    const GameObjectPtr tool = Make(u"woodfence");
    Preview(fence, tool, Line({0.0f, 100.0f, 200.0f}));
    const STDvector<uint32> posts = fence.m_PostIds;
    // A refused commit leaves things as they were: the same ids in the same order, with no object
    // activated. The player can then try again without laying the fence once more.
    EXPECT_FALSE(fence.Commit(tool));
    EXPECT_EQ(fence.m_PostIds, posts) << "the preview stays";
    for (const uint32 id : posts)
        EXPECT_FALSE(AppGameObject::IsActive(id));
    EndBlocking();
}

TEST_F(FenceBuildTest, ASegmentJoinsWhatItStartsAndEndsAt)
{
    const GameObjectPtr tool = Make(u"woodfence");
    struct Case
    {
        const char* what;
        float height, width;
        bool objectStays, postStays;
    };
    // The fence's last post has half extents 10 and a half height of 50. A crate of 20 and 80
    // covers it, so the post goes. A crate of 5 and 20 is covered by the post, so the crate goes.
    // With 5 and 80 neither covers the other and both stay, and the last part is then joined to
    // the crate.
    for (const Case& c : {Case{"taller and wider", 80.0f, 20.0f, true, false},
                          Case{"lower and narrower", 20.0f, 5.0f, false, true},
                          Case{"taller but narrower", 80.0f, 5.0f, true, true}})
    {
        SCOPED_TRACE(c.what);
        CFenceBuildController fence;
        const GameObjectPtr start = Make(u"crate");
        start->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1000, 1000, 10);
        const GameObjectPtr end = Make(u"crate");
        end->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(c.width, c.width, c.height);
        SNAPSYSTEM()->m_uiStartObjectId = start->GetId();
        Preview(fence, tool, Line({0.0f, 100.0f, 200.0f}));
        // The end object can be put on the last post only after the preview has made that post,
        // and both ids have to be in the snap system before the commit reads them.
        end->GetVariable<NiPoint3>(TRANSLATION) = At(fence.m_PostIds.back());
        SNAPSYSTEM()->m_uiEndObjectId = end->GetId();
        const STDvector<uint32> posts = fence.m_PostIds, parts = fence.m_PartIds;
        ASSERT_TRUE(fence.Commit(tool));
        EXPECT_FALSE(Exists(posts.front())) << "the fence starts at the object";
        EXPECT_TRUE(Linked(parts.front(), start->GetId()) && Linked(start->GetId(), parts.front()));
        EXPECT_EQ(Exists(end->GetId()), c.objectStays);
        EXPECT_EQ(Exists(posts.back()), c.postStays);
        // Where both stay, the object wins over the post as the joint. At the start no such choice
        // is tested: the first post gives way to the start object in all three cases.
        const uint32 joint = c.objectStays ? end->GetId() : posts.back();
        EXPECT_TRUE(Linked(parts.back(), joint) && Linked(joint, parts.back()));
        // The next case sets its own start and end. Until it does, the ids kept here would point
        // at this case's crates and posts.
        SNAPSYSTEM()->Reset();
    }
}

// The piece runs from x 1000 to 1400 at y 1000. A post at 1100 on that line meets it, one unit to
// the side does not, and neither do points at 1500 or 900, which are on the line but beyond its
// ends.
TEST_F(FenceBuildTest, APostMeetsAFenceOnlyExactlyOnItsLine)
{
    const GameObjectPtr piece = Make(u"woodfence_f");
    piece->GetVariable<NiPoint3>(FRONTTRANSLATION) = NiPoint3(1400, 1000, 10);
    piece->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(1000, 1000, 10);
    const GameObjectPtr post = Make(u"woodfence_j");
    struct Case
    {
        NiPoint3 at;
        bool meets;
    };
    for (const Case& c : {Case{{1100, 1000, 10}, true}, Case{{1100, 1001, 10}, false}, Case{{1500, 1000, 10}, false},
                          Case{{900, 1000, 10}, false}})
    {
        // The sum is only a label, and differs for the four places: 2100, 2101, 2500 and 1900.
        SCOPED_TRACE(c.at.x + c.at.y);
        post->GetVariable<NiPoint3>(TRANSLATION) = c.at;
        EXPECT_EQ(CFenceBuildController::PostMeetsObject(post, piece), c.meets);
    }
    const GameObjectPtr crate = Make(u"crate");
    // Against an object that is not a fence, small differences are let through: 0.5, 0.25 and 0.25
    // off still meets. Raising the height difference alone to 0.5 is enough to end it.
    crate->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1100.5f, 1000.25f, 10.25f);
    post->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1100, 1000, 10);
    EXPECT_TRUE(CFenceBuildController::PostMeetsObject(post, crate));
    crate->GetVariable<NiPoint3>(TRANSLATION).z = 10.5f;
    EXPECT_FALSE(CFenceBuildController::PostMeetsObject(post, crate));
}

// A piece of 400 between two posts, built and linked.
class FenceInsertTest : public FenceBuildTest
{
protected:
    void SetUp() override
    {
        FenceBuildTest::SetUp();
        // The gate is 120 wide, half of it on each side of its position, and that width decides
        // where a piece is cut. The tall post, with a half height of 90, stands above the family's
        // own of 50.
        Kinds()[u"woodgate"] = [](GameObject& o) {
            o.AddVariable<bool>("gate", true);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(60.0f, 5.0f, 60.0f);
            o.GetVariable<NiPoint3>("size") = NiPoint3(120.0f, 10.0f, 120.0f);
        };
        Kinds()[u"tallpost"] = [](GameObject& o) {
            o.AddVariable<bool>("jamb", true);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(10.0f, 10.0f, 90.0f);
            o.GetVariable<NiPoint3>("size") = NiPoint3(20.0f, 20.0f, 180.0f);
        };
        m_tools = BUILDTOOLS();
        // Named looks in this folder, so the posts and runs made by an insertion are found by the
        // same search as those of the test.
        m_tools->m_sFolder = u"test";
    }
    // Builds the piece by a real preview and commit, from x 1000 to 1400, so that it has its links
    // and end translations as in the game. Returns an empty pointer if no object of the name is
    // left, which callers must check before use.
    GameObjectPtr Piece(const WString& name)
    {
        CFenceBuildController fence;
        const GameObjectPtr tool = Make(u"woodfence");
        Preview(fence, tool, Line({0.0f, 400.0f}));
        m_posts = fence.m_PostIds;
        const uint32 piece = fence.m_PartIds.front();
        if (name != u"woodfence_f")
        {
            // The same piece under another name.
            const GameObjectPtr renamed = Make(name);
            // Only place, turn, extents and ends are taken over. The size and the marks, such as
            // fencepart, stay those of the named kind, while its DIMENSION is replaced by that of
            // the stretched piece.
            for (const HashKey key : {TRANSLATION, ROTATION, DIMENSION, FRONTTRANSLATION, BACKTRANSLATION})
                renamed->GetVariable<NiPoint3>(key) = Find(piece)->GetVariable<NiPoint3>(key);
            GameObjectManager::GetInstance()->RemoveObject(piece);
            // The id is exchanged before the commit, so the commit links and activates the renamed
            // object just as it would the first one.
            fence.m_PartIds.front() = renamed->GetId();
        }
        EXPECT_TRUE(fence.Commit(tool));
        // The commit has closed its step. With a new one, what the test does next can be undone
        // without taking the piece and its posts along.
        UNDOSYSTEM()->BeginStep();
        // The commit left the last post as the start of a next segment, and an insertion must not
        // begin with that.
        SNAPSYSTEM()->Reset();
        const STDvector<uint32> ids = Named(name);
        return ids.empty() ? GameObjectPtr() : Find(ids.back());
    }
    // The fence's pieces and posts, by name and place, sorted.
    static std::vector<std::string> Fence()
    {
        // Each entry reads like "woodfence_f 1200 2": name, rounded x and number of links. Ids are
        // left out and the list is sorted, so two states of the fence are equal if the same things
        // stand in the same places with as many links.
        std::vector<std::string> out;
        for (const char16_t* name : {u"woodfence_f", u"woodfence_j", u"woodfenceend_j", u"woodgate", u"tallpost"})
        {
            const STDvector<uint32> ids = Named(name);
            for (const uint32 id : ids)
            {
                const NiPoint3 at = At(id);
                out.push_back(std::string(ToNarrow(name)) + " " + std::to_string(std::lround(at.x)) + " " +
                              std::to_string(ObjectLinkManager::GetInstance()->CountLinks(id)));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    CBuildToolsImpl* m_tools = nullptr;
    STDvector<uint32> m_posts;
};

// The gate at 1200 reaches 60 to each side and cuts the piece from 1000 to 1400 at 1140 and 1260.
// That leaves two runs of 140, half length 70, and two new posts at the cuts next to the old ones
// at the ends.
TEST_F(FenceInsertTest, AGateSplitsAPieceIntoTwoRunsAndOneUndoGivesThePieceBack)
{
    const GameObjectPtr piece = Piece(u"woodfence_f");
    ASSERT_TRUE(piece);
    const std::vector<std::string> before = Fence();
    const GameObjectPtr gate = Make(u"woodgate");
    gate->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1200, 1000, 10);
    // The gate was made by hand, so it is recorded as placed here. The insertion then records into
    // the same step, and this is why a single undo removes the gate, its posts and the runs.
    UNDOSYSTEM()->RecordPlaced(gate, true);
    ASSERT_TRUE(m_tools->ConnectToFence(gate, piece));
    EXPECT_FALSE(Exists(piece->GetId()));
    const STDvector<uint32> runs = Named(u"woodfence_f"), jambs = Named(u"woodfence_j");
    ASSERT_EQ(runs.size(), 2u);
    for (const uint32 run : runs)
    {
        EXPECT_NEAR(Find(run)->GetVariable<NiPoint3>(DIMENSION).x, 70.0f, 1e-3f) << "runs of 140";
        EXPECT_TRUE(AppGameObject::IsActive(run));
    }
    std::vector<float> xs;
    for (const uint32 id : jambs)
        xs.push_back(At(id).x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 4u) << "the old posts and the gate's two";
    EXPECT_NEAR(xs[1], 1140.0f, 1e-3f);
    EXPECT_NEAR(xs[2], 1260.0f, 1e-3f);

    // ConnectToFence leaves the step open, so it is closed before it can be undone as a whole.
    ASSERT_TRUE(UNDOSYSTEM()->EndStep());
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    EXPECT_EQ(Fence(), before) << "the piece is back, linked to its posts, and nothing of the gate is left";
    for (const uint32 post : m_posts)
        EXPECT_TRUE(Exists(post));
}

TEST_F(FenceInsertTest, PostsTakeTheFamilyOrTheirOwnNameAndBadPiecesStayWhole)
{
    struct Case
    {
        const char* what;
        const char16_t* post;
        const char16_t* made;
    };
    for (const Case& c : {Case{"a lower post", u"woodfence_j", u"woodfence_j"}, Case{"a taller post", u"tallpost", u"tallpost"}})
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr piece = Piece(u"woodfence_f");
        const GameObjectPtr post = Make(c.post);
        post->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1100, 1000, 10);
        ASSERT_TRUE(m_tools->ConnectToFence(post, piece));
        // The insertion leaves its new post as the snap start, so a fence can be continued from
        // the joint. The id also tells the test which of several posts of the same name was just
        // made.
        const uint32 joint = SNAPSYSTEM()->m_uiStartObjectId;
        ASSERT_NE(joint, 0u);
        EXPECT_EQ(Find(joint)->GetName(), c.made);
        EXPECT_EQ(ObjectLinkManager::GetInstance()->CountLinks(joint), 2u) << "both runs";
        // Both cases build at the same place, so the first fence has to be gone before the second
        // is laid.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }

    // A name without '_' too short to lose two characters: the piece stays, one record.
    Kinds()[u"w"] = Kinds()[u"woodfence_f"];
    // The family's name is taken from the piece's name, woodfence from woodfence_f for example.
    // From a name of one letter nothing can be taken, and the insertion has to fail with the piece
    // still in place.
    const GameObjectPtr bad = Piece(u"w");
    ASSERT_TRUE(bad);
    LogCapture log;
    EXPECT_FALSE(m_tools->ConnectToFence(Make(u"woodfence_j"), bad));
    EXPECT_TRUE(Exists(bad->GetId()));
    EXPECT_EQ(LogCapture::Console().size(), 1u);
}

TEST_F(FenceInsertTest, ShortAndSteplessRunsAreLeftOutAndThePieceStillGoes)
{
    // A piece as wide as its runs would be long: no run is made.
    Kinds()[u"thick_f"] = [](GameObject& o) {
        o.AddVariable<bool>("fence", true);
        o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 150.0f, 40.0f);
        o.GetVariable<NiPoint3>("size") = NiPoint3(100.0f, 300.0f, 80.0f);
        o.AddVariable<NiPoint3>("fronttranslation", NiPoint3());
        o.AddVariable<NiPoint3>("backtranslation", NiPoint3());
    };
    const GameObjectPtr thick = Piece(u"thick_f");
    ASSERT_TRUE(thick);
    const GameObjectPtr post = Make(u"woodfence_j");
    // The post at 1100 divides the piece into stretches of at most 100 and 300. The piece is 300
    // wide, so neither stretch is longer than its width and no run is made, yet the piece itself
    // is still removed.
    post->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1100, 1000, 10);
    ASSERT_TRUE(m_tools->ConnectToFence(post, thick));
    EXPECT_FALSE(Exists(thick->GetId()));
    EXPECT_EQ(Named(u"thick_f").size(), 0u);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);

    // A stepped piece whose tool has no steps: one console line per run.
    Kinds()[u"plainwall"] = [](GameObject& o) { o.AddVariable<String>("buildtool", "fencetool"); };
    Kinds()[u"plainwall_j"] = Kinds()[u"woodfence_j"];
    // The fencepart mark makes the insertion look for the family's steps, and plainwall has
    // neither a step list nor a part list.
    Kinds()[u"plainwall_f"] = [](GameObject& o) {
        o.AddVariable<bool>("fence", true);
        o.AddVariable<bool>("fencepart", true);
        o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 2.0f, 40.0f);
        o.GetVariable<NiPoint3>("size") = NiPoint3(100.0f, 4.0f, 80.0f);
        o.AddVariable<NiPoint3>("fronttranslation", NiPoint3());
        o.AddVariable<NiPoint3>("backtranslation", NiPoint3());
    };
    const GameObjectPtr stepped = Piece(u"plainwall_f");
    ASSERT_TRUE(stepped);
    LogCapture log;
    const GameObjectPtr wallPost = Make(u"woodfence_j");
    wallPost->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1100, 1000, 10);
    ASSERT_TRUE(m_tools->ConnectToFence(wallPost, stepped));
    // The post at 1100 leaves a run on either side. Each looks for steps by itself and reports
    // that there are none, hence two lines, unlike the preview, which reports once for a whole
    // controller.
    EXPECT_EQ(Lines(u"has no steps defined"), 2);
    EXPECT_EQ(Named(u"plainwall").size(), 0u) << "the tool object does not stay";
}
} // namespace

namespace
{
// The rail lies along x from 1000 to 1400 at y 1000. A ground point off the rail is carried over
// to its line, so (1250, 1080) gives x 1250, and a result beyond an end is held at that end: 1600
// becomes 1400 and 900 becomes 1000. The gate is turned by a quarter circle whichever side the
// point lies on.
TEST_F(FenceInsertTest, AVehicleGateStandsOnTheRailsLineWithinItsEnds)
{
    const GameObjectPtr rail = Make(u"woodfence_f");
    rail->AddVariable<bool>("jamblessrail", true);
    rail->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1200, 1000, 10);
    rail->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(1000, 1000, 10);
    rail->GetVariable<NiPoint3>(FRONTTRANSLATION) = NiPoint3(1400, 1000, 10);
    const GameObjectPtr gate = Make(u"woodgate");
    struct Case
    {
        const char* what;
        NiPoint3 ground;
        float x;
    };
    // Without a camera the ray runs level through the ground point across the rail.
    for (const Case& c : {Case{"the middle", {1250, 1080, 10}, 1250.0f}, Case{"beyond the front", {1600, 1050, 10}, 1400.0f},
                          Case{"behind the back", {900, 950, 10}, 1000.0f}})
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CBuildToolsImpl::PutGateAcrossRail(gate, rail, c.ground));
        EXPECT_NEAR(At(gate->GetId()).x, c.x, 1e-3f);
        EXPECT_NEAR(At(gate->GetId()).y, 1000.0f, 1e-3f);
        EXPECT_NEAR(gate->GetVariable<NiPoint3>(ROTATION).z, 1.5707963f, 1e-5f) << "across the rail";
    }
}

TEST_F(FenceInsertTest, AFinishedGateChangesOnlyTheEntriesItsListsHold)
{
    const GameObjectPtr gate = Make(u"woodgate");
    gate->AddVariable<bool>("vendor", true);
    // The three names go with one open flag and no fee, and the three upgrades with two flags.
    // Finishing the gate must change entries that exist and may not write past the end of the
    // shorter lists or make them longer.
    gate->AddVariable<STDvector<String>>("provideitemlist", STDvector<String>{"item\\a", "item\\b", "item\\c"});
    gate->AddVariable<STDvector<bool>>("provideitemopenlist", STDvector<bool>{true});
    gate->AddVariable<STDvector<int32>>("provideitemfeelist", STDvector<int32>{});
    gate->AddVariable<STDvector<String>>("upgradelist", STDvector<String>{"a", "b", "c"});
    gate->AddVariable<STDvector<bool>>("upgradeopenlist", STDvector<bool>{true, true});
    LogCapture log;
    m_tools->FinishGate(gate);
    EXPECT_EQ(gate->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST), (STDvector<bool>{true}));
    EXPECT_TRUE(gate->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST).empty());
    // Only the second flag is switched off. The first keeps its value, and the third upgrade,
    // which has no flag, gets none.
    EXPECT_EQ(gate->GetVariable<STDvector<bool>>(UPGRADEOPENLIST), (STDvector<bool>{true, false}));
    const auto count = [](const char16_t* text) {
        return std::count_if(LogCapture::Debug().begin(), LogCapture::Debug().end(),
                             [text](const WString& line) { return line.find(text) != WString::npos; });
    };
    EXPECT_EQ(count(u"Invalid entry (item\\b) in provideitemlist of woodgate"), 1) << "items the game does not know";
    // Short lists are the open flags (1 of 3), the fees (0 of 3) and the upgrade flags (2 of 3),
    // which makes three records.
    EXPECT_EQ(count(u"is shorter than its names"), 3) << "one record per short list";
}
} // namespace

namespace
{
TEST_F(FenceBuildTest, BeginHangsTheFamilysPostAtTheCursorAndAFamilyWithoutOneRefuses)
{
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    // The ground point is set by hand and the flag marks it as usable. The graphics system is
    // shared, so the flag is lowered again at the end of the test.
    graphics->m_bMouseGroundPointValid = true;
    graphics->m_kMouseGroundPoint = NiPoint3(1500.0f, 1500.0f, 10.0f);
    CFenceBuildController fence;
    const GameObjectPtr tool = Make(u"woodfence");
    const GameObjectPtr start = Make(u"woodfence_j");
    // The start post is deliberately far from the mouse at (1500, 1500). The start the controller
    // reports can then come only from the snapped post, not from the cursor.
    start->GetVariable<cPosition>(POSITION) = cPosition(1200, 1300, 0);
    SNAPSYSTEM()->m_uiStartObjectId = start->GetId();
    // An end id left by an earlier segment must not survive into a new fence; Start has to clear
    // it even if it names no object.
    SNAPSYSTEM()->m_uiEndObjectId = 99u;
    ASSERT_TRUE(fence.Start(tool));
    ASSERT_TRUE(fence.m_bActive);
    ASSERT_TRUE(Exists(fence.m_uiCursorPostId));
    EXPECT_EQ(Find(fence.m_uiCursorPostId)->GetName(), u"woodfence_j");
    EXPECT_TRUE(fence.m_bHasEndPost);
    EXPECT_FLOAT_EQ(fence.m_kCursorPostSize.x, 10.0f);
    EXPECT_EQ(SNAPSYSTEM()->m_uiEndObjectId, 0u);
    EXPECT_EQ(fence.m_kStart, cPosition(1200, 1300, 0)) << "the fence starts at the post it snapped to";
    const uint32 cursor = fence.m_uiCursorPostId;
    fence.End();
    EXPECT_FALSE(Exists(cursor));

    // No ground under the mouse: no start, and no post left behind.
    graphics->m_bMouseGroundPointValid = false;
    CFenceBuildController offGround;
    const std::size_t posts = Named(u"woodfence_j").size();
    // Start returns true although the fence did not begin. Whether a build is under way is told by
    // m_bActive, and a caller that looks at the result alone would miss this.
    ASSERT_TRUE(offGround.Start(tool));
    EXPECT_FALSE(offGround.m_bActive);
    // The count includes the start post made above, so it is compared with the count before and
    // not with zero.
    EXPECT_EQ(Named(u"woodfence_j").size(), posts);
    graphics->m_bMouseGroundPointValid = true;

    // A family without a post: a record, and the tool does not start.
    Kinds()[u"bare"] = Kinds()[u"woodfence"];
    CFenceBuildController bare;
    LogCapture log;
    ASSERT_TRUE(bare.Start(Make(u"bare")));
    EXPECT_FALSE(bare.m_bActive);
    EXPECT_EQ(bare.m_uiCursorPostId, 0u);
    EXPECT_EQ(std::count_if(LogCapture::Debug().begin(), LogCapture::Debug().end(),
                            [](const WString& line) { return line.find(u"bare_j in") != WString::npos; }),
              1);
    graphics->m_bMouseGroundPointValid = false;
}
} // namespace

namespace
{
// The fence tool as the build mode drives it, on a path-finding mesh over the flat ground:
// the tool object walks as an actor, as the sample tools' data make it, so that the path
// search has an agent.
class FenceToolTest : public FenceBuildTest
{
protected:
    void SetUp() override
    {
        FenceBuildTest::SetUp();
        // The old entry is copied by value before it is replaced. If the new function looked it up
        // in the table when called, it would find itself and recurse without end.
        const lifecycletest::Kind wood = Kinds()[u"woodfence"];
        Kinds()[u"woodfence"] = [wood](GameObject& o) {
            wood(o);
            o.AddVariable<bool>("actor", true);
        };
        // This call fills m_tools, which is null until then, so the folder can be set only
        // afterwards.
        ASSERT_TRUE(buildtest::StartPathToolWorld(m_tools));
        m_tools->m_sFolder = u"test";
    }
    void TearDown() override
    {
        // The path world is taken down before the base fixture, in reverse of the order in which
        // SetUp built them.
        buildtest::EndPathToolWorld(m_tools);
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
        FenceBuildTest::TearDown();
    }
    // Sets only where the mouse meets the ground. The preview follows when MovePlacingObject is
    // called, so a test gives both the same point, at the ground's height of 10.
    void Mouse(float x, float y)
    {
        GraphicSystemImpl* graphics = GRAPHICSYSTEM();
        graphics->m_bMouseGroundPointValid = true;
        graphics->m_kMouseGroundPoint = NiPoint3(x, y, 10.0f);
    }

    CBuildToolsImpl* m_tools = nullptr;
};

TEST_F(FenceToolTest, TwoClicksLayAFenceOfPostsEveryHundredAndTheNextSegmentSharesItsEnd)
{
    Mouse(1000.0f, 1600.0f);
    // The id is not const, because PlaceObject may write the id of a new tool object into it, as
    // it does when a gate has been placed.
    uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"test");
    ASSERT_NE(tool, 0u);
    ASSERT_NE(m_tools->m_uiPlacingObjectId, 0u) << "the family's post hangs at the cursor";
    m_tools->MovePlacingObject(tool, NiPoint3(1000.0f, 1600.0f, 10.0f));
    ASSERT_TRUE(m_tools->PlaceObject(tool));
    auto* fence = dynamic_cast<CFenceBuildController*>(m_tools->m_pPathControllers->GetActive());
    ASSERT_NE(fence, nullptr);
    ASSERT_TRUE(fence->m_bActive);

    Mouse(1300.0f, 1600.0f);
    EXPECT_TRUE(m_tools->MovePlacingObject(tool, NiPoint3(1300.0f, 1600.0f, 10.0f)));
    ASSERT_EQ(fence->m_PostIds.size(), 4u) << "a post every 100 from A to B";
    // The second click commits the segment and empties these lists, so the ids are copied while
    // the preview still has them.
    const STDvector<uint32> posts = fence->m_PostIds, parts = fence->m_PartIds;
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_TRUE(m_tools->PlaceObject(tool));
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        EXPECT_TRUE(AppGameObject::IsActive(parts[i]));
        EXPECT_TRUE(Linked(parts[i], posts[i]) && Linked(parts[i], posts[i + 1]));
    }
    EXPECT_NEAR(At(posts.front()).x, 1000.0f, 1.0f);
    EXPECT_NEAR(At(posts.back()).x, 1300.0f, 1.0f);

    // The next segment starts at B's post: its first part links to it and it makes no post there.
    Mouse(1300.0f, 1900.0f);
    EXPECT_TRUE(m_tools->MovePlacingObject(tool, NiPoint3(1300.0f, 1900.0f, 10.0f)));
    ASSERT_GE(fence->m_PartIds.size(), 1u);
    const uint32 first = fence->m_PartIds.front();
    // The count is taken with the preview standing, whose first post lies on the post at B. The
    // commit drops that post in favour of the one already there, so fewer are left afterwards.
    const std::size_t before = Named(u"woodfence_j").size();
    ASSERT_TRUE(m_tools->PlaceObject(tool));
    EXPECT_TRUE(Linked(first, posts.back()));
    EXPECT_LT(Named(u"woodfence_j").size(), before) << "the second segment's first post gave way to B's";
}

// The sample data's wood fence: its posts stand in the walkers' way ("standard"), ground-fixed
// once built. Each segment after the first starts on the post the last one ended at: a tool
// that searches as a "standard" walker starts inside B's post and finds no path, one that
// searches as "fencetool", a type that the fences' own posts do not block, goes on from it.
class FenceObstacleTest : public FenceToolTest
{
protected:
    void SetUp() override
    {
        FenceToolTest::SetUp();
        for (const char16_t* name : {u"woodfence_j", u"woodfenceend_j"})
        {
            const lifecycletest::Kind post = Kinds()[name];
            // Wraps the kinds of the base fixture, so the sizes stay as they were and only the
            // blocking is added. The posts block the context "standard" and no other, which is the
            // difference the test turns on.
            Kinds()[name] = [post](GameObject& o) {
                post(o);
                o.AddVariable<bool>("obstacle", true);
                // Every game object has the flag, and activation fixes an obstacle to the ground.
                o.AddVariable<bool>("groundfixed", false);
                o.AddVariable<String>("collisiontype", "standard");
                o.AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"standard"});
            };
        }
    }
};

TEST_F(FenceObstacleTest, TheNextSegmentStartsOnTheLastPostOnlyForATypeItsPostsDoNotBlock)
{
    // Kept outside the loop, so each case wraps the plain kind and not the wrapper of the case
    // before, which would leave two collision types on the tool.
    const lifecycletest::Kind wood = Kinds()[u"woodfence"];
    for (const auto& [type, goesOn] : {std::pair{"standard", false}, std::pair{"fencetool", true}})
    {
        SCOPED_TRACE(type);
        // type comes from a structured binding, which a lambda cannot capture by name alone in
        // C++17, so it is given an initializer.
        Kinds()[u"woodfence"] = [wood, type = type](GameObject& o) {
            wood(o);
            o.AddVariable<String>("collisiontype", type);
        };
        Mouse(1000.0f, 1600.0f);
        uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"test");
        ASSERT_NE(tool, 0u);
        m_tools->MovePlacingObject(tool, NiPoint3(1000.0f, 1600.0f, 10.0f));
        ASSERT_TRUE(m_tools->PlaceObject(tool));
        auto* fence = dynamic_cast<CFenceBuildController*>(m_tools->m_pPathControllers->GetActive());
        ASSERT_NE(fence, nullptr);
        Mouse(1300.0f, 1600.0f);
        m_tools->MovePlacingObject(tool, NiPoint3(1300.0f, 1600.0f, 10.0f));
        // The first segment works for either type, since no fence post stands in the way yet. Only
        // the second one, which starts within B's post, tells the types apart.
        ASSERT_EQ(fence->m_PostIds.size(), 4u);
        const uint32 b = fence->m_PostIds.back();
        ASSERT_TRUE(m_tools->PlaceObject(tool));
        ASSERT_TRUE(Find(b)->GetBoolVariable(GROUNDFIXED));
        EXPECT_TRUE(COLLISIONSYSTEM()->TestCollisionAt("standard", Find(tool),
                                                       Find(b)->GetVariable<cPosition>(POSITION), false))
            << "B's post stands in the walkers' way";

        Mouse(1300.0f, 1900.0f);
        m_tools->MovePlacingObject(tool, NiPoint3(1300.0f, 1900.0f, 10.0f));
        EXPECT_EQ(fence->m_bTargetValid, goesOn);
        // Without a path there is no preview at all, not a shorter one: the target is marked
        // invalid and the list of posts is empty. From y 1600 to 1900 the other type lays four
        // posts, one every 100.
        EXPECT_EQ(fence->m_PostIds.size(), goesOn ? 4u : 0u) << "a preview from B's post to C";
        if (goesOn)
        {
            const uint32 first = fence->m_PartIds.front();
            ASSERT_TRUE(m_tools->PlaceObject(tool));
            EXPECT_TRUE(Linked(first, b) && Linked(b, first)) << "the second segment shares B's post";
            EXPECT_TRUE(AppGameObject::IsActive(first));
            // Two end posts may exist by now, B's and the new one, so the one with the highest id
            // is looked at.
            EXPECT_NEAR(At(Named(u"woodfenceend_j").back()).y, 1900.0f, 1.0f);
        }
        // The tool ends while its objects still exist, then everything is removed, and the snap
        // ids that named some of it are cleared last.
        m_tools->EndTool();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SNAPSYSTEM()->Reset();
    }
}

// The click that starts a fence removes the hanging preview, which held the focus; a focus left
// on a removed object deselects it, and that ends the build before the second click. The post
// in hand takes the focus, and it stays on a live post while the fence grows and shrinks back
// to nothing with the cursor at its start, where the end post it held is discarded.
TEST_F(FenceToolTest, TheFocusStaysOnALivePostFromTheFirstClickOn)
{
    const auto focusLives = [] {
        const uint32 id = FOCUSSYSTEM()->m_uiFocusId;
        // An id other than 0 is not enough, because the focus may still name an object that has
        // been removed. Both conditions are needed to tell a held focus from a lost one.
        return id != 0 && Exists(id);
    };
    Mouse(1000.0f, 1600.0f);
    uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"test");
    ASSERT_NE(tool, 0u);
    m_tools->MovePlacingObject(tool, NiPoint3(1000.0f, 1600.0f, 10.0f));
    ASSERT_EQ(FOCUSSYSTEM()->m_uiFocusId, m_tools->m_uiPlacingObjectId) << "the hanging preview";
    ASSERT_TRUE(m_tools->PlaceObject(tool));
    auto* fence = dynamic_cast<CFenceBuildController*>(m_tools->m_pPathControllers->GetActive());
    ASSERT_NE(fence, nullptr);
    EXPECT_TRUE(focusLives()) << "after the first click";

    m_tools->MovePlacingObject(tool, NiPoint3(1000.0f, 1600.0f, 10.0f));
    EXPECT_TRUE(fence->m_PostIds.empty()) << "the cursor on the start lays nothing";
    EXPECT_TRUE(focusLives()) << "the cursor on the start";

    Mouse(1300.0f, 1600.0f);
    m_tools->MovePlacingObject(tool, NiPoint3(1300.0f, 1600.0f, 10.0f));
    ASSERT_FALSE(fence->m_PostIds.empty());
    // The focus follows the end post as the fence grows. Moving back to the start discards that
    // post, so the focus has to pass to another live object at that moment.
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, fence->m_PostIds.back()) << "the fence's end post";

    Mouse(1000.0f, 1600.0f);
    m_tools->MovePlacingObject(tool, NiPoint3(1000.0f, 1600.0f, 10.0f));
    EXPECT_TRUE(fence->m_PostIds.empty());
    EXPECT_TRUE(focusLives()) << "back at the start, the end post gone";
    EXPECT_TRUE(fence->m_bActive);
}
} // namespace

namespace
{
TEST_F(FenceToolTest, AGateDroppedOnAFenceSplitsItAndOneUndoGivesTheFenceBack)
{
    // The gate is defined here because this fixture does not derive from the insert tests, which
    // have their own entry of that name.
    Kinds()[u"woodgate"] = [](GameObject& o) {
        o.AddVariable<bool>("gate", true);
        o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(60.0f, 5.0f, 50.0f);
        o.GetVariable<NiPoint3>("size") = NiPoint3(120.0f, 10.0f, 100.0f);
    };
    Mouse(1000.0f, 1600.0f);
    uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"test");
    ASSERT_NE(tool, 0u);
    // Corners only: one part from A to B.
    Find(tool)->GetVariable<float>(MAXDISTANCE) = 0.0f;
    m_tools->MovePlacingObject(tool, NiPoint3(1000.0f, 1600.0f, 10.0f));
    ASSERT_TRUE(m_tools->PlaceObject(tool));
    Mouse(1400.0f, 1600.0f);
    m_tools->MovePlacingObject(tool, NiPoint3(1400.0f, 1600.0f, 10.0f));
    ASSERT_TRUE(m_tools->PlaceObject(tool));
    m_tools->EndTool();
    ASSERT_EQ(Named(u"woodfence_f").size(), 1u);
    const uint32 piece = Named(u"woodfence_f").front();
    // The fence ends on the family's end post.
    ASSERT_EQ(Named(u"woodfenceend_j").size(), 1u);
    // The posts at the two ends have different names, so each is found alone, and the order is
    // first post, then end post.
    const STDvector<uint32> posts{Named(u"woodfence_j").front(), Named(u"woodfenceend_j").front()};
    ASSERT_EQ(Named(u"woodfence_j").size(), 1u);
    // Closes the step with the fence and opens another for the gate, so that the undo below stops
    // at the finished fence.
    UNDOSYSTEM()->EndStep();
    UNDOSYSTEM()->BeginStep();

    Mouse(1200.0f, 1600.0f);
    uint32 gate = m_tools->StartTool(u"woodgate", u"fencetool", u"test");
    ASSERT_NE(gate, 0u);
    ASSERT_EQ(m_tools->m_uiPlacingObjectId, gate) << "the gate itself hangs at the cursor";
    // The cursor is 3 off the fence's line at y 1600. The gate still takes the part as its snap
    // start, so it need not be aimed exactly.
    m_tools->MovePlacingObject(gate, NiPoint3(1200.0f, 1603.0f, 10.0f));
    EXPECT_EQ(SNAPSYSTEM()->m_uiStartObjectId, piece) << "the gate snapped into the part";
    // PlaceObject overwrites gate with the id of the next gate at the cursor, so the id of the
    // placed one is saved first.
    const uint32 placed = gate;
    ASSERT_TRUE(m_tools->PlaceObject(gate));
    EXPECT_NE(gate, placed) << "the tool starts again with a new gate";
    EXPECT_FALSE(Exists(piece));
    EXPECT_TRUE(AppGameObject::IsActive(placed));
    EXPECT_EQ(Named(u"woodfence_f").size(), 2u) << "two runs";
    EXPECT_EQ(Named(u"woodfence_j").size(), 3u) << "the old first post and the gate's two";
    m_tools->EndTool();

    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    EXPECT_FALSE(Exists(placed));
    // The undo brings the part back under its old id and not as a copy. Links are kept as ids, so
    // the two posts can refer to it again.
    ASSERT_EQ(Named(u"woodfence_f"), STDvector<uint32>{piece}) << "the part is back";
    EXPECT_EQ(Named(u"woodfence_j"), STDvector<uint32>{posts.front()}) << "nothing of the gate is left";
    EXPECT_EQ(Named(u"woodfenceend_j"), STDvector<uint32>{posts.back()});
    for (const uint32 post : posts)
        EXPECT_TRUE(Linked(piece, post) && Linked(post, piece));
}
} // namespace

namespace
{
TEST_F(FenceToolTest, APostOnAPostKeepsTheTallerOne)
{
    // The family's post has a half height of 50. An old post of 90 is taller and stays, while one
    // of 20 gives way to the new post.
    for (const auto& [height, keepsOld] : {std::pair{90.0f, true}, std::pair{20.0f, false}})
    {
        SCOPED_TRACE(height);
        Kinds()[u"oldpost"] = [h = height](GameObject& o) {
            o.AddVariable<bool>("jamb", true);
            o.AddVariable<bool>("obstacle", true);
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(10.0f, 10.0f, h);
            o.GetVariable<NiPoint3>("size") = NiPoint3(20.0f, 20.0f, 2.0f * h);
        };
        const GameObjectPtr old = Make(u"oldpost");
        BuildMove(old, NiPoint3(1500.0f, 1500.0f, 10.0f));
        AppGameObject::Activate(old, true);
        const GameObjectPtr other = Make(u"woodfence_f");
        // The link shows what happens to neighbours. When the old post is removed, the part that
        // was joined to it must end up joined to the post that replaces it.
        ObjectLinkManager::GetInstance()->Link(old, other);

        Mouse(1500.0f, 1500.0f);
        uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"test");
        ASSERT_NE(tool, 0u);
        // Read before the click, which sets the tool's id back to 0 whether the placed post stays
        // or goes.
        const uint32 placing = m_tools->m_uiPlacingObjectId;
        // The placing post must overlap the old one as an obstacle would.
        Find(placing)->AddVariable<bool>("obstacle", true);
        m_tools->MovePlacingObject(tool, NiPoint3(1500.0f, 1500.0f, 10.0f));
        ASSERT_TRUE(m_tools->PlaceObject(tool));
        EXPECT_EQ(m_tools->m_uiPlacingObjectId, 0u);
        EXPECT_EQ(Exists(old->GetId()), keepsOld);
        EXPECT_EQ(Exists(placing), !keepsOld);
        const uint32 kept = keepsOld ? old->GetId() : placing;
        EXPECT_EQ(SNAPSYSTEM()->m_uiStartObjectId, kept) << "the fence starts at the post that stays";
        EXPECT_TRUE(Linked(other->GetId(), kept)) << "the links stay with the post that stands";
        m_tools->EndTool();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SNAPSYSTEM()->Reset();
    }
}
} // namespace

namespace
{
// A fence starts on open ground near other objects: the post is refused only by an object whose
// footprint meets its own (the cell query about the post reached a crate 150 away, beside a
// walker or under the first click).
TEST_F(FenceToolTest, APostStartsAFenceUnlessAnObjectsFootprintMeetsIt)
{
    Kinds()[u"crate"] = [](GameObject& o) {
        o.AddVariable<bool>("obstacle", true);
        o.AddVariable<int32, VAR_INT>("cell", -1);
        // Half extents of 40 by 10 against the post's 10 by 10: along x the footprints meet at
        // centre distances below 50, along y below 20. So 51 is free and 49 is not. At 25 along y
        // the crate is clear, but turned by a quarter its long side points at the post and reaches
        // 50.
        o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(40.0f, 10.0f, 20.0f);
        o.GetVariable<NiPoint3>("size") = NiPoint3(80.0f, 20.0f, 40.0f);
    };
    struct Case
    {
        const char* what;
        float dx, dy, turn;
        bool starts;
    };
    const Case cases[] = {
        {"150 away, within the cells about the post", 150.0f, 0.0f, 0.0f, true},
        {"the post's side one unit off the crate's end", 51.0f, 0.0f, 0.0f, true},
        {"the post's side on the crate's end", 49.0f, 0.0f, 0.0f, false},
        {"beside the long side, turned away", 0.0f, 25.0f, 0.0f, true},
        {"the crate turned across the post", 0.0f, 25.0f, 1.5707964f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr crate = Make(u"crate");
        // Moved and turned before it is activated, so the crate goes into the game with the
        // footprint the case describes.
        BuildMove(crate, NiPoint3(1500.0f + c.dx, 1500.0f + c.dy, 10.0f));
        BuildTurn(crate, c.turn);
        AppGameObject::Activate(crate, true);
        Mouse(1500.0f, 1500.0f);
        uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"test");
        ASSERT_NE(tool, 0u);
        m_tools->MovePlacingObject(tool, NiPoint3(1500.0f, 1500.0f, 10.0f));
        EXPECT_EQ(m_tools->PlaceObject(tool), c.starts);
        // After a refused click there may be no active controller, so the pointer is tested before
        // the flag. No controller and an inactive one both count as not started.
        const CPathBuildController* active = m_tools->m_pPathControllers->GetActive();
        EXPECT_EQ(active && active->m_bActive, c.starts);
        m_tools->EndTool();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SNAPSYSTEM()->Reset();
    }
}
} // namespace
