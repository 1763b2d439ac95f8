#include "game/app/GameFrontendHost.h"

#include "game/app/Game.h"
#include "game/devtools/GuiEditObject.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/FrontendHost.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/quests/SystemStartGame.h"

namespace
{
class GameFrontendHost : public FrontendHost
{
public:
    void LoadGame() override { TestImpl::Instance()->LoadUser(); }
    // The free-play quest's start command and its first location, until the quest file comes.
    void StartFreePlay(const String& /*homePortName*/) override
    {
        SystemStartGame start;
        start.m_bInitAirplanesAndStaff = true;
        start.m_bInitRoutes = true;
        start.m_sMeeting = u"meetingstandard";
        start.Execute();
        if (Game* game = GetGame())
            game->SetStateAndLocation("airport", u"airport_public");
    }
    bool GetEditorObject(uint32& id) override
    {
        if (!GuiEditObject::Exists() || !GUIEDITOBJECT()->m_bObjectShown)
            return false;
        id = GUIEDITOBJECT()->m_uShownId;
        return true;
    }
    void SelectObject(uint32 id, bool keepWindows) override { ObjectAction::SelectObject(id, keepWindows); }
};
} // namespace

FrontendHost* GetGameFrontendHost()
{
    static GameFrontendHost s_host;
    return &s_host;
}
