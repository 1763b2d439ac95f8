/*
 * Carries one airline's objective from its quest parameters to the game result. LoadParameters
 * reads the timer interval and the player, and OnCreated then registers the timer handler with
 * that interval, so loading has to come first. Each tick runs the class's Update, which can report
 * success through SendSelf; the quest system hands that event to Check, which sets the flag that
 * IsFulfilled later reports. The text helpers share the language object's selected folder, so each
 * selects the folder it needs before a lookup.
 */
#include "game/objectives/VelmoraObjective.h"

#include <cmath>
#include <charconv>

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/objectives/ObjectivesHost.h"

namespace
{
// A number as a wide stream with precision 4 writes it: general notation.
WString FourDigits(float value)
{
    // General notation switches to an exponent when four digits can't hold the whole part: 0.5
    // gives 0.5, but 12346 gives 1.235e+04. to_chars writes no terminator, so the string is built
    // up to the returned end.
    char text[32];
    char* end = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 4).ptr;
    return WString(text, end);
}

// The airports' names of the folder "port" (a code without one stands for itself), then
// the folder of the text to come selected.
LanguageImpl* PortNames(const String& start, const String& target, WString& startName, WString& targetName,
                        const WString& textFolder)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"port");
    startName = language->GetEntry(ToWide(start)).textual;
    targetName = language->GetEntry(ToWide(target)).textual;
    language->SetFolder(textFolder);
    return language;
}

WString Ratio(const WString& a, const WString& b)
{
    return a + u" / " + b;
}
} // namespace

// Only the pointer to the key is stored, so its characters must stay valid until OnCreated has
// built the handler name from them.
VelmoraObjective::VelmoraObjective(int32 type, const char* handlerKey) : Objective(type), m_pHandlerKey(handlerKey) {}

VelmoraObjective::~VelmoraObjective()
{
    // Only the name this objective registered: another objective of the class keeps its check.
    if (!m_sHandlerName.empty() && EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, m_sHandlerName);
}

bool VelmoraObjective::IsFulfilled()
{
    // While the objective stays fulfilled, each call outside the meeting state asks for the
    // meeting room again. The state test comes first, so no such request is made from inside the
    // meeting.
    ObjectivesHost* host = ObjectivesHost::Get();
    if (host->GetStateName() == "meeting")
        return false;
    if (m_bFullfilled && m_bMeetingRoom)
        host->GoToMeetingRoom();
    return m_bFullfilled;
}

WString VelmoraObjective::GetProgressText() const
{
    return m_sProgressText;
}

float VelmoraObjective::GetProgressValue() const
{
    return m_fProgress;
}

bool VelmoraObjective::Check(const Objective& event)
{
    // The other objectives of the class hear its event too, and ignore it.
    if (&event != this)
        return false;
    // The flag is set before the avatar and the winner are looked at: a later airline still
    // fulfils its objective, but changes no winner and posts no message.
    m_bFullfilled = true;
    ObjectivesHost* host = ObjectivesHost::Get();
    const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(m_iPlayerNumber);
    // A winner of -1 means that nobody has won yet.
    if (avatar && host->GetWinner() == -1)
    {
        host->SetWinner(m_iPlayerNumber);
        const WString name =
            avatar->HasVariable<WString>(OBJECTNAME) ? avatar->GetVariable<WString>(OBJECTNAME) : WString();
        // The message names the winner, while its label depends on who is playing here: if player
        // 2 wins and the current user is player 1, it is gamelost with player 2's airline name.
        const bool won = host->GetCurrentUserPlayerNumber() == m_iPlayerNumber;
        PostObjectiveResultMessage(u"manager", name, won ? u"gamewon" : u"gamelost", avatar->GetId());
    }
    return true;
}

bool VelmoraObjective::LoadParameters(XMLFile& reader)
{
    reader.Read("updateticks", &m_uUpdateTicks, true);
    if (!reader.Read("playernumber", &m_iPlayerNumber))
        return ParameterMissing(u"VelmoraObjective", __LINE__, u"Could not load object m_sParameterHashKeyString");
    // A player without an avatar fails the load with no console record, unlike a missing number.
    // The airline's name is optional and stays empty if the avatar has none.
    const GameObjectPtr avatar = ObjectivesHost::Get()->GetAvatarByPlayerNumber(m_iPlayerNumber);
    if (!avatar)
        return false;
    if (avatar->HasVariable<WString>(OBJECTNAME))
        m_sAirlineName = avatar->GetVariable<WString>(OBJECTNAME);
    return true;
}

bool VelmoraObjective::SaveParameters(XMLFile& /*writer*/) const
{
    return true;
}

void VelmoraObjective::OnCreated(XMLFile& /*reader*/)
{
    // A handler name that is already set means the timer runs, so a repeated call registers
    // nothing more.
    if (!m_pHandlerKey || !m_sHandlerName.empty())
        return;
    const String name = GetUniqueName(m_pHandlerKey);
    auto* callback = NewCallback<MethodCallback1Param<VelmoraObjective, bool, const EventData&>>(
        this, &VelmoraObjective::OnUpdateEvent);
    // The name is kept only on success, so the destructor unregisters just what was registered. It
    // has to do so, because the callback points at this object.
    if (EVENTSYSTEM()->RegisterCallback(name, callback, evtTimer, 0, 0, m_uUpdateTicks, 0))
        m_sHandlerName = name;
}

bool VelmoraObjective::OnUpdateEvent(const EventData& /*data*/)
{
    Update();
    return false;
}

void VelmoraObjective::SendSelf()
{
    QUESTSYSTEM()->SendObjectiveEvent(*this);
}

float VelmoraObjective::Percent(float fraction)
{
    // Cutting down keeps progress from showing a target as reached too early: 0.996 gives 99 here,
    // but 100 from RoundedPercent.
    return std::floor(fraction * 100.0f);
}

float VelmoraObjective::RoundedPercent(float fraction)
{
    return std::floor(fraction * 100.0f + 0.5f);
}

bool VelmoraObjective::ParameterMissing(const char16_t* source, int32 line, const char16_t* text)
{
    ErrorAt(source, line)->Console(text);
    return false;
}

void VelmoraObjective::WriteProgressText(int64 a, int64 b)
{
    m_sProgressText = Ratio(ToWString(static_cast<long long>(a)), ToWString(static_cast<long long>(b)));
}

void VelmoraObjective::WriteProgressText(float a, float b, bool percent)
{
    m_sProgressText = Ratio(FourDigits(a), FourDigits(b));
    if (percent)
        m_sProgressText += u" %";
}

void VelmoraObjective::WriteProgressText(const WString& a, const WString& b)
{
    m_sProgressText = Ratio(a, b);
}

void VelmoraObjective::WriteProgressText(const WString& a, const WString& b, bool million, bool billion)
{
    // The unit's text follows b directly; no space is put in here.
    m_sProgressText = Ratio(a, b);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"global");
    if (million)
        m_sProgressText += language->GetEntry(u"million").textual;
    if (billion)
        m_sProgressText += language->GetEntry(u"billion").textual;
}

void VelmoraObjective::WriteProgressText(const WString& a)
{
    m_sProgressText = a;
}

void VelmoraObjective::WriteMoneyProgressText(int64 current, int64 target)
{
    // The current amount alone picks the unit for both sides, and the integer division drops the
    // rest. With 2,750,000 of 5,000,000 the amounts are 2 and 5 in millions; with 900,000,000 of
    // 2,500,000,000 they are 900 and 2500, still in millions.
    const Balance* balance = BALANCE();
    if (current >= kBillion)
        WriteProgressText(balance->FormatMoney(current / kBillion), balance->FormatMoney(target / kBillion), false,
                          true);
    else if (current >= kMillion)
        WriteProgressText(balance->FormatMoney(current / kMillion), balance->FormatMoney(target / kMillion), true,
                          false);
    else
        WriteProgressText(balance->FormatMoney(current), balance->FormatMoney(target));
}

STDvector<GameObjectPtr> VelmoraObjective::GetOwnObjects(HashKey key) const
{
    // The manager collects the flagged objects of all airlines first; the filter then drops those
    // of other players.
    STDvector<GameObjectPtr> objects;
    GameObjectManager::GetInstance()->GetFlaggedObjects(objects, key);
    // A missing number is logged by the getter and counts as player 0's.
    std::erase_if(objects, [this](const GameObjectPtr& object) {
        return object->GetVariable<int32>(PLAYERNUMBER) != m_iPlayerNumber;
    });
    return objects;
}

bool VelmoraObjective::ReadPorts(XMLFile& reader, String& start, String& target, const char16_t* startMissing,
                                 const char16_t* targetMissing)
{
    // Reading stops at the first missing port, so start may already be filled when the result is
    // false.
    if (!reader.Read("startport", &start))
        return ParameterMissing(u"VelmoraObjective", __LINE__, startMissing);
    if (!reader.Read("targetport", &target))
        return ParameterMissing(u"VelmoraObjective", __LINE__, targetMissing);
    return true;
}

WString VelmoraObjective::GetRouteText(const String& start, const String& target) const
{
    WString startName, targetName;
    LanguageImpl* language = PortNames(start, target, startName, targetName, m_sTextFolder);
    return GetTextWithParameter(language, m_sText, startName, targetName);
}

WString VelmoraObjective::GetRouteText(const String& start, const String& target, float targetPercent) const
{
    WString startName, targetName;
    LanguageImpl* language = PortNames(start, target, startName, targetName, m_sTextFolder);
    // The target is put in as given, so the caller passes a percentage and not a fraction.
    return GetTextWithParameter(language, m_sText, startName, targetName, targetPercent);
}

WString VelmoraObjective::GetQuestText() const
{
    // The label comes from the fixed folder quest here, not from the objective's own text folder
    // as in GetRouteText.
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return language->GetEntry(m_sText).textual;
}

WString VelmoraObjective::GetQuestText(const WString& value) const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return GetTextWithParameter(language, m_sText, value);
}

void VelmoraObjective::PostObjectiveResultMessage(const WString& reporter, const WString& airlineName,
                                                  const WString& label, uint32 objectId)
{
    MESSAGESYSTEM()->AddMessage(reporter, label, {airlineName, u"test", u"test2"}, objectId, true);
}
