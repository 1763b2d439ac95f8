#include "game/management/GuiRentedRouteList.h"

#include "game/users/UserManager.h"

GuiRentedRouteList* GUIRENTEDROUTELIST()
{
    return GuiRentedRouteList::Instance();
}

void GuiRentedRouteList::SetState(uint32 state)
{
    if (state <= 1)
        SetType(static_cast<int32>(state));
}

void GuiRentedRouteList::ShowPlayer(int32 playerNumber)
{
    if (m_bLayoutLoaded && playerNumber >= 0 && playerNumber < USERMANAGER()->m_iPlayerCount)
        m_iShownPlayer = playerNumber;
}
