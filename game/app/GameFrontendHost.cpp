/*
 * Passes the front end's requests on to the game, the test environment and the trade shop window.
 * The host holds no data, so a call finds its target anew and acts on whatever is there at that
 * moment. Calls that need the game or the trade shop check for it first; without it they do
 * nothing or answer false.
 */
#include "game/app/GameFrontendHost.h"

#include "game/app/Game.h"
#include "game/app/StateNewGame.h"
#include "game/devtools/TestImpl.h"
#include "game/frontend/FrontendHost.h"
#include "game/objectwindows/GuiTradeShop.h"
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
        // dynamic_cast gives null for a null state as well as for one of another type, so the flag
        // is only written on a real StateNewGame.
        if (Game* game = GetGame())
            if (auto* state = dynamic_cast<StateNewGame*>(game->GetState("newgame")))
                state->m_bAvatarChoice = true;
    }
    // The frame's reset of the trade shop: the tabs by category, the market as building mode.
    void SelectTradeShopTab(const WString& name) override
    {
        if (GuiTradeShop::Exists())
            GUITRADESHOP()->OnCategoryClicked(name);
    }
    bool IsTradeShopBuildingMode() override { return GuiTradeShop::Exists() && GUITRADESHOP()->IsMarketOpen(); }
    void SetTradeShopBuildingMode(bool on) override
    {
        if (GuiTradeShop::Exists())
            GUITRADESHOP()->SetMarketOpenFlag(on);
    }
};
} // namespace

FrontendHost* GetGameFrontendHost()
{
    // The caller gets a pointer to a function-local static: it must not be deleted, and it ends
    // with the program's static objects.
    static GameFrontendHost s_host;
    return &s_host;
}
