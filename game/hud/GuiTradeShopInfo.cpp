#include "game/hud/GuiTradeShopInfo.h"

#include "base/gui/Button.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenuBuildoptions.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"

namespace
{
void UpdateBuildButtons()
{
    if (GuiFrontMenuBuildoptions::Exists())
        GUIFRONTMENUBUILDOPTIONS()->UpdateSelection();
}
} // namespace

GuiTradeShopInfo* GUITRADESHOPINFO()
{
    return GuiTradeShopInfo::Instance();
}

bool GuiTradeShopInfo::BuildControls()
{
    if (!GuiBaseObjectInfo::BuildControls())
        return false;
    // Until the first fill, which decides it by the shown object.
    m_pRenameButton->SetVisible(false);
    return true;
}

void GuiTradeShopInfo::Show()
{
    if (m_bInitialised)
        GuiBaseObjectInfo::Show();
}

void GuiTradeShopInfo::Hide()
{
    if (!m_bInitialised)
        return;
    GuiBaseObjectInfo::Hide();
    switch (m_iMode)
    {
    case GuiBuildoptions::kInventory:
        if (GuiAppContainer* achievements = FindHudWindow("GuiAchievementMenu"))
            achievements->Close();
        return;
    case GuiBuildoptions::kShopBuy:
    case GuiBuildoptions::kShopSell:
        // The market clears its flag before it closes this window, which then only updates.
        if (HudHost::Get()->IsTradeShopInShopMode())
            HudHost::Get()->LeaveTradeShopMode();
        break;
    case GuiBuildoptions::kBuild:
    case GuiBuildoptions::kCustomize:
        // Not from inside the menu's own close, which closes this window.
        if (GuiBuildoptions::Exists() && GUIBUILDOPTIONS()->IsShown() && IsHudWindowUp(GUIBUILDOPTIONS()))
            GUIBUILDOPTIONS()->Close();
        break;
    default:
        break;
    }
    UpdateBuildButtons();
}
