// The object data reload on a small wardrobe: a walker with two caps, one of them worn,
// whose data files change between the loads.
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/devtools/TestImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "support/ItemObjects.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace reloadtest
{
using Ids = STDvector<uint32>;

// Each test reads the objects through the pointers taken in SetUp, before and after the reload, so
// it also relies on the reload keeping those objects instead of replacing them.
class Reload : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The data files are written before StartData so that the first load finds them; a test
        // that rewrites one later needs a reload to see the change.
        WriteData("datatypes.ini", "parentslotlist = string_vector\nparentnodename = string\nslotlist = string_vector\n"
                                   "attachmentcastreference = string_vector\ninventory = bool\nglossiness = float\n");
        WriteData("person/walker.ini", "inventory = 1\nattachmentcastreference = human\nslotlist = head\nglossiness = 1\n");
        WriteData("hat/redcap.ini", "parentnodename = head\nparentslotlist = head\n");
        WriteData("hat/bluecap.ini", "parentnodename = head\nparentslotlist = head\n");
        StartData();
        // The hook has to be in place before the first MakeItemObject, since it adds the item
        // links to new objects.
        ObjectHostDouble::Shared().newObject = &itemobjects::AddItemLinks;
        m_previous = GetBaseApplication();
        SetBaseApplication(&m_application);
        m_walker = itemobjects::MakeItemObject(u"walker", u"person");
        m_red = itemobjects::MakeItemObject(u"redcap", u"hat");
        m_blue = itemobjects::MakeItemObject(u"bluecap", u"hat");
        // Both caps go into the inventory, red first, but only the red one is equipped, in slot 0.
        for (const GameObjectPtr& item : {m_red, m_blue})
            ASSERT_TRUE(Inventory::AddItemToInventory(m_walker->GetId(), item->GetId(), false));
        ASSERT_TRUE(Inventory::EquipItem(m_walker->GetId(), m_red->GetId(), 0, true, false, true));
    }
    void TearDown() override
    {
        ObjectHostDouble::Shared().newObject = nullptr;
        // The installed application is a member of the fixture, so the earlier one is put back
        // before the fixture is destroyed.
        SetBaseApplication(m_previous);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    static bool Run() { return TestImpl::Instance()->Reload(EventData()); }

    itemobjects::QuietApplication m_application;
    BaseApplication* m_previous = nullptr;
    GameObjectPtr m_walker, m_red, m_blue;
};

TEST_F(Reload, ChangedDataTakesEffectAndTheInventoryStays)
{
    // The list now holds red, blue and 99999; the reload is expected to drop the id without an
    // object and keep the order of the other two.
    m_walker->GetVariable<Ids>(INVENTORYLIST).push_back(99999); // an item destroyed earlier
    m_walker->GetVariable<Ids>(USERACTORLIST) = Ids{m_blue->GetId(), 4242};
    // Only glossiness differs from the first version, 1 against 2.5, so the changed value shows
    // that the file was read again. 2.5 is exact in binary, which allows a plain equality check.
    WriteData("person/walker.ini", "inventory = 1\nattachmentcastreference = human\nslotlist = head\nglossiness = 2.5\n");
    CAMERASYSTEM()->SetMaster(77);

    EXPECT_FALSE(Run());
    EXPECT_EQ(m_walker->GetVariable<float>("glossiness"), 2.5f);
    EXPECT_EQ(Inventory::GetInventoryList(m_walker->GetId()), (Ids{m_red->GetId(), m_blue->GetId()}));
    EXPECT_TRUE(Inventory::IsItemEquipped(m_walker->GetId(), m_red->GetId(), 0));
    EXPECT_FALSE(Inventory::IsItemEquipped(m_walker->GetId(), m_blue->GetId(), 0));
    // Owned actors go back as they were, a gone id among them; the master camera too.
    EXPECT_EQ(m_walker->GetVariable<Ids>(USERACTORLIST), (Ids{m_blue->GetId(), 4242}));
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 77u);
}

TEST_F(Reload, ActiveObjectsComeBackActiveAndInactiveOnesStayInactive)
{
    AppGameObject::Activate(m_walker, false);
    ASSERT_TRUE(m_walker->GetVariable<bool>(ACTIVE));
    // This walker comes from the same data file as the active one, so a difference after the
    // reload can only come from each object's own state.
    const GameObjectPtr idle = itemobjects::MakeItemObject(u"walker", u"person");
    ASSERT_FALSE(idle->GetVariable<bool>(ACTIVE));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(m_walker->GetVariable<bool>(ACTIVE));
    EXPECT_FALSE(idle->GetVariable<bool>(ACTIVE));
    // A second reload on what the first left changes nothing.
    EXPECT_FALSE(Run());
    // Running twice would reveal caps added to the list a second time or a worn cap lost on the
    // way.
    EXPECT_EQ(Inventory::GetInventoryList(m_walker->GetId()), (Ids{m_red->GetId(), m_blue->GetId()}));
    EXPECT_TRUE(Inventory::IsItemEquipped(m_walker->GetId(), m_red->GetId(), 0));
}
} // namespace reloadtest
