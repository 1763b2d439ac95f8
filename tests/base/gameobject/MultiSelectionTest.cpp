/*
 * Selects objects by id and checks two things together: what MultiSelection::Contains answers and
 * the text the selection leaves on the object itself. The selection is reached through static
 * calls and the objects through one shared manager, so both are emptied before and after a test.
 * An object has to be registered before its id is added, because Add refuses an id the manager
 * does not know.
 */
#include "base/gameobject/MultiSelection.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
class MultiSelectionTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        m_manager = GameObjectManager::GetInstance();
        m_manager->RemoveAllObjects(false);
        MultiSelection::Clear();
    }
    void TearDown() override
    {
        MultiSelection::Clear();
        m_manager->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }

    GameObjectPtr Make(uint32 id)
    {
        GameObjectPtr object(GameObject::New(u"crate", u"props", false));
        object->SetId(id);
        // Add writes its mark into this variable; it is created empty under its text name and read
        // back in Mark through the hash key.
        object->AddVariable<WString>("indicationlayergeomvisualisation", WString());
        m_manager->AddObject(object);
        return object;
    }
    static WString& Mark(const GameObjectPtr& object)
    {
        return object->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION);
    }

    GameObjectManager* m_manager = nullptr;
};

TEST_F(MultiSelectionTest, AddingMarksOnceAndRefusesAbsentObjects)
{
    GameObjectPtr crate = Make(7);
    EXPECT_TRUE(MultiSelection::Add(7));
    EXPECT_EQ(Mark(crate), u"multiselection");
    // Wiping the mark by hand makes a second write visible: had the refused Add marked again, the
    // text would be back.
    Mark(crate).clear();
    EXPECT_FALSE(MultiSelection::Add(7));
    EXPECT_TRUE(Mark(crate).empty());
    EXPECT_TRUE(MultiSelection::Contains(7));

    EXPECT_FALSE(MultiSelection::Add(8));
    EXPECT_FALSE(MultiSelection::Contains(8));
}

TEST_F(MultiSelectionTest, RemovingUnmarksAndDropsIdsOfGoneObjects)
{
    GameObjectPtr kept = Make(1);
    GameObjectPtr other = Make(2);
    MultiSelection::Add(1);
    MultiSelection::Add(2);

    MultiSelection::Remove(3);
    MultiSelection::Remove(1);
    EXPECT_TRUE(Mark(kept).empty());
    EXPECT_FALSE(MultiSelection::Contains(1));
    EXPECT_EQ(Mark(other), u"multiselection");

    // The object went away while selected: its id must not stay selected for ever.
    m_manager->RemoveObject(2);
    MultiSelection::Remove(2);
    EXPECT_FALSE(MultiSelection::Contains(2));
}

TEST_F(MultiSelectionTest, ClearingSkipsGoneObjectsAndEmptiesTheSelection)
{
    Make(1);
    GameObjectPtr second = Make(2);
    GameObjectPtr third = Make(3);
    for (uint32 id : {1, 2, 3})
        MultiSelection::Add(id);
    // Id 1 was added first and is gone when Clear runs, so giving up at a missing object could
    // leave 2 and 3 marked.
    m_manager->RemoveObject(1);

    MultiSelection::Clear();
    EXPECT_TRUE(Mark(second).empty());
    EXPECT_TRUE(Mark(third).empty());
    for (uint32 id : {1, 2, 3})
        EXPECT_FALSE(MultiSelection::Contains(id));
}
} // namespace
