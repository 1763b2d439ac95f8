#pragma once
// The inventory window: the current user's avatar's items as a grid of item buttons. A click
// selects one, "use" (or a double click) equips it, "use" (or a right click) unequips it,
// "delete" asks and destroys it. The front menu's inventory bar opens it on an item category,
// whose numbers the attachment windows share. Buttons, frames, icons and markers come from
// pools that every fill hands out again. Equipping and destroying are the inventory's
// (game/objects); the layout "inventory" loads at the first opening.
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "game/frontend/ComponentPool.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/hud/GuiItem.h"

class HashKey;
namespace gui
{
class Animation;
class Button;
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
    void PrefillGrid();
    void ClearGrid();
    void FillGrid();
    bool IsListed(const GameObjectPtr& item, uint32 avatarId);
    void ShowItems(const STDvector<GuiInventoryItem*>& items);
    void DressItem(GuiInventoryItem* item);
    gui::Picture* TakeMarker(GuiInventoryItem* item, gui::IGuiTexture* texture, const float scale[2],
                             const float rect[4]);
    void UpdateEquippedMarkers();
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
    STDvector<GuiInventoryItem*> m_collected;
    ComponentPool<GuiInventoryItem> m_itemPool;
    ComponentPool<gui::Picture> m_picturePool;
    ComponentPool<gui::Animation> m_animationPool;
    // Whether an item's key has animation frames, asked once per opening rather than of the
    // disk on every refill.
    std::map<WString, bool> m_framesByKey;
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
