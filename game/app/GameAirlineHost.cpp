/*
 * Answers the airline code's questions by passing them to the systems above it: balance,
 * statistics, quests, messages, people, random events and the game state. Most methods forward in
 * one step, some first turning a player number into an avatar or narrow text into wide. The night
 * runs through several of them: RequestLocation picks the place, ShowNightWindow opens the
 * day-change window with its time span, ShowNightProgress moves it on, and OnNightEnded closes it
 * and puts the time scale back to 1. The only data kept between calls is the small cache behind
 * IsGameState.
 */
#include "game/app/GameAirlineHost.h"

#include <string_view>

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/airline/Order.h"
#include "game/app/Game.h"
#include "game/app/GamePeopleHost.h"
#include "game/app/GameStateNames.h"
#include "game/app/StateWorldMap.h"
#include "game/build/TerraformSystem.h"
#include "game/economy/Balance.h"
#include "game/economy/MarketplaceController.h"
#include "game/economy/Statistic.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"
#include "game/objectives/DayChange.h"
#include "game/objectives/FlightEntryAdded.h"
#include "game/objectives/MonthChange.h"
#include "game/objectives/RouteRentObjective.h"
#include "game/people/AnimalAIController.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/NeedController.h"
#include "game/people/NeedPositionController.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "game/people/QuestActorController.h"
#include "game/people/ShitEmitterController.h"
#include "game/people/StaffAIController.h"
#include "game/people/VisitorAIController.h"
#include "game/management/GuiOrderList.h"
#include "game/people/VisitorEnvironmentController.h"
#include "game/people/VisitorHomeController.h"
#include "game/quests/AppQuestSystem.h"
#include "game/users/UserManager.h"
#include "game/frontend/GuiDayChange.h"

namespace
{
// The trade is a template argument because a table row holds a plain function that
// CreateController calls without arguments; each instantiation therefore carries its own trade. To
// add a trade, add a row that names its instantiation.
template <StaffAIController::Trade trade> AIController* MakeTradeController()
{
    // Allocated with new and handed out as a bare pointer: nothing here keeps or deletes it, so
    // ownership goes to whoever asked for the controller.
    return new StaffAIController(trade);
}

// The AI set-up's controllers whose classes live above the airline, by the set-up's row names.
const AppAI::ControllerRow kUpperControllers[] = {
    {"passengerai", &AppAI::MakeController<PassengerAIController>},
    {"randomevent", &AppAI::MakeController<RandomEventController>},
    // The needs, the places of the place needs and the dung.
    {"need", &AppAI::MakeController<NeedController>},
    {"needposition", &AppAI::MakeController<NeedPositionController>},
    {"shitemitter", &AppAI::MakeController<ShitEmitterController>},
    // The staff: employment, pay and names; the trades the player sends for jobs.
    {"staffai", &AppAI::MakeController<StaffAIController>},
    {"keeperai", &MakeTradeController<StaffAIController::Trade::kKeeper>},
    {"gardenerai", &MakeTradeController<StaffAIController::Trade::kGardener>},
    {"veterinaryai", &MakeTradeController<StaffAIController::Trade::kVeterinary>},
    {"garbagemanai", &MakeTradeController<StaffAIController::Trade::kGarbageMan>},
    {"questactor", &AppAI::MakeController<QuestActorController>},
    // The animals and visitors, their judgement of their surroundings, the visitors' homes.
    {"animalai", &AppAI::MakeController<AnimalAIController>},
    {"animalenvironment", &AppAI::MakeController<AnimalEnvironmentController>},
    {"visitorai", &AppAI::MakeController<VisitorAIController>},
    {"visitorenvironment", &AppAI::MakeController<VisitorEnvironmentController>},
    {"visitorhome", &AppAI::MakeController<VisitorHomeController>},
    // The second-hand market.
    {"market", &AppAI::MakeController<MarketplaceController>},
    // The airlines' avatars: the advisors and the computer airlines' business.
    {"player", &AppAI::MakeController<PlayerController>},
};

// Systems that may be absent are tested before use and replaced by a neutral answer: an empty
// string, false, 0, or -1 for a player number. The balance is used without such a test, so its
// methods rely on it being available whenever the airline calls them.
class GameAirlineHost : public AirlineHost
{
public:
    bool IsGameState() override;
    // Yields a new controller on each call for a name in the table above, and null for any other
    // name, so the caller has to test the result.
    AIController* CreateController(const char* name) override;
    // Paused, or its last step changed the terrain: the terrain's clock waits.
    bool IsTerrainClockHeld() override
    {
        // Without a terraform system nothing can hold the clock, and the Exists test in front
        // keeps the two questions from being asked at all.
        return TerraformSystem::Exists() && (TERRAFORMSYSTEM()->IsPaused() || TERRAFORMSYSTEM()->HasChangedInLastStep());
    }
    void IntegrateTerraform(float time) override
    {
        // The step is dropped, not saved up, when there is no terraform system; a system made
        // later starts without the time that passed before.
        if (TerraformSystem::Exists())
            TERRAFORMSYSTEM()->Integrate(time);
    }
    void RequestLocation(const char* state, const char* location) override;
    void ShowNightProgress(int64 now) override;
    void OnNightEnded() override;

    // --- the end of the working day ---
    String GetLocationName() override;
    // The state that was asked for, as opposed to GetStateName, which gives the current one; the
    // two can differ while a change is pending. Empty without a game.
    String GetRequestedState() override
    {
        const Game* game = GetGame();
        return game ? game->GetRequestedState() : String();
    }
    GameObjectPtr GetCurrentAvatar() override { return GetGamePeopleHost()->GetCurrentUserAvatar(); }
    bool IsDeveloperMode() override
    {
        Game* game = GetGame();
        return game && game->IsDeveloperMode();
    }
    // The result only tells whether a box was put up, not which button was pressed. False means
    // there was no GUI to show it, so the caller must not wait for an answer then.
    bool ShowEndOfDayBox(bool developer) override;
    void ShowNightWindow(int64 start, int64 end) override;

    // --- the day cycle ---
    void SendDayChange() override
    {
        QUESTSYSTEM()->SendObjectiveEvent(DayChange::Event(true));
    }
    void SendMonthChange() override { QUESTSYSTEM()->SendObjectiveEvent(MonthChange()); }
    // The hour's random quest.
    void OnQuestHourChange() override { APPQUESTSYSTEM()->OnHourChange(); }
    void UpdateFinances(int32 playerNumber, uint32 hour) override
    {
        // The balance is addressed by player number but the player controller by avatar, so the
        // number is turned into the avatar first; IsBankrupt goes the same way.
        PlayerController::UpdateFinances(GetGamePeopleHost()->GetAvatarByPlayerNumber(playerNumber), hour);
    }
    // The statistics count the scene first each day and close the month after its event.
    void StepStatisticsDay() override { STATISTIC()->OnDayChange(); }
    void RollStatisticsMonth() override { STATISTIC()->OnMonthChange(false); }
    // The marketplace's day step, when it runs once a day.
    void ChangeMarketDay() override
    {
        // The market controller can be missing, and then the day step simply does nothing.
        if (MarketplaceController* market = MARKETPLACE())
            market->OnDayChange();
    }
    // The balance's day end comes last of the day's steps.
    void ChargeCountermeasureUpkeep() override { RandomEventController::ChargeCountermeasureUpkeep(); }
    void EndBalanceDay() override { BALANCE()->OnDayChange(); }
    void Book(int32 playerNumber, int64 amount, const char* account) override
    {
        BALANCE()->Book(playerNumber, amount, account);
    }

    // --- the airplanes' values and sale ---
    float GetMaxOverallAttractiveness() override { return BALANCE()->m_Settings.maxoverallattractiveness; }
    // Like the other answers taken from m_Settings, this is read afresh on each call and not kept
    // here, so a changed setting counts from the next question on.
    int32 GetDefaultMaintenanceCosts() override { return BALANCE()->m_Settings.defaultmaintenancecosts; }
    float GetDecayMultiplicatorPerYear() override { return BALANCE()->m_Settings.decaymultiplicatorperyear; }
    float GetMaintenanceDecaySpeed(const GameObjectPtr& airplane) override
    {
        return BALANCE()->GetMaintenanceDecaySpeed(airplane);
    }
    int32 ScaleByDifficulty(int32 amount) override { return BALANCE()->ScaleByDifficulty(amount); }
    void SellAirplane(int32 playerNumber, const GameObjectPtr& airplane) override
    {
        BALANCE()->SellAirplane(playerNumber, airplane);
    }

    // --- the variant catalogue ---
    int32 GetFuelPrice() override { return BALANCE()->GetFuelPrice(); }

    // --- the airports and routes ---
    String GetStateName() override
    {
        const Game* game = GetGame();
        return game ? game->GetCurrentState() : String();
    }
    bool IsServer() override
    {
        const Game* game = GetGame();
        // Without a game the answer is false, the same as for a game that lacks the server flag.
        return game && game->HasSpecialFlag(kFlagServer);
    }
    // The event quests lie where the quest system finds its quests.
    WString GetQuestFolder() override { return QuestSystem::Exists() ? QUESTSYSTEM()->GetQuestFolder() : WString(); }
    WString GetQuestFileEnding() override
    {
        return QuestSystem::Exists() ? QUESTSYSTEM()->GetQuestFileEnding() : WString();
    }
    // Every passenger of the landed flight reports first: its passengers' updates need not
    // have come round since the landing.
    void EvaluateFlight(int32 playerNumber, uint32 flightNumber) override
    {
        // The order matters: BALANCE()->EvaluateFlight must come after the reports, or it would
        // judge the flight while some passengers' results are still outstanding.
        PassengerAIController::ReportArrivals(playerNumber, flightNumber);
        BALANCE()->EvaluateFlight(playerNumber, flightNumber);
    }
    // The objective events of a rented route and of an added flight entry.
    void RouteRentObjective(const String& start, const String& target) override
    {
        // Inside this method the plain name means the method itself, so the leading :: is needed
        // to reach the event type of the same name. FlightEntryAdded below needs it for the same
        // reason.
        QUESTSYSTEM()->SendObjectiveEvent(::RouteRentObjective(start, target));
    }
    void FlightEntryAdded(int32 type, const String& startPort, const String& targetPort, bool soon) override
    {
        QUESTSYSTEM()->SendObjectiveEvent(::FlightEntryAdded(type, startPort, targetPort, soon));
    }
    float GetDifficultyCostFactor() override { return BALANCE()->GetDifficultyCostFactor(); }
    float GetTicketPriceFactor() override { return BALANCE()->m_Settings.ticketpricefactor; }
    float GetMinRentedRouteLoad() override { return BALANCE()->m_Settings.minrentedrouteload; }
    // The flights' settings.
    float GetMinTakeoffMaintenance() override { return BALANCE()->m_Settings.mintakeoffmaintenance; }
    float GetEmergencyFuelPrice() override { return float(BALANCE()->m_Settings.emergencyfuelprice); }
    float GetEmergencyFee() override { return float(BALANCE()->m_Settings.emergencyfee); }
    // --- the random events ---
    bool IsBankrupt(int32 playerNumber) override
    {
        return PlayerController::IsBankrupt(GetGamePeopleHost()->GetAvatarByPlayerNumber(playerNumber));
    }
    // The handler works on the caller's own flight entry, passed by address, so whatever it writes
    // there is seen by the caller in addition to the returned delay.
    int32 OnAirplaneBoarding(const GameObjectPtr& airplane, FlightEntry_t& entry) override
    {
        // Starts at 0 so that a boarding without an event that sets it comes back as no delay.
        int32 delay = 0;
        RandomEventController::OnAirplaneBoarding(airplane, &entry, delay);
        return delay;
    }
    void OnAirplaneCruising(const GameObjectPtr& airplane) override
    {
        RandomEventController::OnAirplaneCruising(airplane);
    }
    void ApplyAirportEvents(int32 playerNumber, const GameObjectPtr& airport) override
    {
        RandomEventController::ApplyAirportEvents(playerNumber, airport);
    }
    int32 GetNumPlayers() override { return UserManager::Exists() ? USERMANAGER()->m_iPlayerCount : 0; }
    // -1 stands for no user manager, which keeps it apart from player number 0; callers should
    // test for it before using the number as an index.
    int32 GetCurrentUserPlayerNumber() override
    {
        return UserManager::Exists() ? USERMANAGER()->GetCurrentUserPlayernumber() : -1;
    }
    void AddPortMessage(const String& reporter, const String& label, const STDvector<String>& ports) override;

    // --- the airplanes' crews, catering, equipment, names and purchases ---
    // The user manager answers as it does the people.
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        return GetGamePeopleHost()->GetAvatarByPlayerNumber(playerNumber);
    }
    bool AddUserObject(uint32 avatarId, uint32 objectId) override
    {
        return GetGamePeopleHost()->AddUserObject(avatarId, objectId);
    }
    float GetWeightSalary() override { return BALANCE()->m_Settings.weightsalary; }
    bool HireCrew(int32 crewKind, const GameObjectPtr& airplane, uint16 count, float quality) override
    {
        return StaffAIController::HireCrew(crewKind, airplane, count, quality);
    }
    void UpdateCrewValues(const GameObjectPtr& airplane, HashKey listKey) override
    {
        StaffAIController::UpdateCrewValues(airplane, listKey);
    }
    bool FindIdleStaff(STDvector<GameObjectPtr>& out, int32 playerNumber, int32 crewKind) override
    {
        return StaffAIController::FindIdleStaff(out, playerNumber, crewKind);
    }
    bool AssignToAirplane(const GameObjectPtr& staff, const GameObjectPtr& airplane) override
    {
        return StaffAIController::AssignToAirplane(staff, airplane);
    }

    // --- the item catalogue's report ---
    int32 GetStatisticsLevel() override { return STATISTIC()->m_iParkLevel; }
    void AddMessage(const String& reporter, const String& label, const STDvector<String>& parameters) override
    {
        // The message system takes wide text, so reporter, label and parameters are all converted.
        // The parameters keep their order and count, and an empty list stays empty.
        STDvector<WString> texts;
        for (const String& parameter : parameters)
            texts.push_back(ToWide(parameter));
        MESSAGESYSTEM()->AddMessage(ToWide(reporter), ToWide(label), texts);
    }

    // --- the flight step: the balance's flight money ---
    int32 GetFuelCost(int32 playerNumber, const GameObjectPtr& airplane, const String& start,
                      const String& target) override
    {
        return BALANCE()->GetFuelCost(playerNumber, airplane, start, target);
    }
    int32 GetFlightProfit(int32 playerNumber, const FlightEntry_t& entry) override
    {
        return BALANCE()->GetFlightProfit(playerNumber, entry);
    }
    void BookFlightRevenue(int32 playerNumber, uint32 flightNumber) override
    {
        BALANCE()->BookFlightRevenue(playerNumber, flightNumber);
    }
    void AddRouteCapacity(int32 playerNumber, const GameObjectPtr& airplane, uint32 flightNumber) override
    {
        BALANCE()->AddRouteCapacity(playerNumber, airplane, flightNumber);
    }

    // --- the balance's flights and orders ---
    float GetFlightAttractiveness(int32 playerNumber, uint32 flightNumber, int32& price) override
    {
        return BALANCE()->GetFlightAttractiveness(playerNumber, flightNumber, price);
    }
    int32 GetFreeSeats(int32 playerNumber, uint32 flightNumber) override
    {
        return BALANCE()->GetFreeSeats(playerNumber, flightNumber);
    }
    void SettleOrder(const Order& order, int32 code, FlightEntry_t* entry) override
    {
        BALANCE()->SettleOrder(order, code, entry);
    }

    // --- the order market ---
    float GetDefaultPrizeFactor() override { return BALANCE()->m_Settings.defaultprizefactor; }
    void RefreshOrderList() override
    {
        // Refreshes only a list that is on screen. The Exists test has to come first so that a
        // mere refresh does not touch a window that was never made.
        if (GuiOrderList::Exists() && GUIORDERLIST()->IsOpen())
            GUIORDERLIST()->UpdateEntries();
    }

    // --- the airplanes' schedule and display ---
    void UpdateWorldMapAirplane(const GameObjectPtr& airplane, bool inFlight, bool dropPlan) override
    {
        ::UpdateWorldMapAirplane(airplane, inFlight, dropPlan);
    }

    // --- the flight step ---
    // The airplanes' messages take the news list's way, their texts in the narrow code page;
    // the list keeps no object with a message.
    void AddObjectMessage(const String& reporter, const String& label, const STDvector<WString>& parameters,
                          const GameObjectPtr& /*object*/) override
    {
        // AddMessage widens these texts again, so each parameter goes from wide to narrow and back
        // before it reaches the news; a character that ToNarrow cannot keep is lost on the way.
        STDvector<String> texts;
        for (const WString& parameter : parameters)
            texts.push_back(ToNarrow(parameter));
        AddMessage(reporter, label, texts);
    }

    // --- the airplanes in the 3D locations ---
    void AddObjectNote(uint32 objectId, const String& label) override
    {
        MESSAGESYSTEM()->AddObjectMessage(objectId, ToWide(label));
    }
    void ClearObjectNotes(uint32 objectId) override { MESSAGESYSTEM()->RemoveObjectMessages(objectId); }

    // --- the airports' passengers ---
    float GetMinFlightAttractiveness() override { return BALANCE()->m_Settings.minflightattractiveness; }
    // An hour the list does not reach releases the whole day's passengers.
    float GetRoutePassengerFraction(int32 hour) override
    {
        // With a list of 0.2, 0.5 and 0.3, hour 1 gives 0.5, while hour 3 and hour -1 both give
        // 1.0. An empty list gives 1.0 for every hour. The reference avoids copying the list on
        // each question.
        const STDvector<float>& fractions = BALANCE()->m_Settings.targetportmaxnumroutepassengerfractionlist;
        return hour >= 0 && std::size_t(hour) < fractions.size() ? fractions[std::size_t(hour)] : 1.0f;
    }
    GameObjectPtr CreatePassenger(const GameObjectPtr& port, const String& target, const String& name) override
    {
        return PassengerAIController::CreatePassenger(port, target, name);
    }
    void BookPassenger(const GameObjectPtr& passenger, int32 playerNumber, uint32 flightNumber, int32 price,
                       int64 departure) override
    {
        PassengerAIController::BookPassenger(passenger, playerNumber, flightNumber, price, departure);
    }

private:
    // The state generation for which m_bGameState was worked out. The two belong together and are
    // written together in IsGameState; they start as generation 0 with the answer false.
    uint64 m_uGeneration = 0;
    bool m_bGameState = false;
};
} // namespace

AirlineHost* GetGameAirlineHost()
{
    // A function-local static, so every call returns the same address and it stays valid until the
    // program shuts down. Callers must not delete it. Its cache is shared by all who ask through
    // this pointer.
    static GameAirlineHost s_host;
    return &s_host;
}

bool GameAirlineHost::IsGameState()
{
    // Asked at every AI tick: the answer is kept until the state changes.
    const Game* game = GetGame();
    // Leaves the cache as it is, so a game that is gone for a moment does not spoil the kept
    // answer.
    if (!game)
        return false;
    // Compares a number instead of looking up the state's name. If the kept generation is 7 and
    // the game reports 8, the name is checked once and 8 is stored; further calls at 8 go straight
    // to the kept answer.
    if (game->GetStateGeneration() != m_uGeneration)
    {
        m_bGameState = IsGameStateName(game->GetCurrentState());
        m_uGeneration = game->GetStateGeneration();
    }
    return m_bGameState;
}

AIController* GameAirlineHost::CreateController(const char* name)
{
    // Compares the characters and not the pointers, so the name may come from any buffer. The
    // match is for the whole name and case sensitive: "need" does not pick "needposition". The
    // name must not be null, since a string_view cannot be built from a null pointer.
    const std::string_view type(name);
    for (const AppAI::ControllerRow& row : kUpperControllers)
        if (type == row.name)
            return row.create();
    // No row matched: the name belongs to a controller made elsewhere, or to none.
    return nullptr;
}

// The night's requests leave a state that shows that location already alone.
void GameAirlineHost::RequestLocation(const char* state, const char* location)
{
    Game* game = GetGame();
    WString current;
    // The tests run from left to right, and current is compared only after GetLocationName has
    // reported success. A request is skipped only if both state and location match: the same state
    // with another location, or with no location at all, still goes through to
    // SetStateAndLocation.
    if (!game || (game->GetCurrentState() == state && game->GetLocationName(current) && current == ToWide(location)))
        return;
    game->SetStateAndLocation(state, ToWide(location));
}

// The parameters are the airports' display names of the language folder "port".
void GameAirlineHost::AddPortMessage(const String& reporter, const String& label, const STDvector<String>& ports)
{
    STDvector<WString> names;
    LanguageImpl* language = LANGUAGE();
    // Kept as a copy, because the next line changes the folder that the language object shares
    // with its other users.
    const WString folder = language->GetFolderName();
    language->SetFolder(u"port");
    for (const String& port : ports)
        names.push_back(language->GetEntry(ToWide(port)).textual);
    // Must run on every path out of the lookup loop; otherwise later text lookups elsewhere would
    // search in "port". An early return added above would have to restore the folder too. It comes
    // before AddMessage, which thus already runs with the caller's folder.
    language->SetFolder(folder);
    MESSAGESYSTEM()->AddMessage(ToWide(reporter), ToWide(label), names);
}

void GameAirlineHost::ShowNightProgress(int64 now)
{
    // Progress that arrives before the window opens or after it closes is dropped; the next call
    // carries the full current time, so nothing needs catching up.
    if (GUIDAYCHANGE()->IsShown())
        GUIDAYCHANGE()->SetProgress(now);
}

void GameAirlineHost::OnNightEnded()
{
    if (GUIDAYCHANGE()->IsShown())
        GUIDAYCHANGE()->Close();
    // Done whether or not the window was showing, so a night that ran without it also ends at
    // normal speed.
    if (Game* game = GetGame())
        game->SetTimeScale(1.0f);
}

String GameAirlineHost::GetLocationName()
{
    const Game* game = GetGame();
    WString location;
    // The whole && chain is the condition of the ?: operator, so a missing game and a game without
    // a location both give the empty string, and location is read only after it was filled.
    return game && game->GetLocationName(location) ? ToNarrow(location) : String();
}

// Modal: the game stands under it until it is answered.
bool GameAirlineHost::ShowEndOfDayBox(bool developer)
{
    if (!gui::Manager::Exists())
        return false;
    // In developer mode the box offers Ok and Cancel, so the day's end can be declined; otherwise
    // a single Ok in the middle place leaves confirming as the only choice.
    if (developer)
        GUIMANAGER()->ShowMessageBox(u"captionendofday", u"textendofday", gui::codeOk, gui::codeNone, gui::codeCancel);
    else
        GUIMANAGER()->ShowMessageBox(u"captionendofday", u"textendofday", gui::codeNone, gui::codeOk, gui::codeNone);
    return true;
}

void GameAirlineHost::ShowNightWindow(int64 start, int64 end)
{
    GuiDayChange* window = GUIDAYCHANGE();
    // A window already on screen keeps its time span; a second call during the same night neither
    // resets nor reopens it.
    if (window->IsShown())
        return;
    // Set before opening, so the window has its start and end from the moment it appears and
    // ShowNightProgress has a span to work in.
    window->SetTimeSpan(start, end);
    window->Open();
}
