#pragma once
// The rented-route list window: type 0 lists the network's routes, type 1 the routes an
// airline rents. So far what the quests ask of it: its type, the airline it shows, its open
// and layout-loaded flags; the rows come with the window.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiRentedRouteList : public Singleton<GuiRentedRouteList>
{
public:
    int32 GetType() const { return m_iType; }
    void SetType(int32 type) { m_iType = type; }
    // The window state a quest gives: 0 and 1 choose the type, other states are ignored.
    void SetState(uint32 state);
    // Only a valid player number, and only once the layout is loaded.
    void ShowPlayer(int32 playerNumber);
    int32 GetShownPlayer() const { return m_iShownPlayer; }
    void Open() { m_bOpen = true; }

    bool m_bOpen = false;
    bool m_bLayoutLoaded = false;

private:
    int32 m_iType = 1;
    // -1: the current user's airline.
    int32 m_iShownPlayer = -1;
};

GuiRentedRouteList* GUIRENTEDROUTELIST();
