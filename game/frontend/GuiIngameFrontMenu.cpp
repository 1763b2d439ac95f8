#include "game/frontend/GuiIngameFrontMenu.h"

#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "game/economy/Balance.h"
#include "game/users/UserManager.h"

GuiIngameFrontMenu* GUIINGAMEFRONTMENU()
{
    return GuiIngameFrontMenu::Instance();
}

namespace
{
// The bar's controls in the layout it shares with the front menu bar.
const char16_t* const kIngameFrontMenuControls[] = {
    u"newslist", u"newslist_selected", u"inventory",    u"inventory_selected", u"statistic",
    u"objectivelist", u"objectivelist_selected", u"locationlist", u"locationlist_selected",
    u"ingameoptions", u"time", u"year", u"date", u"day", u"month", u"news", u"deposit", u"logo",
    u"brenwick", u"valdane", u"morostin", u"pellagri", u"tarrabo", u"quenfeld", u"play_off", u"play_on",
    u"fast_off", u"fast_on", u"turbo_off", u"turbo_on"};
} // namespace

bool GuiIngameFrontMenu::IsOwnControl(const WString& name)
{
    for (const char16_t* own : kIngameFrontMenuControls)
        if (name == own)
            return true;
    return false;
}

bool GuiIngameFrontMenu::BuildControls()
{
    for (gui::Component* child : GetChildren())
        if (!IsOwnControl(child->GetName()))
            child->SetVisible(false);
    return true;
}

GuiIngameFrontMenu::GuiIngameFrontMenu()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"frontmenu")
{
}

void GuiIngameFrontMenu::OnActivePlayerChanged()
{
    UpdateMoney();
}

void GuiIngameFrontMenu::UpdateMoney()
{
    UserManager* users = USERMANAGER();
    int32 player = users->GetCurrentUserPlayernumber();
    if (player < 0 || player >= users->m_iPlayerCount)
        player = 0;
    m_iShownPlayer = player;
    m_iShownDeposit = BALANCE()->GetDeposit(player);
    ++m_uMoneyUpdates;
    // Every booking of any airline comes here: a trace.
    ErrorAt(u"GuiIngameFrontMenu", __LINE__)->TraceFormat(u"Money display shows # of player #", m_iShownDeposit, player);
}

void GuiIngameFrontMenu::HighlightNewsButton()
{
    if (!IsVisible())
        return;
    ++m_uNewsHighlights;
    if (gui::Component* news = Find(u"news", gui::Button::TYPE, false, false))
        GUIMANAGER()->HighlightComponent(news);
}
