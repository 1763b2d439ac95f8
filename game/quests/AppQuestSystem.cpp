/*
 * Connects the game's own objectives and quest commands to the general quest system. Two tables
 * pair each numeric code with the function that makes its class, and Initialize feeds them to
 * QuestFactory before it installs the window listeners and reads the chance of a random quest.
 * From then on clicks and windows opening or closing travel from the gui manager through the
 * listeners here to the quest system as objective events. Adding a class takes its header above
 * and a row in the matching table.
 */
#include "game/quests/AppQuestSystem.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gui/Manager.h"
#include "base/utils/Callback.h"
#include "game/economy/Balance.h"
#include "game/objectives/ActorChangeLocation.h"
#include "game/objectives/ActorInStateAndLocation.h"
#include "game/objectives/ActorLinked.h"
#include "game/objectives/ActorMount.h"
#include "game/objectives/ActorNearObject.h"
#include "game/objectives/ActorStartAction.h"
#include "game/objectives/AirlineImageCheck.h"
#include "game/objectives/AirlineValueCheck.h"
#include "game/objectives/AirlinesBankrupt.h"
#include "game/objectives/AmountReached.h"
#include "game/objectives/AnimalNeedSatisfaction.h"
#include "game/objectives/BalanceDepositCheck.h"
#include "game/objectives/BalanceDepositDisplay.h"
#include "game/objectives/Countdown.h"
#include "game/objectives/DateReached.h"
#include "game/objectives/DayChange.h"
#include "game/objectives/DepositReached.h"
#include "game/objectives/ExecuteCommands.h"
#include "game/objectives/FacilityIncome.h"
#include "game/objectives/FacilityProfit.h"
#include "game/objectives/FlightEntryAdded.h"
#include "game/objectives/FlightHasLanded.h"
#include "game/objectives/GlobalPassengers.h"
#include "game/objectives/GuiContainerState.h"
#include "game/objectives/GuiPressButton.h"
#include "game/objectives/IncomeReached.h"
#include "game/objectives/ItemEquipped.h"
#include "game/objectives/ItemFee.h"
#include "game/objectives/ItemPurchased.h"
#include "game/objectives/ItemUnEquipped.h"
#include "game/objectives/ItemsInInventory.h"
#include "game/objectives/LinkNetworkObjectives.h"
#include "game/objectives/LookAtNearObject.h"
#include "game/objectives/MonthChange.h"
#include "game/objectives/ObjectInStateAndLocation.h"
#include "game/objectives/ObjectLinked.h"
#include "game/objectives/ObjectNearObject.h"
#include "game/objectives/ObjectParameterCompare.h"
#include "game/objectives/ObjectSatisfyNeed.h"
#include "game/objectives/ObjectSelected.h"
#include "game/objectives/ObjectStartAction.h"
#include "game/objectives/OutgoReached.h"
#include "game/objectives/ParkEvaluationReached.h"
#include "game/objectives/ParkLevelReached.h"
#include "game/objectives/ParkValueReached.h"
#include "game/objectives/PlantNeedSatisfaction.h"
#include "game/objectives/PlayerHasNoIdleStaff.h"
#include "game/objectives/PlayerHasNumPlanes.h"
#include "game/objectives/PlayerHasNumStaff.h"
#include "game/objectives/ProfitReached.h"
#include "game/objectives/RouteCapacity.h"
#include "game/objectives/RouteElimination.h"
#include "game/objectives/RouteImage.h"
#include "game/objectives/RoutePassengers.h"
#include "game/objectives/RouteRentObjective.h"
#include "game/objectives/RouteSupremacy.h"
#include "game/objectives/SatisfactionReached.h"
#include "game/objectives/SkillIsSet.h"
#include "game/objectives/StaffEmployed.h"
#include "game/objectives/Test.h"
#include "game/objectives/TimeAcceleration.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "game/objectives/VisitorNeedSatisfaction.h"
#include "game/quests/ActivateNPCs.h"
#include "game/quests/ActorAddObject.h"
#include "game/quests/ActorIncrementQuestlevel.h"
#include "game/quests/ActorLink.h"
#include "game/quests/ActorRemoveObject.h"
#include "game/quests/AvatarSetAnim.h"
#include "game/quests/CameraChase.h"
#include "game/quests/CameraLock.h"
#include "game/quests/GuiHighlightButton.h"
#include "game/quests/GuiOpenInstructionPanel.h"
#include "game/quests/GuiOpenListForDialog.h"
#include "game/quests/GuiOpenMenu.h"
#include "game/quests/GuiRentedRouteListSwitchType.h"
#include "game/quests/GuiSetButtonState.h"
#include "game/quests/GuiSetContainerPos.h"
#include "game/quests/GuiUndoChangesForList.h"
#include "game/quests/IntroduceDisease.h"
#include "game/quests/ItemEquip.h"
#include "game/quests/ItemGive.h"
#include "game/quests/ItemInInventoryMessage.h"
#include "game/quests/LockUnlockRoute.h"
#include "game/quests/MarketAddObject.h"
#include "game/quests/MarketOperation.h"
#include "game/quests/MarketSetDisposal.h"
#include "game/quests/MarketSetEnabled.h"
#include "game/quests/NextMission.h"
#include "game/quests/ObjectCreate.h"
#include "game/quests/ObjectDeselect.h"
#include "game/quests/ObjectDestroy.h"
#include "game/quests/ObjectEnterLocation.h"
#include "game/quests/ObjectLink.h"
#include "game/quests/ObjectOperation.h"
#include "game/quests/ObjectSetAnim.h"
#include "game/quests/ObjectSetParameter.h"
#include "game/quests/OpenMultipleChoiceDialog.h"
#include "game/quests/PlayMusicList.h"
#include "game/quests/PlayNextMusic.h"
#include "game/quests/PlaySingleSound.h"
#include "game/quests/RestartMission.h"
#include "game/quests/SetCategories.h"
#include "game/quests/SetMaxParkLevel.h"
#include "game/quests/SetMissionAvailable.h"
#include "game/quests/SetMusicList.h"
#include "game/quests/SetMaintenanceCondition.h"
#include "game/quests/SetParkLevel.h"
#include "game/quests/SetSkill.h"
#include "game/quests/SystemActivateController.h"
#include "game/quests/SystemCopyAirplane.h"
#include "game/quests/SystemDeleteQuest.h"
#include "game/quests/SystemEcoSimTransaction.h"
#include "game/quests/SystemEndMission.h"
#include "game/quests/SystemGenerateOrder.h"
#include "game/quests/SystemGiveQuest.h"
#include "game/quests/SystemInitializePlayer.h"
#include "game/quests/SystemLeaveLocation.h"
#include "game/quests/SystemManipulateBalance.h"
#include "game/quests/SystemPlanSabotage.h"
#include "game/quests/SystemPlayerRentRoute.h"
#include "game/quests/SystemPlayerWinMission.h"
#include "game/quests/SystemPostInitPlayer.h"
#include "game/quests/SystemQuittingTime.h"
#include "game/quests/SystemRaiseRouteImage.h"
#include "game/quests/SystemSetMasterCamera.h"
#include "game/quests/SystemSetPlayerDeposit.h"
#include "game/quests/SystemSetStateAndLocation.h"
#include "game/quests/SystemStartGame.h"
#include "game/quests/SystemStartRandomEvent.h"
#include "game/quests/SystemStartVIPOrder.h"
#include "game/quests/SystemWeatherSim.h"
#include "game/quests/UnlockAchievement.h"
#include "game/quests/UserAddObject.h"

namespace
{
using ObjectiveCreator = QuestFactory::ObjectiveCreator;
using CommandCreator = QuestFactory::CommandCreator;

// The address of the factory function made for one class, so a table row needs only the class
// name: kObjective<Countdown> stands for &QuestFactory::MakeObjective<Countdown>. Naming the class
// here is also what makes the compiler generate that function, and for this it needs the full
// class definition from the header.
template <class T> constexpr ObjectiveCreator kObjective = &QuestFactory::MakeObjective<T>;
// The same for commands: kCommand<ActorLink> stands for &QuestFactory::MakeCommand<ActorLink>.
template <class T> constexpr CommandCreator kCommand = &QuestFactory::MakeCommand<T>;

// Ties one objective code to its maker. The pairing exists only because both stand in the same
// row: the code is a plain int32, so a code set beside the wrong class still compiles and the
// mistake shows only when a quest uses it.
struct ObjectiveRow
{
    int32 code;
    ObjectiveCreator creator;
};

// The counterpart for commands, kept as a type of its own because its creator type and its
// registering call differ from those of the objectives. The code in a row has to match the one the
// class hands to its base constructor, as ActorLink does with kCmdActorLink; otherwise the factory
// would make an object that reports another type than the one it was registered for.
struct CommandRow
{
    int32 code;
    CommandCreator creator;
};

// In the order the game registers them, objectives first; a class still to come takes its
// place in this order.
const STDvector<ObjectiveRow>& ObjectiveRows()
{
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid. Some classes listed, such as ObjParamCompareExtended, IsRing and ContainsGate, have
    // no header of their own name among the includes and come in through another one; an include
    // that matches no row may therefore still be needed.
    static const STDvector<ObjectiveRow> rows = {
        {kObjGuiPressButton, kObjective<GuiPressButton>},
        {kObjGuiContainerState, kObjective<GuiContainerState>},
        {kObjActorChangeLocation, kObjective<ActorChangeLocation>},
        {kObjActorMount, kObjective<ActorMount>},
        {kObjActorNearObject, kObjective<ActorNearObject>},
        {kObjActorLinked, kObjective<ActorLinked>},
        {kObjActorInStateAndLocation, kObjective<ActorInStateAndLocation>},
        {kObjActorStartAction, kObjective<ActorStartAction>},
        {kObjStaffEmployed, kObjective<StaffEmployed>},
        {kObjSkillIsSet, kObjective<SkillIsSet>},
        {kObjLookAtNearObject, kObjective<LookAtNearObject>},
        {kObjItemsInInventory, kObjective<ItemsInInventory>},
        {kObjItemEquipped, kObjective<ItemEquipped>},
        {kObjItemUnEquipped, kObjective<ItemUnEquipped>},
        {kObjItemPurchased, kObjective<ItemPurchased>},
        {kObjItemFee, kObjective<ItemFee>},
        {kObjObjectParameterCompare, kObjective<ObjectParameterCompare>},
        {kObjObjParamCompareExtended, kObjective<ObjParamCompareExtended>},
        {kObjObjectSatisfyNeed, kObjective<ObjectSatisfyNeed>},
        {kObjObjectStartAction, kObjective<ObjectStartAction>},
        {kObjObjectNearObject, kObjective<ObjectNearObject>},
        {kObjObjectLinked, kObjective<ObjectLinked>},
        {kObjObjectSelected, kObjective<ObjectSelected>},
        {kObjIsRing, kObjective<IsRing>},
        {kObjContainsGate, kObjective<ContainsGate>},
        {kObjObjectInStateAndLocation, kObjective<ObjectInStateAndLocation>},
        {kObjCountdown, kObjective<Countdown>},
        {kObjDayChange, kObjective<DayChange>},
        {kObjMonthChange, kObjective<MonthChange>},
        {kObjDateReached, kObjective<DateReached>},
        {kObjIncomeReached, kObjective<IncomeReached>},
        {kObjDepositReached, kObjective<DepositReached>},
        {kObjParkValueReached, kObjective<ParkValueReached>},
        {kObjParkEvaluationReached, kObjective<ParkEvaluationReached>},
        {kObjParkLevelReached, kObjective<ParkLevelReached>},
        {kObjOutgoReached, kObjective<OutgoReached>},
        {kObjProfitReached, kObjective<ProfitReached>},
        {kObjSatisfactionReached, kObjective<SatisfactionReached>},
        {kObjVisitorNeedSatisfaction, kObjective<VisitorNeedSatisfaction>},
        {kObjAnimalNeedSatisfaction, kObjective<AnimalNeedSatisfaction>},
        {kObjPlantNeedSatisfaction, kObjective<PlantNeedSatisfaction>},
        {kObjAmountReached, kObjective<AmountReached>},
        {kObjFacilityIncome, kObjective<FacilityIncome>},
        {kObjFacilityProfit, kObjective<FacilityProfit>},
        {kObjTimeAcceleration, kObjective<TimeAcceleration>},
        {kObjAirlinesBankrupt, kObjective<AirlinesBankrupt>},
        {kObjAirlineValueCheck, kObjective<AirlineValueCheck>},
        {kObjAirlineImageCheck, kObjective<AirlineImageCheck>},
        {kObjRoutePassengers, kObjective<RoutePassengers>},
        {kObjRouteCapacity, kObjective<RouteCapacity>},
        {kObjRouteImage, kObjective<RouteImage>},
        {kObjRouteSupremacy, kObjective<RouteSupremacy>},
        {kObjRouteElimination, kObjective<RouteElimination>},
        {kObjBalanceDepositCheck, kObjective<BalanceDepositCheck>},
        {kObjBalanceDepositDisplay, kObjective<BalanceDepositDisplay>},
        {kObjVIPOrderInProgress, kObjective<VIPOrderInProgress>},
        {kObjGlobalPassengers, kObjective<GlobalPassengers>},
        {kObjPlayerHasNumStaff, kObjective<PlayerHasNumStaff>},
        {kObjPlayerHasNoIdleStaff, kObjective<PlayerHasNoIdleStaff>},
        {kObjRouteRentObjective, kObjective<RouteRentObjective>},
        {kObjFlightEntryAdded, kObjective<FlightEntryAdded>},
        {kObjFlightHasLanded, kObjective<FlightHasLanded>},
        {kObjPlayerHasNumPlanes, kObjective<PlayerHasNumPlanes>},
        {kObjTest, kObjective<Test>},
        {kObjExecuteCommands, kObjective<ExecuteCommands>},
    };
    return rows;
}

// Works like ObjectiveRows, but for the commands a quest carries out. The list is constant once
// built, so a command can be added only by a row in the source and not while the game runs.
const STDvector<CommandRow>& CommandRows()
{
    // Commands derived from AppObjectCommand stand here beside those derived directly from
    // Command, as ActorLink and ActivateNPCs do. The table makes no difference between them, since
    // a row needs only the class name.
    static const STDvector<CommandRow> rows = {
        {kCmdGuiHighlightButton, kCommand<GuiHighlightButton>},
        {kCmdGuiSetButtonState, kCommand<GuiSetButtonState>},
        {kCmdSystemDeleteQuest, kCommand<SystemDeleteQuest>},
        {kCmdSystemGiveQuest, kCommand<SystemGiveQuest>},
        {kCmdSystemEcoSimTransaction, kCommand<SystemEcoSimTransaction>},
        {kCmdSystemSetPlayerDeposit, kCommand<SystemSetPlayerDeposit>},
        {kCmdSystemWeatherSim, kCommand<SystemWeatherSim>},
        {kCmdSetMissionAvailable, kCommand<SetMissionAvailable>},
        {kCmdSetMusicList, kCommand<SetMusicList>},
        {kCmdPlayMusicList, kCommand<PlayMusicList>},
        {kCmdPlayNextMusic, kCommand<PlayNextMusic>},
        {kCmdPlaySingleSound, kCommand<PlaySingleSound>},
        {kCmdCameraLock, kCommand<CameraLock>},
        {kCmdRestartMission, kCommand<RestartMission>},
        {kCmdNextMission, kCommand<NextMission>},
        {kCmdSetCategories, kCommand<SetCategories>},
        {kCmdItemGive, kCommand<ItemGive>},
        {kCmdItemEquip, kCommand<ItemEquip>},
        {kCmdObjectSetParameter, kCommand<ObjectSetParameter>},
        {kCmdObjectCreate, kCommand<ObjectCreate>},
        {kCmdObjectDestroy, kCommand<ObjectDestroy>},
        {kCmdGuiSetContainerPos, kCommand<GuiSetContainerPos>},
        {kCmdObjectLink, kCommand<ObjectLink>},
        {kCmdObjectEnterLocation, kCommand<ObjectEnterLocation>},
        {kCmdActorLink, kCommand<ActorLink>},
        {kCmdActorIncrementQuestlevel, kCommand<ActorIncrementQuestlevel>},
        {kCmdActorAddObject, kCommand<ActorAddObject>},
        {kCmdActorRemoveObject, kCommand<ActorRemoveObject>},
        {kCmdUserAddObject, kCommand<UserAddObject>},
        {kCmdMarketAddObject, kCommand<MarketAddObject>},
        {kCmdMarketSetDisposal, kCommand<MarketSetDisposal>},
        {kCmdMarketSetEnabled, kCommand<MarketSetEnabled>},
        {kCmdCameraChase, kCommand<CameraChase>},
        {kCmdObjectOperation, kCommand<ObjectOperation>},
        {kCmdIntroduceDisease, kCommand<IntroduceDisease>},
        {kCmdMarketOperation, kCommand<MarketOperation>},
        {kCmdSetParkLevel, kCommand<SetParkLevel>},
        {kCmdSetMaxParkLevel, kCommand<SetMaxParkLevel>},
        {kCmdSetSkill, kCommand<SetSkill>},
        {kCmdUnlockAchievement, kCommand<UnlockAchievement>},
        {kCmdGuiOpenInstructionPanel, kCommand<GuiOpenInstructionPanel>},
        {kCmdOpenMultipleChoiceDialog, kCommand<OpenMultipleChoiceDialog>},
        {kCmdGuiOpenMenu, kCommand<GuiOpenMenu>},
        {kCmdAvatarSetAnim, kCommand<AvatarSetAnim>},
        {kCmdObjectSetAnim, kCommand<ObjectSetAnim>},
        {kCmdSystemSetStateAndLocation, kCommand<SystemSetStateAndLocation>},
        {kCmdSystemQuittingTime, kCommand<SystemQuittingTime>},
        {kCmdGuiRentedRouteListSwitchType, kCommand<GuiRentedRouteListSwitchType>},
        {kCmdSystemSetMasterCamera, kCommand<SystemSetMasterCamera>},
        {kCmdSystemManipulateBalance, kCommand<SystemManipulateBalance>},
        {kCmdSystemActivateController, kCommand<SystemActivateController>},
        {kCmdSystemPlanSabotage, kCommand<SystemPlanSabotage>},
        {kCmdSystemEndMission, kCommand<SystemEndMission>},
        {kCmdGuiOpenListForDialog, kCommand<GuiOpenListForDialog>},
        {kCmdSetMaintenanceCondition, kCommand<SetMaintenanceCondition>},
        {kCmdSystemStartGame, kCommand<SystemStartGame>},
        {kCmdSystemInitializePlayer, kCommand<SystemInitializePlayer>},
        {kCmdSystemStartVIPOrder, kCommand<SystemStartVIPOrder>},
        {kCmdSystemGenerateOrder, kCommand<SystemGenerateOrder>},
        {kCmdSystemLeaveLocation, kCommand<SystemLeaveLocation>},
        {kCmdLockUnlockRoute, kCommand<LockUnlockRoute>},
        {kCmdActivateNPCs, kCommand<ActivateNPCs>},
        {kCmdSystemStartRandomEvent, kCommand<SystemStartRandomEvent>},
        {kCmdObjectDeselect, kCommand<ObjectDeselect>},
        {kCmdSystemCopyAirplane, kCommand<SystemCopyAirplane>},
        {kCmdSystemRaiseRouteImage, kCommand<SystemRaiseRouteImage>},
        {kCmdSystemPostInitPlayer, kCommand<SystemPostInitPlayer>},
        {kCmdItemInInventoryMessage, kCommand<ItemInInventoryMessage>},
        {kCmdSystemPlayerRentRoute, kCommand<SystemPlayerRentRoute>},
        {kCmdGuiUndoChangesForList, kCommand<GuiUndoChangesForList>},
        {kCmdSystemPlayerWinMission, kCommand<SystemPlayerWinMission>},
    };
    return rows;
}

// The button and window listeners: each click and each window starting to open or close is
// an objective event.
void SendGuiEvent(const Objective& event)
{
    // The listeners belong to the gui manager and can be called while no quest system exists; the
    // event is then dropped. The event itself is a temporary of the calling listener and ends with
    // the call, so its address must not be kept beyond it.
    if (QuestSystem::Exists())
        QUESTSYSTEM()->SendObjectiveEvent(event);
}
// An event is an object of the same class that quests use as their objective: the GuiPressButton
// registered under kObjGuiPressButton is built here with the names of the button actually pressed.
// Both arguments are strings, so the compiler would not notice if button and owner changed places.
void OnGuiButtonPressed(const String& buttonName, const String& ownerName)
{
    SendGuiEvent(GuiPressButton(buttonName, ownerName));
}
// Opening and closing share one objective class, and the flag tells them apart: true here, false
// in the listener for closing. A quest can thus wait for either with GuiContainerState.
void OnGuiContainerOpened(const String& ownerName)
{
    SendGuiEvent(GuiContainerState(ownerName, true));
}
void OnGuiContainerClosed(const String& ownerName)
{
    SendGuiEvent(GuiContainerState(ownerName, false));
}
} // namespace

// Hands out the instance without testing it, unlike SendGuiEvent, which asks QuestSystem::Exists()
// before it uses the system.
AppQuestSystem* APPQUESTSYSTEM()
{
    return AppQuestSystem::Instance();
}

// Brings the quest system up in a fixed order: creators, listeners, then the random quest chance.
// The gui manager and the balance are used without a test, so both must exist before this is
// called.
bool AppQuestSystem::Initialize()
{
    // If a creator is refused, the listeners are not installed and the chance is not set, so no
    // gui event reaches a quest system that lacks some of its classes.
    if (!RegisterCreators())
        return false;
    InstallGuiListeners();
    // The balance holds the chance as a fraction and the member as whole percent: 0.25 becomes 25.
    // The cast cuts off the rest, so 0.005 becomes 0 and not 1. The product has to fit a uint16,
    // because converting a float beyond its range is undefined.
    m_uRandomQuestChance = static_cast<uint16>(BALANCE()->m_Settings.randomquestchance * 100.0f);
    return true;
}

// Goes through both tables from the top and stops at the first row the factory refuses. The rows
// before it stay registered, as nothing here takes them back, and a refused objective means that
// no command is registered at all.
bool AppQuestSystem::RegisterCreators()
{
    for (const ObjectiveRow& row : ObjectiveRows())
        if (!QuestFactory::RegisterObjective(row.code, row.creator))
            return false;
    // Reached only when every objective has been accepted. The first row, for example, registers
    // kCmdGuiHighlightButton with the maker of GuiHighlightButton.
    for (const CommandRow& row : CommandRows())
        if (!QuestFactory::RegisterCommand(row.code, row.creator))
            return false;
    return true;
}

// Connects the gui manager to the three listeners above. They are free functions, so the callbacks
// carry no pointer to this object and need nothing from it when they are called.
void AppQuestSystem::InstallGuiListeners()
{
    gui::Manager* manager = GUIMANAGER();
    // The template arguments must repeat the listener's signature: a void result and two strings,
    // the button's name first and its owner's second.
    manager->SetClickListener(
        NewCallback<FunctionCallback2Param<void, const String&, const String&>>(&OnGuiButtonPressed));
    // The open and close listeners have the same signature, so swapping them would compile and
    // report each opened window as closed.
    manager->SetOpenListener(NewCallback<FunctionCallback1Param<void, const String&>>(&OnGuiContainerOpened));
    manager->SetCloseListener(NewCallback<FunctionCallback1Param<void, const String&>>(&OnGuiContainerClosed));
}
