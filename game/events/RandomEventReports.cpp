// What the local user hears of an executed event: only events against the user's airline,
// the user's own sabotage, and, with a spy employed, what the spy finds out.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/RandomEventController.h"
#include "game/people/StaffAIController.h"

namespace
{
const WString kSpyReporter = u"advisor_spy";

// A null object and an object without a name both give an empty text, so the message is still
// sent, only with a blank in it.
WString ReportObjectName(const GameObjectPtr& object)
{
    return object ? EventValue<WString>(*object, OBJECTNAME, WString()) : WString();
}

// About the airplane when there is one; else with the texts when there are any.
void PostEventMessage(const WString& reporter, const WString& label, const GameObjectPtr& airplane,
                      const WString& text1, const WString& text2)
{
    // An airplane takes precedence and the two texts are then dropped. Without one, text1 alone
    // decides: a magnate event that stole nothing passes an empty sum and gets the plain message,
    // while a stolen sum is sent together with an empty text2.
    if (airplane)
        MESSAGESYSTEM()->AddMessage(reporter, label, {ReportObjectName(airplane)}, airplane->GetId());
    else if (text1.empty())
        MESSAGESYSTEM()->AddMessage(reporter, label);
    else
        MESSAGESYSTEM()->AddMessage(reporter, label, {text1, text2});
}
} // namespace

bool RandomEventController::UserHasSpy(int32 user)
{
    return bool(StaffAIController::FindStaff(user, "advisor_spy"));
}

// Exactly one of four views applies, tested in this order: no saboteur, the user as saboteur, the
// user as victim, the user as bystander. The order matters when saboteur and victim are the same
// user, who then hears only the saboteur's side. Nothing is counted or changed here; the failure
// counts belong to the callers.
void RandomEventController::ReportEventOutcome(const GameObjectPtr& event, const GameObjectPtr& airplane, bool success,
                                               int32 victim, int32 saboteur, const WString& text1,
                                               const WString& text2)
{
    const GameObjectPtr userAvatar = EventsHost::Get()->GetCurrentUserAvatar();
    if (!event || !userAvatar)
        return;
    const int32* userNumber = FindVariable<int32>(*userAvatar, PLAYERNUMBER);
    if (!userNumber)
        return;
    const int32 user = *userNumber;
    const WString& name = event->GetName();
    // Seen from the victim: an event that took effect is negative, a prevented one positive. A
    // successful event named "x" gives the label "xnegative" to its victim, but "xsucceeded" to
    // the user who ordered it.
    const WString struck = success ? u"negative" : u"positive";

    if (saboteur < 0)
    {
        // Random events against other airlines stay silent, even with a spy employed.
        if (victim == user)
            PostEventMessage(u"randomevent", name + struck, airplane, text1, text2);
        return;
    }
    EventsHost* host = EventsHost::Get();
    if (saboteur == user)
    {
        PostEventMessage(u"sabotage", name + (success ? u"succeeded" : u"failed"), airplane, text1, text2);
        const STDvector<String>* countermeasures = FindVariable<STDvector<String>>(*event, COUNTERMEASURELIST);
        if (!countermeasures || !UserHasSpy(user))
            return;
        // The first booked countermeasure in the event's list is reported and ends the search, so
        // the spy sends at most one message, whether or not the sabotage succeeded.
        for (const String& countermeasure : *countermeasures)
            if (IsCountermeasureBooked(victim, countermeasure))
            {
                MESSAGESYSTEM()->AddMessage(kSpyReporter, u"advisor_spy_" + ToWide(countermeasure) + u"_active");
                return;
            }
        return;
    }
    if (victim == user)
    {
        PostEventMessage(u"sabotage", name + struck, airplane, text1, text2);
        const GameObjectPtr saboteurAvatar = host->GetAvatarByPlayerNumber(saboteur);
        // Without a spy the victim learns of the sabotage but not who ordered it. The avatar's
        // GetName completes the message label here, whereas the bystander's message below passes
        // display names as texts.
        if (saboteurAvatar && UserHasSpy(user))
            MESSAGESYSTEM()->AddMessage(kSpyReporter, u"advisor_spy_sabotagedby" + saboteurAvatar->GetName());
        return;
    }
    const GameObjectPtr saboteurAvatar = host->GetAvatarByPlayerNumber(saboteur);
    const GameObjectPtr victimAvatar = host->GetAvatarByPlayerNumber(victim);
    if (saboteurAvatar && victimAvatar && UserHasSpy(user))
        MESSAGESYSTEM()->AddMessage(
            kSpyReporter, success ? u"advisor_spy_sabotage_success_npc" : u"advisor_spy_sabotage_failed_npc",
            {ReportObjectName(saboteurAvatar), ReportObjectName(victimAvatar)});
}
