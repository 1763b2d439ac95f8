/*
 * Offers the player a VIP order and, once accepted, ties it to a quest that follows its progress.
 * Execute generates the order, builds the box's texts from it, and then either declines it or
 * accepts it and starts the quest. The order number links the steps: the order manager returns it,
 * accepting and declining use it, and the quest's first objective keeps it. Once generated, an
 * order is accepted or declined before Execute returns.
 */
#include "game/quests/SystemStartVIPOrder.h"

#include <sstream>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/CalendarLogic.h"
#include "base/gui/Manager.h"
#include "base/utils/DataNames.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

namespace
{
// Selects the folder on the shared language object before each lookup, so calls for different
// folders can be mixed freely. The folder stays selected afterwards.
WString VIPText(const char16_t* folder, const WString& key)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    return language->GetEntry(key).textual;
}

// The weekday the order's time frame ends on, or "today" for a frame of no days.
WString VIPDeadlineText(uint16 timeframe)
{
    if (timeframe == 0)
        return VIPText(u"global", u"today");
    CalendarDate date;
    // Counts from the calendar's date: a frame of 3 asked for on a Monday gives the name of
    // Thursday, which is then translated.
    CALENDARLOGIC()->GetDateAfterDays(date, timeframe);
    return VIPText(u"global", CalendarLogic::GetWeekdayName(date.m_uWeekday));
}

// Replaces one placeholder per call, so repeated calls fill a text from left to right. A text
// without a placeholder stays as it is.
void ReplaceFirstHash(WString& text, const WString& value)
{
    const std::size_t at = text.find(u'#');
    if (at != WString::npos)
        text.replace(at, 1, value);
}

// The distance must go in before the deadline, because both use the same placeholder. With 850 and
// Friday, "# km until #" becomes "850 km until Friday".
WString VIPDescription(const Order& order)
{
    std::wostringstream distance;
    distance << PortController::GetDistance(order.startport, order.targetport);
    WString text = VIPText(u"message", u"viporder");
    // The stream yields wchar_t while WString holds 16-bit characters, so the text is copied
    // character by character; that is enough for a number.
    const std::wstring km = distance.str();
    ReplaceFirstHash(text, WString(km.begin(), km.end()));
    ReplaceFirstHash(text, VIPDeadlineText(order.timeframe));
    return text;
}

// Hands the order to the progress quest; false for a quest without objectives.
bool FollowOrderInQuest(int32 questId, int64 orderNumber)
{
    // A negative id means that no quest was created. It is caught before the cast, which would
    // turn -1 into a huge unsigned id.
    const QuestPtr quest = questId >= 0 ? QUESTSYSTEM()->GetQuest(static_cast<uint32>(questId)) : QuestPtr();
    if (!quest)
        return true;
    if (quest->m_Objectives.empty())
        return false;
    // The cast gives null when the first objective is of another type; the order number is then
    // not stored, and the result is still true.
    if (auto* progress = dynamic_cast<VIPOrderInProgress*>(&*quest->m_Objectives.front()))
        progress->m_iOrderId = orderNumber;
    return true;
}
} // namespace

SystemStartVIPOrder::SystemStartVIPOrder() : Command(kCmdSystemStartVIPOrder) {}

bool SystemStartVIPOrder::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("playernumber", &m_iPlayerNumber))
        return QuestCommandFailed(u"SystemStartVIPOrder", __LINE__,
                                  u"SystemStartVIPOrder - Could not load playernumber parameter");
    if (!reader.Read("notfromhomeport", &m_bNotFromHomePort))
        return QuestCommandFailed(u"SystemStartVIPOrder", __LINE__,
                                  u"SystemStartVIPOrder - Could not load NotFromHomePort parameter");
    // Load gets the command's name for its own messages, so a failure is not reported again here.
    if (!m_Values.Load(reader, u"SystemStartVIPOrder"))
        return false;
    if (!ReadQuestStringList(reader, "passengerlist", m_PassengerList))
        return QuestCommandFailed(u"SystemStartVIPOrder", __LINE__,
                                  u"SystemStartVIPOrder - Could not load passenger list.");
    if (!reader.Read("name", &m_sName))
        return QuestCommandFailed(u"SystemStartVIPOrder", __LINE__,
                                  u"SystemStartVIPOrder - Could not load name parameter.");
    return true;
}

bool SystemStartVIPOrder::Execute()
{
    const WString progressQuest = ToWide(m_sName) + u"_inprogress";
    UserManager* users = USERMANAGER();
    // One progress quest per name: while the user has it, no second order of that name is
    // generated. For the name "Smith" the quest looked for is "Smith_inprogress".
    if (users->HasQuestNamed(progressQuest))
        return false;

    const OrderType type = m_Values.ToOrderType();
    OrderManager* orders = ORDERMANAGER();
    Order order;
    // Fills the local order, which the texts below are built from, and returns its number; 0 means
    // that there is no order to offer.
    const int64 number = orders->GenerateVIPOrder(m_sName, m_PassengerList, &order, type, m_bNotFromHomePort);
    if (number == 0)
        return false;

    const WString caption = VIPText(u"messagebox", u"captionorder" + ToWide(m_sName));
    const WString description = VIPDescription(order);
    // The name is part of the text keys, so each VIP name needs its own caption and text entry in
    // the "messagebox" folder.
    const WString text = VIPText(u"messagebox", u"textorder" + ToWide(m_sName)) + u" " + description;
    const int32 answer = GUIMANAGER()->ShowMessageBox(caption, text, 0, 11, 4, {}, {}, {}, u"notrans");
    // Any answer but 0 declines the order, and the command returns what the decline reports.
    if (answer != 0)
        return orders->DeclineVIPOrder(number);
    // Accepting comes before the quest is created, so a refused order starts no progress quest.
    if (!orders->AcceptVIPOrder(m_iPlayerNumber, number))
    {
        // An offer that may not be signed must not linger in the VIP list.
        orders->DeclineVIPOrder(number);
        return false;
    }
    // Starts at -1 so that FollowOrderInQuest can tell when no quest id was filled in; the
    // accepted order then still counts as a success.
    int32 questId = -1;
    users->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(progressQuest), questId);
    return FollowOrderInQuest(questId, number);
}
