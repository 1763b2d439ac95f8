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
