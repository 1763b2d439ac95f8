#include "base/gameobject/DataObjectFill.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "GameObjectTestSupport.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/DataImpl.h"

namespace
{
// Every variable of the object as (table, key), in the order the tables hold them.
template <std::size_t... I>
std::vector<std::pair<int, uint32>> LayoutOf(const GameObject& object, std::index_sequence<I...>)
{
    std::vector<std::pair<int, uint32>> layout;
    (
        [&]
        {
            for (const auto& entry : object.GetTable<VariableType(I)>())
                layout.emplace_back(static_cast<int>(I), entry.first.GetKey());
        }(),
        ...);
    return layout;
}
std::vector<std::pair<int, uint32>> LayoutOf(const GameObject& object)
{
    return LayoutOf(object, std::make_index_sequence<VAR_TYPE_COUNT>());
}

class DataObjectFillTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        Write("data/datatypes.ini", "speed = long\npos = vec3float\nnames = string_vector\nodd = weird\n");
        Write("data/things/box.ini", "speed = 12\npos = 1, 2, 3\nnames = a, b\n");
        Write("data/things/flat.ini", "pos = 1, 2\nspeed = 4\n");
        Write("data/things/odd.ini", "speed = 5\nodd = 1\n");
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
// The entry's later objects take a copy of the first one's fill: the same variables in the
// same order, each object with values of its own.
TEST_F(DataObjectFillTest, ObjectsOfAnEntryAreFilledAlikeAndKeepTheirOwnValues)
{
    GameObjectPtr first(GameObject::New(u"box", u"things", true));
    GameObjectPtr second(GameObject::New(u"box", u"things", true));
    EXPECT_EQ(LayoutOf(*second), LayoutOf(*first));
    for (const char* name : {"speed", "pos", "names"})
        EXPECT_TRUE(second->GetDeclaredKeys().contains(HashKeyCache::GetKey(name))) << name;
    EXPECT_EQ(second->GetDeclaredKeys().size(), first->GetDeclaredKeys().size());
    EXPECT_FALSE(second->IsVariableChanged<int32>(HashKeyCache::GetKey("speed")));

    second->GetVariable<int32>("speed") = 1;
    second->GetVariable<NiPoint3>("pos") = NiPoint3(9, 9, 9);
    second->GetVariable<STDvector<String>>("names").push_back("c");
    EXPECT_EQ(first->GetVariable<int32>("speed"), 12);
    EXPECT_EQ(first->GetVariable<NiPoint3>("pos"), NiPoint3(1, 2, 3));
    EXPECT_EQ(first->GetVariable<STDvector<String>>("names"), (STDvector<String>{"a", "b"}));
    GameObjectPtr third(GameObject::New(u"box", u"things", true));
    EXPECT_EQ(third->GetVariable<int32>("speed"), 12);
    EXPECT_EQ(third->GetVariable<STDvector<String>>("names"), (STDvector<String>{"a", "b"}));

    // An object that holds variables already is refilled value by value, as before.
    GameObjectPtr held(GameObject::New(u"box", u"things", false));
    held->AddVariable<int32>("speed", 99);
    held->AddVariable<float>("speed", 1.5f);
    EXPECT_TRUE(FillObjectFromData(held.Get()));
    EXPECT_EQ(held->GetVariable<int32>("speed"), 12);
    EXPECT_EQ(held->GetVariable<float>("speed"), 1.5f);
    GameObjectPtr fourth(GameObject::New(u"box", u"things", true));
    EXPECT_FALSE(fourth->HasVariable<float>("speed"));
}

// A change of the entry's values or of the declared types drops the copy with the converted
// values: objects made after it are filled from what holds now.
TEST_F(DataObjectFillTest, AChangedParameterOrARescanDropsTheKeptFill)
{
    GameObjectPtr before(GameObject::New(u"box", u"things", true));
    ASSERT_TRUE(DATA()->StoreParameterText("speed", "long", "20", DataEntryName(u"box"), DataFolderName(u"things")));
    GameObjectPtr stored(GameObject::New(u"box", u"things", true));
    EXPECT_EQ(stored->GetVariable<int32>("speed"), 20);
    EXPECT_EQ(before->GetVariable<int32>("speed"), 12);

    Write("data/datatypes.ini", "speed = float\npos = vec3float\nnames = string_vector\n");
    ASSERT_TRUE(DATA()->Init());
    GameObjectPtr rescanned(GameObject::New(u"box", u"things", true));
    EXPECT_FALSE(rescanned->HasVariable<int32>("speed"));
    EXPECT_EQ(rescanned->GetVariable<float>("speed"), 20.0f);
}

// An entry with a parameter of an unknown type is reported for every object made from it.
TEST_F(DataObjectFillTest, AnUnknownTypeIsReportedForEveryObject)
{
    objecttest::LogCapture log;
    for (int i = 0; i < 2; ++i)
    {
        const std::size_t before = log.Debug().size();
        GameObjectPtr odd(GameObject::New(u"odd", u"things", true));
        EXPECT_EQ(odd->GetVariable<int32>("speed"), 5);
        int reported = 0;
        for (std::size_t r = before; r < log.Debug().size(); ++r)
            reported += objecttest::LogCapture::Narrow(log.Debug()[r]).find("no defined data type") != std::string::npos;
        EXPECT_EQ(reported, 1) << "object " << i;
    }
}

// A registry made again numbers names afresh: a fill kept under the old numbers is not used.
// In a child process, since the rest of the tests keep the registry's numbers.
[[noreturn]] void FillAfterAFreshRegistry()
{
    GameObjectPtr(GameObject::New(u"box", u"things", true));
    HashKeyCache::GetInstance()->Destroy();
    HashKeyCache::GetKey("a name that takes the old number of another");
    GameObjectPtr made(GameObject::New(u"box", u"things", true));
    const bool filled = made->HasVariable<int32>("speed") && made->GetVariable<int32>("speed") == 12 &&
                        made->GetVariable<STDvector<String>>("names") == STDvector<String>{"a", "b"};
    std::exit(filled ? 0 : 1);
}

TEST_F(DataObjectFillTest, AFillKeptUnderAnEarlierRegistryIsNotUsed)
{
    EXPECT_EXIT(FillAfterAFreshRegistry(), testing::ExitedWithCode(0), "");
}
} // namespace
