// The need places on the collision tests' flat world: the own place taken with its cell, a
// stored place kept while it serves, can be reached and lies in the influence, an invalid one
// never tested again, colliding objects and object needs left alone, and the query bounds of
// 3000 set around the tests and cleared after them.
#include <gtest/gtest.h>

#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/people/NeedPositionController.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace needpositiontest
{
constexpr NeedCode kRest = NeedCode(10);

class NeedPositionTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        NeedCodes::InitializeTables();
        AISYSTEM()->MarkStarted(false);
        m_own = new peopletest::RecordingActorController;
        AISYSTEM()->AddController("animalai", m_own);
        m_pony = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
        m_pony->m_sActorControllerName = "animalai";
        m_pony->AddVariable<float>("influenceradius", 1000.0f);
        // Rest (a place need), eat (an object need) and a 0.
        m_pony->AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(0), NeedCode(36), kRest});
        m_pony->AddVariable<cPosition>("posrest", cPosition(0, 0, -1));
        m_here = m_pony->GetVariable<cPosition>(POSITION);
        m_there = At(200, 600);
        ASSERT_NE(m_here.cell, -1);
        ASSERT_NE(m_there.cell, -1);
    }
    void TearDown() override
    {
        m_pony.Release();
        AISYSTEM()->Release();
        NeedCodes::Release();
        MotionTest::TearDown();
    }
    cPosition& Place() { return m_pony->GetVariable<cPosition>("posrest"); }
    static bool Same(const cPosition& a, const cPosition& b) { return a.x == b.x && a.y == b.y && a.cell == b.cell; }

    peopletest::RecordingActorController* m_own = nullptr;
    GameObjectPtr m_pony;
    cPosition m_here;
    cPosition m_there;
};

TEST_F(NeedPositionTest, AServingOwnPlaceIsTakenWithItsCellWithinTheBounds)
{
    m_own->places = {m_here};
    NeedPositionController controller;
    controller.OnUpdate(m_pony);
    EXPECT_TRUE(Same(Place(), m_here));
    ASSERT_EQ(m_own->rated.size(), 1u) << "rest only: eat and 0 are skipped";
    EXPECT_EQ(m_own->radii, std::vector<int32>{3000});
    EXPECT_EQ(m_world->m_iQueryRadius, 0) << "cleared again";
}

TEST_F(NeedPositionTest, AStoredPlaceStaysWhileItServesAndIsInvalidatedWhenNot)
{
    Place() = m_there;
    m_own->places = {m_there};
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), m_there)) << "serves, in the influence and reachable";

    m_pony->GetVariable<float>(INFLUENCERADIUS) = 50.0f;
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), cPosition(m_here.x, m_here.y, -1))) << "outside the influence";

    // An invalid place is never tested again; only the own place is asked.
    m_own->rated.clear();
    m_pony->GetVariable<float>(INFLUENCERADIUS) = 1000.0f;
    Place() = cPosition(m_there.x, m_there.y, -1);
    m_own->places = {Place()};
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), cPosition(m_there.x, m_there.y, -1)));
    ASSERT_EQ(m_own->rated.size(), 1u);
    EXPECT_TRUE(Same(m_own->rated[0], m_here));

    // It is replaced when the own place serves.
    m_own->places = {m_here};
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), m_here));
    EXPECT_EQ(m_world->m_iQueryRadius, 0);
}

TEST_F(NeedPositionTest, APlaceThatNoLongerServesOrWithoutJudgeIsInvalidated)
{
    Place() = m_there;
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), cPosition(m_here.x, m_here.y, -1)));

    Place() = m_there;
    m_pony->m_sActorControllerName = "nobody";
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), cPosition(m_here.x, m_here.y, -1))) << "no own controller rates nothing";
}

TEST_F(NeedPositionTest, ACollidingObjectKeepsItsPlaces)
{
    Place() = m_there;
    m_own->places = {m_here};
    m_pony->GetVariable<bool>(COLLIDING) = true;
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_TRUE(Same(Place(), m_there));
    EXPECT_TRUE(m_own->rated.empty());
    EXPECT_EQ(m_world->m_iQueryRadius, 0);

    // Without the place variable nothing is written either.
    m_pony->GetVariable<bool>(COLLIDING) = false;
    m_pony->GetTable<VAR_POSITION>().erase(NeedCodes::GetKey(NeedCodes::kKeyPosition, kRest));
    NeedPositionController::UpdateNeedPositions(m_pony);
    EXPECT_FALSE(m_pony->HasVariable<cPosition>("posrest"));
}
} // namespace needpositiontest
