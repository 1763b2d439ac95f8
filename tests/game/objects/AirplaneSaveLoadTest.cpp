/*
 * Builds an airplane with two attachments and two further inventory items, writes every object of
 * the manager to XML, empties the manager and reads the file back. SaveAll and LoadAll walk the
 * same tags in the same order, so a field added to one needs its counterpart in the other. The
 * manager is shared by all steps and has to be emptied between saving and loading, or the checks
 * would find the objects that were there before.
 */
#include <string>

#include "base/utils/XMLFile.h"
#include "tests/game/objects/LifecycleTestSupport.h"

namespace
{
using lifecycletest::Kinds;

class AirplaneSaveLoadTest : public lifecycletest::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        Kinds()[u"airplane"] = [](GameObject& o)
        {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<bool>("inventory", true);
            // Declared empty and filled during creation: the two attachments and the two items of
            // defaultinventorylist make four ids.
            o.AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
            o.AddVariable<STDvector<String>>("defaultattachmentlist", STDvector<String>{"wing", "engine"});
            o.AddVariable<STDvector<WString>>("defaultbaseattachmentlist", STDvector<WString>());
            o.AddVariable<STDvector<String>>("defaultinventorylist",
                                             STDvector<String>{"test\\seat", "test\\galley"});
            o.AddVariable<float>("fuel", 0.0f);
        };
        for (const char16_t* part : {u"wing", u"engine"})
            Kinds()[part] = [](GameObject& o) { o.AddVariable<String>("parentnodename", "hull"); };
        for (const char16_t* item : {u"seat", u"galley"})
            Kinds()[item] = [](GameObject& o) { o.AddVariable<int32>("quality", 0); };
    }

    // Every object of the manager, ascending by id, in one file.
    std::string SaveAll(const std::string& name) const
    {
        // A std::map sorts by id whatever order the manager's container has, so two saves of the
        // same objects can be compared as text.
        std::map<uint32, GameObjectPtr> objects(GameObjectManager::GetInstance()->m_Objects.begin(),
                                                GameObjectManager::GetInstance()->m_Objects.end());
        const std::string fsPath = m_folder + "/" + name;
        XMLFile file;
        // EXPECT and not ASSERT, because googletest's fatal assertions return without a value and
        // this method returns a string.
        EXPECT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_WRITE));
        EXPECT_TRUE(file.EnterTag("objects"));
        EXPECT_TRUE(XML::Write<uint32>("count", file, static_cast<uint32>(objects.size())));
        int32 index = 0;
        for (const auto& [id, object] : objects)
        {
            const std::string tag = std::to_string(index++);
            EXPECT_TRUE(file.EnterTag(tag.c_str()));
            EXPECT_TRUE(XML::Write<uint32>("id", file, id));
            EXPECT_TRUE(XML::Write<String>("name", file, ToNarrow(object->GetName())));
            EXPECT_TRUE(XML::Write<String>("folder", file, ToNarrow(object->GetFolder())));
            EXPECT_TRUE(object->SaveVariables(file));
            EXPECT_TRUE(file.LeaveTag());
        }
        EXPECT_TRUE(file.LeaveTag());
        EXPECT_TRUE(file.Close());
        return fsPath;
    }

    // The objects back under their ids, made as a loader makes them: the data's
    // declarations first, the saved values over them.
    void LoadAll(const std::string& fsPath) const
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_READ));
        ASSERT_TRUE(file.EnterTag("objects"));
        uint32 count = 0;
        ASSERT_TRUE(file.Read<uint32>("count", &count));
        for (uint32 i = 0; i < count; ++i)
        {
            ASSERT_TRUE(file.EnterTag(std::to_string(i).c_str()));
            uint32 id = 0;
            String name;
            String folder;
            ASSERT_TRUE(file.Read<uint32>("id", &id));
            ASSERT_TRUE(file.Read<String>("name", &name));
            ASSERT_TRUE(file.Read<String>("folder", &folder));
            GameObjectPtr object;
            // The saved id is passed on, since child, inventory, parent and owner links are stored
            // as ids and would otherwise lead nowhere.
            GameObjectManager::GetInstance()->CreateObject(&object, ToWide(name), ToWide(folder), id);
            ASSERT_TRUE(object);
            // Has to run while the file still stands inside the object's tag, where SaveVariables
            // wrote.
            EXPECT_TRUE(object->LoadVariables(file, ObjectVariableXMLVersion));
            ASSERT_TRUE(file.LeaveTag());
        }
    }

    static constexpr int32 ObjectVariableXMLVersion = 67;
};

TEST_F(AirplaneSaveLoadTest, EveryVariableAndLinkComesBack)
{
    GameObjectPtr airplane;
    AppGameObject::CreateObject(airplane, u"airplane", u"test", NiPoint3(120.0f, 80.0f, 3.0f), 1.0f, true, 0,
                                0, 0);
    ASSERT_TRUE(airplane);
    const uint32 airplaneId = airplane->GetId();
    airplane->GetVariable<float>("fuel") = 812.5f;
    const STDvector<uint32> children = Ids(airplane, CHILDIDLIST);
    const STDvector<uint32> inventory = Ids(airplane, INVENTORYLIST);
    ASSERT_EQ(children.size(), 2u);
    ASSERT_EQ(inventory.size(), 4u) << "both attachments are equipped inventory items";
    // Index 3 lies past the two attachments and the seat, so it is the galley, whose kind declares
    // quality as 0; the 4 has to survive loading.
    Find(inventory[3])->GetVariable<int32>("quality") = 4;
    airplane = nullptr;

    const std::string saved = SaveAll("saved.xml");
    // 812.5 has an exact binary form, so its text can be matched literally. Without this check,
    // two files that both lack the fuel would still compare equal.
    ASSERT_NE(testsupport::ReadFile(saved).find(">812.5<"), std::string::npos);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(GameObjectManager::GetInstance()->m_Objects.empty());
    LoadAll(saved);
    // One airplane and four inventory objects; wing and engine stand in both id lists but count
    // once.
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), 5u);
    EXPECT_EQ(testsupport::ReadFile(SaveAll("again.xml")), testsupport::ReadFile(saved));

    const GameObjectPtr loaded = Find(airplaneId);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Ids(loaded, CHILDIDLIST), children);
    EXPECT_EQ(Ids(loaded, INVENTORYLIST), inventory);
    for (const uint32 id : children)
        EXPECT_EQ(Find(id)->GetVariable<uint32>(PARENTID), airplaneId);
    for (const uint32 id : inventory)
        EXPECT_EQ(Find(id)->GetVariable<uint32>(OWNERID), airplaneId);
    // The kind declares this list empty, so the two entries can come back only if the saved value
    // is put over the declaration.
    EXPECT_EQ(loaded->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST),
              (STDvector<WString>{u"test\\wing", u"test\\engine"}));
    EXPECT_EQ(Find(inventory[3])->GetVariable<int32>("quality"), 4);

    // Its attachments are restored, so they are not made a second time.
    AppGameObject::AddDefaultAttachments(loaded, false);
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), 5u);
}
} // namespace
