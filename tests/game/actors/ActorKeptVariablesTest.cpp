#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorKeptVariables.h"

namespace actorkepttest
{
using namespace actorkept;

GameObjectPtr Walker(uint32 id, float moveTime)
{
    GameObjectPtr object(GameObject::New(u"walker", u"people", false));
    object->SetId(id);
    object->AddVariable<float>("movetime", moveTime);
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 1.0f));
    return object;
}

// A kept entry must always be what a fresh lookup finds: through writes, a variable taken
// away and declared again, objects sharing a row, and an object destroyed.
TEST(ActorKeptVariables, KeptEntriesAnswerWhatAFreshLookupFinds)
{
    GameObjectPtr walker = Walker(3, 1.0f);
    Row* row = &RowOf(*walker);
    Get(*row, *walker, kMoveTime) += 0.5f;
    EXPECT_EQ(walker->GetVariable<float>(MOVETIME), 1.5f);
    walker->GetVariable<NiPoint3>(ROTATION).z = 2.0f;
    EXPECT_EQ(Get(RowOf(*walker), *walker, kRotation).z, 2.0f);

    // Removed and declared again: the new entry, not the old one's memory.
    ASSERT_TRUE(walker->RemoveVariable<float>("movetime"));
    walker->AddVariable<float>("movetime", 7.0f);
    EXPECT_EQ(Get(RowOf(*walker), *walker, kMoveTime), 7.0f);

    // Two objects whose ids share a row: each reads its own.
    uint32 twinId = 4;
    while (RowIndex(twinId) != RowIndex(3))
        ++twinId;
    GameObjectPtr twin = Walker(twinId, 4.0f);
    EXPECT_EQ(Get(RowOf(*twin), *twin, kMoveTime), 4.0f);
    EXPECT_EQ(Get(RowOf(*walker), *walker, kMoveTime), 7.0f);
    EXPECT_EQ(Get(RowOf(*twin), *twin, kMoveTime), 4.0f);

    // A new object of the same id, most often at the destroyed one's address, finds nothing
    // of the old one kept.
    walker = nullptr;
    GameObjectPtr next = Walker(3, 9.0f);
    EXPECT_EQ(Get(RowOf(*next), *next, kMoveTime), 9.0f);
}

// A variable the object lacks is asked of the object at every use: the default (with the
// object's record) until it is declared, then the declared one; a missing flag is false.
TEST(ActorKeptVariables, AMissingVariableIsFoundOnceItIsDeclared)
{
    GameObjectPtr walker = Walker(5, 1.0f);
    Row& row = RowOf(*walker);
    EXPECT_EQ(Get(row, *walker, kBlendTime), 0.0f);
    Get(row, *walker, kBlendTime) = 3.0f; // the fallback: no variable changes
    EXPECT_FALSE(walker->HasVariable<float>(BLENDTIME));
    EXPECT_FALSE(GetBool(RowOf(*walker), *walker, kGravityMode));

    walker->AddVariable<float>("blendtime", 0.25f);
    walker->AddVariable<bool>("gravitymode", true);
    Row& same = RowOf(*walker);
    EXPECT_EQ(Get(same, *walker, kBlendTime), 0.25f);
    EXPECT_TRUE(GetBool(same, *walker, kGravityMode));
    EXPECT_EQ(&Get(same, *walker, kBlendTime), &walker->GetVariable<float>(BLENDTIME));
}
} // namespace actorkepttest
