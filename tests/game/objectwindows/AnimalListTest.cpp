// The animal list and the status frame: the active animals as rows, the selected row as the animal the
// status pages show, and the double click that closes the list and opens the animal status
// frame on the sample layouts.
#include <gtest/gtest.h>

#include "../hud/HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Picture.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/objectwindows/GuiAnimalList.h"
#include "game/objectwindows/GuiAnimalListEntry.h"

namespace
{
using namespace hudtest;

class AnimalListTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        SampleTables({"animallist", "animallistentry"});
        for (const char* layout : {"animalstatus", "animalstatus_care", "animalstatus_feat", "animalstatus_feat_entry"})
            WriteRaw(std::string("init/menu/") + layout + ".txt",
                     testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR "/data/init/menu/") + layout + ".txt"));
        IndexMenus();
        // Sheep and a lamb; a sheep taken out of the park and a fence are no rows.
        Add(230, true, true);
        Add(231, true, true);
        Add(234, true, true);
        Add(232, true, false);
        Add(300, false, true);
        list = GUIANIMALLIST();
        list->LoadGuiLayer(false);
        ASSERT_TRUE(list->m_bInitialised);
        list->Open();
        Tick(30);
        ASSERT_TRUE(list->IsOpen());
    }
    static void Add(uint32 id, bool animal, bool active)
    {
        GameObjectPtr object(new GameObject(u"sheep", u"animal", false));
        object->SetId(id);
        object->AddVariable<bool>("animal", animal);
        object->AddVariable<bool>("active", active);
        GameObjectManager::GetInstance()->AddObject(object);
    }
    std::vector<uint32> Rows() const
    {
        std::vector<uint32> ids;
        for (const GuiObjectListEntry* entry : list->GetEntries())
            ids.push_back(entry->GetObjectId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool Up(const gui::Container* window) { return window->IsOpen() || window->IsOpening(); }

    GuiAnimalList* list = nullptr;
};
} // namespace

TEST_F(AnimalListTest, TheSelectedRowIsTheAnimalTheStatusPagesShow)
{
    EXPECT_EQ(Rows(), (std::vector<uint32>{230, 231, 234}));
    EXPECT_EQ(list->GetSelectedAnimalId(), 0u) << "nothing chosen yet";
    for (uint32 index : {2u, 0u})
    {
        list->SelectEntryByIndex(index);
        const auto* chosen = static_cast<const GuiAnimalListEntry*>(list->GetEntries()[index]);
        EXPECT_EQ(list->GetSelectedAnimalId(), chosen->GetObjectId());
        for (const GuiObjectListEntry* row : list->GetEntries())
            EXPECT_EQ(static_cast<const GuiAnimalListEntry*>(row)->m_pSelected->IsVisible(), row == chosen);
    }
    // A selection of another animal in the world marks its row; one the list does not hold
    // leaves no row selected.
    const uint32 other = list->GetEntries()[1]->GetObjectId();
    list->SelectEntryByObject(other, false);
    EXPECT_EQ(list->GetSelectedAnimalId(), other);
    list->SelectEntryByObject(232, false);
    EXPECT_EQ(list->GetSelectedAnimalId(), 0u);
}

TEST_F(AnimalListTest, ADoubleClickClosesTheListAndOpensTheAnimalStatusFrame)
{
    GUIANIMALSTATUS()->LoadGuiLayer(false);
    list->SelectEntryByIndex(1);
    const uint32 animal = list->GetEntries()[1]->GetObjectId();
    list->GetEntries()[1]->OnDoubleClick();
    Tick(30);
    EXPECT_FALSE(Up(list));
    EXPECT_TRUE(Up(GUIANIMALSTATUS()));
    // The closed list has dropped its selection; the status pages still read the row's animal.
    EXPECT_EQ(list->GetSelectedAnimalId(), animal);
    // Reopened, the list's own selection counts again: none yet.
    list->Open();
    Tick(30);
    EXPECT_EQ(list->GetSelectedAnimalId(), 0u);
}
