// The end of a visit (a closed airport, the hours spent, too long unhappy), the guestbook
// entry of a leaver, the walk into the location's exit, and the visitor's mood texts.
#include <initializer_list>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/airline/PortController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "game/people/VisitorAIController.h"

namespace
{
constexpr float kContent = 0.5f;
constexpr std::size_t kJudgedValues = 10;
constexpr std::size_t kMostUnhappyValues = 5;

GameObjectPtr FindNamed(const char16_t* folder, const char16_t* name)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->FindObject(&object, WString(folder), WString(name));
    return object;
}

bool IsSet(const GameObject& object, HashKey key)
{
    return FindValueOr<bool>(object, key, false);
}

float Satisfaction(const GameObject& visitor, HashKey key)
{
    return FindValueOr<float>(visitor, key, 0.0f);
}

float NeedSatisfaction(const GameObject& visitor, NeedCode need)
{
    return Satisfaction(visitor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
}

// The first need of NEEDLIST when it is a rated one, else 0.
NeedCode FirstRatedNeed(const GameObject& visitor)
{
    const auto* needs = FindVariable<STDvector<NeedCode>>(visitor, NEEDLIST);
    if (!needs || needs->empty() || !NeedCodes::IsPressingNeed(needs->front()))
        return NeedCode(0);
    return needs->front();
}

bool IsAirportClosed(const GameObject& visitor)
{
    const String* port = FindVariable<String>(visitor, LASTPORTNAME);
    if (!port)
        return false;
    GameObjectPtr airport;
    const uint32 id = PortController::GetPortId(*port);
    return id != 0 && GameObjectManager::GetInstance()->GetObject(id, &airport) && airport &&
           !AppGameObject::IsOpen(airport);
}

// More than 5 of the newest 10 values (all of a shorter history) lie below the accepted one.
bool IsUnhappyTooLong(const GameObject& visitor, float accepted)
{
    const auto* history = FindVariable<STDvector<float>>(visitor, LISTSATISFACTION);
    if (!history)
        return false;
    std::size_t low = 0;
    const std::size_t judged = history->size() < kJudgedValues ? history->size() : kJudgedValues;
    for (std::size_t i = history->size() - judged; i < history->size(); ++i)
        if ((*history)[i] < accepted)
            ++low;
    return low > kMostUnhappyValues;
}

// The key a draw of 0 to 9 gives: two draws each for the animal world, the variety of
// animals, the decoration and the first need, one for plants and one for cleanness. Empty
// for the need of a visitor whose first need is no rated one.
String GuestbookKey(const GameObject& visitor, uint32 draw)
{
    struct Row
    {
        const char* key;
        HashKey variable;
        float content;
    };
    static const Row rows[] = {
        {"animalworld", ANIMALWORLD, kContent},  {"animaldiversity", SATANIMALDIVERSITY, 1.0f},
        {"decoration", SATDECORATION, kContent}, {"plants", SATPLANTS, kContent},
        {"cleanness", SATCLEANNESS, kContent},
    };
    static const int rowOfDraw[] = {0, 0, 1, 1, 2, 2, 3, 4, -1, -1};
    String key;
    bool content = false;
    if (const int row = draw < 10 ? rowOfDraw[draw] : -1; row >= 0)
    {
        key = rows[row].key;
        content = Satisfaction(visitor, rows[row].variable) >= rows[row].content;
    }
    else
    {
        const NeedCode need = FirstRatedNeed(visitor);
        if (need == NeedCode(0))
            return String();
        key = NeedCodes::GetName(need);
        content = NeedSatisfaction(visitor, need) >= kContent;
    }
    return content ? key + "_ok" : key;
}

void WriteGuestbook(const GameObject& visitor)
{
    const GameObjectPtr guestbook = FindNamed(u"special", u"guestbook");
    if (!guestbook || !IsSet(*guestbook, BLOG))
        return;
    const String key = GuestbookKey(visitor, MTRAND()->RandIntMax(9));
    if (key.empty())
        return;
    AppAI::AddBlogEntry(guestbook, key, WString(), FindValueOr<WString>(visitor, OBJECTNAME, WString()),
                        FindValueOr<float>(visitor, SATISFACTION, 1.0f),
                        FindValueOr<uint32>(visitor, ATTRACTIVENESSLEVEL, 0u));
}

// Hands the status texts out, one mode at a time: the indication takes the first text,
// the message list up to count.
class StatusTexts
{
public:
    StatusTexts(const GameObjectPtr& visitor, int32 count) : m_Visitor(visitor), m_iCount(count)
    {
        if (count == 0)
            SetIndication(WString());
        else
            PeopleHost::Get()->ClearObjectMessages(visitor->GetId());
    }
    bool Full() const { return m_iGiven >= (m_iCount == 0 ? 1 : m_iCount); }
    // A text of a row that applies; an empty text gives nothing in that mode.
    void Give(const char* indication, const String& message)
    {
        if (m_iCount == 0 ? indication == nullptr : message.empty())
            return;
        if (m_iCount == 0)
            SetIndication(ToWide(String(indication)));
        else
            PeopleHost::Get()->AddObjectMessage(m_Visitor->GetId(), message, WString());
        ++m_iGiven;
    }
    bool ListsMessages() const { return m_iCount > 0; }
    int32 Given() const { return m_iGiven; }

private:
    void SetIndication(const WString& text)
    {
        if (WString* indication = FindVariable<WString>(*m_Visitor, INDICATIONOBJECTVISUALISATION))
            *indication = text;
    }

    GameObjectPtr m_Visitor;
    int32 m_iCount;
    int32 m_iGiven = 0;
};
} // namespace

bool VisitorAIController::CheckVisitEnd(const GameObjectPtr& visitor)
{
    if (!visitor)
        return false;
    const GameObject& v = *visitor;
    if (!IsAirportClosed(v) && !(GetVisitProgress(visitor) == 1.0f) &&
        !IsUnhappyTooLong(v, m_Shared.acceptedSatisfaction))
        return false;
    WriteGuestbook(v);
    return true;
}

bool VisitorAIController::TryLeave(const GameObjectPtr& visitor)
{
    if (!CheckVisitEnd(visitor))
        return false;
    const GameObjectPtr exit = FindNamed(u"door", u"locationexit_exit");
    return exit && GoToInteractor(visitor, exit, kAnimGoIndoor, false);
}

bool VisitorAIController::RemoveIfLeft(const GameObjectPtr& visitor, const GameObjectPtr& portal)
{
    if (!visitor || !portal || !IsSet(*portal, PORTAL) || IsSet(*visitor, ACTIVE) ||
        PeopleFrame::IsBehaviourOff())
        return false;
    if (!FindValueOr<String>(*visitor, APPSTATE, String()).empty() ||
        !FindValueOr<WString>(*visitor, APPLOCATION, WString()).empty())
        return false;
    return AppGameObject::DestroyObject(visitor->GetId(), false, 0);
}

void VisitorAIController::UpdateCondition(GameObjectPtr visitor, int32 count)
{
    if (!visitor || count < 0)
        return;
    const GameObject& v = *visitor;
    StatusTexts texts(visitor, count);

    // The pressing ones: illness, narcosis, a threat, rain without an umbrella.
    const bool ill = !FindValueOr<String>(v, DISEASE, String()).empty();
    const struct
    {
        bool holds;
        const char* indication;
        const char* message;
    } pressing[] = {
        {ill, "health", "health"},
        {FindValueOr<int32>(v, AISTATE, 0) == PeopleFrame::kStateParked, "health", "narcotized"},
        {IsThreatened(visitor), "threat", "threat"},
        {PassengerAIController::NeedsShelter(visitor), "badweather", "badweather"},
    };
    for (const auto& row : pressing)
    {
        if (!row.holds)
            continue;
        texts.Give(row.indication, row.message);
        if (texts.Full())
            return;
    }
    if (texts.Given() > 0)
        return;

    // What the current animation serves, and the want of money, show in the list only and
    // leave the visitor happy.
    const NeedCode served = NeedCodes::GetNeedOfAnimation(FindValueOr<AnimCode>(v, ANIMATION, AnimCode(0)));
    if (served != NeedCode(0) && NeedCodes::IsPressingNeed(served))
    {
        texts.Give(nullptr, NeedCodes::GetName(served) + "_ok");
        if (texts.Full())
            return;
    }
    const int32* least = FindVariable<int32>(v, MINMONEY);
    if (least && FindValueOr<int32>(v, MONEY, 0) < *least)
    {
        texts.Give(nullptr, "nomoney");
        if (texts.Full())
            return;
    }
    const int32 neutral = texts.Given();

    if (const auto* needs = FindVariable<STDvector<NeedCode>>(v, NEEDLIST))
        for (const NeedCode need : *needs)
        {
            if (need == NeedCode(0) || need == served || !NeedCodes::IsPressingNeed(need) ||
                !(NeedSatisfaction(v, need) < kContent))
                continue;
            const String name = NeedCodes::GetName(need);
            texts.Give(name.c_str(), name);
            if (texts.Full())
                return;
        }
    if (!IsSet(v, RIOTER))
    {
        const struct
        {
            HashKey variable;
            const char* indication;
            const char* message;
        } surroundings[] = {
            {ANIMALWORLD, "lowanimalworld", "animalworld"},
            {SATANIMALDIVERSITY, "lowanimalworld", "animaldiversity"},
            {SATDECORATION, "satdecoration", "decoration"},
            {SATPLANTS, "plants", "plants"},
            {SATCLEANNESS, "cleanness", "cleanness"},
        };
        for (const auto& row : surroundings)
        {
            if (!(Satisfaction(v, row.variable) < kContent))
                continue;
            texts.Give(row.indication, row.message);
            if (texts.Full())
                return;
        }
    }
    if (texts.ListsMessages() && texts.Given() == neutral)
        texts.Give(nullptr, "happy");
}
