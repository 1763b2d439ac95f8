/*
 * Answers the head-up display by handing its calls to the game, the test environment, the quest
 * window, the animal list and the trade shop. Nothing is stored here; the answers are read from
 * their source at the time of the call. When the game or a window checked with Exists is missing,
 * queries fall back to false, 0 or an empty string and commands are dropped.
 */
#include "game/app/GameHudHost.h"

#include "game/app/AirplaneLookup.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameStates.h"
#include "game/app/ScreenshotHandler.h"
#include "game/app/StateMeeting.h"
#include "base/utils/StringConversion.h"
#include "game/devtools/TestImpl.h"
#include "game/dialogs/GuiQuestInfo.h"
#include "game/hud/HudHost.h"
#include "game/objectwindows/GuiAnimalList.h"
#include "game/objectwindows/GuiTradeShop.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
class GameHudHost : public HudHost
{
public:
    void TakeScreenshot() override { SCREENSHOTHANDLER()->TakeScreenshot(); }
    bool SaveUser() override { return TestImpl::Instance()->SaveUser(); }
    bool LoadUser() override { return TestImpl::Instance()->LoadUser(); }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location);
    }
    // The leading :: is needed: without it the name would find this method again, and the call
    // would recurse without end.
    bool IsGameStateName(const String& state) override { return ::IsGameStateName(state); }
    // The meeting is active with its manager's messages still to be presented.
    bool IsMeetingPresenting() override { return STATEMEETING()->IsReportRunning(); }
    void ShowQuestText(const String& key) override { GUIQUESTINFO()->ShowQuestInfo(ToWide(key)); }
    void CloseQuestInfo() override
    {
        if (GuiQuestInfo::Exists())
            GUIQUESTINFO()->Close();
    }
    uint32 GetSelectedAnimalId() override
    {
        // An id of 0 stands for no selection, and a list that was never made gives the same
        // answer.
        return GuiAnimalList::Exists() ? GUIANIMALLIST()->GetSelectedAnimalId() : 0;
    }
    String GetLocationName() override
    {
        WString location;
        Game* game = GetGame();
        // The name is filled in through the out parameter and converted only when the game reports
        // success; otherwise the display gets an empty string.
        return game && game->GetLocationName(location) ? ToNarrow(location) : String();
    }
    bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out) override
    {
        return ::GetAirplaneOfObject(object, out);
    }
    bool IsAirplaneObject(const GameObjectPtr& object) override { return ::IsAirplaneObject(object); }
    // The second argument is left unnamed because it is ignored: a selection made from the display
    // passes false whatever the caller asked for.
    void SelectObject(uint32 id, bool) override { ObjectAction::SelectObject(id, false); }
    bool IsTradeShopInShopMode() override { return GuiTradeShop::Exists() && GUITRADESHOP()->IsMarketOpen(); }
    void LeaveTradeShopMode() override
    {
        // Also reached through CloseTradeShop, so both calls leave an absent shop alone.
        if (GuiTradeShop::Exists())
            GUITRADESHOP()->LeaveMarket();
    }
    // The build menu's hide in a shop mode resets the shop as leaving the market does.
    void CloseTradeShop() override { LeaveTradeShopMode(); }
    void CreateQuest() override { TestImpl::Instance()->CreateQuest(); }
};
} // namespace

HudHost* GetGameHudHost()
{
    static GameHudHost s_host;
    return &s_host;
}
