// Actors driven only by the navigation controller's updates on the collision tests' painted
// 65 x 65 ground: a walker follows a path of ten points to its goal, a sitter rides a
// turning bench and gets off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyCache.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/ai/ScanTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorscenariotest
{
using motiontest::Anim;
constexpr float kPi = 3.14159274f;

// The entries of the record message in the order the replication tests and sends them.
const HashKey kTableOrder[] = {ANIMATION,     TARGETDIR,   TARGETPOS,       TARGETANIM,         CURVERADIUS,
                               TARGETMOVETRANSLATION,      TARGETMOVEROTATION, POSITION,     TRANSLATION,
                               FINEPOSX,      FINEPOSY,    ROTATION,        INTERACTORID,       INTERACTORPOS,
                               INTERACTORDIR, INTERACTORDIFF, INTERACTORNODENAME, IPATHPOINTER, ONACTIONANIM,
                               WALKANIMATION, GRAVITYMODE, FLYMODE,         SMOOTHMODE,         SLIDEMODE,
                               WAYMODE,       WATERMODE,   DIVEMODE};

int TableIndex(HashKey key)
{
    for (std::size_t i = 0; i < std::size(kTableOrder); ++i)
        if (kTableOrder[i] == key)
            return static_cast<int>(i);
    return -1;
}

std::string Entry(int32 type, HashKey key)
{
    return std::to_string(type) + " " + std::string(HashKeyCache::GetName(key));
}
using Entries = std::vector<std::string>;

Entries Names(const std::vector<ActorHost::NetVariable>& entries)
{
    Entries out;
    for (const ActorHost::NetVariable& entry : entries)
        out.push_back(Entry(entry.type, entry.key));
    return out;
}

class ActorScenarioTest : public scantest::ScanWorldTest
{
protected:
    void SetUp() override
    {
        ScanWorldTest::SetUp();
        AnimCodes::InitializeTables();
        NavigationController::ResetSettings();
        ASSERT_TRUE(m_navigation.Initialize());
        Load(100, true);
        m_host.recording = true;
    }
    void TearDown() override
    {
        for (const GameObjectPtr& actor : m_actors)
            actor->SetPath(nullptr);
        m_actors.clear();
        NavigationController::ResetSettings();
        ScanWorldTest::TearDown();
    }

    // A walker of the sample's kind at the point, heading 0 (+x): 5 units a step, turns of
    // 0.08, blends of 0.2 s and a stop distance of 3.
    GameObjectPtr MakeWalker(uint32 id, const NiPoint3& at)
    {
        GameObjectPtr actor = PlaceActor(id, at, "visitor", {"visitor"});
        motiontest::AddMovementVariables(*actor);
        actor->AddVariable<float>("targetdir", -1.0f);
        actor->AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
        actor->AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, -0.08f));
        actor->AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, 0.08f));
        actor->AddVariable<float>("timestand2", 0.2f);
        actor->AddVariable<float>("time2stand", 0.2f);
        actor->AddVariable<float>("distancewalk2stand", 3.0f);
        actor->AddVariable<float>("timescale", 1.0f);
        m_actors.push_back(actor);
        return actor;
    }
    // The mesh's path through the points, as a path finder would hand it over.
    static PathEnginePath* PathThrough(const std::vector<cPosition>& points)
    {
        std::string text = std::to_string(points.size());
        for (const cPosition& p : points)
            text += " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.cell);
        return COLLISIONSYSTEM()->m_pMesh->loadPath(text.data(), static_cast<uint32>(text.size()));
    }
    // Each record message lists its entries in the table's order, each once.
    void ExpectRecordsInTableOrder() const
    {
        for (const motiontest::MotionHost::Record& record : m_host.records)
            for (std::size_t i = 0; i < record.entries.size(); ++i)
            {
                const int index = TableIndex(record.entries[i].key);
                EXPECT_GE(index, 0) << HashKeyCache::GetName(record.entries[i].key);
                if (i > 0)
                {
                    EXPECT_GT(index, TableIndex(record.entries[i - 1].key))
                        << HashKeyCache::GetName(record.entries[i].key);
                }
            }
    }
    static NiPoint3 Place(const GameObjectPtr& object) { return object->GetVariable<NiPoint3>(TRANSLATION); }
    static float Heading(const GameObjectPtr& object) { return object->GetVariable<NiPoint3>(ROTATION).z; }
    static AnimCode Animation(const GameObjectPtr& object) { return object->GetVariable<AnimCode>(ANIMATION); }

    motiontest::MotionHost m_host;
    NavigationController m_navigation;
    std::vector<GameObjectPtr> m_actors;
};

// Ten points on the flat ground south of the first rock range, with corners both ways;
// the walker is told where to go and how to end there as a walk command would, then only
// the navigation updates move it.
TEST_F(ActorScenarioTest, AWalkerFollowsItsPathAndEndsAsTold)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    const int corners[10][2] = {{420, 220}, {520, 220}, {600, 260}, {680, 230}, {760, 300},
                                {850, 260}, {900, 340}, {820, 400}, {700, 420}, {600, 380}};
    std::vector<cPosition> points;
    for (const auto& c : corners)
        points.push_back(world->GetPositionAt(c[0], c[1]));
    for (const cPosition& p : points)
        ASSERT_TRUE(world->IsValidPosition(p));

    GameObjectPtr actor = MakeWalker(1, NiPoint3(410.5f, 210.5f, 10.0f));
    ActorController::SetTranslation(NiPoint3(420.0f, 220.0f, 10.0f), actor);
    ActorController::SetGravityMode(actor, true);
    ActorController::SetGravityMode(actor, true);

    const float targetDir = 2.0f;
    const AnimCode targetAnim = Anim(201);
    PathEnginePath* path = PathThrough(points);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->size(), 10);
    actor->SetPath(path);
    actor->m_bPathChanged = true;
    actor->GetVariable<cPosition>(TARGETPOS) = points.back();
    actor->SetVariableChanged<cPosition>(TARGETPOS);
    actor->GetVariable<float>(TARGETDIR) = targetDir;
    actor->SetVariableChanged<float>(TARGETDIR);
    actor->GetVariable<AnimCode>(TARGETANIM) = targetAnim;
    actor->SetVariableChanged<AnimCode>(TARGETANIM);
    ActorController::ReplicateActorChanges(actor);
    const std::size_t commandRecords = m_host.records.size();

    std::vector<int32> played;
    int updates = 0;
    for (; updates < 1500 && Animation(actor) != targetAnim; ++updates)
    {
        m_navigation.OnUpdate(actor);
        if (played.empty() || played.back() != Animation(actor))
            played.push_back(Animation(actor));
        const NiPoint3 at = Place(actor);
        ASSERT_TRUE(at.x > 380.0f && at.x < 940.0f && at.y > 180.0f && at.y < 460.0f) << updates;
        ASSERT_NEAR(at.z, 10.0f, 1e-3f) << "the flat ground, update " << updates;
    }
    // A few more updates: the goal holds.
    for (int i = 0; i < 5; ++i)
        m_navigation.OnUpdate(actor);

    EXPECT_LT(updates, 1500) << "the walker never arrived";
    const cPosition at = actor->GetVariable<cPosition>(POSITION);
    EXPECT_EQ(at.x, points.back().x);
    EXPECT_EQ(at.y, points.back().y);
    EXPECT_LE(std::fabs(ActorController::GetTargetDirectionDelta(actor)), 0.04f);
    EXPECT_EQ(Animation(actor), targetAnim);
    EXPECT_FALSE(ActorController::HasPath(actor));
    // It walked, turned both ways at the corners and stood before its animation.
    for (const int32 code : {114, 111, 112, 110})
        EXPECT_NE(std::find(played.begin(), played.end(), code), played.end()) << code;

    // The records: the place, the gravity mode once, the walk's plan with the place and the
    // path; the movement step itself records nothing.
    ASSERT_EQ(commandRecords, 3u);
    EXPECT_EQ(m_host.records.size(), commandRecords);
    EXPECT_EQ(Names(m_host.records[0].entries),
              (Entries{Entry(13, POSITION), Entry(12, TRANSLATION), Entry(8, FINEPOSX), Entry(8, FINEPOSY)}));
    EXPECT_EQ(Names(m_host.records[1].entries), Entries{Entry(0, GRAVITYMODE)});
    EXPECT_EQ(Names(m_host.records[2].entries),
              (Entries{Entry(8, TARGETDIR), Entry(13, TARGETPOS), Entry(10, TARGETANIM), Entry(13, POSITION),
                       Entry(12, TRANSLATION), Entry(8, FINEPOSX), Entry(8, FINEPOSY), Entry(12, ROTATION),
                       Entry(31, IPATHPOINTER)}));
    ExpectRecordsInTableOrder();
    for (const motiontest::MotionHost::Record& record : m_host.records)
        EXPECT_EQ(record.id, 1u);
}

// The bench turns a little every update, across heading 0; the sitter stays on the seat the
// bench's offset gives at its new heading, and steps off in front of it when asked.
TEST_F(ActorScenarioTest, ASitterFollowsATurningBenchAndGetsOff)
{
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    GameObjectPtr bench = aitest::MakeObject(2);
    const NiPoint3 benchAt(700.5f, 300.5f, 10.0f);
    bench->AddVariable<NiPoint3>("translation", benchAt);
    bench->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 2.0f * kPi - 0.3f));
    bench->AddVariable<cPosition>("position", world->GetPositionAt(700, 300));
    bench->AddVariable<bool>("actor", false);
    bench->AddVariable<NiPoint3>("interactoroffsetsit", NiPoint3(10.0f, 0.0f, 2.0f));
    bench->AddVariable<NiPoint3>("interactoroffsetstand", NiPoint3(20.0f, 0.0f, 0.0f));
    GameObjectPtr actor = MakeWalker(1, NiPoint3(650.5f, 300.5f, 10.0f));

    // The seat or the spot in front at the bench's heading h: the offset turned by h.
    const auto spot = [&](float along, float h)
    { return NiPoint3(benchAt.x + along * std::cos(h), benchAt.y - along * std::sin(h), 10.0f); };
    ActorController::Interact(actor, bench, Anim(129), 5);
    ASSERT_EQ(Animation(actor), 129);
    EXPECT_EQ(ActorController::GetInteractor(actor), bench);

    for (int update = 0; update < 20; ++update)
    {
        ActorController::SetRotation(bench, bench->GetVariable<NiPoint3>(ROTATION).z + 0.05f);
        m_navigation.OnUpdate(actor);
        const float h = bench->GetVariable<NiPoint3>(ROTATION).z;
        const NiPoint3 seat = spot(10.0f, h);
        ASSERT_EQ(Animation(actor), 129) << update;
        EXPECT_NEAR(Place(actor).x, seat.x, 0.02f) << update;
        EXPECT_NEAR(Place(actor).y, seat.y, 0.02f) << update;
        EXPECT_NEAR(Place(actor).z, 12.0f, 1e-4f) << update;
        EXPECT_NEAR(Heading(actor), h, 1e-5f) << update;
    }
    ASSERT_LT(bench->GetVariable<NiPoint3>(ROTATION).z, 1.0f) << "the bench turned across 0";

    ActorController::WriteTargetAnimation(actor, Anim(110));
    m_navigation.OnUpdate(actor);
    const float h = bench->GetVariable<NiPoint3>(ROTATION).z;
    EXPECT_EQ(Animation(actor), 110);
    EXPECT_NEAR(Place(actor).x, spot(20.0f, h).x, 0.02f);
    EXPECT_NEAR(Place(actor).y, spot(20.0f, h).y, 0.02f);
    // Off the bench it no longer follows it.
    const NiPoint3 off = Place(actor);
    for (int update = 0; update < 5; ++update)
    {
        ActorController::SetRotation(bench, bench->GetVariable<NiPoint3>(ROTATION).z + 0.05f);
        m_navigation.OnUpdate(actor);
    }
    EXPECT_EQ(Animation(actor), 110);
    EXPECT_NEAR(Place(actor).x, off.x, 1e-3f);
    EXPECT_NEAR(Place(actor).y, off.y, 1e-3f);

    // The interaction's zero move, its interactor, and the seat it put the actor on at once
    // were recorded; the updates that followed the bench record nothing.
    const Entries place{Entry(13, POSITION), Entry(12, TRANSLATION), Entry(8, FINEPOSX), Entry(8, FINEPOSY)};
    Entries move{Entry(10, TARGETANIM), Entry(12, TARGETMOVETRANSLATION), Entry(12, TARGETMOVEROTATION)};
    move.insert(move.end(), place.begin(), place.end());
    move.push_back(Entry(12, ROTATION));
    ASSERT_EQ(m_host.records.size(), 4u);
    EXPECT_EQ(Names(m_host.records[0].entries), move);
    EXPECT_EQ(Names(m_host.records[1].entries), (Entries{Entry(6, INTERACTORID), Entry(13, INTERACTORPOS),
                                                         Entry(8, INTERACTORDIR), Entry(5, INTERACTORDIFF)}));
    EXPECT_EQ(Names(m_host.records[2].entries), place);
    Entries turned = place;
    turned.push_back(Entry(12, ROTATION));
    EXPECT_EQ(Names(m_host.records[3].entries), turned);
    ExpectRecordsInTableOrder();
}
} // namespace actorscenariotest
