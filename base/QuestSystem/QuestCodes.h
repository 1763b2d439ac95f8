/*
 * Ties numeric codes to quest-file names and C++ identifiers in three tables, and builds an enum
 * from each. A table is a macro that applies another macro X once per row, so a row is written
 * once and the expanding code picks the columns it needs. The enums use code and identifier; the
 * six lookups at the end translate between code and name. QuestFactory turns a tag's "type" into a
 * code this way and finds the registered creator by it. The tables number independently, so a code
 * means nothing until its table is known.
 */
#pragma once
// The names that quest files give objectives, commands and quest types, and their codes.
// Names are lower case and compared exactly: an unknown code names "none", an unknown
// name has code 0. Which class the game registers for a code is the game's concern.
#include "base/utils/Types.h"

// One row per code: the code, the name in quest files, the identifier of its constant.
#define SKYROUTE_OBJECTIVE_CODES(X)                                                                          \
    X(101, "presskey", PressKey)                                                                             \
    X(201, "guipressbutton", GuiPressButton)                                                                 \
    X(202, "guicontainerstate", GuiContainerState)                                                           \
    X(301, "itemequipped", ItemEquipped)                                                                     \
    X(302, "itemunequipped", ItemUnEquipped)                                                                 \
    X(303, "itemsininventory", ItemsInInventory)                                                             \
    X(304, "itempurchased", ItemPurchased)                                                                   \
    X(305, "itemfee", ItemFee)                                                                               \
    X(401, "actormount", ActorMount)                                                                         \
    X(402, "actordismount", ActorDismount)                                                                   \
    X(403, "actorchangelocation", ActorChangeLocation)                                                       \
    X(404, "actornearobject", ActorNearObject)                                                               \
    X(405, "actorstartaction", ActorStartAction)                                                             \
    X(406, "actorlinked", ActorLinked)                                                                       \
    X(407, "actorinstateandlocation", ActorInStateAndLocation)                                               \
    X(408, "staffemployed", StaffEmployed)                                                                   \
    X(409, "skillisset", SkillIsSet)                                                                         \
    X(410, "lookatnearobject", LookAtNearObject)                                                             \
    X(412, "objectparametercompare", ObjectParameterCompare)                                                 \
    X(413, "objparamcompareextended", ObjParamCompareExtended)                                               \
    X(414, "objectsatisfyneed", ObjectSatisfyNeed)                                                           \
    X(415, "objectstartaction", ObjectStartAction)                                                           \
    X(416, "objectlinked", ObjectLinked)                                                                     \
    X(417, "objectdestroyed", ObjectDestroyed)                                                               \
    X(418, "objectnearobject", ObjectNearObject)                                                             \
    X(419, "objectinstateandlocation", ObjectInStateAndLocation)                                             \
    X(420, "objectselected", ObjectSelected)                                                                 \
    X(421, "isring", IsRing)                                                                                 \
    X(422, "containsgate", ContainsGate)                                                                     \
    X(423, "countdown", Countdown)                                                                           \
    X(424, "daychange", DayChange)                                                                           \
    X(425, "monthchange", MonthChange)                                                                       \
    X(426, "datereached", DateReached)                                                                       \
    X(427, "incomereached", IncomeReached)                                                                   \
    X(428, "depositreached", DepositReached)                                                                 \
    X(429, "parksalevaluereached", ParkValueReached)                                                         \
    X(430, "parkevaluationreached", ParkEvaluationReached)                                                   \
    X(431, "parklevelreached", ParkLevelReached)                                                             \
    X(432, "outgoreached", OutgoReached)                                                                     \
    X(433, "profitreached", ProfitReached)                                                                   \
    X(434, "satisfactionreached", SatisfactionReached)                                                       \
    X(435, "visitorneedsatisfaction", VisitorNeedSatisfaction)                                               \
    X(436, "animalneedsatisfaction", AnimalNeedSatisfaction)                                                 \
    X(437, "plantneedsatisfaction", PlantNeedSatisfaction)                                                   \
    X(438, "amountreached", AmountReached)                                                                   \
    X(439, "facilityincome", FacilityIncome)                                                                 \
    X(440, "facilityprofit", FacilityProfit)                                                                 \
    X(441, "timeacceleration", TimeAcceleration)                                                             \
    X(442, "healing", Healing)                                                                               \
    X(443, "test", Test)                                                                                     \
    X(444, "airlinesbankrupt", AirlinesBankrupt)                                                             \
    X(445, "airlinevaluecheck", AirlineValueCheck)                                                           \
    X(446, "airlineimagecheck", AirlineImageCheck)                                                           \
    X(447, "routepassengers", RoutePassengers)                                                               \
    X(448, "routecapacity", RouteCapacity)                                                                   \
    X(449, "routeimage", RouteImage)                                                                         \
    X(450, "routesupremacy", RouteSupremacy)                                                                 \
    X(451, "routeelimination", RouteElimination)                                                             \
    X(452, "routerent", RouteRentObjective)                                                                  \
    X(453, "flightentryadded", FlightEntryAdded)                                                             \
    X(454, "depositcheck", BalanceDepositCheck)                                                              \
    X(455, "depositdisplay", BalanceDepositDisplay)                                                          \
    X(456, "globalpassengers", GlobalPassengers)                                                             \
    X(457, "vipname_inprogress", VIPOrderInProgress)                                                         \
    X(458, "playerhasnumstaff", PlayerHasNumStaff)                                                           \
    X(459, "playerhasnoidlestaff", PlayerHasNoIdleStaff)                                                     \
    X(460, "flighthaslanded", FlightHasLanded)                                                               \
    X(461, "playerhasnumplanes", PlayerHasNumPlanes)                                                         \
    X(1000, "reachshowscore", ReachShowScore)                                                                \
    X(1001, "equipshowitems", EquipShowItems)                                                                \
    X(1002, "nextfurcaretool", NextFurCareTool)                                                              \
    X(1100, "objectreturntowild", ObjectReturnToWild)                                                        \
    X(1101, "executecommands", ExecuteCommands)

// Numbers are shared with the objective table: 301 is "itemgive" here and "itemequipped" there.
// Every row but the last ends in a backslash, so a row appended at the end needs one added to the
// row before it. Lines are joined before comments are recognised, so a // comment inside the table
// would swallow the rows after it. The quoted spellings, "setavailibleshopitems" among them, are
// part of the file format: as names are matched exactly, changing one letter leaves files that use
// the old spelling with code 0.
#define SKYROUTE_COMMAND_CODES(X)                                                                            \
    X(101, "systemdeletequest", SystemDeleteQuest)                                                           \
    X(102, "systemgivequest", SystemGiveQuest)                                                               \
    X(103, "systemecosimtransaction", SystemEcoSimTransaction)                                               \
    X(104, "systemsetplayerdeposit", SystemSetPlayerDeposit)                                                 \
    X(105, "systemweathersim", SystemWeatherSim)                                                             \
    X(106, "setparklevel", SetParkLevel)                                                                     \
    X(107, "setmaxparklevel", SetMaxParkLevel)                                                               \
    X(108, "setmissionavailable", SetMissionAvailable)                                                       \
    X(109, "setmusiclist", SetMusicList)                                                                     \
    X(110, "playmusiclist", PlayMusicList)                                                                   \
    X(111, "playnextmusic", PlayNextMusic)                                                                   \
    X(112, "playmusic", PlayMusic)                                                                           \
    X(113, "playsound", PlaySingleSound)                                                                     \
    X(114, "cameralock", CameraLock)                                                                         \
    X(115, "restartmission", RestartMission)                                                                 \
    X(116, "nextmission", NextMission)                                                                       \
    X(117, "setcategories", SetCategories)                                                                   \
    X(118, "setstateandlocation", SystemSetStateAndLocation)                                                 \
    X(119, "quittingtime", SystemQuittingTime)                                                               \
    X(120, "setmastercamera", SystemSetMasterCamera)                                                         \
    X(121, "manipulatebalance", SystemManipulateBalance)                                                     \
    X(122, "activatecontroller", SystemActivateController)                                                   \
    X(123, "plansabotage", SystemPlanSabotage)                                                               \
    X(124, "endmission", SystemEndMission)                                                                   \
    X(125, "startgame", SystemStartGame)                                                                     \
    X(126, "initializeplayer", SystemInitializePlayer)                                                       \
    X(127, "vipname_start", SystemStartVIPOrder)                                                             \
    X(128, "generateorder", SystemGenerateOrder)                                                             \
    X(129, "lockunlockroute", LockUnlockRoute)                                                               \
    X(130, "leavelocation", SystemLeaveLocation)                                                             \
    X(131, "activatenpcs", ActivateNPCs)                                                                     \
    X(132, "startrandomevent", SystemStartRandomEvent)                                                       \
    X(133, "copyairplane", SystemCopyAirplane)                                                               \
    X(134, "raiserouteimage", SystemRaiseRouteImage)                                                         \
    X(135, "postinitplayer", SystemPostInitPlayer)                                                           \
    X(136, "playerrentroute", SystemPlayerRentRoute)                                                         \
    X(137, "playerwinmission", SystemPlayerWinMission)                                                       \
    X(201, "objectsetparameter", ObjectSetParameter)                                                         \
    X(202, "objectaddparameter", ObjectAddParameter)                                                         \
    X(203, "objectcreate", ObjectCreate)                                                                     \
    X(204, "objectdestroy", ObjectDestroy)                                                                   \
    X(205, "objectoperation", ObjectOperation)                                                               \
    X(206, "objectlink", ObjectLink)                                                                         \
    X(207, "objectenterlocation", ObjectEnterLocation)                                                       \
    X(208, "introducedisease", IntroduceDisease)                                                             \
    X(209, "useraddobject", UserAddObject)                                                                   \
    X(210, "marketoperation", MarketOperation)                                                               \
    X(211, "marketaddobject", MarketAddObject)                                                               \
    X(212, "marketsetenabled", MarketSetEnabled)                                                             \
    X(213, "marketsetdisposal", MarketSetDisposal)                                                           \
    X(214, "camerachase", CameraChase)                                                                       \
    X(215, "setanimationobject", ObjectSetAnim)                                                              \
    X(216, "setmaintenancecondition", SetMaintenanceCondition)                                               \
    X(217, "objectdeselect", ObjectDeselect)                                                                 \
    X(301, "itemgive", ItemGive)                                                                             \
    X(302, "itemremove", ItemRemove)                                                                         \
    X(303, "itemequip", ItemEquip)                                                                           \
    X(304, "unlockachievement", UnlockAchievement)                                                           \
    X(305, "itemininventorymessage", ItemInInventoryMessage)                                                 \
    X(401, "locationloadlightsetting", LocationLoadLightSetting)                                             \
    X(402, "locationchange", LocationChange)                                                                 \
    X(403, "locationloadobjectset", LocationLoadObjectSet)                                                   \
    X(501, "guidisplaynotice", GuiDisplayNotice)                                                             \
    X(502, "guihighlightbutton", GuiHighlightButton)                                                         \
    X(503, "guisetbuttonstate", GuiSetButtonState)                                                           \
    X(504, "guisetcontainerpos", GuiSetContainerPos)                                                         \
    X(505, "openinstructionpanel", GuiOpenInstructionPanel)                                                  \
    X(506, "multiplechoicedialog", OpenMultipleChoiceDialog)                                                 \
    X(507, "openmenu", GuiOpenMenu)                                                                          \
    X(508, "rentedroutelistswitchtype", GuiRentedRouteListSwitchType)                                        \
    X(509, "openlistfordialog", GuiOpenListForDialog)                                                        \
    X(510, "undochangesforlist", GuiUndoChangesForList)                                                      \
    X(600, "actorincrementquestlevel", ActorIncrementQuestlevel)                                             \
    X(601, "actorlink", ActorLink)                                                                           \
    X(602, "actoraddobject", ActorAddObject)                                                                 \
    X(603, "actorremoveobject", ActorRemoveObject)                                                           \
    X(604, "setskill", SetSkill)                                                                             \
    X(605, "setanimationavatar", AvatarSetAnim)                                                              \
    X(1000, "setavailibleshopitems", SetAvailibleShopItems)                                                  \
    X(1001, "setnextshow", SetNextShow)                                                                      \
    X(1100, "createrandomanimal", CreateRandomAnimal)                                                        \
    X(1101, "createtutor", CreateTutor)                                                                      \
    X(1102, "createrandomvisitor", CreateRandomVisitor)                                                      \
    X(1103, "setrandomdisease", SetRandomDisease)

// Code 0 has no row here or in the other two tables, which leaves it free to stand for an unknown
// name. "default" is a real type with code 1 and is not the same as unknown. The codes jump from 1
// to 10, so they cannot be walked by counting up from the first or used as indexes into a packed
// array.
#define SKYROUTE_QUEST_TYPES(X)                                                                              \
    X(1, "default", Default)                                                                                 \
    X(10, "tutorial", Tutorial)                                                                              \
    X(11, "notice", Notice)                                                                                  \
    X(12, "message", Message)                                                                                \
    X(13, "primary", Primary)                                                                                \
    X(14, "secondary", Secondary)                                                                            \
    X(15, "optional", Optional)                                                                              \
    X(16, "mission", Mission)

// Pastes prefix and identifier into one name and adds the value and a comma: (kObj, 101, PressKey)
// becomes kObjPressKey = 101, as one enumerator. An identifier that is also defined as a macro is
// expanded on its way through SKYROUTE_X, before the paste, so the constant would then be named
// after the macro's replacement text. Keep such words out of the identifier column.
#define SKYROUTE_QUEST_CODE_CONSTANT(prefix, code, id) prefix##id = code,

// Being unscoped, the enum puts its constants in the surrounding scope and lets them convert to
// int32 without a cast, so kObjPressKey can go straight to QuestFactory::RegisterObjective. The
// same conversion means the compiler also accepts a kCmd constant there: kCmdItemGive would file
// an objective creator under 301, the code of "itemequipped".
enum ObjectiveCode : int32
{
// Adapts a table row to an enumerator: it takes the three columns, drops the quest-file name and
// fixes the prefix to kObj. Its parameter count has to match the rows, so a fourth column in a
// table means changing the SKYROUTE_X that expands it. The row X(423, "countdown", Countdown)
// comes out as kObjCountdown = 423.
#define SKYROUTE_X(code, name, id) SKYROUTE_QUEST_CODE_CONSTANT(kObj, code, id)
    // Values come from the code column and not from position, so rows can be moved or inserted
    // without renumbering others; 411 has no row and so no constant. Two rows with the same
    // identifier fail to compile, but two with the same code do not: both constants would share
    // one slot in the factory's registry, where the later registration replaces the earlier.
    SKYROUTE_OBJECTIVE_CODES(SKYROUTE_X)
#undef SKYROUTE_X
};

// A type of its own although many values coincide with ObjectiveCode: kCmdSystemDeleteQuest and
// kObjPressKey are both 101. Code that stores a bare int32 must therefore also know which kind it
// holds. The factory does so by keeping objective and command creators in two registries, so
// registering command 101 leaves objective 101 alone.
enum CommandCode : int32
{
// The same adapter with the prefix kCmd. The prefix keeps a constant apart from a class that bears
// the row's bare identifier: kCmdSystemGiveQuest can stand beside the SystemGiveQuest that is
// handed to QuestFactory::MakeCommand. The macro can be defined again with a different body only
// because the enum above undefines it after use.
#define SKYROUTE_X(code, name, id) SKYROUTE_QUEST_CODE_CONSTANT(kCmd, code, id)
    // Constants follow the identifier column, which need not match the file name: "playsound"
    // becomes kCmdPlaySingleSound and "vipname_start" becomes kCmdSystemStartVIPOrder. To get from
    // a quest file to its constant, search the table for the quoted name. Renaming an identifier
    // touches C++ code only, while renaming the quoted text touches quest files.
    SKYROUTE_COMMAND_CODES(SKYROUTE_X)
#undef SKYROUTE_X
};

// No constant here is 0, so a type code of 0 cannot be mistaken for a listed type. With int32 as
// the fixed base, every int32 value can be cast to this enum, including the gap from 2 to 9, so a
// cast does not prove that the code has a row.
enum QuestTypeCode : int32
{
// The identifiers in this table are everyday words such as Default, Message and Optional, and
// without the kQuest prefix they would enter the enclosing scope as they are. The row X(1,
// "default", Default) gives kQuestDefault = 1.
#define SKYROUTE_X(code, name, id) SKYROUTE_QUEST_CODE_CONSTANT(kQuest, code, id)
    // A new quest type needs one new row in the table, and this expansion picks it up without an
    // edit here. The enumerator of the last row ends in a comma too, which C++ permits before the
    // closing brace.
    SKYROUTE_QUEST_TYPES(SKYROUTE_X)
#undef SKYROUTE_X
};

// Answers for objective codes only: 302 gives "itemunequipped" here but "itemremove" from
// GetCommandName. The fallback "none" is not a name in any of the tables, so it cannot be confused
// with a real objective, and turning it back into a code gives 0.
String GetObjectiveName(int32 code);
// QuestFactory::CreateObjective hands this function to its tag reader, which uses the result as
// the registry key. An unknown name does not stop creation at this point: its 0 goes on to the
// registry search, and with no creator filed under 0 the factory logs the text and the code and
// returns none. "PressKey" counts as unknown because of its capitals.
int32 GetObjectiveCode(const String& name);
// A code with a row has a name whether or not the game registered a creator for it, so a name
// coming back does not prove that the command can be created. QuestFactory::FindCommandCreator
// answers that question.
String GetCommandName(int32 code);
// Has the same signature as GetObjectiveCode, so the factory's shared template can take either one
// by pointer; changing the parameter or result type of one means changing the other and the
// template as well. The two sets of names are not interchangeable: "actorlink" is 601 here, while
// "actorlinked" belongs to the objectives and gives 0.
int32 GetCommandCode(const String& name);
// Gives "tutorial" for 10 and "none" for 2, which has no row. Check for "none" before writing the
// result where it will be read back as a type, because that text reads back as 0.
String GetQuestTypeName(int32 code);
// An unknown type gives 0 and not the 1 of "default", so a caller that wants a fallback type has
// to choose it itself.
int32 GetQuestTypeCode(const String& name);
