// The walk onto a passage on the collision ground: the linked segment of the passage's kind
// is walked to, and a bridge lifts the walker to its entrance height at once.
#include <gtest/gtest.h>

#include "base/gameobject/ObjectLinkManager.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/actors/MotionFixture.h"

namespace visitorpassagetest
{
const NiPoint3 kStart(400.5f, 400.5f, 10.0f);

class VisitorPassageTest : public motiontest::MotionTest
{
protected:
    // A passage of the kind 30 east of the start, its segment 60 east and 5 up.
    GameObjectPtr Passage(uint32 id, const NiPoint3& start, const char* kind, bool segmentOfKind)
    {
        const GameObjectPtr passage = Thing(id, start + NiPoint3(30.0f, 0.0f, 0.0f));
        passage->AddVariable<bool>(kind, true);
        const GameObjectPtr segment = Thing(id + 1, start + NiPoint3(60.0f, 0.0f, 5.0f));
        segment->AddVariable<bool>(kind, segmentOfKind);
        segment->AddVariable<float>("entranceheight", 7.0f);
        ObjectLinkManager::GetInstance()->Link(passage, segment);
        return passage;
    }
};

TEST_F(VisitorPassageTest, AWalkerHeadsForTheSegmentAndABridgeLiftsItAtOnce)
{
    const struct
    {
        const char* kind;
        bool segmentOfKind;
        bool enters;
        float height; // afterwards
    } cases[] = {
        {"bridge", true, true, 22.0f},   {"tunnel", true, true, 10.0f}, {"catwalk", true, true, 10.0f},
        {"bridge", false, false, 10.0f}, {"fence", true, false, 10.0f},
    };
    uint32 id = 1;
    for (const auto& c : cases)
    {
        const NiPoint3 start = kStart + NiPoint3(0.0f, 10.0f * static_cast<float>(id), 0.0f);
        const GameObjectPtr walker = MakeMover(id, start);
        const GameObjectPtr passage = Passage(id + 1, start, c.kind, c.segmentOfKind);
        EXPECT_EQ(VisitorAIController::EnterPassage(walker, passage), c.enters) << c.kind;
        EXPECT_FLOAT_EQ(Place(walker).z, c.height) << c.kind;
        EXPECT_EQ(walker->GetVariable<uint32>(INTERACTORID), c.enters ? id + 2 : 0u) << c.kind;
        id += 3;
    }
}
} // namespace visitorpassagetest
