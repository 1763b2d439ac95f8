#include "game/app/GameAirlineHost.h"

#include "base/application/Application.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/build/TerraformSystem.h"
#include "game/economy/Balance.h"
#include "game/economy/Statistic.h"
#include "game/events/MessageSystem.h"
#include "game/users/UserManager.h"
#include "game/frontend/GuiDayChange.h"

namespace
{
class GameAirlineHost : public AirlineHost
{
public:
    bool IsGameState() override;
    bool IsTerrainClockHeld() override { return TerraformSystem::Exists() && TERRAFORMSYSTEM()->IsPaused(); }
    void RequestLocation(const char* state, const char* location) override;
    void ShowNightProgress(int64 now) override;
    void OnNightEnded() override;
    void Book(int32 playerNumber, int64 amount, const char* account) override
    {
        BALANCE()->Book(playerNumber, amount, account);
    }

    // --- the airports and routes ---
    String GetStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    bool IsServer() override
    {
        const Game* game = GetGame();
        return game && game->HasSpecialFlag(kFlagServer);
    }
    void EvaluateFlight(int32 playerNumber, uint32 flightNumber) override
    {
        BALANCE()->EvaluateFlight(playerNumber, flightNumber);
    }
    float GetDifficultyCostFactor() override { return BALANCE()->GetDifficultyCostFactor(); }
    float GetTicketPriceFactor() override { return BALANCE()->m_fTicketPriceFactor; }
    float GetMinRentedRouteLoad() override { return BALANCE()->m_fMinRentedRouteLoad; }
    int32 GetNumPlayers() override { return UserManager::Exists() ? USERMANAGER()->m_iPlayerCount : 0; }
    int32 GetCurrentUserPlayerNumber() override
    {
        return UserManager::Exists() ? USERMANAGER()->GetCurrentUserPlayernumber() : -1;
    }
    void AddPortMessage(const String& reporter, const String& label, const STDvector<String>& ports) override;

    // --- the item catalogue's report ---
    int32 GetStatisticsLevel() override { return STATISTIC()->m_iCurrentLevel; }
    void AddMessage(const String& reporter, const String& label, const STDvector<String>& parameters) override
    {
        MESSAGESYSTEM()->AddMessageWithParameters(reporter, label, parameters);
    }

private:
    uint64 m_uGeneration = 0;
    bool m_bGameState = false;
};
} // namespace

AirlineHost* GetGameAirlineHost()
{
    static GameAirlineHost s_host;
    return &s_host;
}

bool GameAirlineHost::IsGameState()
{
    // Asked at every AI tick: the answer is kept until the state changes.
    const Game* game = GetGame();
    if (!game)
        return false;
    if (game->GetStateGeneration() != m_uGeneration)
    {
        m_bGameState = IsGameStateName(game->GetCurrentState());
        m_uGeneration = game->GetStateGeneration();
    }
    return m_bGameState;
}

// The night's requests leave a state that shows that location already alone.
void GameAirlineHost::RequestLocation(const char* state, const char* location)
{
    Game* game = GetGame();
    WString current;
    if (!game || (game->GetCurrentState() == state && game->GetLocationName(current) && current == ToWide(location)))
        return;
    game->SetStateAndLocation(state, ToWide(location));
}

// The parameters are the airports' display names of the language folder "port".
void GameAirlineHost::AddPortMessage(const String& reporter, const String& label, const STDvector<String>& ports)
{
    STDvector<String> names;
    LanguageImpl* language = LANGUAGE();
    const WString folder = language->GetFolderName();
    language->SetFolder(u"port");
    for (const String& port : ports)
        names.push_back(ToNarrow(WString(language->GetEntry(ToWide(port)).textual)));
    language->SetFolder(folder);
    MESSAGESYSTEM()->AddMessageWithParameters(reporter, label, names);
}

void GameAirlineHost::ShowNightProgress(int64 now)
{
    if (GUIDAYCHANGE()->IsShown())
        GUIDAYCHANGE()->UpdateProgress(now);
}

void GameAirlineHost::OnNightEnded()
{
    if (GUIDAYCHANGE()->IsShown())
        GUIDAYCHANGE()->Close();
}
