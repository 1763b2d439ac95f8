#include "game/app/GameFrontendHost.h"

#include "game/app/Game.h"
#include "game/app/StateNewGame.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/FrontendHost.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
class GameFrontendHost : public FrontendHost
{
public:
    void LoadGame() override { TestImpl::Instance()->LoadUser(); }
    void SelectObject(uint32 id, bool keepWindows) override { ObjectAction::SelectObject(id, keepWindows); }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }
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
