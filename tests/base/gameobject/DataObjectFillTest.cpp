#include "base/gameobject/DataObjectFill.h"

#include <filesystem>

#include "GameObjectTestSupport.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/DataImpl.h"

namespace
{
class DataObjectFillTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        Write("data/datatypes.ini", "speed = long\npos = vec3float\nnames = string_vector\n");
        Write("data/things/box.ini", "speed = 12\npos = 1, 2, 3\nnames = a, b\n");
        Write("data/things/flat.ini", "pos = 1, 2\nspeed = 4\n");
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
    }
    void TearDown() override
    {
        DATA()->Destroy();
        ObjectTest::TearDown();
    }

    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = std::filesystem::path(m_folder) / relative;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path.string(), text);
    }
};

TEST_F(DataObjectFillTest, ObjectsFromDataCarryTheirEntrysVariables)
{
    GameObjectPtr box(GameObject::New(u"Box", u"Things", true));
    EXPECT_EQ(box->GetVariable<int32>("speed"), 12);
    EXPECT_EQ(box->GetVariable<NiPoint3>("pos"), NiPoint3(1, 2, 3));
    EXPECT_EQ(box->GetVariable<STDvector<String>>("names"), (STDvector<String>{"a", "b"}));

    // A refill replaces what the object holds; a point of the wrong size takes the old one away.
    GameObjectPtr flat(GameObject::New(u"flat", u"things", false));
    flat->AddVariable<NiPoint3>("pos", NiPoint3(9, 9, 9));
    flat->AddVariable<int32>("speed", 99);
    flat->AddVariable<float>("speed", 1.5f);
    EXPECT_TRUE(FillObjectFromData(flat.Get()));
    EXPECT_FALSE(flat->HasVariable<NiPoint3>("pos"));
    EXPECT_EQ(flat->GetVariable<int32>("speed"), 4);
    EXPECT_EQ(flat->GetVariable<float>("speed"), 1.5f);
}

TEST_F(DataObjectFillTest, PrototypesAreSharedAndAReloadLeavesHoldersTheirOldOne)
{
    GameObjectPtr first;
    GameObjectPtr second;
    ASSERT_TRUE(DATA()->GetEntryParameters(first, DataEntryName(u"BOX"), DataFolderName(u"things")));
    ASSERT_TRUE(DATA()->GetEntryParameters(second, DataEntryName(u"box"), DataFolderName(u"things")));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 3); // the entry's own count and the two handles

    Write("data/things/box.ini", "speed = 13\n");
    ASSERT_TRUE(DATA()->ReloadEntry(DataEntryName(u"box"), DataFolderName(u"things")));
    GameObjectPtr fresh;
    ASSERT_TRUE(DATA()->GetEntryParameters(fresh, DataEntryName(u"box"), DataFolderName(u"things")));
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->GetVariable<int32>("speed"), 13);
    EXPECT_EQ(first->GetVariable<int32>("speed"), 12);
    EXPECT_EQ(first->GetRefCount(), 2);

    GameObjectPtr none(GameObject::New(u"x", u"y", false));
    EXPECT_FALSE(DATA()->GetEntryParameters(none, DataEntryName(u"box"), DataFolderName(u"nowhere")));
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(DATA()->GetEntryParameters(none, DataEntryName(u"ghost"), DataFolderName(u"things")));
}

// An object whose making asks for its own entry's prototype gets none, instead of
// building without end.
TEST_F(DataObjectFillTest, MakingAPrototypeThatAsksForItselfEnds)
{
    static int s_asked = 0;
    s_asked = 0;
    ObjectHostDouble::Shared().newObject = [](GameObject* object)
    {
        GameObjectPtr self;
        ++s_asked;
        return !DATA()->GetEntryParameters(self, DataEntryName(object->GetName()),
                                           DataFolderName(object->GetFolder()));
    };
    GameObjectPtr box;
    EXPECT_TRUE(DATA()->GetEntryParameters(box, DataEntryName(u"box"), DataFolderName(u"things")));
    EXPECT_EQ(s_asked, 1);
}
} // namespace
