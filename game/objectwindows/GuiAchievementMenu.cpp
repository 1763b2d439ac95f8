#include "game/objectwindows/GuiAchievementMenu.h"

#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/GuiFrontMenuBuildoptions.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/hud/HudWindows.h"

GuiAchievementMenu* GUIACHIEVEMENTMENU()
{
    return GuiAchievementMenu::Instance();
}

GuiAchievementMenu::GuiAchievementMenu()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"inventory")
{
}

GuiAchievementMenu::~GuiAchievementMenu()
{
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->UnregisterExclusiveWindow(this);
}

bool GuiAchievementMenu::BuildControls()
{
    if (m_bInitialised)
        return true;
    GUIFRONTMENU()->RegisterExclusiveWindow(this);
    // The inventory window's controls: that window builds its own copy of the layout.
    for (gui::Component* child : GetChildren())
        child->SetVisible(false);
    return true;
}

void GuiAchievementMenu::Open()
{
    if (!m_bInitialised && !EnsureLoaded())
        return;
    const bool wasOpen = IsOpen();
    GuiAppContainer::Show();
    if (wasOpen || m_bActive)
        return;
    m_bActive = true;
    GuiBuildoptions* menu = GUIBUILDOPTIONS();
    GUITRADESHOPINFO();
    menu->SetMode(GuiBuildoptions::kInventory, true);
    menu->Open();
    if (menu->IsBuilt())
        menu->MoveAnchorTo(0, 0);
    menu->OpenCategory(u"inventory", false, false);
    if (IsOpening())
        OnOpened();
    GUIFRONTMENU()->HideOtherExclusiveWindows(this);
    if (GuiFrontMenuBuildoptions::Exists())
        GUIFRONTMENUBUILDOPTIONS()->UpdateSelection();
}

void GuiAchievementMenu::Close()
{
    if (!m_bInitialised || !(IsOpening() || IsOpen() || m_bActive))
        return;
    m_bActive = false;
    GuiAppContainer::Hide();
    // Closed by the build menu's exit, another list or the article window as well.
    if (GuiFrontMenu::Exists() && GUIFRONTMENU()->m_bInitialised)
        GUIFRONTMENU()->ShowInventoryOpen(false);
    // The menu's own close in the inventory mode closes this window: it is not closed again.
    if (GuiBuildoptions::Exists() && GUIBUILDOPTIONS()->IsShown() && IsHudWindowUp(GUIBUILDOPTIONS()))
        GUIBUILDOPTIONS()->Close();
    if (GuiTradeShopInfo::Exists() && IsHudWindowUp(GUITRADESHOPINFO()))
        GUITRADESHOPINFO()->Close();
}
