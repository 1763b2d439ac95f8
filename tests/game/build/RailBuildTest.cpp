/*
 * Tests the rail building controller, from its curve and height arithmetic up to previews, held
 * drags, commits and undo. Many tests write the controller's fields directly and then call one
 * method, so the fields that method reads must be set first. A preview takes a straight path from
 * the tool and leaves part ids in m_PartIds and decoration ids in m_Pools; Commit turns these into
 * linked objects, and End removes them. The snap, undo and graphics systems are reached through
 * global accessors, so ids and mouse points written there are reset afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CRailBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/objects/AppGameObject.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/game/build/BuildTestSupport.h"
#include "tests/game/build/MasterCameraView.h"

namespace
{
using objecttest::LogCapture;

// Takes the place of the build host and keeps the reported values in order, so that a test can
// compare the last one with the rail's end height.
struct RailInfoRecorder : BuildHost
{
    void SetBuildInfoValue(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// A path of two positions along x at y 1000.
struct RailPath : PathEnginePath
{
    RailPath(int32 from, int32 to) : a(from, 1000, 0), b(to, 1000, 0) {}
    // The object deletes itself, so a RailPath has to come from new, as Preview makes it.
    void destroy() override { delete this; }
    std::int32_t size() override { return 2; }
    cPosition position(std::int32_t i) override { return i == 0 ? a : b; }
    std::uint32_t length() override { return static_cast<std::uint32_t>(std::abs(b.x - a.x)); }
    cPosition a, b;
};

// A track tool on flat ground at 10: jambless parts, sleepers every 50 (lifted 12 so that
// they pass the ground gap, sunk 12 again by their deepness) and pillars every 200 at the
// rail's height, so that only a raised rail carries them.
class RailBuildTest : public buildtest::BuildTest
{
protected:
    // The base fixture comes first, then the ground, then the kinds, which must be registered
    // before a test calls Make. If the terrain fails, the fatal assertion ends the set-up and
    // GoogleTest skips the test body.
    void SetUp() override
    {
        BuildTest::SetUp();
        ASSERT_NE(StartFlatTerrain(33), nullptr);
        // A data entry exists exactly for the names in Kinds, so a test makes an entry vanish by
        // erasing its kind.
        ObjectHostDouble::Shared().dataEntry = [](const WString& name, const WString&) {
            return Kinds().count(name) > 0;
        };
        Kinds()[u"track"] = [](GameObject& o) {
            o.AddVariable<String>("buildtool", "railtool");
            o.AddVariable<float>("maxangle", 1.0f);
            o.AddVariable<float>("steplength", 100.0f);
            o.AddVariable<float>("maxdistance", 2000.0f);
            o.AddVariable<float>("minsteplength", 100.0f);
            o.AddVariable<float>("maxheight", 500.0f);
            o.AddVariable<float>("traverseheight", 10000.0f);
            // The three raildeco lists run side by side, with three offset floats for each object:
            // the sleeper gets spacing 50 and offset (0, 0, 12), the pillar 200 and (0, 0, 0).
            o.AddVariable<STDvector<String>>("raildecoobject", STDvector<String>{"raildeco\\sleeper", "raildeco\\pillar"});
            o.AddVariable<STDvector<float>>("raildecospacing", STDvector<float>{50.0f, 200.0f});
            o.AddVariable<STDvector<float>>("raildecooffset", STDvector<float>{0, 0, 12, 0, 0, 0});
        };
        // The part's kind is the tool's name with "_f" added. The grey of 0.5 differs from every
        // colour channel of the blocked tint (1, 0.4, 0.4), so a tint shows.
        Kinds()[u"track_f"] = [](GameObject& o) {
            o.AddVariable<bool>("jamblessrail", true);
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 5.0f, 5.0f);
            o.AddVariable<NiPoint3>("fronttranslation", NiPoint3());
            o.AddVariable<NiPoint3>("backtranslation", NiPoint3());
            o.AddVariable<NiColorA>("colorfortexset0", NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
        };
        // The data of the decorations: the sleeper's "dimension" widens its spacing by half its
        // x; the pillar has none.
        Kinds()[u"sleeper"] = [](GameObject& o) {
            o.AddVariable<int32, VAR_INT>("cell", -1);
            // Its DIMENSION is half of it.
            o.GetVariable<NiPoint3>("size") = NiPoint3(40.0f, 10.0f, 4.0f);
            o.AddVariable<float>("deepness", 12.0f);
        };
        Kinds()[u"pillar"] = [](GameObject& o) {
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.RemoveVariable<NiPoint3>("dimension");
            o.RemoveVariable<NiPoint3>("size");
        };
        // Tests write start and end ids here by hand; a leftover id would lead a later rail to an
        // object that is gone.
        SNAPSYSTEM()->Reset();
        COLLISIONSYSTEM();
        BuildHost::Install(&m_info);
        // Opens the step that Commit's objects go into, which lets one Undo take the whole segment
        // back.
        UNDOSYSTEM()->BeginStep();
    }
    void WriteData() override
    {
        // The decorations' data entries, which the rail reads through a Config.
        Write("datatypes.ini", std::string(terraintest::kTerrainTypes) + "dimension = vec3float\ndeepness = float\n");
        // The file repeats what the kind above sets: 20, 5, 2 is half of the size 40, 10, 4, and
        // the deepness is 12 in both. Change them together, or the expected spacing and height no
        // longer fit.
        Write("raildeco/sleeper.ini", "dimension = 20, 5, 2\ndeepness = 12\n");
        Write("raildeco/pillar.ini", "deepness = 0\n");
    }
    // m_info is a member of the fixture and dies with it, so the host pointer is cleared here. The
    // base fixture is taken down last, in the reverse of SetUp.
    void TearDown() override
    {
        BuildHost::Install(nullptr);
        SNAPSYSTEM()->Reset();
        ObjectHostDouble::Shared().dataEntry = nullptr;
        BuildTest::TearDown();
    }
    // The xs are offsets from 1000: Line({0, 500}) gives (1000, 1000, 10) and (1500, 1000, 10).
    // The default z is the height of the ground.
    static STDvector<NiPoint3> Line(std::initializer_list<float> xs, float z = 10.0f)
    {
        STDvector<NiPoint3> points;
        for (const float x : xs)
            points.emplace_back(1000.0f + x, 1000.0f, z);
        return points;
    }
    // A preview of the rail along a straight path from x to x + length.
    static bool Preview(CRailBuildController& rail, const GameObjectPtr& tool, int32 length)
    {
        // The pending flag asks Update to build from the new path. Callers give the tool a null
        // path again before the test ends.
        tool->SetPath(new RailPath(1000, 1000 + length));
        rail.m_bUpdatePending = true;
        return rail.Update(tool);
    }
    static std::size_t Placed(const CRailBuildController& rail, std::size_t kind)
    {
        return kind < rail.m_Pools.size() ? rail.m_Pools[kind].size() : 0;
    }
    static long Records(const std::u16string& text)
    {
        return std::count_if(LogCapture::Debug().begin(), LogCapture::Debug().end(),
                             [&text](const WString& line) { return line.find(text) != WString::npos; });
    }
    static bool Linked(uint32 a, uint32 b)
    {
        const STDvector<uint32>& list = Ids(Find(a), LINKEDOBJECTS);
        return std::find(list.begin(), list.end(), b) != list.end();
    }

    RailInfoRecorder m_info;
};

TEST_F(RailBuildTest, CatmullRomAndPointAtDistanceFollowTheirControlPoints)
{
    // The curve runs from q1 at t 0 to q2 at t 1, while q0 and q3 only shape it. Halfway the
    // weights are -1, 9, 9 and -1 sixteenths, so h is (0 + 9 + 27 - 3) / 16 = 2.0625.
    const RailSlope q0{0, 0}, q1{1, 1}, q2{2, 3}, q3{3, 3};
    struct Curve
    {
        float t, d, h;
    };
    for (const Curve& c : {Curve{0.0f, 1.0f, 1.0f}, Curve{0.5f, 1.5f, 2.0625f}, Curve{1.0f, 2.0f, 3.0f}})
    {
        SCOPED_TRACE(c.t);
        const RailSlope at = CRailBuildController::CatmullRom(q0, q1, q2, q3, c.t);
        EXPECT_FLOAT_EQ(at.d, c.d);
        EXPECT_FLOAT_EQ(at.h, c.h);
    }

    // The segments are 100 and 50 long: distance 120 is 20 into the second and gives (100, 20),
    // and 150 is the end. As the height inside a segment comes out as 0, a caller has to supply
    // its own.
    const STDvector<NiPoint3> points{NiPoint3(0, 0, 5), NiPoint3(100, 0, 5), NiPoint3(100, 50, 7)};
    struct Along
    {
        float d;
        NiPoint3 expected;
    };
    // Inside a segment the height is 0; before and past the ends the end points themselves.
    for (const Along& c : {Along{-5.0f, NiPoint3(0, 0, 5)}, Along{0.0f, NiPoint3(0, 0, 5)},
                           Along{50.0f, NiPoint3(50, 0, 0)}, Along{120.0f, NiPoint3(100, 20, 0)},
                           Along{150.0f, NiPoint3(100, 50, 7)}, Along{900.0f, NiPoint3(100, 50, 7)}})
    {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(CRailBuildController::PointAtDistance(points, c.d), c.expected);
    }
}

TEST_F(RailBuildTest, SlopesLeadIntoTheObjectsAtTheEndsAndBendNearTheGroundAndTheTop)
{
    const GameObjectPtr tool = Make(u"track");
    // The piece rises by 20 over 100 from back to front. Leaving at its front, x 1000, the slope's
    // height is 20 - 40 = -20; leaving at its back, x 900, it is 40 - 20 = 20. The start's d is
    // negative both times, as the slope point lies behind the start.
    const GameObjectPtr piece = Make(u"track_f");
    piece->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(900, 1000, 20);
    piece->GetVariable<NiPoint3>(FRONTTRANSLATION) = NiPoint3(1000, 1000, 40);
    const STDvector<NiPoint3> fromFront = Line({0.0f, 500.0f});
    const STDvector<NiPoint3> fromBack = Line({-100.0f, 500.0f});
    CRailBuildController rail;
    RailSlope start, end;
    bool hasEnd = true;

    // Without objects: straight back, and no end slope on level ground.
    rail.ComputeSlopes(tool, fromFront, start, end, hasEnd);
    EXPECT_EQ(start.d, -1.0f);
    EXPECT_EQ(start.h, 0.0f);
    EXPECT_FALSE(hasEnd);

    // Leaving the piece: the slope points back into it, from whichever end is nearer.
    SNAPSYSTEM()->m_uiStartObjectId = piece->GetId();
    rail.ComputeSlopes(tool, fromFront, start, end, hasEnd);
    EXPECT_FLOAT_EQ(start.d, -100.0f);
    EXPECT_FLOAT_EQ(start.h, -20.0f);
    rail.ComputeSlopes(tool, fromBack, start, end, hasEnd);
    EXPECT_FLOAT_EQ(start.d, -100.0f);
    EXPECT_FLOAT_EQ(start.h, 20.0f);
    SNAPSYSTEM()->m_uiStartObjectId = 0;

    // Arriving at it: the slope runs on through it and the end height is its near end's.
    struct Arrival
    {
        float x, d, h, endHeight;
    };
    for (const Arrival& c : {Arrival{-100.0f, 100.0f, 20.0f, 20.0f}, Arrival{0.0f, 100.0f, -20.0f, 40.0f}})
    {
        SCOPED_TRACE(c.x);
        SNAPSYSTEM()->m_uiEndObjectId = piece->GetId();
        // At x 900 the rail meets the back end at 20 and runs on to 40, a slope of 20; at x 1000
        // it meets the front at 40 and runs down to 20. The call overwrites m_fEndHeight with the
        // near end's height.
        rail.ComputeSlopes(tool, Line({-1000.0f, c.x}), start, end, hasEnd);
        EXPECT_TRUE(hasEnd);
        EXPECT_FLOAT_EQ(end.d, c.d);
        EXPECT_FLOAT_EQ(end.h, c.h);
        EXPECT_FLOAT_EQ(rail.m_fEndHeight, c.endHeight);
    }
    SNAPSYSTEM()->m_uiEndObjectId = 0;

    // Open ends: coming down within the band above the ground the end bends toward the level
    // ground ahead; climbing within the band below the maximum it flattens.
    struct Open
    {
        const char* what;
        float start, end, d, h;
        bool hasEnd;
    };
    const float down = 1.0f / std::sqrt(1.0f + 0.125f * 0.125f); // unit(400, -50)
    const float up = 1.0f / std::sqrt(1.0f + 0.375f * 0.375f);   // unit(400, 150)
    // The weights fit a band of 100. An end at 50 is 40 above the ground at 10, so its own
    // direction counts 0.4 and the level one 0.6. At 450, 50 below the maximum of 500, both count
    // 0.5, and at 500 only the level part remains. An end at 300 on the way down is above the
    // lower band and gets no end slope.
    for (const Open& c : {Open{"descending near the ground", 100.0f, 50.0f, 0.6f + 0.4f * down,
                               0.4f * -0.125f * down, true},
                          Open{"descending high above", 400.0f, 300.0f, 0, 0, false},
                          Open{"climbing near the top", 300.0f, 450.0f, 0.5f + 0.5f * up, 0.5f * 0.375f * up, true},
                          Open{"at the top", 300.0f, 500.0f, 1.0f, 0.0f, true}})
    {
        SCOPED_TRACE(c.what);
        // The slope comes from these fields and not from the points: fromFront spans 500, yet the
        // expected directions use the run of 400 in m_fPathLength.
        rail.m_fStartHeight = c.start;
        rail.m_fEndHeight = c.end;
        rail.m_fPathLength = 400.0f;
        rail.ComputeSlopes(tool, fromFront, start, end, hasEnd);
        EXPECT_EQ(hasEnd, c.hasEnd);
        if (!c.hasEnd)
            continue;
        EXPECT_NEAR(end.d, c.d, 1e-5f);
        EXPECT_NEAR(end.h, c.h, 1e-5f);
    }
}

TEST_F(RailBuildTest, TheProfileResamplesBetweenTheHeightsAndNeverDipsBelowTheGround)
{
    CRailBuildController rail;
    const RailSlope back{-1.0f, 0.0f};

    // Shorter than one step: a single point at the end, at the end height.
    rail.m_fStartHeight = 10.0f;
    rail.m_fEndHeight = 60.0f;
    STDvector<NiPoint3> points = Line({0.0f, 50.0f});
    // The samples of the track replace the points passed in, so each call needs a fresh Line. Here
    // the path of 50 holds no whole step of 100.
    rail.ComputeHeightProfile(nullptr, points, 100.0f, 1.0f, back);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], NiPoint3(1050.0f, 1000.0f, 60.0f));

    // Straight and level: past the first sample kept in the middle every one repeats its
    // direction and goes; the first and the last stay.
    rail.m_fEndHeight = 10.0f;
    points = Line({0.0f, 300.0f, 1000.0f});
    rail.ComputeHeightProfile(nullptr, points, 100.0f, 1.0f, back);
    ASSERT_GE(points.size(), 2u);
    EXPECT_LE(points.size(), 3u);
    EXPECT_EQ(points.front(), NiPoint3(1000.0f, 1000.0f, 10.0f));
    EXPECT_EQ(points.back(), NiPoint3(2000.0f, 1000.0f, 10.0f));
    for (const NiPoint3& p : points)
        EXPECT_EQ(p.z, 10.0f);

    // A start slope that comes down steeply would carry the curve under the ground; a slope
    // with the wrong sign is mirrored, so both give the same track.
    rail.m_fEndHeight = 200.0f;
    STDvector<NiPoint3> steep = Line({0.0f, 1000.0f});
    rail.ComputeHeightProfile(nullptr, steep, 100.0f, 1.0f, RailSlope{-1.0f, 1.0f});
    STDvector<NiPoint3> mirrored = Line({0.0f, 1000.0f});
    rail.ComputeHeightProfile(nullptr, mirrored, 100.0f, 1.0f, RailSlope{1.0f, -1.0f});
    ASSERT_GT(steep.size(), 2u) << "a bending track keeps its samples";
    EXPECT_EQ(steep, mirrored);
    bool touched = false;
    for (const NiPoint3& p : steep)
    {
        const float ground = TERRAINIMPL()->GetHeight(p.x, p.y, false);
        EXPECT_GE(p.z, ground);
        touched = touched || p.z == ground;
    }
    EXPECT_TRUE(touched) << "the dip was lifted onto the ground";
    EXPECT_FLOAT_EQ(steep.back().z, 200.0f);
    const RailSlope down{1.0f, -1.0f}, upside{-1.0f, 1.0f};
    STDvector<NiPoint3> a = Line({0.0f, 1000.0f}), b = Line({0.0f, 1000.0f});
    // The slopes (1, -1) and (-1, 1) lie on the same line through the end, so mirroring one gives
    // the other.
    rail.ComputeHeightProfile(&down, a, 100.0f, 1.0f, back);
    rail.ComputeHeightProfile(&upside, b, 100.0f, 1.0f, back);
    EXPECT_EQ(a, b) << "an end slope pointing back is mirrored";

    // A step that cannot advance takes the default, with one record.
    for (const float step : {0.0f, -5.0f, std::nanf("")})
    {
        SCOPED_TRACE(step);
        LogCapture log;
        // NaN has a row of its own because a comparison such as step <= 0 is false for it. Equal
        // results with a step of 100 show that the default is 100 here.
        STDvector<NiPoint3> fixed = Line({0.0f, 1000.0f}), plain = Line({0.0f, 1000.0f});
        rail.ComputeHeightProfile(nullptr, fixed, step, 1.0f, RailSlope{-1.0f, 1.0f});
        // Counted before the second profile runs, so that a record from that call cannot be taken
        // for one of the first.
        const auto records = std::count_if(log.Debug().begin(), log.Debug().end(),
                                           [](const WString& r) { return r.find(u"cannot advance") != WString::npos; });
        rail.ComputeHeightProfile(nullptr, plain, 100.0f, 1.0f, RailSlope{-1.0f, 1.0f});
        EXPECT_EQ(fixed, plain);
        EXPECT_EQ(records, 1);
    }
}

TEST_F(RailBuildTest, DecorationsKeepOffTheGroundAndThinOutAboveTheTraverseHeight)
{
    const GameObjectPtr tool = Make(u"track");
    CRailBuildController rail;
    // Placement goes by pool index, so both pools have to exist: 0 for the sleeper and 1 for the
    // pillar, as in the tool's list.
    rail.m_Pools.resize(2);
    rail.m_fPathLength = 1000.0f;
    const NiPoint3 none(0, 0, 0);
    struct Case
    {
        const char* what;
        float z, traverse;
        std::size_t placed;
    };
    // Pillars every 200 along 1000: five spots.
    for (const Case& c : {Case{"on the ground", 10.0f, 10000.0f, 0}, Case{"9.5 above", 19.5f, 10000.0f, 0},
                          Case{"10.5 above", 20.5f, 10000.0f, 5}, Case{"above the traverse height", 300.0f, 100.0f, 2}})
    {
        SCOPED_TRACE(c.what);
        tool->GetVariable<float>(TRAVERSEHEIGHT) = c.traverse;
        // With the ground at 10 and a gap of 10 to pass, z 19.5 fails and 20.5 gets all 1000 / 200
        // = 5 spots. At 300, with a traverse height of 100, two of the five remain.
        rail.PlaceDecorations(1, tool, "raildeco\\pillar", 200.0f, none, Line({0.0f, 1000.0f}, c.z));
        EXPECT_EQ(Placed(rail, 1), c.placed);
        // Emptied after each row, because a later placement can keep what an earlier one left.
        rail.DiscardDecorations();
    }

    // The sleeper's dimension widens 40 to 50; an offset turns with the track and its deepness
    // sinks it back onto the rail.
    tool->GetVariable<float>(TRAVERSEHEIGHT) = 10000.0f;
    STDvector<NiPoint3> along;
    along.emplace_back(1000.0f, 1000.0f, 10.0f);
    along.emplace_back(1000.0f, 2000.0f, 10.0f);
    rail.PlaceDecorations(0, tool, "raildeco\\sleeper", 40.0f, NiPoint3(5, 0, 12), along);
    // With a spacing of 50, the track of 1000 holds 20 sleepers, and the second stands at y 1050.
    // Its z is 10 plus 12 for the offset, less 12 for the deepness, which is the rail's 10 again.
    ASSERT_EQ(Placed(rail, 0), 20u);
    const GameObjectPtr second = Find(rail.m_Pools[0][1].id);
    const NiPoint3 at = second->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(std::hypot(at.x - 1000.0f, at.y - 1050.0f), 5.0f, 1e-3f) << "the offset turned with the track";
    EXPECT_NEAR(at.z, 10.0f, 1e-4f);

    // Shortening below one spacing keeps the earlier previews; a shorter placement trims them.
    const STDvector<CRailBuildController::Decoration> before = rail.m_Pools[0];
    // 30 is less than one spacing of 50, so the call leaves the 20 sleepers alone; at 200 it needs
    // 200 / 50 = 4 and takes the surplus from the back of the pool.
    rail.m_fPathLength = 30.0f;
    rail.PlaceDecorations(0, tool, "raildeco\\sleeper", 40.0f, NiPoint3(0, 0, 12), along);
    EXPECT_EQ(Placed(rail, 0), before.size());
    rail.m_fPathLength = 200.0f;
    rail.PlaceDecorations(0, tool, "raildeco\\sleeper", 40.0f, NiPoint3(0, 0, 12), along);
    EXPECT_EQ(Placed(rail, 0), 4u);
    EXPECT_FALSE(Exists(before.back().id)) << "the surplus leaves the game";
    rail.DiscardDecorations();
    EXPECT_FALSE(Exists(before.front().id));

    // Spacings that cannot advance skip the kind, one record each time; a missing spacing or a
    // missing data entry places nothing.
    rail.m_fPathLength = 1000.0f;
    for (const float spacing : {0.0f, -20.0f, std::nanf("")})
    {
        SCOPED_TRACE(spacing);
        LogCapture log;
        // At z 100 the pillars would pass the ground gap, so the empty pool comes from the
        // spacing.
        rail.PlaceDecorations(1, tool, "raildeco\\pillar", spacing, none, Line({0.0f, 1000.0f}, 100.0f));
        EXPECT_EQ(Placed(rail, 1), 0u);
        EXPECT_EQ(Records(u"skipped"), 1);
    }
    rail.PlaceDecorations(1, tool, "raildeco\\nothing", 100.0f, none, Line({0.0f, 1000.0f}, 100.0f));
    EXPECT_EQ(Placed(rail, 1), 0u);
    // Two kinds now share a list of one spacing, so the pillar at index 1 has no entry to read.
    tool->GetVariable<STDvector<float>>(RAILDECOSPACING) = STDvector<float>{50.0f};
    {
        LogCapture log;
        rail.PlaceAllDecorations(tool, Line({0.0f, 1000.0f}, 100.0f));
        EXPECT_EQ(Placed(rail, 1), 0u) << "the pillar has no spacing";
        EXPECT_EQ(Records(u"has no spacing"), 1);
    }
    rail.DiscardDecorations();
}

TEST_F(RailBuildTest, TheEndHeightKeepsWithinThePitchOfTheLastLength)
{
    const GameObjectPtr tool = Make(u"track");
    CRailBuildController rail;
    rail.m_fStartHeight = 10.0f;
    rail.m_fEndHeight = 300.0f;
    ASSERT_TRUE(Preview(rail, tool, 1000));
    // The pitch limit uses the length that the last preview measured. A new controller has none,
    // which allows no rise, so the wanted 300 falls back to the start's 10; this preview then
    // stores 1000 for the next one.
    EXPECT_EQ(rail.m_fEndHeight, 10.0f) << "a new controller has no length yet";
    EXPECT_FLOAT_EQ(rail.m_fPathLength, 1000.0f);
    EXPECT_FLOAT_EQ(m_info.values.back(), 10.0f);
    struct Case
    {
        float wanted, kept;
    };
    // Over a length of 1000 the kept rise is at most 750: 10 + 750 = 760 and 10 - 750 = -740.
    // Neither the tool's maximum height of 500 nor the ground at 10 limits the field here.
    for (const Case& c : {Case{300.0f, 300.0f}, Case{2000.0f, 760.0f}, Case{-2000.0f, -740.0f}})
    {
        SCOPED_TRACE(c.wanted);
        rail.m_fEndHeight = c.wanted;
        ASSERT_TRUE(Preview(rail, tool, 1000));
        EXPECT_FLOAT_EQ(rail.m_fEndHeight, c.kept);
    }
    // No point of the track is below the ground, and the ends are where the heights say.
    rail.m_fEndHeight = 300.0f;
    ASSERT_TRUE(Preview(rail, tool, 1000));
    ASSERT_GE(rail.m_PartIds.size(), 2u);
    EXPECT_FLOAT_EQ(Find(rail.m_PartIds.back())->GetVariable<NiPoint3>(FRONTTRANSLATION).z, 300.0f);
    EXPECT_FLOAT_EQ(Find(rail.m_PartIds.front())->GetVariable<NiPoint3>(BACKTRANSLATION).z, 10.0f);
    for (const uint32 id : rail.m_PartIds)
        EXPECT_GE(Find(id)->GetVariable<NiPoint3>(TRANSLATION).z, 10.0f);
    // Sleepers every 50 along the whole track, pillars only where it runs 10 or more above the ground.
    EXPECT_GT(Placed(rail, 0), 15u);
    // The track climbs from 10 to 300, so the spot at its start has no room for a pillar and fewer
    // than five can stand.
    EXPECT_GT(Placed(rail, 1), 0u);
    EXPECT_LT(Placed(rail, 1), 5u);
    rail.End();
    tool->SetPath(nullptr);
}

TEST_F(RailBuildTest, ObjectsTooCloseAboveOrBelowBlockAPartAndTintIt)
{
    Kinds()[u"gate"] = [](GameObject& o) {
        o.AddVariable<bool>("gate", true);
        o.AddVariable<STDvector<String>>("openfor", STDvector<String>{"vehicle"});
    };
    Kinds()[u"plank"] = [](GameObject& o) {
        o.AddVariable<NiPoint3>("fronttranslation", NiPoint3());
        o.AddVariable<NiPoint3>("backtranslation", NiPoint3());
        o.RemoveVariable<NiPoint3>("size");
    };
    const GameObjectPtr part = Make(u"track_f");
    // The centre is at 100 and the ends are at 100 and 130, so the rows can tell a test by centre
    // from one by ends.
    part->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(2500.0f, 1000.0f, 100.0f);
    part->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(2450.0f, 1000.0f, 100.0f);
    part->GetVariable<NiPoint3>(FRONTTRANSLATION) = NiPoint3(2550.0f, 1000.0f, 130.0f);
    struct Case
    {
        const char* what;
        const char16_t* kind;
        float above, clearance;
        float size; // < 0: the object has none
        bool blocked;
    };
    // A gate open for vehicles passes only when level with the rail. Without clearance the size
    // decides for an object below: a crate at 70 with a height of 40 reaches 110, over the rail's
    // 100, and blocks.
    for (const Case& c : {Case{"a vehicle gate level with the rail", u"gate", 0.0f, 20.0f, 2.0f, false},
                          Case{"the gate 0.5 above", u"gate", 0.5f, 20.0f, 2.0f, true},
                          Case{"the gate 0.5 below", u"gate", -0.5f, 20.0f, 2.0f, true},
                          Case{"a crate farther above than the clearance", u"crate", 25.0f, 20.0f, 2.0f, false},
                          Case{"no clearance and a crate below without a size", u"crate", -30.0f, 0.0f, -1.0f, false},
                          Case{"no clearance and a crate below, 40 high", u"crate", -30.0f, 0.0f, 40.0f, true},
                          Case{"no clearance and a crate above, 40 high", u"crate", 30.0f, 0.0f, 40.0f, false},
                          Case{"a piece whose low end comes within the clearance", u"plank", 45.0f, 20.0f, -1.0f, true},
                          Case{"a piece clear above the part's high end", u"plank", 80.0f, 20.0f, -1.0f, false}})
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr other = Make(c.kind);
        NiPoint3 at = part->GetVariable<NiPoint3>(TRANSLATION);
        at.z += c.above;
        other->GetVariable<NiPoint3>(TRANSLATION) = at;
        if (c.size >= 0.0f)
            other->GetVariable<NiPoint3>("size") = NiPoint3(10.0f, 10.0f, c.size);
        else
            other->RemoveVariable<NiPoint3>("size");
        // Of the kinds used here, only the plank has end translations. Raised by 45, its low end
        // at 145 is 15 over the part's high end at 130, within the clearance of 20; raised by 80
        // it is 50 over it.
        if (other->HasVariable<NiPoint3>(BACKTRANSLATION))
        {
            // Level across 100, raised as its centre is.
            other->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(2450.0f, 1000.0f, at.z);
            other->GetVariable<NiPoint3>(FRONTTRANSLATION) = NiPoint3(2550.0f, 1000.0f, at.z + 5.0f);
        }
        EXPECT_EQ(CRailBuildController::IsTooClose(part, other, c.clearance), c.blocked);
    }

    // The check tints the parts it tests and blocks the target; alone, the first part is never tested.
    CRailBuildController rail;
    rail.m_PartIds.push_back(part->GetId());
    rail.m_bTargetValid = true;
    rail.CheckClearance(20.0f);
    EXPECT_FALSE(rail.m_bBlocked);
    EXPECT_EQ(part->GetVariable<NiColorA>(COLORFORTEXSET0).g, 0.5f) << "not tested, not tinted";
    rail.m_bBlocked = true;
    rail.MarkClear(GameObjectPtr());
    EXPECT_EQ(part->GetVariable<NiColorA>(COLORFORTEXSET0).g, 0.5f) << "a blocked rail keeps its red";
    rail.m_bBlocked = false;
    // The null object shows that the tint goes to the parts listed in m_PartIds.
    rail.MarkBlocked(GameObjectPtr());
    EXPECT_EQ(part->GetVariable<NiColorA>(COLORFORTEXSET0), NiColorA(1.0f, 0.4f, 0.4f, 1.0f));
    // The part was made by the test and not by the rail, so its id leaves the list before the
    // controller goes out of scope.
    rail.m_PartIds.clear();
}

TEST_F(RailBuildTest, ACommitLinksTheChainAsOneUndoStepAndAClosingClickKeepsIt)
{
    const GameObjectPtr tool = Make(u"track");
    CRailBuildController rail;
    // Begin is not called here, so the tool is switched on by hand; otherwise the later checks of
    // m_bActive would show nothing about Commit.
    rail.m_bActive = true;
    rail.m_fStartHeight = 10.0f;
    rail.m_fEndHeight = 10.0f;
    // The length has to be there before the preview, or the pitch limit would pull the end height
    // down to the start's 10.
    rail.m_fPathLength = 1000.0f;
    const GameObjectPtr start = Make(u"track_f");
    SNAPSYSTEM()->m_uiStartObjectId = start->GetId();
    rail.m_fEndHeight = 200.0f;
    ASSERT_TRUE(Preview(rail, tool, 1000));
    // A copy, so that the ids can still be looked up after Commit and Undo.
    const STDvector<uint32> parts = rail.m_PartIds;
    ASSERT_GE(parts.size(), 2u);
    STDvector<uint32> decorations;
    for (const auto& pool : rail.m_Pools)
        for (const auto& entry : pool)
            decorations.push_back(entry.id);
    ASSERT_FALSE(decorations.empty());
    const NiPoint3 front = Find(parts.back())->GetVariable<NiPoint3>(FRONTTRANSLATION);

    ASSERT_TRUE(rail.Commit(tool));
    EXPECT_TRUE(Linked(start->GetId(), parts.front()) && Linked(parts.front(), start->GetId()));
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        EXPECT_TRUE(Linked(parts[i], parts[i + 1]) && Linked(parts[i + 1], parts[i]));
    for (const uint32 id : decorations)
    {
        EXPECT_TRUE(AppGameObject::IsActive(id));
        EXPECT_FALSE(Ids(Find(id), LINKEDOBJECTS).empty()) << "each decoration hangs on its part";
    }
    // The chain goes on from here: the last part becomes the start object of the next segment, and
    // both heights take the height of its front end.
    EXPECT_EQ(SNAPSYSTEM()->m_uiStartObjectId, parts.back());
    EXPECT_EQ(SNAPSYSTEM()->m_iStartSide, 1);
    EXPECT_FLOAT_EQ(rail.m_fStartHeight, front.z);
    EXPECT_FLOAT_EQ(rail.m_fEndHeight, front.z);
    EXPECT_TRUE(rail.m_bActive) << "an open end keeps the tool";
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    for (const uint32 id : parts)
        EXPECT_FALSE(Exists(id));
    for (const uint32 id : decorations)
        EXPECT_FALSE(Exists(id)) << "the decorations go with the segment";

    // A click that closes on the object the segment started from builds nothing and keeps the chain.
    const GameObjectPtr stand = Make(u"track_f");
    // With the same object at both ends, Commit still returns true but drops the preview's parts
    // and decorations instead of linking them.
    SNAPSYSTEM()->m_uiStartObjectId = SNAPSYSTEM()->m_uiEndObjectId = stand->GetId();
    ASSERT_TRUE(Preview(rail, tool, 1000));
    const STDvector<uint32> dropped = rail.m_PartIds;
    ASSERT_TRUE(rail.Commit(tool));
    EXPECT_TRUE(rail.m_PartIds.empty());
    EXPECT_FALSE(Exists(dropped.front()));
    EXPECT_TRUE(rail.m_Pools.empty() || rail.m_Pools[0].empty());
    EXPECT_TRUE(rail.m_bActive);

    // A commit onto another end object finishes the chain and the tool.
    const GameObjectPtr target = Make(u"track_f");
    // The back end lies where the path ends, at x 1000 + 1000, and at the snap point set below.
    // The start id is 0, so the rule for closing on the start object does not apply.
    target->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(2000, 1000, 10);
    target->GetVariable<NiPoint3>(FRONTTRANSLATION) = NiPoint3(2100, 1000, 10);
    SNAPSYSTEM()->m_uiStartObjectId = 0;
    SNAPSYSTEM()->m_uiEndObjectId = target->GetId();
    SNAPSYSTEM()->m_kSnapPoint = NiPoint3(2000, 1000, 10);
    ASSERT_TRUE(Preview(rail, tool, 1000));
    const uint32 last = rail.m_PartIds.back();
    ASSERT_TRUE(rail.Commit(tool));
    EXPECT_TRUE(Linked(last, target->GetId()));
    EXPECT_FALSE(rail.m_bActive);
    EXPECT_EQ(SNAPSYSTEM()->m_uiStartObjectId, 0u) << "End cleared the snap system";
    tool->SetPath(nullptr);
}

TEST_F(RailBuildTest, TheHeightDragStartsAtTheLastPartAndStopsAtTheMaximum)
{
    const GameObjectPtr tool = Make(u"track");
    CRailBuildController rail;
    EXPECT_FALSE(rail.DragHeight(tool)) << "no part to drag";
    rail.m_fStartHeight = rail.m_fEndHeight = 10.0f;
    ASSERT_TRUE(Preview(rail, tool, 1000));
    // The first call only fixes the anchor at the end of the last part, x 1000 + 1000; later calls
    // may change the height.
    ASSERT_TRUE(rail.DragHeight(tool));
    EXPECT_TRUE(rail.IsHeightDragActive());
    EXPECT_FLOAT_EQ(rail.m_kDragAnchor.x, 2000.0f);
    EXPECT_FLOAT_EQ(rail.m_kDragAnchor.z, 10.0f) << "the ground under the end";
    // Without a master camera the height stays; the maximum still holds it down.
    EXPECT_TRUE(rail.DragHeight(tool));
    EXPECT_EQ(rail.m_fEndHeight, 10.0f);
    // The end stands at 10, so a maximum of 5 must lower it even when the mouse gives no new
    // height.
    tool->GetVariable<float>(MAXHEIGHT) = 5.0f;
    rail.m_fPathLength = 1000.0f;
    EXPECT_TRUE(rail.DragHeight(tool));
    EXPECT_EQ(rail.m_fEndHeight, 5.0f);
    rail.EndHeightDrag();
    EXPECT_FALSE(rail.IsHeightDragActive());
    rail.End();
    tool->SetPath(nullptr);
}

// The drag as build mode runs it: the build tools say a path can be dragged once the rail tool
// draws, and each drag move lifts the end to where the mouse's ray through the master camera
// meets the upright plane at the end, as far as the tool's maximum height.
TEST_F(RailBuildTest, AHeldDragThroughTheBuildToolsLiftsTheEndWithTheMouseUpToTheMaximum)
{
    // The middle of the view meets the plane x = 2000 (the end) at 110.
    buildtest::MasterCameraView view(110.0f + 2000.0f * std::tan(0.5f));
    GRAPHICSYSTEM()->m_kMouseGroundPoint = NiPoint3(1000.0f, 1000.0f, 10.0f);
    GRAPHICSYSTEM()->m_bMouseGroundPointValid = true;
    CBuildToolsImpl* tools = BUILDTOOLS();
    tools->Shutdown();
    ASSERT_TRUE(tools->Initialize());
    EXPECT_FALSE(tools->BeginPath()) << "no rail is being drawn";
    const GameObjectPtr tool = Make(u"track");
    // The set picks the controller from the tool's "buildtool" text, and the cast checks its type
    // before the test touches its fields.
    tools->m_pPathControllers->Select(tool);
    auto* rail = dynamic_cast<CRailBuildController*>(tools->m_pPathControllers->GetActive());
    ASSERT_NE(rail, nullptr);
    ASSERT_TRUE(rail->Start(tool));
    ASSERT_TRUE(rail->m_bActive);
    // Replaces the heights that Start chose, so that the lift is measured from the ground at 10.
    rail->m_fStartHeight = rail->m_fEndHeight = 10.0f;
    ASSERT_TRUE(Preview(*rail, tool, 1000));
    ASSERT_TRUE(tools->BeginPath());
    ASSERT_TRUE(view.Look());

    float time = 1.0f;
    const auto drag = [&](int32 y) {
        EventData event;
        event.type = evtMouseMove;
        // The event packs y into the upper 16 bits and x into the lower ones: y 300 gives 300 *
        // 65536 + 400 = 19661200. Shifting an unsigned value keeps a large y from overflowing a
        // signed one.
        event.value = static_cast<int32>((static_cast<uint32>(y) << 16) | 400u);
        EVENTSYSTEM()->PostEvent(event);
        // The move is posted to the event system, so Update has to run before DragPath can see the
        // new mouse position.
        EVENTSYSTEM()->Update(time += 0.1f);
        tools->DragPath();
        const GameObjectPtr last = Find(rail->m_PartIds.back());
        return last ? last->GetVariable<NiPoint3>(FRONTTRANSLATION).z : -1.0f;
    };
    drag(300);
    EXPECT_TRUE(rail->IsHeightDragActive());
    EXPECT_EQ(rail->m_fEndHeight, 10.0f) << "the press only anchors the drag";
    // The mouse has not moved since the press, yet the end rises to 110: the height follows the
    // ray and not the distance moved.
    EXPECT_NEAR(drag(300), 110.0f, 1.0f);
    EXPECT_NEAR(rail->m_fEndHeight, 110.0f, 1.0f);
    const float higher = drag(290);
    EXPECT_GT(higher, 150.0f) << "the mouse moved up";
    EXPECT_LT(higher, 500.0f);
    // The pitch limit over 1000 would allow 760, so it is the tool's maximum height that stops the
    // end at 500.
    EXPECT_NEAR(drag(0), 500.0f, 1e-3f) << "held at the tool's maximum height";
    EXPECT_EQ(rail->m_fEndHeight, 500.0f);
    rail->EndHeightDrag();
    rail->End();
    tools->Shutdown();
    tool->SetPath(nullptr);
    GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
}

// The rail's end hangs at its height under the pointer: the ray from the camera lowered by the
// end's height meets the ground where the end stands. An end higher than the camera leaves no
// such ray, and the end follows the ground under the pointer.
TEST(RailCursorTest, TheEndFollowsThePointerAtItsHeightOrOnTheGroundWhenAboveTheCamera)
{
    // The camera is at 100. With the end at 50, the lowered ray starts 50 above the ground; with
    // the end at 300 nothing would be left, so the full 100 counts.
    buildtest::MasterCameraView view(100.0f);
    ASSERT_TRUE(view.Look());
    CRailBuildController rail;
    NiPoint3 point;
    rail.m_fEndHeight = 50.0f;
    ASSERT_TRUE(rail.GetCursorPoint(GameObjectPtr(), point));
    EXPECT_NEAR(point.x, buildtest::MasterCameraView::Ahead(50.0f), 0.5f);
    rail.m_fEndHeight = 300.0f;
    ASSERT_TRUE(rail.GetCursorPoint(GameObjectPtr(), point)) << "a raised end keeps the pointer";
    EXPECT_NEAR(point.x, buildtest::MasterCameraView::Ahead(100.0f), 0.5f);
}

TEST_F(RailBuildTest, BeginMakesTheTemplatePartAndStartsAtTheSnapPointAndEndLeavesNothing)
{
    // The ground point at 1500 competes with the snap point at x 1200 and height 60; the checks
    // below show that the snap point wins when a start object is set.
    GRAPHICSYSTEM()->m_kMouseGroundPoint = NiPoint3(1500.0f, 1000.0f, 10.0f);
    GRAPHICSYSTEM()->m_bMouseGroundPointValid = true;
    const GameObjectPtr tool = Make(u"track");
    const GameObjectPtr start = Make(u"track_f");
    SNAPSYSTEM()->m_uiStartObjectId = start->GetId();
    // Begin has to clear this leftover, or the new rail would not count as open at its end.
    SNAPSYSTEM()->m_uiEndObjectId = start->GetId();
    SNAPSYSTEM()->m_kSnapPoint = NiPoint3(1200.0f, 1000.0f, 60.0f);
    CRailBuildController rail;
    ASSERT_TRUE(rail.Begin(tool));
    const GameObjectPtr part = Find(rail.m_uiCursorPostId);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetName(), u"track_f");
    EXPECT_EQ(SNAPSYSTEM()->m_uiEndObjectId, 0u);
    EXPECT_EQ(rail.m_fStartHeight, 60.0f);
    EXPECT_EQ(rail.m_fEndHeight, 60.0f);
    EXPECT_EQ(rail.m_kStart.x, 1200);
    EXPECT_TRUE(rail.IsEndOpen());

    rail.m_fPathLength = 1000.0f;
    ASSERT_TRUE(Preview(rail, tool, 1000));
    // The ids are collected before End, which empties the pools they come from.
    STDvector<uint32> made = rail.m_PartIds;
    for (const auto& pool : rail.m_Pools)
        for (const auto& entry : pool)
            made.push_back(entry.id);
    rail.End();
    EXPECT_FALSE(Exists(part->GetId()));
    for (const uint32 id : made)
        EXPECT_FALSE(Exists(id));
    EXPECT_TRUE(rail.m_Pools.empty() || rail.m_Pools[0].empty());

    // Without the part's data the tool does not start, and says why.
    Kinds().erase(u"track_f");
    LogCapture log;
    CRailBuildController none;
    EXPECT_FALSE(none.Begin(tool));
    EXPECT_EQ(none.m_uiCursorPostId, 0u);
    // The counts of both logs are added, so the message may go to either one, but none or two
    // would fail.
    const auto said = [](const std::vector<WString>& records) {
        return std::count_if(records.begin(), records.end(),
                             [](const WString& r) { return r.find(u"track_f") != WString::npos; });
    };
    EXPECT_EQ(said(log.Debug()) + said(log.Console()), 1) << "the part it could not make";
    GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
    tool->SetPath(nullptr);
}

TEST_F(RailBuildTest, TheTwoRailToolsHaveControllersOfTheirOwn)
{
    PathControllerSet set;
    // The set keeps the two rail tools at indexes 4 and 5. Separate instances keep the parts,
    // heights and blocked flag of one tool apart from the other's.
    auto* rail = dynamic_cast<CRailBuildController*>(set.GetController(4));
    auto* bridgeway = dynamic_cast<CRailBuildController*>(set.GetController(5));
    ASSERT_NE(rail, nullptr);
    ASSERT_NE(bridgeway, nullptr);
    EXPECT_NE(rail, bridgeway);
    const GameObjectPtr tool = Make(u"track");
    set.Select(tool);
    EXPECT_EQ(set.GetActiveIndex(), 4);
    // The same tool object gets a new text, so Select has to read it again instead of remembering
    // the tool.
    tool->GetVariable<String>("buildtool") = "bridgewaytool";
    set.Select(tool);
    EXPECT_EQ(set.GetActiveIndex(), 5);
}
} // namespace
