/*
 * Runs the market behind a row of category buttons. A click on either button of a pair reaches
 * OnCategoryClicked, which flips that pair, resets the others and passes the result to
 * SetMarketOpen. That opens or closes the build menu and the info window and trades the radar map
 * for them. m_bMarketOpen and m_sCurrentCategory carry the state from click to click, and
 * LeaveMarket brings it back to closed.
 */
#include "game/objectwindows/GuiTradeShop.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/utils/Callback.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenuBuildoptions.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/hud/HudWindows.h"

namespace
{
// In build order; a category whose buttons the layout lacks is left out.
constexpr const char16_t* kTradeShopCategories[] = {u"animal", u"staff"};

// Moves the window so that its anchor lands on the marker; both lie in full-screen windows, so
// their positions relative to their windows are the screen's.
void PutAnchorOnMarker(gui::Component* window, const gui::Component* anchor, const gui::Component* marker)
{
    // With the marker at x 600 and the anchor at x 40 inside its window, the window goes to 560,
    // and 560 + 40 puts the anchor on 600.
    window->SetRelPos(marker->GetRelX() - anchor->GetRelX(), marker->GetRelY() - anchor->GetRelY(), true);
}

void UpdateBuildBar()
{
    if (GuiFrontMenuBuildoptions::Exists())
        GUIFRONTMENUBUILDOPTIONS()->UpdateSelection();
}

// The radar map gives the market its corner; reached as the frame reaches it, by its accessor.
void ShowRadarMap(bool shown)
{
    if (GuiAppContainer* radar = FindHudWindow("GuiRadarMap"))
        shown ? radar->Open() : radar->Close();
}

// The market's windows closed and the radar map back. The build menu is left alone while its
// own close runs (it resets the shop from there).
void CloseMarketWindows()
{
    if (GuiBuildoptions::Exists() && GUIBUILDOPTIONS()->IsShown() && IsHudWindowUp(GUIBUILDOPTIONS()))
        GUIBUILDOPTIONS()->Close();
    if (GuiTradeShopInfo::Exists() && IsHudWindowUp(GUITRADESHOPINFO()))
        GUITRADESHOPINFO()->Close();
    ShowRadarMap(true);
}
} // namespace

GuiTradeShop* GUITRADESHOP()
{
    return GuiTradeShop::Instance();
}

void GuiTradeShop::GuiTradeShopButton::OnClicked()
{
    m_pOwner->OnCategoryClicked(m_sCategory);
}

GuiTradeShop::GuiTradeShop() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"shop") {}

GuiTradeShop::~GuiTradeShop() = default;

bool GuiTradeShop::BuildControls()
{
    if (m_bInitialised)
        return true;
    m_pBuildoptionsPlace = FindHudControl<gui::Picture>(this, u"setposition_buildoptions");
    m_pObjectInfoPlace = FindHudControl<gui::Picture>(this, u"setposition_objectinfo");
    if (!m_pBuildoptionsPlace || !m_pObjectInfoPlace)
        return false;
    // The two pictures only mark where the market's windows go, so they are hidden but kept for
    // their positions.
    m_pBuildoptionsPlace->SetVisible(false);
    m_pObjectInfoPlace->SetVisible(false);
    // Until m_bInitialised is set the build may run again, and it must not add a second set of
    // buttons.
    m_buttons.clear();
    for (const char16_t* category : kTradeShopCategories)
        CreateButton(this, category);
    return true;
}

GuiTradeShop::GuiTradeShopButton* GuiTradeShop::CreateButton(gui::Container* window, const WString& category)
{
    // Both buttons are looked up before either is connected, so a category with half a pair leaves
    // nothing behind.
    auto* off = FindHudControl<gui::Button>(window, category);
    auto* on = FindHudControl<gui::Button>(window, category + u"_selected");
    if (!off || !on)
        return nullptr;
    auto button = std::make_unique<GuiTradeShopButton>(category, this, nullptr, nullptr);
    using Click = MethodCallback<GuiTradeShopButton>;
    // The callbacks keep the raw address of the button object. Moving the unique_ptr into
    // m_buttons does not move the object itself, so the address stays good as long as the entry
    // stays in the list.
    InitButton(window, category, button->m_pButton,
               NewCallback<Click>(button.get(), &GuiTradeShopButton::OnClicked), gui::evtClicked, true);
    InitButton(window, category + u"_selected", button->m_pSelectedButton,
               NewCallback<Click>(button.get(), &GuiTradeShopButton::OnClicked), gui::evtClicked, true);
    button->m_pSelectedButton->SetVisible(false);
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

void GuiTradeShop::OnCategoryClicked(const WString& category)
{
    if (!m_bInitialised)
        return;
    for (const auto& button : m_buttons)
    {
        if (button->m_sCategory != category)
        {
            button->m_pSelectedButton->SetVisible(false);
            button->m_pButton->SetVisible(true);
            continue;
        }
        // A visible selected button means the category is on, so a click turns it off. With
        // "animal" open, a click on "staff" resets the animal pair and calls SetMarketOpen(true,
        // true); a second click on "staff" gives (false, false) and closes the market.
        const bool on = !button->m_pSelectedButton->IsVisible();
        button->m_pSelectedButton->SetVisible(on);
        button->m_pButton->SetVisible(!on);
        // Must be compared before the next line overwrites the current category.
        const bool changed = category != m_sCurrentCategory;
        m_sCurrentCategory = category;
        SetMarketOpen(on, changed);
    }
}

void GuiTradeShop::SetMarketOpen(bool open, bool categoryChanged)
{
    GuiBuildoptions* menu = GUIBUILDOPTIONS();
    const bool animals = m_sCurrentCategory == u"animal";
    if (open != m_bMarketOpen)
    {
        // Stored first: the windows closed below reset the shop, which must find it closed.
        m_bMarketOpen = open;
        if (open)
        {
            menu->EnsureLoaded();
            menu->SetMode(GuiBuildoptions::kShopBuy, true);
            menu->Open();
            // The menu is moved only after Open, once it reports itself built; the marker must
            // exist too, hence the test of m_bInitialised.
            if (menu->IsBuilt() && m_bInitialised)
                menu->MoveAnchorTo(m_pBuildoptionsPlace->GetPixelX(), m_pBuildoptionsPlace->GetPixelY());
            menu->OpenCategory(m_sCurrentCategory, animals, false);
            UpdateBuildBar();
            GuiTradeShopInfo* info = GUITRADESHOPINFO();
            info->SetMode(GuiBuildoptions::kShopBuy);
            info->FillPage(false);
            info->Open();
            if (info->m_bInitialised && info->m_pAnchor && m_bInitialised)
                PutAnchorOnMarker(info, info->m_pAnchor, m_pObjectInfoPlace);
            ShowRadarMap(false);
        }
        else
            CloseMarketWindows();
    }
    else if (categoryChanged)
    {
        // The market is already open, so its windows stay where they are and only the category
        // changes. The first item is selected if there is one; front() on an empty list would be
        // undefined.
        menu->OpenCategory(m_sCurrentCategory, animals, false);
        if (menu->IsBuilt() && !menu->GetShownItems().empty())
            menu->SelectItem(menu->GetShownItems().front());
    }
    // Done last, since the windows opened above could otherwise lie over the shop's buttons.
    if (IsHudWindowUp(this) && gui::Manager::Exists())
        GUIMANAGER()->BringToFront(this);
}

void GuiTradeShop::LeaveMarket()
{
    // An empty name matches no category, so the loop resets each pair to unselected without
    // calling SetMarketOpen; the market itself is closed below.
    OnCategoryClicked(WString());
    if (m_bMarketOpen)
    {
        // Cleared before the windows close, so a reset that comes back from their closing finds
        // the market closed and does not repeat the work.
        m_bMarketOpen = false;
        CloseMarketWindows();
    }
    if (IsHudWindowUp(this) && gui::Manager::Exists())
        GUIMANAGER()->BringToFront(this);
}
