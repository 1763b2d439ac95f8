/*
 * Runs one window for building, customizing, shop and inventory, with its contents supplied by a
 * provider that depends on the mode. SetMode picks the provider, OpenCategory gives it a folder
 * and opens or refills the window, and ApplyModeLayout shows the buttons, captions and toggles
 * that fit both. BuildControls must succeed first: until it sets m_bBuilt, the showing, hiding and
 * layout methods return early. It measures the layout's placeholder cells, from which the pooled
 * items are later laid out. While the window is shown, a timer updates stale tool buttons and, in
 * the shop, reloads the lists after a market change.
 */
#include "game/hud/GuiBuildoptions.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "base/gui/GuiHost.h"
#include "base/utils/EventData.h"
#include "game/airline/AirlineObjects.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiFrontMenuBuildoptions.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"
#include "game/users/LevelSettings.h"

namespace
{
using Handler = void (GuiBuildoptions::*)();

// The order counts: ApplyModeLayout treats entry 0 apart from the other three.
const char16_t* const kSortToggleNames[] = {u"sort_attractiveness", u"sort_alphabetical", u"sort_value",
                                             u"sort_status"};
const char16_t* const kFilterToggleNames[] = {u"female", u"male", u"baby", u"selected"};
// Same order as the ToolButton enum and as toolHandlers in BuildButtons; the three have to change
// together, or a button would run another one's action.
const char16_t* const kToolButtonNames[] = {u"rotateleft", u"rotateright", u"increase",
                                             u"decrease",   u"circle",      u"rectangle"};
// Radians one click of a rotate button turns the held object.
constexpr float kToolTurn = 0.5f;
// Show and Hide use this name to register and remove the same timer callback.
const char* const kBuildInfoHandler = "GuiBuildoptions::OnUpdateBuildInfo";

enum ToolButton
{
    kRotateLeft,
    kRotateRight,
    kIncrease,
    kDecrease,
    kCircle,
    kRectangle,
};

// Below the tool buttons' object kinds: which of them a held object shows.
bool ObjectIs(const GameObjectPtr& object, HashKey key)
{
    // Asking HasVariable first makes an object without the flag count as not being of that kind.
    return object->HasVariable<bool>(key) && object->GetVariable<bool>(key);
}

String BuildToolOf(const GameObjectPtr& object)
{
    return object->HasVariable<String>("buildtool") ? object->GetVariable<String>("buildtool") : String();
}
} // namespace

GuiBuildoptions* GUIBUILDOPTIONS()
{
    return GuiBuildoptions::Instance();
}

GuiBuildoptions::GuiBuildoptions() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"buildoptions")
{
    if (gui::StdValues::Exists())
    {
        m_style.hoverScale = STDVALUES()->m_fComponentResizeOver;
        m_style.pressedScale = STDVALUES()->m_fComponentResizePressed;
    }
    // Gives the window a provider before its layout is loaded; BuildControls applies the matching
    // layout once the controls exist.
    SetMode(kBuild, true);
}

GuiBuildoptions::~GuiBuildoptions()
{
    // The pools go before the window's own children: every link into them is cut first.
    for (GridParts* parts : {&m_items, &m_categories})
        if (parts->grid)
            parts->grid->DeleteChildren();
    m_itemPool.ForEach([](GuiBuildItem& item) { UnlinkPooledItem(item); });
    m_categoryPool.ForEach([](GuiItem& item) { UnlinkPooledItem(item); });
    const auto unlink = [](gui::Component& part) { TakePooledPart(&part); };
    // Customize buttons carry children of their own, which are deleted before the button is taken
    // out of its parent.
    m_customizePool.ForEach([&](gui::Button& button) {
        button.DeleteChildren();
        unlink(button);
    });
    m_itemAnimationPool.ForEach(unlink);
    m_categoryAnimationPool.ForEach(unlink);
    m_itemPicturePool.ForEach(unlink);
    m_categoryPicturePool.ForEach(unlink);
    m_itemTextPool.ForEach(unlink);
    m_categoryTextPool.ForEach(unlink);
    // These hang under no parent: the records are created without one and BuildGrid took the
    // template out of the window, so they have to be deleted here.
    delete m_pSelectedItemRecord;
    delete m_pSelectedCategoryRecord;
    delete m_pCustomizeTemplate;
}

// Fails without the grid style or "folderlist_all". The joined folders are cleared before they are
// read, so a second read without them does not keep the old list.
bool GuiBuildoptions::ReadStyle(Config& style)
{
    if (!ReadItemGridStyle(style, m_style))
        return false;
    const STDvector<String>* folders = style.FindValue<STDvector<String>>("folderlist_all");
    if (!folders)
        return false;
    ReadStringListAsWide(m_folderList, *folders);
    m_buildData.m_allList = m_folderList;
    // Optional: without it the terrain menu lists its own folder only.
    m_buildData.m_joinedFolders.clear();
    if (const STDvector<String>* joined = style.FindValue<STDvector<String>>("folderlist_terraform"))
        ReadStringListAsWide(m_buildData.m_joinedFolders[FolderRegistry::GetFolder(u"terraform")], *joined);
    return true;
}

WString GuiBuildoptions::GetCategoryName() const
{
    return m_pProvider ? m_pProvider->m_sCategory : m_sFolderPath;
}

// Finds the buttons, the grid toggle, the position pictures and the tool buttons; the first one
// missing fails the build. Buy, hire and use share the handler ActivateSelected, and
// ApplyModeLayout decides which of them is seen.
bool GuiBuildoptions::BuildButtons()
{
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        Handler handler;
        bool hidden;
    } rows[] = {{u"buy", &m_pBuy, &GuiBuildoptions::ActivateSelected, true},
                {u"hire", &m_pHire, &GuiBuildoptions::ActivateSelected, true},
                {u"use", &m_pUse, &GuiBuildoptions::ActivateSelected, true},
                {u"exitbuildoptions", &m_pExit, &GuiBuildoptions::Close, false},
                {u"back", &m_pBack, &GuiBuildoptions::OnBack, true},
                {u"customize_big", &m_pCustomize, &GuiBuildoptions::OnCustomize, true}};
    for (const auto& row : rows)
    {
        if (!InitButton(this, row.name, *row.button, NewCallback<MethodCallback<GuiBuildoptions>>(this, row.handler),
                        gui::evtClicked, true))
            return false;
        (*row.button)->SetVisible(!row.hidden);
    }
    m_pGridToggle = InitToggleButton(this, u"gridfree", u"gridbased", nullptr,
                                     NewCallback<MethodCallback<GuiBuildoptions>>(this, &GuiBuildoptions::OnGridToggle));
    if (!m_pGridToggle)
        return false;
    const struct
    {
        const char16_t* name;
        gui::Picture** picture;
    } places[] = {{u"anchor_buildoptions", &m_pAnchor},
                  {u"setposition_buildoptions", &m_pHomePosition},
                  {u"setposition_objectinfo", &m_pInfoPosition}};
    // These pictures only mark places in the layout, so each is hidden as soon as it is found.
    for (const auto& place : places)
    {
        *place.picture = FindHudControl<gui::Picture>(this, place.name);
        if (!*place.picture)
            return false;
        (*place.picture)->SetVisible(false);
    }
    // Measured once, while the window stands where the layout put it: a picture's pixels follow
    // a move of the window only once it is drawn.
    m_aiAnchorOffset[0] = m_pAnchor->GetPixelX() - GetPixelX();
    m_aiAnchorOffset[1] = m_pAnchor->GetPixelY() - GetPixelY();
    m_aiHomeOffset[0] = m_pHomePosition->GetPixelX() - GetPixelX();
    m_aiHomeOffset[1] = m_pHomePosition->GetPixelY() - GetPixelY();
    const Handler toolHandlers[] = {&GuiBuildoptions::OnRotateLeft, &GuiBuildoptions::OnRotateRight,
                                    &GuiBuildoptions::OnIncrease,   &GuiBuildoptions::OnDecrease,
                                    &GuiBuildoptions::OnCircle,     &GuiBuildoptions::OnRectangle};
    for (int i = 0; i < 6; ++i)
    {
        if (!InitButton(this, kToolButtonNames[i], m_apToolButtons[i],
                        NewCallback<MethodCallback<GuiBuildoptions>>(this, toolHandlers[i]), gui::evtClicked, true))
            return false;
        m_apToolButtons[i]->SetVisible(false);
    }
    return true;
}

bool GuiBuildoptions::BuildToggles()
{
    using SortClick = MethodCallback1Param<GuiBuildoptions, void, gui::Component*>;
    for (int i = 0; i < 4; ++i)
    {
        // Each name stands for a pair of layout buttons: "sort_value" becomes "sort_value_off" and
        // "sort_value_on".
        const WString sort = kSortToggleNames[i];
        m_apSortToggles[i] = InitToggleButton1Param(this, sort + u"_off", sort + u"_on", &m_sortGroup,
                                                    NewCallback<SortClick>(this, &GuiBuildoptions::OnSortToggle));
        const WString filter = kFilterToggleNames[i];
        m_apFilterToggles[i] =
            InitToggleButton(this, filter + u"_off", filter + u"_on", &m_filterGroup,
                             NewCallback<MethodCallback<GuiBuildoptions>>(this, &GuiBuildoptions::OnFilterToggle));
        if (!m_apSortToggles[i] || !m_apFilterToggles[i])
            return false;
    }
    // The group and m_iFilterKind have to agree: nothing checked means kFilterNone.
    m_filterGroup.UncheckAll();
    m_iFilterKind = kFilterNone;
    return true;
}

// Turns the layout's placeholder cells into a scrolling grid. It notes the look of cell 0_0 and
// the places of the marker and the customize button relative to that cell, sets up the grid and
// then removes the placeholders that were only measured. It serves both grids, but only the item
// grid gets a scroll bar and customize buttons.
bool GuiBuildoptions::BuildGrid(const WString& prefix, const WString& selectedPrefix, const WString& gridName,
                                GridParts& parts)
{
    auto* cell = FindHudControl<gui::Picture>(this, prefix + u"0_0");
    auto* marker = FindHudControl<gui::Picture>(this, selectedPrefix + u"0_0");
    // The cell's width and height are divisors further down, so an empty cell has to stop here.
    if (!cell || !marker || cell->GetPixelWidth() <= 0 || cell->GetPixelHeight() <= 0)
        return false;
    int32 columns = 0;
    int32 rows = 0;
    // One direction may be left below 1; only a cell with no size in both is refused.
    if (!cell->GetVectorSize(columns, rows) || (columns < 1 && rows < 1))
    {
        ErrorAt(u"GuiBuildoptions", __LINE__)->Console(u"dim in both directions smaller than 1");
        return false;
    }
    parts.cellTexture = cell->GetTexture();
    parts.cellScale[0] = cell->m_fTextureScaleU;
    parts.cellScale[1] = cell->m_fTextureScaleV;
    parts.selectedTexture = marker->GetTexture();
    parts.selectedScale[0] = marker->m_fTextureScaleU;
    parts.selectedScale[1] = marker->m_fTextureScaleV;
    const float cw = static_cast<float>(cell->GetPixelWidth());
    const float ch = static_cast<float>(cell->GetPixelHeight());
    // Expresses a part as fractions of the cell, so its place holds for cells of another size. For
    // a cell 50 pixels wide, a marker starting 10 pixels to its right and 60 wide gives rect[0] =
    // 0.2 and rect[2] = 1.2.
    const auto inside = [&](const gui::Component* part, float rect[4]) {
        rect[0] = static_cast<float>(part->GetPixelX() - cell->GetPixelX()) / cw;
        rect[1] = static_cast<float>(part->GetPixelY() - cell->GetPixelY()) / ch;
        rect[2] = static_cast<float>(part->GetPixelWidth()) / cw;
        rect[3] = static_cast<float>(part->GetPixelHeight()) / ch;
    };
    inside(marker, parts.markerRect);
    const bool itemGrid = &parts == &m_items;
    // Taken once only. If an earlier build failed after this step, the template is already out of
    // the window and its rectangle is known.
    if (itemGrid && !m_pCustomizeTemplate)
        if (auto* customize = dynamic_cast<gui::Button*>(Find(u"customize_0_0", gui::Button::TYPE, false, false)))
        {
            inside(customize, m_afCustomizeRect);
            customize->SetVisible(false);
            // Taken out of the window so that the loop below, which deletes the customize
            // placeholders by name, does not find it. From here on the destructor is responsible
            // for it.
            RemoveChild(customize);
            m_pCustomizeTemplate = customize;
        }
    parts.grid = dynamic_cast<gui::ScrollableContainer*>(Find(gridName, gui::ScrollableContainer::TYPE, false, false));
    if (!parts.grid ||
        (itemGrid && !InitScrollBar(this, parts.grid, u"scrollitem_top", u"scrollitem_bottom", u"scrollitem_back",
                                    u"scrollitem_thumb")) ||
        !InitGuiGrid(prefix, parts.grid, this))
    {
        // Cleared on failure, so that OnOpened and the destructor, which test the pointer, leave a
        // half-prepared grid alone.
        parts.grid = nullptr;
        return false;
    }
    // The layout's copies of the markers only measured their places.
    for (int32 x = 0; x < std::max(columns, 1); ++x)
        for (int32 y = 0; y < std::max(rows, 1); ++y)
        {
            // A direction below 1 is still walked once: 3 columns with 0 rows visit 0_0, 1_0 and
            // 2_0.
            const WString cell = ToWString(x) + u"_" + ToWString(y);
            if (gui::Component* found = Find(selectedPrefix + cell, gui::Picture::TYPE, false, false))
                DeleteAfterEvents(found);
            if (gui::Component* found = itemGrid ? Find(u"customize_" + cell, gui::Button::TYPE, false, false) : nullptr)
                DeleteAfterEvents(found);
        }
    return true;
}

void GuiBuildoptions::FindModeCaptions()
{
    for (const char16_t* name : {u"purchase_on", u"purchase_off", u"disposal_on", u"disposal_off"})
        if (gui::Component* unused = Find(name, gui::Button::TYPE, false, false))
            unused->SetVisible(false);
    if (gui::Component* unused = Find(u"shopsubbuttonsback", gui::Picture::TYPE, false, false))
        unused->SetVisible(false);
    // The numbers are bit positions of the mode, the same index ApplyModeLayout works out.
    // Captions the layout lacks are stored as null and skipped there.
    const struct
    {
        int mode;
        const char16_t* prefix;
    } modes[] = {{1, u"purchase"}, {2, u"disposal"}};
    const char16_t* const parts[] = {u"caption", u"bottom", u"description", u"items"};
    for (const auto& mode : modes)
        for (int part = 0; part < 4; ++part)
            m_apModeCaptions[mode.mode][part] =
                dynamic_cast<gui::Picture*>(Find(WString(mode.prefix) + parts[part], gui::Picture::TYPE, false, false));
}

// A name's position in the configured list becomes its rank: "staff", "animal" gives staff 0 and
// animal 1. A name listed twice keeps its last position, and without the configuration the order
// stays empty.
void GuiBuildoptions::ReadCategoryOrder()
{
    m_categoryOrder.clear();
    if (!Config::Exists(u"category", u"."))
        return;
    Config order(u"category", u".");
    if (const STDvector<String>* names = order.FindValue<STDvector<String>>("categoryorder"))
        for (std::size_t i = 0; i < names->size(); ++i)
            m_categoryOrder[ToWide((*names)[i])] = static_cast<uint32>(i);
}

// Safe to call again: a finished build returns at once, and a failed one leaves m_bBuilt false so
// the next call retries.
bool GuiBuildoptions::BuildControls()
{
    if (m_bBuilt)
        return true;
    m_pCategoryCaption = dynamic_cast<gui::Text*>(Find(u"category", gui::Text::TYPE, false, false));
    m_pOptionCaption = FindHudControl<gui::Text>(this, u"buildoption");
    if (!m_pCategoryCaption || !m_pOptionCaption || !BuildButtons())
        return false;
    // A failed earlier attempt may already have created the records, so they are made only when
    // missing.
    if (!m_pSelectedItemRecord)
        m_pSelectedItemRecord = new gui::Text();
    if (!m_pSelectedCategoryRecord)
        m_pSelectedCategoryRecord = new gui::Text();
    if (!BuildGrid(u"item_", u"selecteditem_", u"item", m_items) ||
        !BuildGrid(u"category_", u"selectedcategory_", u"category", m_categories) || !BuildToggles())
        return false;
    FindModeCaptions();
    // Has to be set before the calls below, because ApplyModeLayout does nothing while it is
    // false.
    m_bBuilt = true;
    Prefill(m_items, m_itemPool, m_itemPicturePool, m_itemTextPool);
    Prefill(m_categories, m_categoryPool, m_categoryPicturePool, m_categoryTextPool);
    ClearSelection();
    // No category is open yet; the empty name matches none of the special ones, so the plain
    // layout for the mode appears.
    ApplyModeLayout(WString());
    ReadCategoryOrder();
    return true;
}

// Changes mode and provider. The provider being left first releases its current object, and its
// category is carried over to the new one. Calling it with the mode already set still chooses the
// provider and applies the layout again, but leaves category, lists and selection alone.
void GuiBuildoptions::SetMode(uint32 mode, bool refresh)
{
    const bool changed = mode != m_uMode;
    if (changed)
    {
        // Recorded only on a real change, so setting the same mode twice does not lose the mode
        // OnBack returns to.
        m_uPreviousMode = m_uMode;
        m_uMode = mode;
    }
    WString remembered;
    if (m_pProvider)
    {
        m_pProvider->ReleaseCurrentObject();
        remembered = m_pProvider->m_sCategory;
    }
    // Entry 2 is the fallback when no entry's bit is set in the mode. Otherwise the first matching
    // entry wins, so the order of m_modeProviders matters, and the list needs at least three
    // entries.
    m_pProvider = m_modeProviders[2].second;
    for (const auto& [bit, provider] : m_modeProviders)
        if (m_uMode & bit)
        {
            m_pProvider = provider;
            break;
        }
    if (m_bBuilt)
    {
        m_pBack->SetVisible(m_uMode == kCustomize);
        m_pCustomize->SetVisible(m_uMode == kBuild);
        m_pCustomize->SetEnabled(false);
        m_pExit->SetVisible(m_uMode != kCustomize);
    }
    ApplyModeLayout(remembered);
    if (!changed)
        return;
    if (!remembered.empty())
        m_pProvider->SetCategory(remembered, m_bIncludeSubfolders, m_bGroupSubfolders);
    if (refresh && m_bBuilt)
        FillLists(!(m_uPreviousMode == kCustomize && m_uMode == kBuild));
    ClearSelection();
}

// Loads the layout if needed, then gives the provider its category. A layout that is not ready
// ends the call before anything is stored.
void GuiBuildoptions::OpenCategory(const WString& name, bool includeSubfolders, bool groupSubfolders)
{
    if (!m_bInitialised && !IsDeferred())
        LoadGuiLayer(false);
    if (!EnsureLoaded() || !m_bBuilt)
        return;
    // Both flags are kept because SetMode passes them on when it carries the category to another
    // provider.
    m_bIncludeSubfolders = includeSubfolders;
    m_bGroupSubfolders = groupSubfolders;
    const bool changed = m_pProvider && m_pProvider->SetCategory(name, includeSubfolders, groupSubfolders);
    m_iGridDisplayKind = name == u"fencetool" ? 2 : name == u"terrain" ? 3 : name == u"animal" ? 0 : 1;
    // While the toggle is off only m_iGridDisplayKind changes; OnGridToggle takes it over when the
    // toggle is next checked.
    if (m_pGridToggle->IsChecked())
        m_iShownGridKind = m_iGridDisplayKind;
    LANGUAGE()->SetFolder(u"global");
    m_pOptionCaption->SetText(LANGUAGE()->GetEntry(name).textual, true);
    ApplyModeLayout(name);
    // Open fills the lists itself through Show, so only a window already up has to refill here,
    // and only if the provider reports a change.
    if (!IsOpen() && !IsOpening())
        Open();
    else if (changed)
    {
        FillLists(true);
        ClearSelection();
    }
}

// Sets visibility from the mode and the category name alone, without looking at the held object.
// It can therefore be called repeatedly and in any mode.
void GuiBuildoptions::ApplyModeLayout(const WString& category)
{
    if (!m_bBuilt)
        return;
    // The highest mode bit picks the captions; a mode without bits counts as building.
    int modeIndex = 0;
    // A later bit overwrites an earlier one: with bits 1 and 3 set, the loop ends with modeIndex
    // 3.
    for (int bit = 0; bit < 5; ++bit)
        if (m_uMode & (1u << bit))
            modeIndex = bit;
    for (int index = 0; index < 5; ++index)
        for (gui::Picture* caption : m_apModeCaptions[index])
            if (caption)
                caption->SetVisible(index == modeIndex);
    const bool buildLike = m_uMode == kBuild || m_uMode == kCustomize;
    const bool shop = m_uMode == kShopBuy || m_uMode == kShopSell;
    // Category names count only in the build, customize and shop modes; an inventory opened on
    // "animal" keeps the general layout.
    const bool compared = buildLike || shop;
    const bool animal = compared && category == u"animal";
    const bool terrain = compared && category == u"terrain";
    const bool staff = compared && category == u"staff";
    // Staff swaps buy for hire when buying in the shop; while building, staff shows neither
    // button.
    m_pBuy->SetVisible(m_uMode != kShopSell && m_uMode != kInventory && !staff);
    m_pHire->SetVisible(m_uMode == kShopBuy && staff);
    m_pUse->SetVisible(m_uMode == kInventory);
    // This is the state by category only; UpdateToolButtons hides all six and decides again from
    // the held object.
    for (int tool : {kIncrease, kDecrease, kCircle, kRectangle})
        ShowTool(tool, buildLike && terrain);
    for (gui::Radiobutton* filter : m_apFilterToggles)
        filter->SetVisible(shop);
    // Attractiveness can be sorted by everywhere but in terrain. The other three need an animal
    // category and a mode that is not build or customize, which leaves the two shop modes.
    m_apSortToggles[0]->SetVisible(!terrain);
    for (int i = 1; i < 4; ++i)
        m_apSortToggles[i]->SetVisible(!buildLike && animal);
    // The article window beside the menu draws its panel for the mode.
    if (GuiTradeShopInfo::Exists())
    {
        GUITRADESHOPINFO()->m_iMode = static_cast<int32>(m_uMode);
        GUITRADESHOPINFO()->RefreshObject();
    }
}

void GuiBuildoptions::Open()
{
    if (!m_bInitialised && !IsDeferred())
        LoadGuiLayer(false);
    // Set before the load test, so the request to be open is remembered even if the layout is not
    // ready yet.
    m_bShown = true;
    if (!EnsureLoaded() || !m_bBuilt)
    {
        UpdateShownCategories();
        gui::Container::OnOpened();
        return;
    }
    Show();
    gui::Container::OnOpened();
}

// The wish to be shown is dropped even when nothing was built. Hide runs first, so that the timer
// and the companion windows are gone before the container closes.
void GuiBuildoptions::Close()
{
    m_bShown = false;
    if (!m_bBuilt)
        return;
    Hide();
    SetVisible(false);
    gui::Container::Close();
    gui::Container::OnClosed();
    // Only now closed: asked from Hide the bar would still see the menu open on its folder.
    if (GuiFrontMenuBuildoptions::Exists())
        GUIFRONTMENUBUILDOPTIONS()->UpdateSelection();
}

void GuiBuildoptions::OnOpened()
{
    if (m_items.grid)
        m_items.grid->SetScrollPosition(0.0f);
    gui::Container::OnOpened();
}

void GuiBuildoptions::Show()
{
    if (!m_bBuilt)
        return;
    // Filling may take a while: the wait cursor until the menu stands.
    gui::GuiHost::Get()->SetCursor(gui::cursorLoad);
    // The selection crosses the refill by name: the item pointers are dropped before FillLists and
    // the item is looked up again afterwards. If it is no longer listed, nothing is selected.
    const WString remembered = m_pSelectedItemRecord->GetName();
    m_pSelectedItem = nullptr;
    m_pSelectedCategory = nullptr;
    m_sCategoryName.clear();
    m_bShown = true;
    FillLists(true);
    ClearSelection();
    SetVisible(true);
    gui::Container::Open();
    BringOverlayWindowsToFront();
    if (!remembered.empty())
        if (GuiItem* item = FindItemByName(remembered))
            SelectItem(item);
    RaiseHudWindow("GuiFrontMenuBuildoptions");
    using Handler = MethodCallback1Param<GuiBuildoptions, bool, const EventData&>;
    // Removing the callback first keeps a second Show without a Hide between from leaving two
    // timers under the same name.
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kBuildInfoHandler);
    gui::GuiHost::Get()->RegisterCallback(kBuildInfoHandler,
                                          NewCallback<Handler>(this, &GuiBuildoptions::OnUpdateBuildInfoEvent), evtTimer,
                                          0, 0, static_cast<uint16>(HudTicks(0.25f)), 0);
    gui::GuiHost::Get()->SetCursor(gui::cursorStandard);
}

// Undoes what Show started and closes the window that goes with the mode: the trade shop for
// buying and selling, the achievement menu for the inventory, the article window otherwise.
void GuiBuildoptions::Hide()
{
    if (!m_bBuilt)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, kBuildInfoHandler);
    m_iShownGridKind = 0;
    if (m_pProvider)
        m_pProvider->ReleaseCurrentObject();
    if (m_uMode == kShopBuy || m_uMode == kShopSell)
        HudHost::Get()->CloseTradeShop();
    else if (m_uMode == kInventory)
    {
        if (GuiAppContainer* achievements = FindHudWindow("GuiAchievementMenu"); IsHudWindowUp(achievements))
            achievements->Close();
    }
    else if (GuiTradeShopInfo::Exists() && IsHudWindowUp(GUITRADESHOPINFO()))
        GUITRADESHOPINFO()->Close();
    // Home again for the next opening, wherever the shop or the achievement menu put it.
    if (m_bBuilt)
        MoveAnchorTo(m_aiHomeOffset[0], m_aiHomeOffset[1]);
}

// Places the window so that its anchor, not its corner, lands on the given point. With an anchor
// offset of 30, x = 500 puts the window at 470 and the anchor at 500.
void GuiBuildoptions::MoveAnchorTo(int32 x, int32 y)
{
    if (!m_bBuilt)
        return;
    SetPixelPos(x - m_aiAnchorOffset[0], y - m_aiAnchorOffset[1], true);
}

void GuiBuildoptions::OnBack()
{
    if (m_uMode != kCustomize)
        return;
    // Has to come before SetMode, which reads the category of the provider being left and hands it
    // to the next one; that way the menu returns to the category customizing started from.
    m_customizeData.m_sCategory = m_customizeData.m_sPreviousCategory;
    SetMode(m_uPreviousMode, true);
}

// An empty record name means nothing is selected. The item itself checks whether it is available
// and then calls CustomizeFolder with its folder.
void GuiBuildoptions::OnCustomize()
{
    if (!m_bBuilt || m_pSelectedItemRecord->GetName().empty())
        return;
    if (auto* item = dynamic_cast<GuiBuildItem*>(m_pSelectedItem))
        item->OnCustomize();
}

void GuiBuildoptions::CustomizeFolder(const WString& folder)
{
    // No refill yet: the customize provider enters the folder only in the next step, and Refresh
    // then loads the lists once.
    SetMode(kCustomize, false);
    if (m_pProvider != &m_customizeData || !m_customizeData.EnterFolder(folder))
        return;
    Refresh(false);
    ResetSortAndFilter();
    // The layout goes by the parent folder: "animal/lion" is laid out as "animal", while a name
    // without a separator is used whole. Both kinds of slash are accepted.
    const std::size_t cut = folder.find_last_of(u"\\/");
    ApplyModeLayout(cut == WString::npos ? folder : folder.substr(0, cut));
}

void GuiBuildoptions::ShowTool(int index, bool shown)
{
    if (m_apToolButtons[index])
        m_apToolButtons[index]->SetVisible(shown);
}

void GuiBuildoptions::HideToolButtons()
{
    for (int i = 0; i < 6; ++i)
        ShowTool(i, false);
}

// Starts from no buttons at all and adds those that fit the held object, so without a selection or
// an object none remain.
void GuiBuildoptions::UpdateToolButtons()
{
    HideToolButtons();
    GameObjectPtr object;
    if (!m_pSelectedItem || !m_pProvider || !m_pProvider->GetCurrentObject(object) || !object)
        return;
    LANGUAGE()->SetFolder(u"global");
    const String tool = BuildToolOf(object);
    // The kinds are asked in this order; the first that fits decides.
    if (ObjectIs(object, ANIMAL) || ObjectIs(object, FENCE) || ObjectIs(object, RAIL))
        return;
    // A plant that uses the terraform tool is kept out of this branch, unless it is also flagged
    // as ground, and gets the rotate buttons below.
    if (ObjectIs(object, GROUND) || (!ObjectIs(object, PLANT) && tool == "terraformtool"))
    {
        ShowTool(kIncrease, true);
        ShowTool(kDecrease, true);
        // Offers the shape not in use, so the button seen is the one that switches.
        ShowTool(m_bRectangularBrush ? kCircle : kRectangle, true);
        return;
    }
    // From here on a plant can be turned, an object of the way tool only resized, and staff gets
    // no button. Of the rest, only feeders, obstacles and decorations can be turned.
    bool rotate = false;
    if (ObjectIs(object, PLANT))
        rotate = true;
    else if (tool == "waytool")
    {
        ShowTool(kIncrease, true);
        ShowTool(kDecrease, true);
    }
    else if (!ObjectIs(object, STAFF))
        rotate = ObjectIs(object, FEEDER) || ObjectIs(object, OBSTACLE) || ObjectIs(object, DECORATION);
    ShowTool(kRotateLeft, rotate);
    ShowTool(kRotateRight, rotate);
}

void GuiBuildoptions::OnRotateLeft()
{
    if (BuildSystemImpl::Exists())
        BUILDSYSTEM()->RotateBuildObject(-kToolTurn);
}

void GuiBuildoptions::OnRotateRight()
{
    if (BuildSystemImpl::Exists())
        BUILDSYSTEM()->RotateBuildObject(kToolTurn);
}

void GuiBuildoptions::OnIncrease()
{
    BUILDTOOLS()->ResizeBrush(true);
    UpdateToolButtons();
}

void GuiBuildoptions::OnDecrease()
{
    BUILDTOOLS()->ResizeBrush(false);
    UpdateToolButtons();
}

// Swaps the two shape buttons directly, by the rule UpdateToolButtons follows: the shape in use
// has its button hidden.
void GuiBuildoptions::OnCircle()
{
    m_bRectangularBrush = false;
    ShowTool(kRectangle, true);
    ShowTool(kCircle, false);
}

void GuiBuildoptions::OnRectangle()
{
    m_bRectangularBrush = true;
    ShowTool(kCircle, true);
    ShowTool(kRectangle, false);
}

void GuiBuildoptions::OnGridToggle()
{
    const bool on = m_pGridToggle && m_pGridToggle->IsChecked();
    // Stored before the build system is asked for, so the shown kind follows the toggle even while
    // there is no build system. Kind 0 stands for the toggle being off, and OpenCategory also uses
    // it for animals.
    m_iShownGridKind = on ? m_iGridDisplayKind : 0;
    if (!BuildSystemImpl::Exists())
        return;
    BuildSystemImpl* build = BUILDSYSTEM();
    build->SetGridBased(on);
    // A held object takes the grid's steps at once.
    if (on)
        build->RotateBuildObject(0.0f);
}

// Only marks the buttons as stale; the next timer call updates them, so several changes between
// two calls cost one update.
void GuiBuildoptions::SetBuildInfoValue(float value)
{
    if (value == m_fBuildInfoValue)
        return;
    m_fBuildInfoValue = value;
    m_bToolButtonsStale = true;
}

// Called by the timer that Show registers. Stale tool buttons are updated in each mode, whereas
// the market is looked at only in the two shop modes.
bool GuiBuildoptions::OnUpdateBuildInfo()
{
    if (!m_bBuilt || !IsOpen())
        return false;
    if (m_bToolButtonsStale)
        UpdateToolButtons();
    m_bToolButtonsStale = false;
    if (m_uMode != kShopBuy && m_uMode != kShopSell)
        return false;
    // The market marks its object when its offer or the sales change.
    MarketplaceController* market = MARKETPLACE();
    // Only the first of the market's objects is asked; without a market or without ids the pointer
    // stays empty and nothing is reloaded.
    const GameObjectPtr object =
        market && !market->GetObjectIds().empty() ? AirlineObject(market->GetObjectIds().front()) : GameObjectPtr();
    if (object && object->HasVariable<bool>(MARKETCHANGED) && object->GetVariable<bool>(MARKETCHANGED))
    {
        Refresh(false);
        // The assignment goes through a reference to the object's own variable. Without clearing
        // it, each timer call would reload the lists again.
        object->GetVariable<bool>(MARKETCHANGED) = false;
    }
    return false;
}

// Fits the update to the signature the event callback needs; the event's contents play no part.
bool GuiBuildoptions::OnUpdateBuildInfoEvent(const EventData& /*event*/)
{
    return OnUpdateBuildInfo();
}
