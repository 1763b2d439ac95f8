// The user manager's word that an owned animal came or went rebuilds the animal list, when
// the build has one, through the game's users host.
#include "tests/game/frontend/FrontendFixture.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/app/GameUsersHost.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectList.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/users/UsersHost.h"

namespace
{
// Fourteen columns, so each row below needs thirteen bars, with empty fields kept. A missing bar
// would shift the later values into the wrong columns.
const char* const kHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                            "VecUVOffsetX|VecUVOffsetY|VecPixelOffsetX|VecPixelOffsetY\n";

// The least a list entry needs to exist: it builds no controls and shows nothing, as the test
// reads only the entry's object id.
class AnimalRow : public GuiObjectListEntry
{
public:
    explicit AnimalRow(GuiObjectList* list) : GuiObjectListEntry(u"animallistentry", list) {}
    bool BuildEntryControls() override { return true; }
    void Select(bool) override {}
    void Deselect() override {}
    void FillValues(const GameObjectPtr&) override {}
};

class AnimalList : public GuiObjectList
{
public:
    AnimalList() : GuiObjectList(u"animallist") {}
    bool BuildListControls() override { return true; }
    // The folder alone decides; the second object is ignored.
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr&) override
    {
        return object->GetFolder() == u"animals";
    }
    // The new row is handed over as a raw pointer, and nothing in this test deletes it.
    GuiObjectListEntry* CreateEntry() override { return new AnimalRow(this); }
    // Static so that the accessor's lambda, which captures nothing, and TearDown reach the same
    // list.
    static inline AnimalList* s_list = nullptr;
};

class ObjectListRefreshTest : public frontendtest::FrontendFixture
{
protected:
    void TearDown() override
    {
        // The accessors go first, so that none can hand out the deleted list. If the test stopped
        // before making one, the pointer is null and the delete does nothing.
        ClearWindowAccessors();
        delete AnimalList::s_list;
        AnimalList::s_list = nullptr;
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
};
} // namespace

TEST_F(ObjectListRefreshTest, AnOwnedAnimalRebuildsTheAnimalList)
{
    UsersHost* users = GetGameUsersHost();
    // No animal list in this build: nothing to rebuild.
    users->UpdateObjectListEntries(7);

    // Both tables are written before the list is made and loaded, under the names that AnimalRow
    // and AnimalList pass to their base classes. The listentry row asks for 1 by 6 entries, 35
    // apart: the last starts at 110 + 5 * 35 = 285 and ends at 315, inside the container that ends
    // at 340.
    Table("animallistentry", std::string(kHeader) + "Picture||infoback||0|0|280|30||||||\n");
    Table("animallist", std::string(kHeader) + "ScrollableContainer||list||100|100|300|240||||||\n"
                                               "Picture||scrollitem_top||400|100|16|16||||||\n"
                                               "Picture||scrollitem_bottom||400|324|16|16||||||\n"
                                               "Picture||scrollitem_back||400|100|16|240||||||\n"
                                               "Picture||scrollitem_thumb||400|116|16|20||||||\n"
                                               "Picture_Vector||listentry||110|110|280|30|1|6|||0|35\n");
    AnimalList::s_list = new AnimalList();
    ASSERT_TRUE(AnimalList::s_list->LoadGuiLayer(false));
    RegisterWindowAccessor("GuiAnimalList", []() -> GuiAppContainer* { return AnimalList::s_list; });
    GameObjectPtr animal(new GameObject(u"zebra", u"animals", false));
    // The id the users host is given below; the list's entry must carry it too.
    animal->SetId(7);
    GameObjectManager::GetInstance()->AddObject(animal);
    // Adding the object fills nothing by itself, so the entry found below comes from the host's
    // call.
    EXPECT_TRUE(AnimalList::s_list->GetEntries().empty());
    users->UpdateObjectListEntries(7);
    // Stops the test on an empty list, before the next line reads entry 0.
    ASSERT_EQ(AnimalList::s_list->GetEntries().size(), 1u);
    EXPECT_EQ(AnimalList::s_list->GetEntries()[0]->GetObjectId(), 7u);
}
