#pragma once
// The route list window (layout "routelist"): one row per route direction. Type 0 lists the
// network's pairs, all of them or those a chosen airline rents or may rent, and rents a row's
// direction on a double click; type 1 lists the routes a chosen airline rents and two
// maintenance rows, which the player assigns to the airplane of the week plan or drags into
// it. The filter mask chooses the airline (bits 0x80 << n with its boss's bit), "rentable"
// (0x40), "controlled" (0x20, ranked first) and "maintainance" (0x800). Rows are reused across
// the timed rebuilds; rows no longer needed go once the current event has been delivered,
// since the row whose handler runs may be one of them. The route info window shows the
// selected row; the world map draws the chosen airline's lines through ManagementHost.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/management/ListRowsGrid.h"
#include "game/management/RouteListKey.h"

#include <vector>

class GameObject;
class GuiRentedRouteListEntry;
struct EventData;
namespace gui
{
class Component;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiRentedRouteList : public GuiAppContainer, public Singleton<GuiRentedRouteList>
{
public:
    // True when a goes before b.
    using Comparator = bool (*)(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b);

    static constexpr int32 kBossBits = 0x1E;
    static constexpr int32 kControlled = 0x20;
    static constexpr int32 kRentable = 0x40;
    static constexpr int32 kPlayerBits = 0x780;
    static constexpr int32 kOtherPlayerBits = 0x700;
    static constexpr int32 kMaintenance = 0x800;
    static constexpr int32 kAirlineBits = 0x79E;
    static constexpr int kSlots = 4;

    GuiRentedRouteList();
    ~GuiRentedRouteList() override;

    void Clear() override;
    void OnOpened() override;
    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // 0 and 1 choose the type; other states are ignored.
    void SetState(uint32 state) override;
    void OnActivePlayerChanged() override;

    int32 GetSwitchType() const { return m_iSwitchType; }
    void SetSwitchType(int32 type);
    void ShowPlayer(int32 playerNumber);
    // -1: the current user's airline.
    static int32 GetShownPlayer() { return s_iShownPlayer; }
    // The shown player with -1 resolved to the displayed player.
    static int32 ResolvedShownPlayer();
    void ResetPlayerSelection();
    RouteListKey_t GetSelectedKey() const;
    void SelectKey(const RouteListKey_t& key, bool notify);

    void RebuildEntries();
    void UpdateCaption();
    void SyncFilterToggles();
    void PlacePlayerToggles();
    void UpdateWorldMapRouteFlags();
    // The timed refresh; false.
    bool UpdateValues(const EventData& event);
    void UpdateValues();

    void OnFilterToggle(gui::Component* sender);
    void OnSortToggle(gui::Component* sender);
    void OnEntryPressed(GuiRentedRouteListEntry* entry);
    void OnEntryRightClicked(GuiRentedRouteListEntry* entry);
    void OnEntryDoubleClicked(GuiRentedRouteListEntry* entry);
    GuiRentedRouteListEntry* CreateEntry();

    // The bits that set or clear airline n: 0 without an avatar or a known boss.
    static int32 PlayerFilterBits(int32 playerNumber);
    // The keys of the current type and mask, in list order.
    void CollectKeys(STDvector<RouteListKey_t>& out) const;

    static bool CompareByName(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b);
    static bool CompareByDistance(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b);
    static bool CompareByDemand(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b);
    static bool CompareByLoad(const GuiRentedRouteListEntry* a, const GuiRentedRouteListEntry* b);

    const std::vector<GuiRentedRouteListEntry*>& GetEntries() const { return m_entries; }
    GuiRentedRouteListEntry* GetSelectedEntry() const { return m_pSelectedEntry; }
    const String& GetHandlerName() const { return m_Timer.name; }
    gui::Radiobutton* GetSlotToggle(int slot) const { return m_apSlotToggles[slot]; }
    // How many rows were ever made, for the rebuild's reuse.
    uint64 GetCreatedEntries() const { return m_uCreatedEntries; }

    // One value for the whole program; -1 the current user's airline.
    static inline int32 s_iShownPlayer = -1;
    int32 m_iFilterMask = 0;
    Comparator m_pComparator = &GuiRentedRouteList::CompareByName;
    float m_fUpdateInterval = 1.0f;

    gui::Text* m_pCaption = nullptr;
    // brenwick, valdane, morostin, tarrabo, pellagri.
    gui::Picture* m_apBossPictures[5] = {};
    gui::Picture* m_pRouteListIcon = nullptr;
    gui::Picture* m_pRentedRouteListIcon = nullptr;
    gui::Radiobutton* m_pSortDemand = nullptr;
    gui::Radiobutton* m_pSortLoad = nullptr;
    gui::Radiobutton* m_pSortDistance = nullptr;
    gui::Picture* m_apSlotPlaces[kSlots] = {};
    // brenwick, morostin, valdane, tarrabo.
    gui::Radiobutton* m_apBossToggles[4] = {};
    gui::Radiobutton* m_pRentable = nullptr;
    gui::Radiobutton* m_pControlled = nullptr;
    gui::Radiobutton* m_pMaintenance = nullptr;

private:
    void CollectRoutes(STDvector<RouteListKey_t>& out) const;
    void CollectFlightRoutes(STDvector<RouteListKey_t>& out) const;
    int SlotOf(const gui::Component* toggle) const;
    void SortEntries();
    // True when a row came, went or moved.
    bool PlaceEntries();

    int32 m_iSwitchType = 1;
    ListRowsGrid m_Grid;
    GuiRentedRouteListEntry* m_pSelectedEntry = nullptr;
    std::vector<GuiRentedRouteListEntry*> m_entries;
    gui::RadiobuttonGroup* m_pSortGroup = nullptr;
    gui::Radiobutton* m_apSlotToggles[kSlots] = {};
    // The boss toggles' places in the layout, all at the first slot's.
    float m_afBossTogglePos[4][2] = {};
    ListRowsTimer m_Timer;
    uint64 m_uCreatedEntries = 0;
    // Kept across rebuilds so that a rebuild of an unchanged list allocates nothing.
    STDvector<RouteListKey_t> m_collected;
    std::vector<bool> m_taken;
    std::vector<uint32> m_order;
    std::vector<GuiRentedRouteListEntry*> m_kept;
    std::vector<GuiRentedRouteListEntry*> m_free;
    std::vector<GuiRentedRouteListEntry*> m_sortScratch;
};

GuiRentedRouteList* GUIRENTEDROUTELIST();
