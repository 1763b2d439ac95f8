#pragma once
// The order list window (layout "orderlist"): the charter orders in two tabs, the market's
// (tab 0) and those the viewed player signed (tab 1, with late and planned marks from the
// player's plan). A row pressed is selected, shown in the order info window and commented by
// the order advisor; its right button cancels a signed order, its double click assigns it to
// the week plan's airplane, its drag carries the order's flight into the week plan. Rows are
// matched to orders by number and reused across the timed rebuilds; rows no longer needed go
// once the current event has been delivered, since the row whose handler runs may be one.
#include <vector>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/ListRowsGrid.h"
#include "game/management/OrderListItem.h"

class GuiOrderListEntry;
struct EventData;
namespace gui
{
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiOrderList : public GuiAppContainer, public Singleton<GuiOrderList>
{
public:
    // True when a goes before b.
    using Comparator = bool (*)(const GuiOrderListEntry* a, const GuiOrderListEntry* b);

    GuiOrderList();
    ~GuiOrderList() override;

    void Clear() override;
    void OnOpened() override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // 0 the market's orders, 1 the signed ones; other tabs are ignored.
    void SetState(uint32 tab) override { SetMenuState(int32(tab)); }
    void SetMenuState(int32 tab);
    // The developer's switch of the viewed player.
    void OnActivePlayerChanged() override;

    void UpdateEntries();
    bool UpdateValues(const EventData& event);
    void UpdateValues();
    void UpdateCaption();
    void SelectOrder(const OrderListItem& item, bool openInfo);
    void SelectIndex(uint32 index);
    // The all-ones value when nothing is selected.
    uint32 GetSelectedIndex() const;
    OrderListItem GetSelectedItem() const;
    GuiOrderListEntry* CreateEntry();

    void OnEntryPressed(GuiOrderListEntry* entry);
    void OnEntryRightReleased(GuiOrderListEntry* entry);
    void OnEntryDoubleClicked(GuiOrderListEntry* entry);

    // The items of the current tab, in the order system's order.
    void CollectItems(STDvector<OrderListItem>& out) const;
    static bool CompareOrderEntries(const GuiOrderListEntry* a, const GuiOrderListEntry* b);

    int32 GetTab() const { return m_iTab; }
    int32 GetViewedPlayer() const { return m_iViewedPlayer; }
    const std::vector<GuiOrderListEntry*>& GetEntries() const { return m_entries; }
    GuiOrderListEntry* GetSelectedEntry() const { return m_pSelectedEntry; }
    gui::ScrollableContainer* GetList() const { return m_Grid.list; }
    const String& GetHandlerName() const { return m_Timer.name; }
    // How many rows were ever made, for the rebuild's reuse.
    uint64 GetCreatedEntries() const { return m_uCreatedEntries; }

    Comparator m_pComparator = &GuiOrderList::CompareOrderEntries;
    float m_fUpdateInterval = 1.0f;
    gui::Text* m_pCaption = nullptr;
    gui::Picture* m_pAvailableIcon = nullptr;
    gui::Picture* m_pSignedIcon = nullptr;

private:
    // The camera over the row's start airport on the world map.
    void JumpToStart(const OrderListItem& item) const;
    void ClearInfo() const;

    int32 m_iTab = 0;
    int32 m_iViewedPlayer = 0;
    ListRowsGrid m_Grid;
    GuiOrderListEntry* m_pSelectedEntry = nullptr;
    std::vector<GuiOrderListEntry*> m_entries;
    ListRowsTimer m_Timer;
    uint64 m_uCreatedEntries = 0;
    // Kept across rebuilds so that a rebuild of an unchanged list allocates nothing.
    STDvector<OrderListItem> m_collected;
    std::vector<bool> m_taken;
    std::vector<uint32> m_order;
    std::vector<GuiOrderListEntry*> m_kept;
    std::vector<GuiOrderListEntry*> m_free;
    std::vector<GuiOrderListEntry*> m_sortScratch;
};

GuiOrderList* GUIORDERLIST();
