#pragma once
// The build menu: a grid of categories and a grid of items that the provider of its mode lists
// (the build catalogue, the trade shop's offer and sale lists, the achievement menu's inventory,
// the customization), the action buttons of the chosen item, the tool buttons of the held
// object, sort and filter toggles and grid snapping. The categories a location hides
// ("buildcategorieshidden") are never shown. The providers say what an entry is and do what the
// player chooses; the window only lists, sorts, filters and selects. The layout "buildoptions"
// loads at the first opening; until then, and without it, every operation is inert, except that
// the shown categories still follow the hidden ones while the menu is shown.
#include "base/gui/RadiobuttonGroup.h"
#include "base/utils/Singleton.h"
#include "game/frontend/ComponentPool.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/hud/GuiBuildItem.h"
#include "game/hud/GuiBuildoptionsData.h"

struct EventData;
namespace gui
{
class Animation;
class Button;
class IGuiTexture;
class Picture;
class Radiobutton;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiBuildoptions : public GuiAppContainer, public Singleton<GuiBuildoptions>
{
public:
    enum Mode : uint32
    {
        kBuild = 1,
        kShopBuy = 2,
        kShopSell = 4,
        kInventory = 8,
        kCustomize = 16,
    };
    enum FilterKind
    {
        kFilterNone,
        kFilterMale,
        kFilterFemale,
        kFilterBaby,
        kFilterSelectedKind,
    };
    enum class SortKind
    {
        BuildIndex,
        Name,
        Value,
        Satisfaction,
        Attractiveness,
        BuildItemAttractiveness,
    };

    GuiBuildoptions();
    ~GuiBuildoptions() override;

    void Open() override;
    void Close() override;
    void OnOpened() override;
    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    void Show() override;
    void Hide() override;
    // No slide: the window opens and closes at once.
    void CreateMoveControllers() override {}

    void SetMode(uint32 mode, bool refresh);
    void OpenCategory(const WString& name, bool includeSubfolders, bool groupSubfolders);
    void ApplyModeLayout(const WString& category);
    // Refills, keeping the selected item when it is listed again; refills the categories too when
    // asked. While shown and unbuilt only the shown categories follow.
    void Refresh(bool refillCategories);
    void FillLists(bool refillCategories);
    void ClearLists(bool categoriesToo);
    void SelectItem(GuiItem* item);
    void ClearSelection();
    void ActivateSelected();
    void SelectCategory(gui::Component* sender);
    GuiItem* FindItemByName(const WString& name) const;
    void OnItemClicked(gui::Component* sender);
    void OnItemDoubleClicked(gui::Component* sender);
    void OnSortToggle(gui::Component* sender);
    void OnFilterToggle();
    void ResetSortAndFilter();
    void OnBack();
    void OnCustomize();
    // Customize mode on the folder (a build item's overlay click).
    void CustomizeFolder(const WString& folder);
    void UpdateToolButtons();
    // The terrain brush's shape.
    // The tool buttons: turn the held object, size the current tool.
    void OnRotateLeft();
    void OnRotateRight();
    void OnIncrease();
    void OnDecrease();
    void OnCircle();
    void OnRectangle();
    void OnGridToggle();
    // The path build controllers' figure; a change makes the tool buttons stale.
    void SetBuildInfoValue(float value);
    // Moves the window so that its anchor lands on the screen pixel (x, y): the trade shop and
    // the achievement menu place it so, closing brings it back home.
    void MoveAnchorTo(int32 x, int32 y);
    // The timed update: stale tool buttons, and in the shop modes the market's changes.
    bool OnUpdateBuildInfo();
    bool OnUpdateBuildInfoEvent(const EventData& event);

    bool IsBuilt() const { return m_bBuilt; }
    bool IsShown() const { return m_bShown; }
    uint32 GetMode() const { return m_uMode; }
    GuiBuildoptionsDataProvider* GetProvider() const { return m_pProvider; }
    // The provider's category, else the folder path.
    WString GetCategoryName() const;
    const STDvector<GuiItem*>& GetShownItems() const { return m_shownItems; }
    const STDvector<GuiItem*>& GetShownCategories() const { return m_shownCategoryButtons; }
    GuiItem* GetSelectedItem() const { return m_pSelectedItem; }
    GuiItem* GetSelectedCategory() const { return m_pSelectedCategory; }
    int32 GetGridDisplayKind() const { return m_iGridDisplayKind; }
    // The kind handed to the graphics system: the category's while snapping is on, else 0.
    int32 GetShownGridKind() const { return m_iShownGridKind; }
    int32 GetFilterKind() const { return m_iFilterKind; }
    SortKind GetSortKind() const { return m_eSort; }
    float GetBuildInfoValue() const { return m_fBuildInfoValue; }
    std::size_t GetItemBlockCount() const { return m_itemPool.GetBlockCount(); }
    std::size_t GetCustomizeButtonCount() const { return m_customizePool.GetAllocatedCount(); }

    // The categories the provider offered at the last fill and those of them shown.
    STDvector<String> m_offeredCategories;
    STDvector<String> m_shownCategories;

    GuiBuildData m_buildData;
    GuiTradeShopBuyData m_shopBuyData;
    GuiTradeShopSellData m_shopSellData;
    GuiInventoryData m_inventoryData;
    GuiCustomizeBuildData m_customizeData;
    // The provider of each mode bit, asked in this order; a mode of none of them builds (the
    // third row).
    std::pair<uint32, GuiBuildoptionsDataProvider*> m_modeProviders[5] = {{kShopBuy, &m_shopBuyData},
                                                                          {kShopSell, &m_shopSellData},
                                                                          {kBuild, &m_buildData},
                                                                          {kInventory, &m_inventoryData},
                                                                          {kCustomize, &m_customizeData}};

    gui::Button* m_pExit = nullptr;
    gui::Button* m_pBuy = nullptr;
    gui::Button* m_pHire = nullptr;
    gui::Button* m_pUse = nullptr;
    gui::Button* m_pBack = nullptr;
    gui::Button* m_pCustomize = nullptr;
    gui::Radiobutton* m_pGridToggle = nullptr;
    gui::Text* m_pCategoryCaption = nullptr;
    gui::Text* m_pOptionCaption = nullptr;
    // attractiveness, alphabetical, value, status; female, male, baby, selected.
    gui::Radiobutton* m_apSortToggles[4] = {};
    gui::Radiobutton* m_apFilterToggles[4] = {};
    // Per mode bit (build, shop buy, shop sell, inventory, customize): the caption, bottom,
    // description and items pictures; only the shop modes have them in the layout.
    gui::Picture* m_apModeCaptions[5][4] = {};
    gui::Picture* m_pAnchor = nullptr;
    gui::Picture* m_pHomePosition = nullptr;
    gui::Picture* m_pInfoPosition = nullptr;
    // rotateleft, rotateright, increase, decrease, circle, rectangle.
    gui::Button* m_apToolButtons[6] = {};
    ItemGridStyle m_style;
    STDvector<WString> m_folderList;
    uint32 m_uFillCount = 0;

private:
    struct GridParts
    {
        gui::ScrollableContainer* grid = nullptr;
        gui::IGuiTexture* cellTexture = nullptr;
        gui::IGuiTexture* selectedTexture = nullptr;
        float cellScale[2] = {1.0f, 1.0f};
        float selectedScale[2] = {1.0f, 1.0f};
        float markerRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    };
    bool BuildButtons();
    bool BuildGrid(const WString& prefix, const WString& selectedPrefix, const WString& gridName, GridParts& parts);
    bool BuildToggles();
    void FindModeCaptions();
    void ReadCategoryOrder();
    template <class Item>
    void Prefill(GridParts& parts, ComponentPool<Item>& items, ComponentPool<gui::Picture>& pictures,
                 ComponentPool<gui::Text>& texts);
    template <class Item>
    void ClearGrid(GridParts& parts, ComponentPool<Item>& items, ComponentPool<gui::Picture>& pictures,
                   ComponentPool<gui::Animation>& animations, ComponentPool<gui::Text>& texts);
    void ShowButtons(GridParts& parts, const STDvector<GuiItem*>& buttons, bool items);
    void DressButton(GridParts& parts, GuiItem* button, bool items);
    void AddCustomizeButton(GuiBuildItem* item);
    void SortButtons(STDvector<GuiItem*>& buttons) const;
    bool IsFiltered(const BuildoptionsEntry_t& entry, const WString& rememberedKind) const;
    BuildoptionsEntry_t EntryOf(const GuiItem* item) const;
    void HideToolButtons();
    void FillCategories(const BuildoptionsCategories& categories);
    void ShowTool(int index, bool shown);
    void UpdateShownCategories();
    static void Deselect(GuiItem*& item);

    bool m_bBuilt = false;
    bool m_bShown = false;
    GuiBuildoptionsDataProvider* m_pProvider = nullptr;
    uint32 m_uMode = kBuild;
    uint32 m_uPreviousMode = kBuild;
    bool m_bIncludeSubfolders = false;
    bool m_bGroupSubfolders = false;
    WString m_sFolderPath;
    WString m_sCategoryName;
    gui::Text* m_pSelectedItemRecord = nullptr;
    WString m_sSelectedKind;
    gui::Text* m_pSelectedCategoryRecord = nullptr;
    GuiItem* m_pSelectedItem = nullptr;
    GuiItem* m_pSelectedCategory = nullptr;
    STDvector<GuiItem*> m_shownItems;
    STDvector<GuiItem*> m_shownCategoryButtons;
    GridParts m_items;
    GridParts m_categories;
    gui::Button* m_pCustomizeTemplate = nullptr;
    float m_afCustomizeRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ComponentPool<GuiBuildItem> m_itemPool;
    ComponentPool<gui::Picture> m_itemPicturePool;
    ComponentPool<gui::Animation> m_itemAnimationPool;
    ComponentPool<gui::Text> m_itemTextPool;
    ComponentPool<gui::Button> m_customizePool;
    ComponentPool<GuiItem> m_categoryPool;
    ComponentPool<gui::Picture> m_categoryPicturePool;
    ComponentPool<gui::Animation> m_categoryAnimationPool;
    ComponentPool<gui::Text> m_categoryTextPool;
    gui::RadiobuttonGroup m_sortGroup;
    gui::RadiobuttonGroup m_filterGroup;
    SortKind m_eSort = SortKind::BuildIndex;
    int32 m_iFilterKind = kFilterNone;
    int32 m_iGridDisplayKind = 0;
    int32 m_iShownGridKind = 0;
    float m_fBuildInfoValue = 0.0f;
    // The anchor's and its home place's pixels from the window's corner.
    int32 m_aiAnchorOffset[2] = {};
    int32 m_aiHomeOffset[2] = {};
    bool m_bToolButtonsStale = false;
    bool m_bRectangularBrush = false;
    std::map<WString, uint32> m_categoryOrder;
};

GuiBuildoptions* GUIBUILDOPTIONS();
