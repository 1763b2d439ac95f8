/*
 * Checks how an actor changes from one animation and movement to the next: how long the blend
 * lasts, which curve it follows and what the switch leaves on the actor. Nearly all data passes
 * through variables stored on the actor: a test writes the old move, the target move, the mode and
 * the elapsed time, calls one static function and reads the variables or the output vectors back.
 * Later tests put a motion path behind the jump, so that the same SetAnimation call is seen with a
 * path and without. A few tests also change the debug log, the AI system's controllers or the
 * host's record and replay flags, which lie outside the actor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/PathInterpolator.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "game/objects/AppGameObject.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/objects/RootMotionClip.h"
#include "tests/game/actors/JumperCast.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorblendtest
{
using motiontest::Anim;

// Adds nothing to the motion fixture. It gives these tests a suite name of their own and is the
// base that the jumper cast is layered on further down.
class ActorBlendTest : public motiontest::MotionTest
{
};

struct BlendCase
{
    const char* what;
    int32 current;
    int32 next;
    // Added to the fresh actor by name before the call. The names are the very keys the lookup is
    // expected to try, so a misspelt one would silently turn its row into a test of the default.
    std::vector<std::pair<const char*, float>> times;
    float time;
    int32 mode;
};

// A name with both ends wins over one with a single end: walk to stand with timewalk2stand 0.3 and
// time2stand 0.6 gives 0.3. Where no variable fits, the result is a default that depends on the
// new code, 0.2 to stop and 0.04 to jumpdown. The mode follows the pair of codes and not the
// variables: "to stop" is mode 0 with its own time and without it.
TEST_F(ActorBlendTest, BlendTimeForTakesTheFirstTimeTheActorHasAndTheModeOfTheTables)
{
    // Two rows guard the lower end. Equal codes give 0 although timestand2 offers 0.5, and a time
    // of -1 comes back as 0. The last row asks for 116 but is answered by timestand2walk, so a
    // code without a time of its own borrows walk's name before the general timestand2 is tried.
    const std::vector<BlendCase> cases = {
        {"same code", 114, 114, {{"timestand2", 0.5f}}, 0.0f, 0},
        {"stand to walk, general time", 110, 114, {{"timestand2", 0.5f}}, 0.5f, 1},
        {"walk to stand, own over general", 114, 110, {{"timewalk2stand", 0.3f}, {"time2stand", 0.6f}}, 0.3f, 1},
        {"eat to stand, no time", 201, 110, {}, 0.0f, 3},
        {"walk to run, own over general", 114, 121, {{"timewalk2run", 0.4f}, {"time2run", 0.8f}}, 0.4f, 1},
        {"to stop, default", 114, 109, {}, 0.2f, 0},
        {"to stop, own", 114, 109, {{"time2stop", 0.1f}}, 0.1f, 0},
        {"to jumpdown, default", 110, 147, {}, 0.04f, 0},
        {"negative time", 110, 114, {{"timestand2", -1.0f}}, 0.0f, 1},
        {"fallback of the new code", 110, 116, {{"timestand2walk", 0.7f}, {"timestand2", 0.5f}}, 0.7f, 1},
    };
    // A new actor with a new id per row keeps the time variables of one row from answering the
    // lookup of another.
    uint32 id = 1;
    for (const BlendCase& c : cases)
    {
        GameObjectPtr actor = MakeMover(id++, NiPoint3(400.5f, 400.5f, 10.0f));
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(c.current);
        for (const auto& [name, value] : c.times)
            actor->AddVariable<float>(name, value);
        // No row expects -1, so a call that leaves the output mode unwritten fails.
        int32 mode = -1;
        EXPECT_FLOAT_EQ(ActorController::BlendTimeFor(actor, Anim(c.next), mode), c.time) << c.what;
        EXPECT_EQ(mode, c.mode) << c.what;
    }
}

// Mode 0 holds the last move until the blend is over: 2 at half time, 6 at the end. Mode 1 is
// linear: 2 + 4 x 0.5 = 4. Mode 2 is quadratic: 2 + 4 x 0.25 = 3. Mode 3 shows the target from the
// start. Elapsed time beyond the blend stays at the target (3 s of 1 s gives 6), and a blend of
// length 0 gives the target too, so no share of the way may be computed by dividing by it.
TEST_F(ActorBlendTest, TheBlendModesGoFromTheLastToTheTargetMove)
{
    struct ModeCase
    {
        int16 mode;
        float blend;
        float time;
        // Expected for the translation's x and for the rotation's z alike, because both run from 2
        // to 6.
        float x;
    };
    // From 2 to 6 over a blend of 1 s.
    const ModeCase cases[] = {
        {0, 1.0f, 0.5f, 2.0f}, {0, 1.0f, 1.0f, 6.0f}, {1, 1.0f, 0.5f, 4.0f}, {1, 1.0f, 3.0f, 6.0f},
        {2, 1.0f, 0.5f, 3.0f}, {3, 1.0f, 0.0f, 6.0f}, {1, 0.0f, 0.0f, 6.0f},
    };
    // One actor can serve the whole table because the loop rewrites the four moves, the mode, the
    // blend length and the elapsed time before it evaluates. A variable left out there would carry
    // over from the row before.
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    for (const ModeCase& c : cases)
    {
        actor->GetVariable<NiPoint3>(LASTMOVETRANSLATION) = NiPoint3(2.0f, 0.0f, 0.0f);
        actor->GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(6.0f, 0.0f, 0.0f);
        actor->GetVariable<NiPoint3>(LASTMOVEROTATION) = NiPoint3(0.0f, 0.0f, 2.0f);
        actor->GetVariable<NiPoint3>(MOVEROTATION) = NiPoint3(0.0f, 0.0f, 6.0f);
        actor->GetVariable<int16>(MOVEINTERPOLATION) = c.mode;
        actor->GetVariable<float>(BLENDTIME) = c.blend;
        actor->GetVariable<float>(MOVETIME) = c.time;
        NiPoint3 t;
        NiPoint3 r;
        ActorController::EvaluateMoveBlend(actor, t, r);
        EXPECT_FLOAT_EQ(t.x, c.x) << "mode " << c.mode << " at " << c.time;
        EXPECT_FLOAT_EQ(r.z, c.x) << "mode " << c.mode << " at " << c.time;
    }
}

// The old blend is linear, from 0 to 4 over 1 s, and stands at 0.25 s, so the move shown is 4 x
// 0.25 = 1. That value has to become the new start. Taking the old target 4 or the old start 0
// instead would make the actor's speed jump at the switch.
TEST_F(ActorBlendTest, ANewBlendStartsFromTheMoveShownNow)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->GetVariable<NiPoint3>(LASTMOVETRANSLATION) = NiPoint3(0.0f, 0.0f, 0.0f);
    actor->GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(4.0f, 0.0f, 0.0f);
    actor->GetVariable<int16>(MOVEINTERPOLATION) = 1;
    actor->GetVariable<float>(BLENDTIME) = 1.0f;
    actor->GetVariable<float>(MOVETIME) = 0.25f;

    // StartMoveBlend has to evaluate the running blend before it overwrites the target, the mode
    // and MOVETIME, since the value shown now is computed from exactly those variables.
    ActorController::StartMoveBlend(actor, NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 0.1f), -2.0f, 2);
    EXPECT_FLOAT_EQ(actor->GetVariable<NiPoint3>(LASTMOVETRANSLATION).x, 1.0f);
    EXPECT_FLOAT_EQ(actor->GetVariable<NiPoint3>(MOVEROTATION).z, 0.1f);
    // The length passed was -2. It is stored as 0, which evaluates straight to the target.
    EXPECT_EQ(actor->GetVariable<float>(BLENDTIME), 0.0f);
    EXPECT_EQ(actor->GetVariable<int16>(MOVEINTERPOLATION), 2);
    EXPECT_EQ(actor->GetVariable<float>(MOVETIME), 0.0f);
}

// The listener is a free function with no object to write into, so the records live in a static
// local that both the listener and the test can reach. It outlives a test, which is why the test
// clears it before it starts collecting.
std::vector<WString>& BlendDebugRecords()
{
    static std::vector<WString> records;
    return records;
}
void AddBlendDebugRecord(const WString& text)
{
    BlendDebugRecords().push_back(text);
}

// Actors declared as the game declares them: each blend keeps its own mode, and reading and
// writing it finds the variable (a miss would write a record and share one default).
TEST_F(ActorBlendTest, ActorsWithTheGamesDeclarationsKeepTheirOwnBlendMode)
{
    // These two get their variables from AddStandardVariables, the declarations the test is about,
    // and the next checks make sure that this worked before a blend relies on it.
    GameObjectPtr quadratic = Make(1, {.at = NiPoint3(400.5f, 400.5f, 10.0f), .actor = true});
    GameObjectPtr linear = Make(2, {.at = NiPoint3(420.5f, 400.5f, 10.0f), .actor = true});
    for (const GameObjectPtr& actor : {quadratic, linear})
    {
        ASSERT_TRUE(AppGameObject::AddStandardVariables(&*actor));
        // The lookup names a type as well as a key, so the variable has to exist as int16, the
        // type used by the reads further down.
        ASSERT_TRUE(actor->HasVariable<int16>(MOVEINTERPOLATION));
    }
    // The log flag and the listener belong to an object shared by the whole program, so the old
    // flag is kept and put back. The fatal checks stand before the listener is set and none
    // follows until it is removed: an ASSERT in between would leave the test early with the
    // listener still in place.
    const bool debugLog = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddBlendDebugRecord));
    BlendDebugRecords().clear();

    // Both blends run to x = 4 over 1 s and differ in nothing but the mode. Both are started
    // before either is evaluated, because with one stored mode for the two the second start would
    // overwrite the first, and both would then give 2.0 instead of 1.0 and 2.0.
    ActorController::StartMoveBlend(quadratic, NiPoint3(4.0f, 0.0f, 0.0f), NiPoint3::ZERO, 1.0f, 2);
    ActorController::StartMoveBlend(linear, NiPoint3(4.0f, 0.0f, 0.0f), NiPoint3::ZERO, 1.0f, 1);
    NiPoint3 t[2];
    NiPoint3 r;
    const GameObjectPtr actors[2] = {quadratic, linear};
    for (int i = 0; i < 2; ++i)
    {
        actors[i]->GetVariable<float>(MOVETIME) = 0.5f;
        ActorController::EvaluateMoveBlend(actors[i], t[i], r);
    }

    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(debugLog);
    EXPECT_EQ(quadratic->GetVariable<int16>(MOVEINTERPOLATION), 2);
    EXPECT_EQ(linear->GetVariable<int16>(MOVEINTERPOLATION), 1);
    EXPECT_FLOAT_EQ(t[0].x, 1.0f) << "quadratic: a quarter of the way at half the blend";
    EXPECT_FLOAT_EQ(t[1].x, 2.0f) << "linear: half the way";
    // Other debug records are allowed. Only the message about a missing variable counts as a
    // failure, and the record's text is printed with it.
    for (const WString& record : BlendDebugRecords())
        EXPECT_EQ(record.find(u"does not exist at game object"), WString::npos)
            << std::string(record.begin(), record.end());
}

// Asking for the code already playing returns false and touches nothing, shown by the marker value
// 9 in ANIMTIME and the zero BASETRANSLATION. A real switch takes its length from timewalk and
// stores the actor's present place as the base.
TEST_F(ActorBlendTest, SetAnimationSwitchesOnlyToAnotherCode)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->AddVariable<float>("timewalk", 1.5f);
    actor->GetVariable<float>(ANIMTIME) = 9.0f;

    EXPECT_FALSE(ActorController::SetAnimation(actor, Anim(110)));
    EXPECT_EQ(actor->GetVariable<float>(ANIMTIME), 9.0f);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(BASETRANSLATION), NiPoint3::ZERO);

    EXPECT_TRUE(ActorController::SetAnimation(actor, Anim(114)));
    EXPECT_EQ(Animation(actor), 114);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(ANIMTIME), 1.5f);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(BASETRANSLATION), Place(actor));

    // A transition whose graphic has no motion path plays with no known length.
    EXPECT_TRUE(ActorController::SetAnimation(actor, Anim(404)));
    EXPECT_EQ(actor->GetVariable<float>(ANIMTIME), 0.0f);
    EXPECT_EQ(actor->GetAnimationPath(), nullptr);
}

TEST_F(ActorBlendTest, TheStateQueriesReadTheBlendAndTheAnimation)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->GetVariable<float>(MOVETIME) = 0.5f;
    actor->GetVariable<float>(BLENDTIME) = 0.6f;
    actor->GetVariable<float>(ANIMTIME) = 0.5f;
    EXPECT_TRUE(ActorController::IsBlending(actor));
    // MOVETIME equals ANIMTIME here, and the animation already counts as over: the end is not part
    // of it. The blend still runs because 0.5 lies below 0.6.
    EXPECT_FALSE(ActorController::IsAnimationRunning(actor));
    // Transitions: the jump and the enter and leave codes 450 to 489.
    for (const auto& [code, transition] :
         {std::pair{404, true}, {450, true}, {489, true}, {449, false}, {490, false}, {129, false}})
    {
        // The codes tested are both ends of the range, 450 and 489, their neighbours 449 and 490,
        // the separate jump code 404, and the attached 129, which is no transition.
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(code);
        EXPECT_EQ(ActorController::IsInTransition(actor), transition) << code;
    }
    actor->GetVariable<AnimCode>(ANIMATION) = Anim(129);
    EXPECT_TRUE(ActorController::IsAttachedAnimation(actor));
    actor->GetVariable<AnimCode>(ANIMATION) = Anim(114);
    EXPECT_FALSE(ActorController::IsAttachedAnimation(actor));
    // A null actor is a legal argument for these queries: it is not blending, and its heading is
    // 0.
    EXPECT_FALSE(ActorController::IsBlending(GameObjectPtr()));
    EXPECT_EQ(ActorController::GetHeading(GameObjectPtr()), 0.0f);
}

// A behaviour controller that plays another animation than the one chosen for it.
class ReplacingController : public ActorController
{
public:
    // The code comes by reference, so writing to it changes what the caller goes on with. Codes
    // other than the replaced one pass through untouched, which the test uses for its "left alone"
    // case.
    void OnStartAction(GameObjectPtr, GameObjectPtr, AnimCode& animation) override
    {
        if (animation == replaced)
            animation = Anim(by);
    }
    int32 replaced = 201;
    int32 by = 202;
};

TEST_F(ActorBlendTest, AControllersOwnChoiceIsRecordedAndReplayed)
{
    // Registered under the name that the actor carries in m_sActorControllerName. Both strings
    // have to match, or ApplyAnimation would not reach this controller.
    ReplacingController* behaviour = new ReplacingController;
    AISYSTEM()->AddController("replacing", behaviour);
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->m_sActorControllerName = "replacing";

    m_host.recording = true;
    AnimCode code = Anim(201);
    // The code goes in as 201 and comes back as 202. ONACTIONANIM keeps the controller's choice,
    // and the host receives one record with that key first.
    ActorController::ApplyAnimation(actor, code);
    EXPECT_EQ(code, 202);
    ASSERT_EQ(m_host.records.size(), 1u);
    EXPECT_EQ(m_host.records[0].entries.front().key, ONACTIONANIM);
    EXPECT_EQ(actor->GetVariable<AnimCode>(ONACTIONANIM), 202);

    // A choice the controller leaves alone is not recorded.
    code = Anim(114);
    ActorController::ApplyAnimation(actor, code);
    EXPECT_EQ(m_host.records.size(), 1u);
    // The variable goes back to 0 when there is nothing to record, so the earlier 202 cannot be
    // taken for the choice made for this code.
    EXPECT_EQ(actor->GetVariable<AnimCode>(ONACTIONANIM), 0);

    // The replay plays the recorded choice, once.
    m_host.recording = false;
    m_host.replaying = true;
    // Stands for the recorded value arriving during a replay. The code passed in is 114, which the
    // controller would leave alone, so a result of 202 can come from this variable alone.
    actor->GetVariable<AnimCode>(ONACTIONANIM) = Anim(202);
    code = Anim(114);
    ActorController::ApplyAnimation(actor, code);
    EXPECT_EQ(code, 202);
    EXPECT_EQ(actor->GetVariable<AnimCode>(ONACTIONANIM), 0);
    // The first call used the value up and set it to 0, so the same request now keeps its own
    // code.
    code = Anim(114);
    ActorController::ApplyAnimation(actor, code);
    EXPECT_EQ(code, 114);
    AISYSTEM()->Destroy();
}

TEST_F(ActorBlendTest, AJumpDropsTheTargetAndTheInteractorAndTakesItsMove)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->AddVariable<NiPoint3>("movejump", NiPoint3(3.0f, 0.0f, 8.0f));
    // The target place and the interactor are set beforehand so that their clearing can be seen. A
    // cell of -1 means no target place, and an id of 0 no interactor.
    actor->GetVariable<cPosition>(TARGETPOS) = At(410, 400);
    actor->GetVariable<uint32>(INTERACTORID) = 7;
    AnimCode code = Anim(404);
    ActorController::ApplyAnimation(actor, code);
    EXPECT_EQ(TargetAnimation(actor), 110);
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS).cell, -1);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(MOVETRANSLATION), NiPoint3(3.0f, 0.0f, 8.0f));
}
} // namespace actorblendtest

namespace actorblendtest
{
// An actor whose graphic "actors\jumper" carries a motion path for the jump (404): a clip of
// 1.5 s that holds the model's root.
class MotionPathTest : public jumpercast::WithJumper<ActorBlendTest>
{
protected:
    // The constructor runs before SetUp, so the length is already in place when the base fixtures
    // prepare the test.
    MotionPathTest() { m_jumpLength = kJumpTime; }

    GameObjectPtr MakeJumper()
    {
        GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
        actor->AddVariable<String>("cast", String("actors\\jumper"));
        // A scale other than 1 tells scaled time from unscaled time: MOVETIME 0.5 has to show as
        // 1.0 on the path.
        actor->AddVariable<float>("timescale", 2.0f);
        return actor;
    }

    static constexpr float kJumpTime = 1.5f;
};

TEST_F(MotionPathTest, ATransitionTakesItsLengthFromItsMotionPath)
{
    GameObjectPtr actor = MakeJumper();
    ASSERT_NE(NavigationController::GetAnimationPath(actor, Anim(404)), nullptr);
    EXPECT_EQ(NavigationController::GetAnimationPath(actor, Anim(450)), nullptr);
    EXPECT_TRUE(ActorController::SetAnimation(actor, Anim(404)));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(ANIMTIME), kJumpTime);
    PathInterpolator* own = actor->GetAnimationPath();
    ASSERT_NE(own, nullptr);
    // The interpolator remembers the last time it was asked for, so actors sharing one path would
    // disturb each other's progress.
    EXPECT_NE(own, NavigationController::GetAnimationPath(actor, Anim(404))) << "the actor's own copy";
    EXPECT_EQ(own->GetLastTime(), 0.0f);

    // An own time variable wins over the path; leaving the transition lets the path go.
    EXPECT_TRUE(ActorController::SetAnimation(actor, Anim(110)));
    EXPECT_EQ(actor->GetAnimationPath(), nullptr);
    // With timejump present the length is 0.7 instead of the clip's 1.5, and the actor is given no
    // path at all.
    actor->AddVariable<float>("timejump", 0.7f);
    EXPECT_TRUE(ActorController::SetAnimation(actor, Anim(404)));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(ANIMTIME), 0.7f);
    EXPECT_EQ(actor->GetAnimationPath(), nullptr);
}

// Joining in the middle of the jump, the actor's path goes on at MOVETIME x TIMESCALE; the
// codes next to the transitions get none.
TEST_F(MotionPathTest, AnActorJoiningInATransitionGetsItsPathBackWhereItWas)
{
    NavigationController navigation;
    struct Case
    {
        int32 code;
        bool path;
    };
    for (const Case& c : {Case{404, true}, Case{449, false}, Case{490, false}})
    {
        GameObjectPtr actor = MakeJumper();
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(c.code);
        // 0.5 x 2.0 = 1.0, which still lies inside the 1.5 s clip, so the result is not one cut
        // off at the end.
        actor->GetVariable<float>(MOVETIME) = 0.5f;
        EXPECT_TRUE(navigation.OnAddObject(actor)) << c.code;
        PathInterpolator* own = actor->GetAnimationPath();
        ASSERT_EQ(own != nullptr, c.path) << c.code;
        if (own)
        {
            EXPECT_FLOAT_EQ(own->GetLastTime(), 1.0f);
            EXPECT_NE(own, NavigationController::GetAnimationPath(actor, Anim(404)));
        }
        // Each pass makes its actor with id 1 again, so the last one has to leave both the
        // collision world and the object manager first.
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}
} // namespace actorblendtest
