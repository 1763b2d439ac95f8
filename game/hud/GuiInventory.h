#pragma once
// The inventory window: the current user's avatar's items as a grid of item buttons. A click
// selects one, "use" (or a double click) equips it, "use" (or a right click) unequips it,
// "delete" asks and destroys it. The front menu's inventory bar opens it on an item category,
// whose numbers the attachment windows share. The grid's cells keep their pooled button,
// picture, animation and markers from fill to fill: a fill changes only the cells whose item
// changed, and asks the icons, texts and listing data once per kind of item. Equipping and
// destroying are the inventory's (game/objects); the layout "inventory" loads at the first
// opening.
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/frontend/ComponentPool.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/hud/GuiItem.h"

class GameObject;
class HashKey;
namespace gui
{
class Animation;
class Button;
class ControllerWait;
class IGuiTexture;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

// 0 means all items, 7 the colour setting; numbers without a name give an empty name and a key
// that no object declares.
WString GetItemCategoryName(uint32 category);
HashKey GetItemCategoryKey(uint32 category);
inline constexpr uint32 kItemCategoryColourSetting = 7;

class GuiInventory : public GuiAppContainer, public Singleton<GuiInventory>
{
public:
    // What every item of one kind (folder and name) shows, asked once per opening, and whether
    // it is listed, asked once per fill.
    struct ItemKind
    {
        WString key;
        bool looked = false;
        bool animated = false;
        WString tooltip;
        // The icon folder's frames folder of an animated kind.
        WString framesFolder;
        gui::IGuiTexture* icon = nullptr;
        float iconScale[2] = {1.0f, 1.0f};
        uint32 listedFill = 0;
        bool listed = false;
    };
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
        GuiInventoryItem* button = nullptr;
        gui::Picture* picture = nullptr;
        gui::Animation* animation = nullptr;
        gui::Picture* equipped = nullptr;
        gui::Picture* selected = nullptr;
        // The button's wait for its fade-in to end.
        gui::ControllerWait* fadeWait = nullptr;
        // Null until the cell shows an item of this opening's kinds.
        ItemKind* kind = nullptr;
        CellForm form = CellForm::Placeholder;
    };

    GuiInventory();
    ~GuiInventory() override;

    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    void Show() override;
    void Hide() override;
    // Refills while built and shown; the selection goes.
    void Refresh() override;
    // Opens on the category; open already, a new category refills and the same one closes.
    void OpenCategory(uint32 category);

    void OnItemClicked(gui::Component* sender);
    void OnItemDoubleClicked(gui::Component* sender);
    void OnItemRightReleased(gui::Component* sender);
    void OnUse();
    void OnDelete();

    // The holder the item goes on: the avatar, else the user's current actor, else 0.
    uint32 GetTargetObjectId(uint32 itemId);
    GuiInventoryItem* FindByName(const WString& name) const;
    void Select(GuiInventoryItem* item);
    void ClearSelection();

    bool IsBuilt() const { return m_bBuilt; }
    bool IsShown() const { return m_bShown; }
    uint32 GetCategory() const { return m_uCategory; }
    GuiInventoryItem* GetSelected() const { return m_pSelected; }
    const STDvector<GuiInventoryItem*>& GetGridItems() const { return m_gridItems; }
    gui::ScrollableContainer* GetList() const { return m_pList; }
    std::size_t GetItemBlockCount() const { return m_itemPool.GetBlockCount(); }
    std::size_t GetPictureBlockCount() const { return m_picturePool.GetBlockCount(); }
    const STDvector<Cell>& GetCells() const { return m_cells; }

    gui::Button* m_pExit = nullptr;
    gui::Button* m_pDelete = nullptr;
    gui::Button* m_pUse = nullptr;
    ItemGridStyle m_style;

private:
    bool BuildButtons();
    bool BuildCells();
    bool BuildList();
    // The marker prototype's texture, scale and rectangle inside the cell.
    bool ReadMarker(const WString& name, gui::IGuiTexture*& texture, float scale[2], float rect[4]);
    Cell& NewCell();
    void PrefillGrid();
    void FillGrid();
    // Cheap tests first; the kind's listing is asked once per fill.
    bool IsListed(GameObject& item, uint32 id, uint32 avatarId, ItemKind*& kind);
    ItemKind& KindOf(const GameObject& item);
    void LookUp(ItemKind& kind, GuiInventoryItem& button);
    // The cell shows the item: identity and look when they changed, then this fill's state.
    void ShowInCell(Cell& cell, uint32 id, const GameObject& item, ItemKind* kind, uint32 avatarId);
    // ready: the cell was done fading in before this fill.
    void DressCell(Cell& cell, uint32 id, const GameObject& item, ItemKind* kind, bool ready);
    // Parts, markers, effects and handlers of the form, anew.
    void RebuildCell(Cell& cell, CellForm form);
    void AttachMarker(gui::Picture* marker, GuiInventoryItem* button, gui::IGuiTexture* texture, const float scale[2],
                      const float rect[4]);
    // The part rectangles the effects grow and shrink from.
    void RestCellParts(const Cell& cell) const;
    // The first count cells in the list, in order; the others out of it.
    void PlaceCells(std::size_t count);
    gui::Picture* TakePicture();
    void ShowCellTexture(gui::Picture* picture) const;
    void Deselect();
    bool IsSelectedEquipped();
    // The selected button's item; null when unbuilt, without a selection or once it is gone.
    GameObjectPtr SelectedItemObject() const;
    void OpenColourSetting(bool open);

    bool m_bBuilt = false;
    bool m_bShown = false;
    uint32 m_uCategory = 0;
    gui::ScrollableContainer* m_pList = nullptr;
    gui::Text* m_pSelectionHolder = nullptr;
    GuiInventoryItem* m_pSelected = nullptr;
    STDvector<GuiInventoryItem*> m_gridItems;
    ComponentPool<GuiInventoryItem> m_itemPool;
    ComponentPool<gui::Picture> m_picturePool;
    ComponentPool<gui::Animation> m_animationPool;
    STDvector<Cell> m_cells;
    // The first this many cells are the list's children, in order.
    std::size_t m_uCellsInList = 0;
    // The list's pixel size when its extent was last measured.
    int32 m_aiMeasuredList[2] = {-1, -1};
    // The text colours the list's cells were last given, and whether a cell has joined or
    // taken new parts since.
    gui::GuiColor m_akListTextColors[2];
    bool m_bTextColorsDue = true;
    // Kinds by key; cleared at every opening, so that a changed language or icon set shows.
    std::map<WString, ItemKind> m_kinds;
    WString m_sKindKey;
    STDvector<uint32> m_inventoryIds;
    uint32 m_uFill = 0;
    gui::IGuiTexture* m_pCellTexture = nullptr;
    gui::IGuiTexture* m_pEquippedTexture = nullptr;
    gui::IGuiTexture* m_pSelectedTexture = nullptr;
    float m_afCellScale[2] = {1.0f, 1.0f};
    float m_afEquippedScale[2] = {1.0f, 1.0f};
    float m_afSelectedScale[2] = {1.0f, 1.0f};
    float m_afSelectedRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_afEquippedRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

GuiInventory* GUIINVENTORY();
