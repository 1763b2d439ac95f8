// The object browser's second refresh of a long folder takes everything from its pools and
// kept buffers. This file replaces the process's operator new with the counting one of the
// benchmarks, for the whole test executable; it only forwards to malloc and free.
#include "GuiTestSupport.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ValueConversion.h"
#include "base/gui/BrowserObject.h"
#include "bench/AllocationCount.h"

namespace devwindowsallocationtest
{
namespace
{
class DevWindowsAllocationTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        GUIBROWSEROBJECT()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GuiFixture::TearDown();
    }
};

TEST_F(DevWindowsAllocationTest, ASecondRefreshOfAThousandRowsAllocatesNothing)
{
    // The listed folder's objects between others', their names in no order.
    for (uint32 id = 1; id <= 2000; ++id)
    {
        GameObjectPtr object(new GameObject(u"crate" + ToWString<uint32>((id * 7919u) % 2000u),
                                            id % 2 ? u"scenery" : u"staff", false));
        object->SetId(id);
        GameObjectManager::GetInstance()->AddObject(object);
    }
    gui::BrowserObject* browser = GUIBROWSEROBJECT();
    ASSERT_TRUE(browser->Initialize());
    browser->Open();
    const std::uint64_t first = benchsupport::AllocationCount();
    browser->SetFolder(u"scenery");
    ASSERT_EQ(browser->GetRowPool().GetUsed(), 1000u);
    ASSERT_GT(benchsupport::AllocationCount(), first)
        << "the first listing fills the pools: the count must see it";

    const std::uint64_t before = benchsupport::AllocationCount();
    browser->Refresh();
    EXPECT_EQ(benchsupport::AllocationCount() - before, 0u);
    EXPECT_EQ(browser->GetRowPool().GetUsed(), 1000u);
}
} // namespace
} // namespace devwindowsallocationtest
