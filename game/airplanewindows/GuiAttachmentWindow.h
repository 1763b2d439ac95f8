#pragma once
// The grid window in which things are put on and taken off, written once for the attachment
// window and its companion, the customize window. In the inventory categories (1 to 6, 0 all)
// it lists what the avatar can wear from its inventory; in object mode (7) what can hang on
// one object: the data entries of its attachment folders, its texture and fur choices and,
// on the avatar, food. "attach" puts the selected one on (or sets the choice's index),
// "dettach" takes it off. Which object the grid is about, what a selection and an attach do
// besides, and the buttons of the customize window are the subclasses' (GuiAttachment,
// GuiCustomize). Item buttons, pictures, animations and customize buttons come from pools
// that every fill hands out again.
#include "base/gameobject/GameObjectPtr.h"
#include "game/airplanewindows/ItemGridParts.h"
#include "game/frontend/GuiAppContainer.h"

#include <unordered_map>

class GuiAttachmentItem;
namespace gui
{
class Animation;
class Button;
class ControllerWait;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

// A customize button on an item; it keeps its one click handler and its highlight across
// fills and is pointed at the item it now sits on.
class GuiCustomizeButton;

class GuiAttachmentWindow : public GuiAppContainer
{
public:
    static constexpr int32 kObjectMode = 7;

    explicit GuiAttachmentWindow(const WString& layoutName);
    ~GuiAttachmentWindow() override;

    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    void Show() override;
    void Hide() override;

    // Loads when deferred, switches to object mode and opens, or refills when it was open in
    // another category.
    void OpenObjectMode();
    // Refills a shown window, keeping the selection where it still can.
    void RefreshIfShown();
    // The item of that object selected; 0 selects nothing.
    void SelectByObjectId(uint32 id);
    // The object the grid lists in object mode; the focused object, or 0.
    virtual uint32 GetEditedObjectId();

    void FillGrid();
    virtual void Select(GuiAttachmentItem* item);
    void ClearSelection();
    virtual void UpdateButtons();
    // The selected item's object focused, the grid then about it.
    void CustomizeSelected();
    bool IsItemAttached(GuiAttachmentItem* item);
    void UpdateEquippedMarkers();
    bool IsRememberedItemListed();
    GuiAttachmentItem* FindByName(const WString& name) const;
    GuiAttachmentItem* FindByTextureIndex(int32 value, bool fur) const;
    // The object that an item goes on: in object mode the focused object, else the avatar or
    // the user's actor that can wear it.
    uint32 GetTargetObjectId(uint32 itemObjectId);
    // A data entry's item whose object exists and is not a texture layer.
    static bool IsLayerlessAttachment(const GuiAttachmentItem* item);

    void AttachItem(uint32 objectId);
    void DetachItem(GuiAttachmentItem* item);
    void OnAttach();
    void OnDetach();
    void OnItemClicked(gui::Component* sender);
    void OnItemDoubleClicked(gui::Component* sender);

    bool IsBuilt() const { return m_bInitialised; }
    bool IsShown() const { return m_bShown; }
    int32 GetCategory() const { return m_iCategory; }
    void SetCategory(int32 category) { m_iCategory = category; }
    GuiAttachmentItem* GetSelected() const { return m_pSelected; }
    const STDvector<GuiAttachmentItem*>& GetGridItems() const { return m_gridItems; }
    const WString& GetRememberedName() const;
    gui::Button* GetAttachButton() const { return m_pAttach; }
    gui::Button* GetDetachButton() const { return m_pDetach; }
    gui::ScrollableContainer* GetItemContainer() const { return m_pItems; }
    const gui::Text* GetCaption() const { return m_pCaption; }
    const gui::Text* GetItemNameText() const { return m_pItemName; }

    // Category number to the states in which its items can be put on and taken off.
    std::unordered_map<int32, STDvector<String>> m_equippableStates;
    ItemGridStyle m_style;

protected:
    // The window's own buttons after "dettach"; false fails the build.
    virtual bool BuildOwnButtons() { return true; }
    // Data entries the window never lists, before any other test.
    virtual bool SkipsDataEntry(const WString& /*name*/) const { return false; }
    // After an attached item was selected; colourApplies: the colour-setting window's rule.
    virtual void OnAttachedItemSelected(GuiAttachmentItem* item, bool colourApplies) = 0;
    // After an attachment was made on the edited object, before the refill.
    virtual void OnAttachmentMade(const GameObjectPtr& edited, const GameObjectPtr& made) = 0;
    // After an attachment was taken off in object mode.
    virtual void OnAttachmentRemoved() {}
    // The item pool of the window's item class.
    virtual GuiAttachmentItem* TakeItem() = 0;
    virtual const char16_t* GetLogSource() const = 0;

    // Step 1 of UpdateButtons: false, buttons disabled, when the category's states exclude
    // the current one.
    bool IsEquippingAllowed() const;
    // The colour-setting window on the item's object (or the edited object), or closed.
    void ShowColourSetting(GuiAttachmentItem* item, bool applies);
    bool ColourSettingApplies(GuiAttachmentItem* item);

    bool m_bShown = false;
    bool m_bBusy = false;
    int32 m_iCategory = 0;
    gui::Text* m_pCaption = nullptr;
    gui::Text* m_pItemName = nullptr;
    gui::Button* m_pAttach = nullptr;
    gui::Button* m_pDetach = nullptr;
    GuiAttachmentItem* m_pSelected = nullptr;

public:
    // A cell of the grid, kept from fill to fill with its button, pictures, markers and effects:
    // a refill changes the look of the cells whose item changed alone.
    struct Cell
    {
        GuiAttachmentItem* item = nullptr;
        gui::Picture* icon = nullptr;
        gui::Animation* animation = nullptr;
        gui::Picture* attached = nullptr;
        gui::Picture* selection = nullptr;
        GuiCustomizeButton* customize = nullptr;
        gui::ControllerWait* fadeWait = nullptr;
        bool wired = false;
        // What the cell's icon and tooltip were made of; looked up again when they change.
        bool looked = false;
        WString iconName;
        WString folder;
        WString name;
    };
    const STDvector<Cell>& GetCells() const { return m_cells; }

private:
    bool BuildGridControls();
    void PrefillGrid();
    Cell& NewCell();
    // Markers, effects and handlers of a cell, once.
    void WireCell(Cell& cell);
    // The cell shows its item: its look when it changed, then this fill's state.
    void ShowInCell(Cell& cell);
    void DressCell(Cell& cell);
    void ShowCustomizeButton(Cell& cell, bool shown);
    // The first count cells in the grid, in order; the others out of it.
    void PlaceCells(std::size_t count);
    void ListObjectEntries(const GameObjectPtr& object, STDvector<GuiAttachmentItem*>& list);
    void ListChoices(const GameObjectPtr& object, STDvector<GuiAttachmentItem*>& list);
    void ListFood(const GameObjectPtr& avatar, const STDvector<uint32>& attached,
                  STDvector<GuiAttachmentItem*>& list);
    void ListInventory(STDvector<GuiAttachmentItem*>& list);
    GuiAttachmentItem* NewItem(const WString& name, const WString& folder, const WString& key);
    void ShowItems(const STDvector<GuiAttachmentItem*>& list);
    // Whether the shown object-mode item is attached (markers and buttons agree).
    bool IsAttachedInObjectMode(GuiAttachmentItem* item);
    float GetScrollPosition() const;
    void SetScrollPosition(float position);

    gui::Text* m_pSelectionHolder = nullptr;
    gui::Button* m_pCustomizeTemplate = nullptr;
    gui::ScrollableContainer* m_pItems = nullptr;
    CellRect m_customizeRect;
    CellRect m_selectedRect;
    CellRect m_attachedRect;
    GridTexture m_cellTexture;
    GridTexture m_selectedTexture;
    GridTexture m_attachedTexture;
    GridTexture m_customizeTexture;
    STDvector<GuiAttachmentItem*> m_gridItems;
    STDvector<Cell> m_cells;
    std::size_t m_uTaken = 0;
    // The first this many cells are the grid's children, in order.
    std::size_t m_uCellsInList = 0;
    ComponentPool<gui::Picture> m_picturePool;
    ComponentPool<gui::Animation> m_animationPool;
    std::unique_ptr<ComponentPool<GuiCustomizeButton>> m_pButtonPool;
};
