/*
 * Tests the game's state and the player's location, either by timer or on demand. OnCreated
 * registers OnUpdate, which sends the objective's own event once Holds is true, and Check passes
 * incoming events to AcceptOwnEvent. With the repeat check on, the timer sends nothing and
 * IsFulfilled evaluates Holds at each call, so the answer can turn false again.
 */
#include "game/objectives/ActorInStateAndLocation.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/LocationPortals.h"
#include "game/objectives/ObjectivesHost.h"

ActorInStateAndLocation::ActorInStateAndLocation() : Objective(kObjActorInStateAndLocation) {}

ActorInStateAndLocation::~ActorInStateAndLocation() = default;

bool ActorInStateAndLocation::IsFulfilled()
{
    return m_bRepeatCheck ? Holds() : m_bFullfilled;
}

uint32 ActorInStateAndLocation::GetTargetObject() const
{
    const String state = ObjectivesHost::Get()->GetStateName();
    // The current state's place is compared here, so that no portal is shown to a player who has
    // already arrived; without a location the state alone decides.
    if (state == m_sState && (m_sLocation.empty() || m_sLocation == GetStatePlace(state)))
        return 0;
    return FindPortal([this](const String& target, const WString& place)
                      { return target == m_sState && (m_sLocation.empty() || m_sLocation == place); });
}

bool ActorInStateAndLocation::Check(const Objective& event)
{
    return AcceptOwnEvent(*this, event);
}

WString ActorInStateAndLocation::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"location");
    // The text is copied before the folder changes, because both lookups go through the same
    // language object.
    const WString location = language->GetEntry(m_sLocation).textual;
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, location);
}

void ActorInStateAndLocation::OnCreated(XMLFile& /*reader*/)
{
    // The tick count is handed over here, so the parameters must be loaded before this call.
    m_Timer.Register(this, "ActorInStateAndLocation::Update", m_uNumUpdateTicks);
}

bool ActorInStateAndLocation::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("state", &m_sState))
        return AppObjectObjective::Fail(u"ActorInStateAndLocation", __LINE__, u"Could not load state");
    String location;
    // The file holds the location as a narrow string, and saving narrows it again to match.
    if (reader.Read("location", &location, true))
        m_sLocation = ToWide(location);
    reader.Read("updateticks", &m_uNumUpdateTicks, true);
    reader.Read("negation", &m_bNegation, true);
    reader.Read("repeatcheck", &m_bRepeatCheck, true);
    return true;
}

bool ActorInStateAndLocation::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("state", writer, m_sState))
        return AppObjectObjective::Fail(u"ActorInStateAndLocation", __LINE__, u"Could not save m_sState");
    if (!m_sLocation.empty() && !XML::Write<String>("location", writer, ToNarrow(m_sLocation)))
        return AppObjectObjective::Fail(u"ActorInStateAndLocation", __LINE__, u"Could not save m_sLocation");
    // One tick is the default and is left out; loading without the entry keeps it.
    if (m_uNumUpdateTicks != 1 && !XML::Write<uint16>("updateticks", writer, m_uNumUpdateTicks))
        return AppObjectObjective::Fail(u"ActorInStateAndLocation", __LINE__, u"Could not save m_ulNumUpdateTicks");
    return true;
}

bool ActorInStateAndLocation::OnUpdate(const EventData& /*data*/)
{
    if (!m_bRepeatCheck && Holds())
        SendOwnEvent(*this);
    return false;
}

bool ActorInStateAndLocation::Holds() const
{
    // Negation skips the state test altogether, leaving the location to decide.
    if (!m_bNegation && ObjectivesHost::Get()->GetStateName() != m_sState)
        return false;
    if (m_sLocation.empty())
        return true;
    WString location;
    // An unknown location fails in both modes. For a player somewhere else the comparison is
    // false, which differs from negation only when that is true, so just the negated objective
    // holds; at the location it is the other way round.
    return GetPlayerLocation(location) && (location == m_sLocation) != m_bNegation;
}
