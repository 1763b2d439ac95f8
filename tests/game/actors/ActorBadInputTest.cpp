// Bad input to the movement: actors lacking variables, holding values that are no number,
// naming animations and interactors that are not there, standing off the mesh. The step
// falls back and goes on; a seeded sweep of random actors must only finish (the sanitizer
// build turns any read past a table or overflow into a failure).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorbadinputtest
{
using motiontest::Anim;

// NaN compares false with everything, itself included, so the tests ask for it through std::isnan
// and std::isfinite and never with ==.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// The float nearest to 2 pi, a little above the true value. A wrapped heading must stay strictly
// below it, so a heading of exactly this value counts as not wrapped.
constexpr float kTwoPi = 6.28318548f;

// One bad axis is enough to fail, and infinities fail as well as NaN, which a plain comparison
// with a limit would not catch in both directions.
bool IsFinite(const NiPoint3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Writes the negative cell kinds as the unsigned ids the variables hold. The conversion wraps
// modulo 2^32, so -1 becomes 0xFFFFFFFF and -7 becomes 0xFFFFFFF9.
uint32 Id(int32 signedId)
{
    return static_cast<uint32>(signedId);
}

// Shared ground for the tests here and for the sweep below. A test makes a walker, spoils some of
// its variables or gives it a bad command, runs a few updates through m_navigation and then checks
// place and heading.
class ActorBadInputTest : public motiontest::MotionTest
{
protected:
    // The base fixture comes first, since the walkers are built with its helpers. If Initialize
    // fails, the ASSERT leaves SetUp at once: googletest then skips the test body but still runs
    // TearDown, so TearDown has to cope with the "plain" controller never having been added.
    void SetUp() override
    {
        MotionTest::SetUp();
        ASSERT_TRUE(m_navigation.Initialize());
        // A behaviour controller of the base kind, so that the step's hooks run their bodies.
        AISYSTEM()->AddController("plain", new ActorController);
    }
    // Undoes SetUp in reverse: the AI system goes while everything the base fixture built is still
    // there.
    void TearDown() override
    {
        AISYSTEM()->Destroy();
        MotionTest::TearDown();
    }

    // A walker at rest in the middle of the ground: 5 units a step, turns of 0.08.
    GameObjectPtr MakeWalker(uint32 id)
    {
        // The position is the middle of the ground, so a good move of 5 units a step cannot reach
        // an edge within the few updates of a test. What stops the actor is then the bad value.
        GameObjectPtr actor = MakeMover(id, NiPoint3(400.5f, 400.5f, 10.0f));
        actor->m_sActorControllerName = "plain";
        actor->AddVariable<float>("timescale", 1.0f);
        actor->AddVariable<float>("navigationdelay", 0.0f);
        actor->AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
        // Left and right differ only in the sign of the z component, the axis the heading turns
        // about.
        actor->AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, 0.08f));
        actor->AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, -0.08f));
        return actor;
    }
    // Three updates by default, not one: a bad value that the first step stores in the actor's
    // variables is read back by the second and third, where it would show.
    void Update(const GameObjectPtr& actor, int32 times = 3)
    {
        for (int32 i = 0; i < times; ++i)
            m_navigation.OnUpdate(actor);
    }
    // What every row must leave: a heading in [0, 2 pi).
    static void ExpectSane(const GameObjectPtr& actor, const std::string& what)
    {
        // A NaN heading fails too, because both comparisons are false for it. No separate check
        // for NaN is needed.
        const float heading = Heading(actor);
        EXPECT_TRUE(heading >= 0.0f && heading < kTwoPi) << what << ": heading " << heading;
    }

    // googletest builds a new fixture for each test, so whatever the controller keeps between
    // updates does not pass from one test to the next.
    NavigationController m_navigation;
};

// Values that are no number, walking forever or past every limit: the step refuses the
// move or falls back, the heading wraps to 0, and the actor stays on the mesh.
TEST_F(ActorBadInputTest, NonFiniteValuesAreRefusedOrFallBack)
{
    // One row of the table: a healthy walker, one way to spoil it, and what must hold after three
    // updates. A row with staysPut false does not demand movement; it only drops the check on the
    // place.
    struct Case
    {
        const char* what;
        // Runs on the finished walker, before its starting place is read. It writes through the
        // references that GetVariable returns, so the variables must already exist on the actor.
        std::function<void(GameObject&)> spoil;
        // The actor keeps its place (a refused or impossible move).
        bool staysPut;
        // The heading after the updates; negative: any heading in range.
        float heading;
    };
    // Expected headings are those after wrapping: 0 where the heading itself was spoiled, 1 where
    // only x and y of the rotation were, since z still holds a good 1.0 there. For 1e30 just the
    // range is checked, as the spacing of floats at that size is far wider than a full turn.
    const Case cases[] = {
        {"ROTATION z NaN", [](GameObject& o) { o.GetVariable<NiPoint3>(ROTATION).z = kNaN; }, true, 0.0f},
        {"ROTATION z inf", [](GameObject& o) { o.GetVariable<NiPoint3>(ROTATION).z = kInf; }, true, 0.0f},
        {"ROTATION x, y NaN", [](GameObject& o) { o.GetVariable<NiPoint3>(ROTATION) = NiPoint3(kNaN, kNaN, 1.0f); },
         true, 1.0f},
        {"TARGETDIR NaN", [](GameObject& o) { o.GetVariable<float>(TARGETDIR) = kNaN; }, true, 0.0f},
        {"TARGETDIR inf", [](GameObject& o) { o.GetVariable<float>(TARGETDIR) = kInf; }, true, 0.0f},
        {"TARGETDIR 1e30", [](GameObject& o) { o.GetVariable<float>(TARGETDIR) = 1e30f; }, true, -1.0f},
        {"MOVETRANSLATION NaN", [](GameObject& o) { o.GetVariable<NiPoint3>(MOVETRANSLATION).x = kNaN; }, true,
         0.0f},
        {"MOVETRANSLATION -inf",
         [](GameObject& o) { o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(-kInf, 0.0f, 0.0f); }, true, 0.0f},
        {"MOVETRANSLATION z NaN in gravity",
         [](GameObject& o)
         {
             // The x part is a good move of 5 and only z is spoiled. The row expects x and y
             // unchanged, so one bad component must refuse the move as a whole and not merely its
             // own axis.
             o.GetVariable<bool>(GRAVITYMODE) = true;
             o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(5.0f, 0.0f, kNaN);
         },
         true, 0.0f},
        {"MOVEROTATION NaN", [](GameObject& o) { o.GetVariable<NiPoint3>(MOVEROTATION).z = kNaN; }, true, 0.0f},
        {"MOVEROTATION inf on a walk",
         [](GameObject& o)
         {
             // Here the walk is good and the turn is infinite. The actor may move on, so the row
             // asks only for a finite place and a heading in range.
             o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(5.0f, 0.0f, 0.0f);
             o.GetVariable<NiPoint3>(MOVEROTATION).z = kInf;
         },
         false, -1.0f},
        {"CURVERADIUS NaN",
         [](GameObject& o)
         {
             // A curve radius matters only to an actor that moves, hence the walk of 5. With NaN
             // the heading must stay 0, while the infinite radius in the next row may turn it.
             o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(5.0f, 0.0f, 0.0f);
             o.GetVariable<float>(CURVERADIUS) = kNaN;
         },
         false, 0.0f},
        {"CURVERADIUS inf",
         [](GameObject& o)
         {
             o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(5.0f, 0.0f, 0.0f);
             o.GetVariable<float>(CURVERADIUS) = kInf;
         },
         false, -1.0f},
        {"BLENDTIME NaN",
         [](GameObject& o)
         {
             // The last move is spoiled together with the blend time, so both the value blended
             // from and the blend's length are NaN. Neither may leak into the place.
             o.GetVariable<NiPoint3>(LASTMOVETRANSLATION) = NiPoint3(kNaN, 0.0f, 0.0f);
             o.GetVariable<float>(BLENDTIME) = kNaN;
         },
         true, 0.0f},
        {"BLENDTIME inf, linear",
         [](GameObject& o)
         {
             // A move of 5 is set, yet the row expects the place unchanged: a blend with no end
             // must not let the new move carry the actor off.
             o.GetVariable<float>(BLENDTIME) = kInf;
             o.GetVariable<int16>(MOVEINTERPOLATION) = 1;
             o.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(5.0f, 0.0f, 0.0f);
         },
         true, 0.0f},
        {"MOVETIME NaN in a transition",
         [](GameObject& o)
         {
             // Code 450 is a transition, which places the actor relative to BASETRANSLATION. The
             // base is set to the actor's own place, so the row can ask for the place to be
             // unchanged.
             o.GetVariable<AnimCode>(ANIMATION) = Anim(450);
             o.GetVariable<NiPoint3>(BASETRANSLATION) = o.GetVariable<NiPoint3>(TRANSLATION);
             o.GetVariable<float>(ANIMTIME) = 2.0f;
             o.GetVariable<float>(MOVETIME) = kNaN;
         },
         true, 0.0f},
        {"ANIMTIME inf in a transition",
         [](GameObject& o)
         {
             // The same transition, but with the clock itself infinite where the row before
             // spoiled MOVETIME.
             o.GetVariable<AnimCode>(ANIMATION) = Anim(450);
             o.GetVariable<NiPoint3>(BASETRANSLATION) = o.GetVariable<NiPoint3>(TRANSLATION);
             o.GetVariable<float>(ANIMTIME) = kInf;
         },
         true, 0.0f},
        {"ANIMTIME NaN on a timed animation",
         [](GameObject& o)
         {
             o.GetVariable<AnimCode>(ANIMATION) = Anim(115);
             o.GetVariable<float>(ANIMTIME) = kNaN;
         },
         true, 0.0f},
    };
    // Ids count up because the actors of earlier rows stay in the world until the test ends.
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeWalker(id++);
        c.spoil(*actor);
        // Read after the spoiling, so the comparison below measures only what the updates did.
        const NiPoint3 start = Place(actor);
        Update(actor);
        ExpectSane(actor, c.what);
        EXPECT_TRUE(IsFinite(Place(actor))) << c.what;
        if (c.staysPut)
        {
            // Only x and y are compared: the height may change as the step fits the actor to the
            // ground. EXPECT_FLOAT_EQ also fails on NaN, which equals nothing.
            EXPECT_FLOAT_EQ(Place(actor).x, start.x) << c.what;
            EXPECT_FLOAT_EQ(Place(actor).y, start.y) << c.what;
        }
        // A negative heading in the row skips this check, and the range was already checked by
        // ExpectSane.
        if (c.heading >= 0.0f)
        {
            EXPECT_FLOAT_EQ(Heading(actor), c.heading) << c.what;
        }
    }
}

// TIMESCALE scales a transition's clock: none, backwards or no number must neither run the
// motion path outside its keys nor leave the actor anywhere but on its way.
TEST_F(ActorBadInputTest, ATransitionSurvivesAnyTimeScale)
{
    // The scales fall in two groups. With 0, -1, -1e30 and minus infinity the clock stands or runs
    // backwards, so code 450 must still be playing after three updates; with NaN and plus infinity
    // it must be over.
    for (const float scale : {0.0f, -1.0f, -1e30f, kNaN, kInf, -kInf})
    {
        // Id 1 is used again in each round, which is why the round ends by removing the actor.
        GameObjectPtr actor = MakeWalker(1);
        actor->GetVariable<float>(TIMESCALE) = scale;
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(450);
        actor->GetVariable<float>(ANIMTIME) = 2.0f;
        // The transition starts from where the actor stands, so a motion path read at its first
        // key leaves the actor near its place.
        actor->GetVariable<NiPoint3>(BASETRANSLATION) = Place(actor);
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        Update(actor);
        ExpectSane(actor, "TIMESCALE " + std::to_string(scale));
        EXPECT_TRUE(IsFinite(Place(actor))) << scale;
        // A clock that is no number, or past every end, ends the transition; the others hold it.
        EXPECT_EQ(Animation(actor) != 450, std::isnan(scale) || scale == kInf) << scale;
        // The path is dropped and the actor taken out of both the world and the object manager.
        // Leaving it in either would have the next round make a second object with id 1.
        actor->SetPath(nullptr);
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveObject(1);
    }
}

// The commands with values that are no number: a place or a move is refused, a heading
// wraps to 0.
TEST_F(ActorBadInputTest, CommandsWithNonFiniteValuesLeaveTheActorWhereItIs)
{
    // One actor takes all the commands in turn, so damage from an earlier one would also show in
    // the checks after a later one.
    GameObjectPtr actor = MakeWalker(1);
    const NiPoint3 start = Place(actor);
    // The points spoil x alone, y alone and both. The last is finite, since 3e38 is just below the
    // largest float, so a test for finite numbers would let it through; it has to be refused for
    // lying far beyond the mesh.
    for (const NiPoint3& point : {NiPoint3(kNaN, 400.0f, 10.0f), NiPoint3(400.0f, kInf, 10.0f),
                                  NiPoint3(-kInf, -kInf, 10.0f), NiPoint3(3e38f, 3e38f, 10.0f)})
    {
        ActorController::SetTranslation(point, actor);
        EXPECT_FLOAT_EQ(Place(actor).x, start.x);
        EXPECT_FLOAT_EQ(Place(actor).y, start.y);
    }
    for (const float heading : {kNaN, kInf, -kInf})
    {
        // The heading is set to 1 first. Reading 0 afterwards then shows that the bad value was
        // turned into 0, not that the command was ignored.
        ActorController::SetRotation(actor, 1.0f);
        ActorController::SetRotation(actor, heading);
        EXPECT_FLOAT_EQ(Heading(actor), 0.0f) << heading;
    }

    // The first move spoils one axis of the translation and one of the rotation, the second all
    // three axes of the translation. The place is compared once, after both.
    ActorController::StartTargetMove(actor, NiPoint3(kNaN, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, kInf), Anim(114));
    Update(actor);
    ActorController::StartTargetMove(actor, NiPoint3(kInf, kNaN, -kInf), NiPoint3::ZERO, Anim(114));
    Update(actor);
    EXPECT_FLOAT_EQ(Place(actor).x, start.x);
    EXPECT_FLOAT_EQ(Place(actor).y, start.y);
    ExpectSane(actor, "StartTargetMove");

    // After all the refused commands an ordinary Stop must still work: the actor aims for 110, the
    // standing animation.
    ActorController::Stop(actor);
    Update(actor);
    EXPECT_EQ(TargetAnimation(actor), 110);
    ExpectSane(actor, "Stop");
}

// Codes past the table (700 and above, 65535, negative) and codes the table names nothing
// for: no table is read past its end, the actor stands.
TEST_F(ActorBadInputTest, AnimationCodesOutsideTheTableAreSurvived)
{
    uint32 id = 1;
    // The codes lie at the edges: 699 is the last entry and 700 the first past it, -1 is just
    // below the start, and the int32 limits would overflow if a code were negated or added to.
    for (const int32 code : {700, 701, 65535, -1, -7, std::numeric_limits<int32>::min(),
                             std::numeric_limits<int32>::max(), 1, 699})
    {
        const std::string what = "code " + std::to_string(code);
        // Each code goes in by four ways, with a fresh actor for each: as the current animation,
        // as the target, through the commands, and as the walk animation. Different code looks up
        // the table in each case.
        GameObjectPtr current = MakeWalker(id++);
        current->GetVariable<AnimCode>(ANIMATION) = Anim(code);
        Update(current);
        EXPECT_TRUE(IsFinite(Place(current))) << what;

        GameObjectPtr target = MakeWalker(id++);
        target->GetVariable<AnimCode>(TARGETANIM) = Anim(code);
        Update(target);
        ExpectSane(target, what + " as target");

        GameObjectPtr commanded = MakeWalker(id++);
        // Unlike the direct writes above, the commands may look up the code before any update
        // runs, so they are tried as well. The updates between them let each command take hold
        // before the next replaces it.
        ActorController::StartAnimation(commanded, Anim(code));
        Update(commanded);
        ActorController::Interact(commanded, target, Anim(code));
        Update(commanded);
        ActorController::StartTargetMove(commanded, NiPoint3(5.0f, 0.0f, 0.0f), NiPoint3::ZERO, Anim(code));
        Update(commanded);
        EXPECT_TRUE(IsFinite(Place(commanded))) << what;

        GameObjectPtr walking = MakeWalker(id++);
        // WALKANIMATION holds a plain uint32, so a negative code arrives as a huge number: -1 is
        // stored as 4294967295.
        walking->GetVariable<uint32>(WALKANIMATION) = static_cast<uint32>(code);
        SetMove(walking, NiPoint3(5.0f, 0.0f, 0.0f));
        // The actor is already in animation 114 and has a move set, so the step treats it as
        // walking and has reason to consult WALKANIMATION.
        walking->GetVariable<AnimCode>(ANIMATION) = Anim(114);
        Update(walking);
        EXPECT_TRUE(IsFinite(Place(walking))) << what;
    }
}

// INTERACTORID naming nothing: an id no object has, the cell kinds -1 to -7 where the
// terrain has no such cell (and off it), and ids beyond -7. The interactor is missing, the
// interaction falls back to a stand.
TEST_F(ActorBadInputTest, InteractorsNamingNothingFallBackToAStand)
{
    // Both sides of the limit are here: -7 is the last cell kind and -8 the first id beyond it.
    // 0x80000000 is the smallest int32 when read as signed.
    const uint32 ids[] = {99999u, Id(-1), Id(-4), Id(-7), Id(-8), 0x80000000u, 0xFFFFFFFFu};
    uint32 id = 1;
    // Ids, places and animations are combined in full, 7 x 3 x 3 = 63 actors. The places are a
    // point on the ground, one with no cell, and one whose coordinates of about a thousand million
    // lie far outside the terrain.
    for (const uint32 interactor : ids)
        for (const cPosition& place : {At(400, 400), cPosition(400, 400, -1), cPosition(1 << 30, -(1 << 30), 5)})
            for (const int32 animation : {129, 450, 114})
            {
                // The id is printed as signed, so a failure shows -4 and not 4294967292.
                const std::string what = "id " + std::to_string(static_cast<int32>(interactor)) + " code " +
                                         std::to_string(animation) + " cell " + std::to_string(place.cell);
                GameObjectPtr actor = MakeWalker(id++);
                actor->GetVariable<uint32>(INTERACTORID) = interactor;
                actor->GetVariable<cPosition>(INTERACTORPOS) = place;
                // Current and target animation are the same, so no change of animation is pending.
                // A change seen afterwards comes from the missing interactor.
                actor->GetVariable<AnimCode>(ANIMATION) = Anim(animation);
                actor->GetVariable<AnimCode>(TARGETANIM) = Anim(animation);
                actor->GetVariable<float>(ANIMTIME) = 2.0f;
                // Both queries are asked before the first update, while the id is still the one
                // written above. The updates may clear it when the interaction is given up.
                EXPECT_FALSE(ActorController::GetInteractor(actor)) << what;
                EXPECT_FALSE(ActorController::IsInteractorInPlace(actor)) << what;
                Update(actor);
                ExpectSane(actor, what);
                EXPECT_TRUE(IsFinite(Place(actor))) << what;
                // A sitter whose bench is gone stands up; a walker gives up its target.
                if (animation != 450)
                {
                    // Codes 129 and 114 must end in 110. The transition 450 is left out, as it may
                    // still be running after three updates.
                    EXPECT_EQ(Animation(actor), 110) << what;
                }
            }
}

// An actor whose goal or place lies off the mesh: no cell, a cell past the mesh's cells, or
// coordinates beyond every mesh.
TEST_F(ActorBadInputTest, AnActorOffTheMeshStaysWhereItIs)
{
    // Cells are numbered from 0, so the count itself is the first cell that does not exist. An
    // off-by-one in a bounds check would show with exactly this value.
    const int32 cells = m_world->m_pMesh->getNumberOf3DFaces();
    const cPosition places[] = {cPosition(400, 400, -1), cPosition(400, 400, cells), cPosition(400, 400, cells + 1000),
                                cPosition(400, 400, std::numeric_limits<int32>::max()),
                                cPosition(std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min(), 0),
                                cPosition(400, 400, -2)};
    uint32 id = 1;
    for (const cPosition& place : places)
    {
        const std::string what = "(" + std::to_string(place.x) + ", " + std::to_string(place.y) + ", " +
                                 std::to_string(place.cell) + ")";
        // Each place is tried in three roles: as a goal to walk to, as the argument of
        // SetPosition, and as the cell the actor believes it stands on.
        GameObjectPtr target = MakeWalker(id++);
        target->GetVariable<cPosition>(TARGETPOS) = place;
        target->GetVariable<float>(TARGETDIR) = 1.0f;
        target->GetVariable<AnimCode>(TARGETANIM) = Anim(114);
        const NiPoint3 start = Place(target);
        Update(target);
        ExpectSane(target, what);
        EXPECT_FLOAT_EQ(Place(target).x, start.x) << what;

        GameObjectPtr placed = MakeWalker(id++);
        // The command may refuse the place or store it. The checks allow both, and ask only for a
        // finite place and a heading in range afterwards.
        ActorController::SetPosition(place, placed);
        Update(placed);
        ExpectSane(placed, what + " placed");
        EXPECT_TRUE(IsFinite(Place(placed))) << what;

        GameObjectPtr standing = MakeWalker(id++);
        // Written past SetPosition, so POSITION disagrees with TRANSLATION, which still names the
        // middle of the ground. The step then has to start a real move from a bad cell.
        standing->GetVariable<cPosition>(POSITION) = place;
        SetMove(standing, NiPoint3(5.0f, 0.0f, 0.0f));
        Update(standing);
        ExpectSane(standing, what + " standing");
    }
}

// A building indoors whose size or ramp is no number: the actor gets no height from it that
// is no number.
TEST_F(ActorBadInputTest, ABuildingOfNoSizeGivesNoHeightThatIsNoNumber)
{
    // The building has id 50, out of the way of the actor's id 1, and stays through all three
    // rounds.
    GameObjectPtr building = aitest::MakeObject(50);
    building->AddVariable<NiPoint3>("translation", NiPoint3(400.0f, 400.0f, 0.0f));
    building->AddVariable<NiPoint3>("dimension", NiPoint3(kNaN, kNaN, kNaN));
    // The two ends of the ramp are spoiled on different axes, so neither the ramp's direction nor
    // its height comes out as a usable number.
    building->AddVariable<NiPoint3>("fronttranslation", NiPoint3(kNaN, 0.0f, kInf));
    building->AddVariable<NiPoint3>("backtranslation", NiPoint3(0.0f, kNaN, 0.0f));
    for (const float z : {0.0f, kNaN, 30.0f})
    {
        GameObjectPtr actor = MakeWalker(1);
        actor->GetVariable<bool>(INDOOR) = true;
        actor->GetVariable<bool>(GRAVITYMODE) = true;
        // Being indoors and having the building as interactor is what leads the step to ask it for
        // a height.
        actor->GetVariable<uint32>(INTERACTORID) = 50;
        actor->GetVariable<NiPoint3>(TRANSLATION).z = z;
        SetMove(actor, NiPoint3(5.0f, 0.0f, 0.0f));
        Update(actor);
        ExpectSane(actor, "indoors at z " + std::to_string(z));
        // In the round that starts at a NaN height this asks for more than leaving the value
        // alone: the step must have replaced it.
        EXPECT_FALSE(std::isnan(Place(actor).z)) << z;
        actor->SetPath(nullptr);
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveObject(1);
    }
}

// A CAST naming no graphic, or a graphic without the motion path: a transition has no path
// and plays on its own time.
TEST_F(ActorBadInputTest, ACastWithoutGraphicOrPathGivesNoMotionPath)
{
    uint32 id = 1;
    // The texts are C++ literals, so "\\" is a single backslash and the last one is three. They
    // try a name with no parts, empty parts around separators, and two well-formed names.
    for (const char* cast : {"", "\\", "nothing\\here", "scenery\\walker", "\\\\\\"})
    {
        GameObjectPtr actor = MakeWalker(id++);
        actor->AddVariable<String>("cast", String(cast));
        // Asked directly first, so that a wrong path is reported here and not only through its
        // effect on the updates.
        EXPECT_EQ(NavigationController::GetAnimationPath(actor, Anim(450)), nullptr) << cast;
        ActorController::StartAnimation(actor, Anim(450));
        Update(actor);
        // The code is written directly as well, because StartAnimation need not have made 450 the
        // current animation. OnAddObject then meets an actor that is already in a transition
        // without a path, and must still accept it.
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(450);
        EXPECT_TRUE(m_navigation.OnAddObject(actor));
        Update(actor);
        ExpectSane(actor, cast);
    }
}

// The variables the movement step reads, with a walker's values.
enum class Kind
{
    // The kind decides two things: the type under which AddVariable stores the value, and the pool
    // from which Value draws in the sweep. A kind that does not match the type the step reads
    // would test the wrong variable.
    Number,
    Point,
    Code,
    Id,
    Mode,
    Difference,
    Flag,
    Place,
    Text,
};
// A row of the tables below. Both the test of missing variables and the sweep run over these rows,
// so a variable newly read by the step is covered by adding one.
struct Variable
{
    const char* name;
    Kind kind;
    // Scalars use x alone, so 114 for walkanimation is written as (114, 0, 0). Places and texts
    // ignore it and get their value from separate arguments.
    NiPoint3 normal;
    // Read through the optional reads, which write no record.
    bool optional;
};
// Defined here, above the tables that copy it, since objects within one source file are
// initialized in the order they are written. A constant from another source file might not be
// ready yet at that point.
const NiPoint3 kZero(0.0f, 0.0f, 0.0f);
const Variable kVariables[] = {
    {"targetpos", Kind::Place, kZero, false},
    {"animation", Kind::Code, NiPoint3(110.0f, 0.0f, 0.0f), false},
    {"targetanim", Kind::Code, kZero, false},
    {"onactionanim", Kind::Code, kZero, true},
    {"animtime", Kind::Number, kZero, false},
    {"movetime", Kind::Number, kZero, false},
    {"blendtime", Kind::Number, kZero, false},
    {"moveinterpolation", Kind::Mode, kZero, false},
    {"movetranslation", Kind::Point, NiPoint3(5.0f, 0.0f, 0.0f), false},
    {"moverotation", Kind::Point, kZero, false},
    {"lastmovetranslation", Kind::Point, kZero, false},
    {"lastmoverotation", Kind::Point, kZero, false},
    {"basetranslation", Kind::Point, kZero, false},
    {"baserotation", Kind::Point, kZero, false},
    {"targettranslation", Kind::Point, kZero, false},
    {"targetrotation", Kind::Point, kZero, false},
    {"pivotrotation", Kind::Point, kZero, true},
    {"targetmovetranslation", Kind::Point, kZero, false},
    {"targetmoverotation", Kind::Point, kZero, false},
    {"interactorid", Kind::Id, kZero, true},
    {"interactorpos", Kind::Place, kZero, false},
    {"interactordir", Kind::Number, kZero, false},
    {"interactordiff", Kind::Difference, kZero, false},
    {"interactornodename", Kind::Text, kZero, true},
    {"curveradius", Kind::Number, NiPoint3(60.0f, 0.0f, 0.0f), true},
    {"walkanimation", Kind::Id, NiPoint3(114.0f, 0.0f, 0.0f), true},
    {"gravitymode", Kind::Flag, kZero, true},
    {"slidemode", Kind::Flag, kZero, true},
    {"indoor", Kind::Flag, kZero, true},
    {"forceanimupdate", Kind::Flag, kZero, true},
    {"setanimdirect", Kind::Flag, kZero, true},
    {"camera", Kind::Flag, kZero, true},
    {"colliding", Kind::Flag, kZero, true},
    {"collisiontype", Kind::Text, kZero, true},
    {"timescale", Kind::Number, NiPoint3(1.0f, 0.0f, 0.0f), true},
    {"navigationdelay", Kind::Number, kZero, true},
    {"turntolerance", Kind::Number, NiPoint3(2.0f, 0.0f, 0.0f), true},
    {"minheight", Kind::Number, kZero, true},
    {"maxheight", Kind::Number, NiPoint3(100.0f, 0.0f, 0.0f), true},
    {"divedepth", Kind::Number, NiPoint3(50.0f, 0.0f, 0.0f), true},
    {"flyheight", Kind::Number, NiPoint3(20.0f, 0.0f, 0.0f), true},
    {"climbheight", Kind::Number, kZero, false},
    {"standspace", Kind::Point, NiPoint3(1.0f, 1.0f, 0.0f), true},
    {"flymode", Kind::Flag, kZero, true},
    {"divemode", Kind::Flag, kZero, true},
    {"watermode", Kind::Flag, kZero, true},
    {"waymode", Kind::Flag, kZero, true},
    {"waternavigator", Kind::Flag, kZero, true},
    {"cast", Kind::Text, kZero, true},
    {"movewalk", Kind::Point, NiPoint3(5.0f, 0.0f, 0.0f), true},
    {"moveturnleft", Kind::Point, NiPoint3(0.0f, 0.0f, 0.08f), true},
    {"moveturnright", Kind::Point, NiPoint3(0.0f, 0.0f, -0.08f), true},
    {"timewalk2stand", Kind::Number, NiPoint3(0.2f, 0.0f, 0.0f), true},
    {"distancewalk2stand", Kind::Number, NiPoint3(3.0f, 0.0f, 0.0f), true},
};
// What an object made outside the collision world may lack besides.
const Variable kPlaceVariables[] = {
    {"translation", Kind::Point, NiPoint3(400.5f, 400.5f, 10.0f), false},
    {"rotation", Kind::Point, kZero, false},
    {"position", Kind::Place, kZero, false},
    {"targetdir", Kind::Number, NiPoint3(-1.0f, 0.0f, 0.0f), false},
    {"dimension", Kind::Point, NiPoint3(10.0f, 10.0f, 5.0f), false},
    {"actor", Kind::Flag, NiPoint3(1.0f, 0.0f, 0.0f), true},
};

// Turns one row and a value into a typed variable on the object. Every kind is passed the same
// arguments and picks the one it needs, so callers can loop over a table without knowing the
// types.
void AddVariable(GameObject& o, const Variable& v, const NiPoint3& value, const String& text, const cPosition& place)
{
    switch (v.kind)
    {
    case Kind::Number: o.AddVariable<float>(v.name, value.x); break;
    case Kind::Point: o.AddVariable<NiPoint3>(v.name, value); break;
    case Kind::Code: o.AddVariable<AnimCode>(v.name, Anim(static_cast<int32>(value.x))); break;
    // Goes through int64 because converting a negative float straight to an unsigned type is
    // undefined. This way -1.0 becomes -1 and then wraps to 0xFFFFFFFF.
    case Kind::Id: o.AddVariable<uint32>(v.name, static_cast<uint32>(static_cast<int64>(value.x))); break;
    case Kind::Mode: o.AddVariable<int16>(v.name, static_cast<int16>(value.x)); break;
    case Kind::Difference: o.AddVariable<int32>(v.name, static_cast<int32>(value.x)); break;
    case Kind::Flag: o.AddVariable<bool>(v.name, value.x != 0.0f); break;
    case Kind::Place: o.AddVariable<cPosition>(v.name, place); break;
    case Kind::Text: o.AddVariable<String>(v.name, text); break;
    }
}

// Each variable the step reads, missing: the shared default and its record, as many per
// update as the step reads it and no more in later updates; the optional ones write none.
TEST_F(ActorBadInputTest, AMissingVariableIsReadAsItsDefault)
{
    uint32 id = 1;
    for (const Variable& missing : kVariables)
    {
        // The actor is made in the collision world, which supplies its place, heading and size.
        // Those are listed apart in kPlaceVariables and are not left out in this test.
        collisionquerytest::Thing thing;
        thing.actor = true;
        GameObjectPtr actor = Make(id++, thing);
        actor->m_sActorControllerName = "plain";
        // Rows are told apart by address: both references point into the same array, so exactly
        // one row is skipped. The collision type gets a real name, the other texts stay empty.
        for (const Variable& v : kVariables)
            if (&v != &missing)
                AddVariable(*actor, v, v.normal, String(v.name == std::string("collisiontype") ? "visitor" : ""),
                            cPosition());
        // Toward a heading, so that the turn and the free walk both read their variables.
        actor->GetVariable<float>(TARGETDIR) = 1.0f;

        objecttest::LogCapture log;
        std::vector<std::size_t> mentions;
        // The quotes are part of the search, so "animation" does not also match a record about
        // "walkanimation".
        const std::string quoted = "\"" + std::string(missing.name) + "\"";
        for (int32 i = 0; i < 4; ++i)
        {
            // Marks where this update's records begin, so that each count covers one update alone.
            const std::size_t before = log.Debug().size();
            m_navigation.OnUpdate(actor);
            std::size_t count = 0;
            for (std::size_t r = before; r < log.Debug().size(); ++r)
                count += objecttest::LogCapture::Narrow(log.Debug()[r]).find(quoted) != std::string::npos;
            // Records are counted, not occurrences: one that names the variable twice still adds
            // 1.
            mentions.push_back(count);
        }
        ExpectSane(actor, missing.name);
        EXPECT_TRUE(IsFinite(Place(actor))) << missing.name;
        if (missing.optional)
        {
            EXPECT_EQ(mentions.back(), 0u) << missing.name;
        }
        // Compares the last update with the first. Counts of 2, 2, 2, 2 pass; 1, 1, 1, 3 would
        // mean that the reads pile up over time.
        EXPECT_LE(mentions.back(), mentions.front()) << missing.name;
    }
}

// Random actors of random variables and values, a few updates and a command each: they must
// only finish. SKYROUTE_ACTOR_SWEEP raises the count for a long run.
class ActorSweep : public ActorBadInputTest
{
protected:
    // Zeros of both signs, ordinary moves, a heading several turns round (4 x 2 pi + 1, about
    // 26.1), a denormal, values near the largest float, and those that are no number.
    float Number()
    {
        static const float pool[] = {0.0f,  -0.0f, 1.0f,   -1.0f, 0.5f,  5.0f,   kTwoPi, 4.0f * kTwoPi + 1.0f,
                                     700.0f, -7.0f, 1e7f,  -1e7f, 1e30f, -1e30f, 3.4e38f, 1e-40f,
                                     kNaN,  kInf,  -kInf, 60.0f, -60.0f, 0.02f, 65535.0f, -8.0f};
        return Draw(pool);
    }
    // A quarter of the points each are zero, x alone and z alone, the shapes of a plain walk and a
    // plain turn. If all three axes were always random, nearly every move would be refused before
    // the later code ran.
    NiPoint3 Point()
    {
        switch (Below(4))
        {
        case 0: return kZero;
        case 1: return NiPoint3(Number(), 0.0f, 0.0f);
        case 2: return NiPoint3(0.0f, 0.0f, Number());
        default: return NiPoint3(Number(), Number(), Number());
        }
    }
    // Returned as a float because values travel in a NiPoint3. 2147483520 is the largest float
    // below 2^31; the next one up would not fit an int32, and converting it would be undefined.
    float Code()
    {
        static const float pool[] = {0.0f,   109.0f, 110.0f, 111.0f, 112.0f, 114.0f, 115.0f, 121.0f, 124.0f,
                                     129.0f, 130.0f, 143.0f, 146.0f, 147.0f, 148.0f, 152.0f, 200.0f, 201.0f,
                                     226.0f, 349.0f, 404.0f, 440.0f, 450.0f, 489.0f, 699.0f, 700.0f, 65535.0f,
                                     -1.0f,  -7.0f,  -8.0f,  2147483520.0f, -2147483648.0f};
        return Below(4) == 0 ? static_cast<float>(Below(AnimCodes::kCount)) : Draw(pool);
    }
    // In the sweep 1 is the lasting walker and 2 the actor itself, so an actor can become its own
    // interactor. No object has the id 3 or 999.
    float InteractorId()
    {
        static const float pool[] = {0.0f, 1.0f, 2.0f, 3.0f, 999.0f, -1.0f, -2.0f, -3.0f, -4.0f, -5.0f,
                                     -6.0f, -7.0f, -8.0f, -2147483648.0f, 114.0f, 700.0f};
        return Draw(pool);
    }
    // Inside this class the name hides the Place(actor) that the tests above use to read a
    // position.
    cPosition Place()
    {
        const int32 cells = m_world->m_pMesh->getNumberOf3DFaces();
        switch (Below(6))
        {
        case 0: return cPosition();
        case 1: return At(static_cast<int32>(Below(800)), static_cast<int32>(Below(800)));
        case 2: return cPosition(400, 400, cells);
        case 3: return cPosition(400, 400, std::numeric_limits<int32>::max());
        case 4: return cPosition(std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min(), 0);
        default: return At(400, 400);
        }
    }
    // One pool serves the collision type, the node name and the cast alike, so a text that suits
    // one of them also turns up in the others.
    String Text()
    {
        static const char* const pool[] = {"", "visitor", "standard", "wvisitor", "nonsense", "\\", "nothing\\here",
                                           "scenery\\walker", "sit"};
        return String(Draw(pool));
    }
    // A third of the values are the walker's own. With them an actor often gets past the first
    // checks of a step, and the bad values are met further in.
    NiPoint3 Value(const Variable& v)
    {
        if (Below(3) == 0)
            return v.normal;
        // A huge delay costs its thousands of catch-up steps; the navigation tests hold that.
        if (v.name == std::string("navigationdelay"))
        {
            static const float pool[] = {0.0f, 0.05f, -0.01f, kNaN, -kInf};
            return NiPoint3(Draw(pool), 0.0f, 0.0f);
        }
        switch (v.kind)
        {
        case Kind::Point: return Point();
        case Kind::Code: return NiPoint3(Code(), 0.0f, 0.0f);
        // Both interactorid and walkanimation are of this kind, so ids and animation codes are
        // drawn half and half. Each variable also sees the other's values.
        case Kind::Id: return NiPoint3(Below(2) ? InteractorId() : Code(), 0.0f, 0.0f);
        case Kind::Mode: return NiPoint3(static_cast<float>(Below(2) ? Below(5) : -1), 0.0f, 0.0f);
        case Kind::Difference:
        {
            static const float pool[] = {0.0f, -1.0f, 5.0f, 2147483520.0f, -2147483648.0f};
            return NiPoint3(Draw(pool), 0.0f, 0.0f);
        }
        case Kind::Flag: return NiPoint3(static_cast<float>(Below(2)), 0.0f, 0.0f);
        default: return NiPoint3(Number(), 0.0f, 0.0f);
        }
    }
    template <std::size_t N>
    void AddSome(GameObject& o, const Variable (&variables)[N])
    {
        // Each variable is left out one time in eight, so an actor lacks about seven of the 54 in
        // kVariables. The order in which the three arguments are drawn is up to the compiler, so
        // another compiler may build other actors from the same seed.
        for (const Variable& v : variables)
            if (Below(8) != 0)
                AddVariable(o, v, Value(v), Text(), Place());
    }
    // A random actor: in the collision world or, a quarter of the time, outside it and
    // lacking any variable at all.
    GameObjectPtr MakeRandomActor(uint32 id)
    {
        GameObjectPtr actor;
        if (Below(4) != 0)
        {
            collisionquerytest::Thing thing;
            thing.actor = true;
            thing.at = NiPoint3(static_cast<float>(Below(800)), static_cast<float>(Below(800)), 10.0f);
            // The starting heading can be NaN or infinite too, before any variable is spoiled.
            thing.rotation = Number();
            actor = Make(id, thing);
        }
        else
        {
            actor = aitest::MakeObject(id);
            // Only needed here: an actor made through the collision world already has these
            // variables.
            AddSome(*actor, kPlaceVariables);
        }
        actor->m_sActorControllerName = Below(2) ? "plain" : "";
        AddSome(*actor, kVariables);
        return actor;
    }
    void RandomCommand(const GameObjectPtr& actor, const GameObjectPtr& other)
    {
        // Drawn even for the commands that do not use it, so the draw comes at the same point
        // whichever command follows.
        const AnimCode code = Anim(static_cast<int32>(Code()));
        switch (Below(8))
        {
        // The partner is null half the time. The caller may also pass the actor as its own
        // partner, so starting an animation with oneself is covered.
        case 0: ActorController::StartAnimation(actor, code, Below(2) ? other : GameObjectPtr()); break;
        case 1: ActorController::Interact(actor, Below(2) ? other : GameObjectPtr(), code, static_cast<int32>(Below(6)));
            break;
        case 2: ActorController::StartTargetMove(actor, Point(), Point(), code); break;
        case 3: ActorController::Stop(actor); break;
        case 4: ActorController::SetTranslation(Point(), actor); break;
        case 5: ActorController::SetRotation(actor, Number()); break;
        case 6: ActorController::SetPosition(Place(), actor); break;
        // Adds the actor again at any point of its life, possibly in the middle of a move; the
        // result does not matter here.
        default: m_navigation.OnAddObject(actor); break;
        }
    }

    template <class T, std::size_t N>
    T Draw(const T (&pool)[N])
    {
        return pool[Below(N)];
    }
    // n must be above zero, as the remainder is undefined otherwise. The plain remainder gives the
    // same numbers with every standard library, which std::uniform_int_distribution does not
    // promise.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(m_random() % n); }

    // The fixed seed makes each run draw the same sequence, so a failing case comes back on the
    // next run.
    std::mt19937 m_random{96};
};

TEST_F(ActorSweep, RandomActorsOnlyFinish)
{
    const char* count = std::getenv("SKYROUTE_ACTOR_SWEEP");
    // Without the variable 2000 cases run. A text that does not start with a number gives 0, and
    // then no case runs.
    const long cases = count ? std::atol(count) : 2000;
    // Made once and kept for the whole sweep, so it carries whatever earlier cases did to it.
    GameObjectPtr other = MakeWalker(1);
    for (long i = 0; i < cases; ++i)
    {
        // Names the case in any failure. The generator runs on from case to case, so reaching case
        // 500 again means running the 500 before it.
        SCOPED_TRACE("case " + std::to_string(i));
        GameObjectPtr actor = MakeRandomActor(2);
        // None to two updates come first, so the command meets both a fresh actor and one already
        // in motion.
        const int32 before = static_cast<int32>(Below(3));
        for (int32 step = 0; step < before; ++step)
            m_navigation.OnUpdate(actor);
        RandomCommand(actor, Below(2) ? other : actor);
        for (int32 step = 0; step < 2; ++step)
            m_navigation.OnUpdate(actor);
        // Frees id 2 for the next case. The calls are the same for an actor made outside the
        // collision world, so the world is also asked to remove an id it does not hold.
        actor->SetPath(nullptr);
        m_world->RemoveObject(2);
        GameObjectManager::GetInstance()->RemoveObject(2);
        // Stops at the first failing case, so its number is the last thing reported and a long run
        // does not bury it.
        if (HasFailure())
            break;
    }
}
} // namespace actorbadinputtest
