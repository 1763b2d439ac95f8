#pragma once
// The texture and logo list: the chooser of an object's paint and of a logo on it, used in the
// designer agency and the airplane and cabin editors. A click applies the item at once to the
// focused part and, unless the part toggle is on, spreads it over the whole airplane or cabin.
// Opening remembers the look of every slot of that airplane or cabin; closing puts it back
// unless the quest command that keeps the changes (GuiUndoChangesForList) stored it first.
// The two lists are run by listHelper_t (GuiTextureListHelper.cpp); buying the look is other
// windows' work.
#include <memory>
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/airplanewindows/GuiTextureListItem.h"
#include "game/airplanewindows/ItemGridParts.h"
#include "game/airplanewindows/SlotUndoRecord.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Animation;
class Button;
class ControllerWait;
class Picture;
class Radiobutton;
class RadiobuttonGroup;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiTextureList : public GuiAppContainer, public Singleton<GuiTextureList>
{
public:
    // One of the two lists: its grid, selection, applied marker and cells. A cell keeps its
    // button, pictures, markers and effects from fill to fill; a fill changes only the cells
    // whose item changed and starts their effects over.
    class listHelper_t
    {
    public:
        // How a cell's button is put together: the prefilled placeholder, an icon, an animation
        // over the cell picture.
        enum class CellForm : uint8
        {
            Placeholder,
            Icon,
            Animated,
        };
        struct Cell
        {
            GuiTextureListItem* item = nullptr;
            // The icon, or under an animation the cell picture.
            gui::Picture* picture = nullptr;
            gui::Animation* animation = nullptr;
            gui::Picture* applied = nullptr;
            gui::Picture* selection = nullptr;
            // Over an applied attachment without a layer, which a click must not apply again.
            gui::Button* cover = nullptr;
            // The button's wait for its fade-in to end.
            gui::ControllerWait* fadeWait = nullptr;
            CellForm form = CellForm::Placeholder;
            // What the cell's icon and tooltip were made of; looked up again when they change.
            bool looked = false;
            bool dataEntry = false;
            WString iconName;
            WString folder;
            WString name;
            WString label;
        };

        explicit listHelper_t(GuiTextureList* owner);
        virtual ~listHelper_t();

        bool Init(const WString& appliedPrefix, const WString& listName, const WString& itemPrefix,
                  const WString& selectionPrefix, const WString& scrollPrefix);
        // The list empty and its cells placeholders, as after the build.
        void Prefill(int32 count);
        // A fill starts: no cell taken, no candidate, no selection.
        void BeginFill();
        // The next cell's item, its identity cleared; its look stays until ShowItems.
        GuiTextureListItem* TakeItem();
        // The icon name the item's cell found for the same data entry at an earlier fill of this
        // opening, given to the item; false when the cell showed another item.
        bool ReuseIconName(GuiTextureListItem& item) const;
        // Every cell looks its icon and tooltip up again at the next fill.
        void ForgetLooks();
        void ShowItems(const STDvector<GuiTextureListItem*>& candidates);
        void UpdateAppliedMarkers();
        void Select(GuiTextureListItem* item);
        void ClearSelection();
        GuiTextureListItem* FindByName(const WString& name) const;
        GuiTextureListItem* FindByIndex(int32 value, bool fur) const;
        void OnItemClicked(gui::Component* sender);

        bool IsInitialized() const { return m_bInitialized; }
        const WString& GetSelectionName() const;
        void SetSelectionName(const WString& name);
        GuiTextureListItem* GetSelected() const { return m_pSelected; }
        // The current item without its selected look (after an apply refilled the list).
        void SetCurrent(GuiTextureListItem* item) { m_pSelected = item; }
        const STDvector<GuiTextureListItem*>& GetItems() const { return m_items; }
        gui::ScrollableContainer* GetList() const { return m_pList; }
        std::size_t GetPoolBlocks() const { return m_pool.GetBlockCount(); }
        const STDvector<Cell>& GetCells() const { return m_cells; }

        STDvector<GuiTextureListItem*> m_candidates;

    private:
        Cell& NewCell();
        gui::Picture* TakePicture();
        void ShowCellTexture(gui::Picture* picture) const;
        // The cell shows its item: its look when it changed, then this fill's state.
        void ShowInCell(Cell& cell);
        void DressCell(Cell& cell, bool ready);
        // Parts, markers, effects and handler of the form, anew.
        void RebuildCell(Cell& cell, CellForm form);
        void RestCellParts(const Cell& cell) const;
        void ShowCover(Cell& cell, bool shown);
        // The first count cells in the list, in order; the others out of it.
        void PlaceCells(std::size_t count);

        GuiTextureList* m_pOwner;
        ComponentPool<GuiTextureListItem> m_pool;
        ComponentPool<gui::Picture> m_picturePool;
        ComponentPool<gui::Animation> m_animationPool;
        ComponentPool<gui::Button> m_buttonPool;
        STDvector<Cell> m_cells;
        std::size_t m_uTaken = 0;
        // The first this many cells are the list's children, in order.
        std::size_t m_uCellsInList = 0;
        int32 m_aiMeasuredList[2] = {-1, -1};
        gui::GuiColor m_akListTextColors[2];
        bool m_bTextColorsDue = true;
        gui::ScrollableContainer* m_pList = nullptr;
        GridTexture m_iconBackground;
        GridTexture m_appliedTexture;
        GridTexture m_selectionTexture;
        STDvector<GuiTextureListItem*> m_items;
        gui::Text* m_pSelectionHolder = nullptr;
        GuiTextureListItem* m_pSelected = nullptr;
        CellRect m_selectionRect;
        CellRect m_appliedRect;
        bool m_bInitialized = false;
    };

    GuiTextureList();
    ~GuiTextureList() override;

    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    bool IsOpenOrOpening() const { return IsOpen() || IsOpening(); }
    void StoreUndoState();
    void UndoChanges();
    void ApplyItem(uint32 objectId, listHelper_t& list);
    bool IsItemApplied(GuiTextureListItem* item);
    static bool IsLayerlessAttachment(const GuiTextureListItem* item);
    void FillLists();
    // The focused object, or 0; in the airplane editor only a part of an airplane.
    uint32 GetTargetObjectId();
    // The look of the object copied to every part of its airplane or cabin.
    void SpreadToWholeObject(const GameObjectPtr& object);
    void OnToggle(gui::Component* sender);

    bool IsBuilt() const { return m_bInitialised; }
    bool IsShown() const { return m_bShown; }
    bool IsChanged() const { return m_bChanged; }
    bool IsPartMode() const { return m_bPartMode; }
    uint32 GetRootObjectId() const { return m_uRootObjectId; }
    const std::map<String, SlotUndoRecord>& GetSnapshot() const { return m_snapshot; }
    listHelper_t& GetTextureList() { return m_textureList; }
    listHelper_t& GetLogoList() { return m_logoList; }
    gui::Radiobutton* GetAirplaneToggle() const { return m_pAirplaneToggle; }
    gui::Radiobutton* GetPartToggle() const { return m_pPartToggle; }

    ItemGridStyle m_style;

private:
    void PrefillLists();
    void RestoreUndoState(uint32 rootId);
    void ListDataEntries(const GameObjectPtr& target, const STDvector<uint32>& attached);
    void ListTextures(const GameObjectPtr& target);
    bool BuildToggles();
    gui::Radiobutton* AddToggle(const WString& name, gui::RadiobuttonGroup* group);

    std::map<String, SlotUndoRecord> m_snapshot;
    bool m_bChanged = false;
    uint32 m_uRootObjectId = 0;
    bool m_bShown = false;
    bool m_bRefreshBlocked = false;
    gui::Text* m_pCaption = nullptr;
    gui::Text* m_pHeader = nullptr;
    listHelper_t m_textureList;
    listHelper_t m_logoList;
    bool m_bPartMode = false;
    std::unique_ptr<gui::RadiobuttonGroup> m_pPartTypeGroup;
    std::unique_ptr<gui::RadiobuttonGroup> m_pCabinTypeGroup;
    std::unique_ptr<gui::RadiobuttonGroup> m_pScopeGroup;
    gui::Picture* m_pPartTypeBack = nullptr;
    gui::Picture* m_pCabinTypeBack = nullptr;
    gui::Radiobutton* m_pAirplaneToggle = nullptr;
    gui::Radiobutton* m_pPartToggle = nullptr;
};

GuiTextureList* GUITEXTURELIST();
