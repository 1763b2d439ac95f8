#include "game/app/GameFrontendHost.h"

#include "game/app/Game.h"
#include "game/app/StateNewGame.h"
#include "game/devtools/GuiBrowserFolder.h"
#include "game/devtools/GuiEditObject.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/FrontendHost.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
class GameFrontendHost : public FrontendHost
{
public:
    void LoadGame() override { TestImpl::Instance()->LoadUser(); }
    bool GetEditorObject(uint32& id) override
    {
        if (!GuiEditObject::Exists() || !GUIEDITOBJECT()->m_bObjectShown)
            return false;
        id = GUIEDITOBJECT()->m_uShownId;
        return true;
    }
    void SelectObject(uint32 id, bool keepWindows) override { ObjectAction::SelectObject(id, keepWindows); }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }
    void ShowObjectInBrowser(uint32 id) override { GUIEDITOBJECT()->ShowObject(id); }
    void RefreshBrowser() override
    {
        if (GuiEditObject::Exists())
            GUIEDITOBJECT()->ShowObject(0);
    }
    bool IsBrowserFolderOpen() override { return GuiBrowserFolder::Exists() && GUIBROWSERFOLDER()->IsOpen(); }
    bool JumpToLocation(const WString& key) override { return TestImpl::Instance()->JumpToLocation(key); }
    void SetNewGameAvatarChoice() override
    {
        if (Game* game = GetGame())
            if (auto* state = dynamic_cast<StateNewGame*>(game->GetState("newgame")))
                state->m_bAvatarChoice = true;
    }
};
} // namespace

FrontendHost* GetGameFrontendHost()
{
    static GameFrontendHost s_host;
    return &s_host;
}
