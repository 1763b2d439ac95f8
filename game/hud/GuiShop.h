#pragma once
// The in-game shop: the window in which the current user's avatar buys items from the stock of
// a shop object (the stock itself is Kontor's). Its grid of item buttons comes from pools that
// every fill hands out again; the chosen item is described and priced, a count of units is
// bought into the avatar's inventory. Minimising leaves only the "openshopping" button
// (GuiShopOpen), which brings the same shop back; leaving forgets the shop. The layout
// "shopping" loads at the first OpenShop; before that nothing fills.
#include "base/utils/Singleton.h"
#include "game/frontend/ComponentPool.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/hud/GuiShopItem.h"

namespace gui
{
class Animation;
class Button;
class IGuiTexture;
class Picture;
class ScrollableContainer;
class Text;
} // namespace gui

class Kontor;

class GuiShop : public GuiAppContainer, public Singleton<GuiShop>
{
public:
    GuiShop();
    ~GuiShop() override;

    // Opens again for the shop and customer it keeps.
    void Open() override;
    // Leaves the shop, as a location change does.
    void Close() override;
    void OnOpened() override;
    bool BuildControls() override;
    bool ReadStyle(Config& style) override;

    virtual void OpenShop(uint32 shopObjectId, uint32 customerId);
    // leave false only minimises: the shop and customer stay for Reopen.
    virtual void CloseShop(bool leave);
    void Reopen() { OpenShop(m_uShopObjectId, m_uCustomerId); }
    void Minimise() { CloseShop(false); }
    void Leave() { CloseShop(true); }

    // Fills the items anew when the shop is built and neither closing nor closed: the
    // offer follows a change of what the customer may buy (a higher QUESTLEVEL).
    void RefillItems();
    void FillItems();
    void ClearItems();
    void SelectItem(GuiShopItem* item);
    void ClearSelection();
    void Increase();
    void Decrease();
    void ResetCount();
    // The buy button's enabled state; false, the button untouched, without a selection.
    bool UpdateBuyButton();
    void Buy();
    void OnItemClicked(gui::Component* sender);
    void OnItemDoubleClicked(gui::Component* sender);

    bool IsBuilt() const { return m_bInitialised && m_pItems; }
    uint32 GetShopObjectId() const { return m_uShopObjectId; }
    uint32 GetCustomerId() const { return m_uCustomerId; }
    int32 GetCount() const { return m_iCount; }
    GuiShopItem* GetSelectedItem() const { return m_pSelectedItem; }
    const STDvector<GuiShopItem*>& GetShownItems() const { return m_shownItems; }
    gui::ScrollableContainer* GetItemContainer() const { return m_pItems; }

    // Fills begun, for the quest's refill and the tests.
    uint32 m_uFillCount = 0;

    gui::Button* m_pIncrease = nullptr;
    gui::Button* m_pDecrease = nullptr;
    gui::Button* m_pBuy = nullptr;
    gui::Button* m_pMinimise = nullptr;
    gui::Button* m_pLeave = nullptr;
    gui::Button* m_pExit = nullptr;
    gui::Button* m_pOpenShopping = nullptr;
    gui::Text* m_pCountText = nullptr;
    gui::Text* m_pAmountText = nullptr;
    gui::Text* m_pPriceText = nullptr;
    gui::Text* m_pItemNameText = nullptr;
    gui::Text* m_pDescriptionText = nullptr;
    gui::Text* m_pCaptionText = nullptr;
    float m_fHoverScale = 1.05f;
    float m_fPressedScale = 1.0f;
    int32 m_iResizeTicks = 120;
    int32 m_iFadeInTicks = 120;

private:
    void PreallocateItems();
    // True when the cells show the offer already, in its order: they keep their pictures, frames
    // and effects, unselected, and fade in again.
    bool KeepShownOffer(const Kontor& kontor, uint32 avatarId);
    bool BuildTexts();
    bool BuildButtons();
    bool BuildGrid();
    // A pooled picture, parentless, not owned, without controllers.
    gui::Picture* TakePicture();
    void ShowCellTexture(gui::Picture* picture) const;
    // The item's icon or animation, its overlay and state pictures.
    void DressItem(GuiShopItem* item, const WString& folder, const WString& name);
    void ShowTotal();
    void SetCountText();
    void SetAmountText();

    uint32 m_uShopObjectId = 0;
    uint32 m_uCustomerId = 0;
    int32 m_iCount = 1;
    WString m_sDefaultCaption;
    GuiShopItem* m_pSelectedItem = nullptr;
    STDvector<GuiShopItem*> m_shownItems;
    gui::ScrollableContainer* m_pItems = nullptr;
    gui::ScrollableContainer* m_pDescription = nullptr;
    gui::Text* m_pSelectionMarker = nullptr;
    bool m_bNoDescriptionShown = false;
    ComponentPool<GuiShopItem> m_itemPool;
    ComponentPool<gui::Picture> m_picturePool;
    ComponentPool<gui::Animation> m_animationPool;
    gui::IGuiTexture* m_pCellTexture = nullptr;
    gui::IGuiTexture* m_pFrameTexture = nullptr;
    float m_afCellScale[2] = {1.0f, 1.0f};
    float m_afFrameScale[2] = {1.0f, 1.0f};
    float m_afFrameRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_afScrollPlace[2] = {0.0f, 0.0f};
};

GuiShop* GUISHOP();
