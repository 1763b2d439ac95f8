#pragma once
// The base of every window that shows game objects as a scrolling list of rows. It lays
// the rows out on the grid the layout's "listentry_<x>_<y>" pictures describe inside its
// "list" container, decides which objects get rows (AcceptObject over GetObjects), keeps,
// reuses and drops rows across refreshes, sorts them, refreshes them on a timer while
// shown and passes the selection of a row on. The selection is kept as an object id, so it
// survives every rebuild. A concrete list supplies its own controls, the object test, the
// row class and what clicks and selection do.
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

#include <vector>

class GuiObjectListEntry;
struct EventData;
namespace gui
{
class ScrollableContainer;
}

class GuiObjectList : public GuiAppContainer
{
public:
    // True when a goes before b.
    using Comparator = bool (*)(const GuiObjectListEntry* a, const GuiObjectListEntry* b);

    explicit GuiObjectList(const WString& layoutName);
    ~GuiObjectList() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;
    // Only the timer handler goes; the rows and the built state stay.
    void Clear() override;
    // The scroll bar goes back to where the layout had it.
    void OnOpened() override;

    // The list's own controls; false fails the build.
    virtual bool BuildListControls() = 0;
    // The timed refresh; false.
    virtual bool UpdateValues(const EventData& event);
    virtual void OnEntriesUpdated() {}
    virtual void OnEntryClicked(GuiObjectListEntry* entry);
    virtual void OnEntryRightClicked(GuiObjectListEntry* /*entry*/) {}
    virtual void OnEntryDoubleClicked(GuiObjectListEntry* /*entry*/) {}
    virtual void OnEntryRightDoubleClicked(GuiObjectListEntry* /*entry*/) {}
    // programmatic: the selection did not come from the player.
    virtual void OnEntrySelected(GuiObjectListEntry* /*entry*/, bool /*programmatic*/) {}
    virtual void OnEntryDeselected(GuiObjectListEntry* /*entry*/) {}
    virtual bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr& selected) = 0;
    // Every object of the object manager.
    virtual const GameObjectTable& GetObjects();
    // A new, unbuilt row of the list's row class.
    virtual GuiObjectListEntry* CreateEntry() = 0;

    // Rebuilds the rows from the accepted objects; nothing before the build.
    void UpdateEntries();
    void SelectEntryByObject(uint32 objectId, bool fromClick);
    // An index past the end takes the last row; counts as the player's choice.
    void SelectEntryByIndex(uint32 index);
    // -1 without a selected row.
    int32 GetSelectedIndex() const;

    // The comparators; each keeps its plain answer (false when it cannot tell), and the
    // list's sort puts the rows it cannot order after the others.
    static bool CompareByName(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareBySatisfaction(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareBySaleValue(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByAttractiveness(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByAttractivenessLevel(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareBySalary(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByDefaultSalary(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareBySkillLevel(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByProfit(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByMaintenanceCondition(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareBySeatLoad(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByAirplane(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    static bool CompareByMotivation(const GuiObjectListEntry* a, const GuiObjectListEntry* b);
    // Whether the comparator can place the row at all (a value to compare, an object that
    // is still there); a comparator not among the above places every row.
    static bool CanOrder(Comparator comparator, const GuiObjectListEntry* entry);
    // A comparator that places every row (one not among the value orders, as the name).
    static bool OrdersEveryRow(Comparator comparator);

    // Shared by every list: reverses every comparator.
    static bool s_bSortDescending;

    const std::vector<GuiObjectListEntry*>& GetEntries() const { return m_entries; }
    GuiObjectListEntry* GetSelectedEntry() const { return m_pSelectedEntry; }
    gui::ScrollableContainer* GetListContainer() const { return m_pListContainer; }
    const String& GetHandlerName() const { return m_sHandlerName; }
    // The timer interval in event-system ticks, as Show registers it.
    uint16 GetUpdateTicks() const;
    int32 GetEntryWidth() const { return m_iEntryWidth; }
    int32 GetEntryHeight() const { return m_iEntryHeight; }

    // Null keeps the order of the rebuild.
    Comparator m_pComparator = nullptr;
    // Seconds between timed refreshes.
    float m_fUpdateInterval = 1.0f;

protected:
    // The objects carrying flag, gathered into table again only when the object set changed
    // since changes was taken; the table either way.
    static const GameObjectTable& GatherFlaggedObjects(HashKey flag, GameObjectTable& table, uint64& changes);
    // The grid of the layout's row pictures; false (with its record) when it cannot be had.
    bool BuildGrid();
    // Stable, and the rows the comparator cannot order go last in their order.
    void SortEntries();
    // Back to the first cell, every row placed in vector order; previous is the row vector
    // before the rebuild, inPlace what HoldsEntriesInOrder says of the rows now.
    void PlaceEntries(const std::vector<GuiObjectListEntry*>& previous, bool inPlace);
    // The rows that keep their objects go to m_rebuilt, filled, the others to new objects or
    // away; true when a row's name order key may have changed or rows came or went.
    bool MatchEntries();
    // The rows stand as the last rebuild left them, one on each accepted object.
    bool RowsStandAsLeft() const;
    void KeepRowsAsLeft();
    // The list container's children are its scroll bars and the rows in vector order.
    bool HoldsEntriesInOrder() const;
    // The list, then the row, hear of it; the selection is cleared.
    void DeselectEntry();
    void RegisterTimer();
    void UnregisterTimer();

    gui::ScrollableContainer* m_pListContainer = nullptr;
    GuiObjectListEntry* m_pSelectedEntry = nullptr;
    std::vector<GuiObjectListEntry*> m_entries;
    String m_sHandlerName;
    int32 m_iEntryWidth = 0;
    int32 m_iEntryHeight = 0;
    float m_afSavedScrollPos[2] = {0.0f, 0.0f};
    float m_afFirstCell[2] = {0.0f, 0.0f};
    bool m_bTimerRegistered = false;

private:
    // Kept across rebuilds so that a refresh of an unchanged set allocates nothing.
    std::vector<uint32> m_acceptedIds;
    // The accepted ids in the object table's order, as the last rebuild gathered them.
    std::vector<uint32> m_acceptedGathered;
    std::vector<bool> m_acceptedTaken;
    std::vector<GuiObjectListEntry*> m_rebuilt;
    std::vector<GuiObjectListEntry*> m_spare;
    std::vector<GuiObjectListEntry*> m_orderable;
    std::vector<GuiObjectListEntry*> m_unordered;
    std::vector<GuiObjectListEntry*> m_sortScratch;
    // The rows as the last sort left them, and its order and direction.
    std::vector<GuiObjectListEntry*> m_sortedEntries;
    Comparator m_pSortedBy = nullptr;
    bool m_bSortedDescending = false;
    // The rows and their objects as the last rebuild left them; whether there was a row for
    // every accepted object.
    std::vector<GuiObjectListEntry*> m_leftEntries;
    std::vector<uint32> m_leftIds;
    bool m_bRowsMatchAccepted = false;
    // The list container's size and grid when the rows were last placed. While they and the
    // rows' order stand, every row stands where that placing put it: a resolution change
    // resizes the container, so the rows are placed and sized again.
    struct PlacedGrid
    {
        int32 width = 0;
        int32 height = 0;
        int32 columns = 0;
        int32 entryWidth = 0;
        int32 entryHeight = 0;
        float originX = 0.0f;
        float originY = 0.0f;
        float columnGap = 0.0f;
        float rowHeight = 0.0f;
        float rowGap = 0.0f;
        bool known = false;
        bool operator==(const PlacedGrid&) const = default;
    };
    PlacedGrid CurrentGrid() const;
    PlacedGrid m_placedGrid;
    std::vector<float> m_placedColumnWidths;
};
