/*
 * Matches newly added flight entries against the entry the quest waits for. One class plays both
 * parts: LoadParameters fills the waiting objective, the second constructor fills an event, and
 * Check compares the two field by field. There is no polling, so an entry added before the
 * objective receives events is not noticed by this code.
 */
#include "game/objectives/FlightEntryAdded.h"

#include <string_view>

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/airline/FlightEntry.h"

namespace
{
// The keywords of "flighttype"; any other leaves the type 0, and transfers have none.
int32 FlightTypeOf(std::string_view keyword)
{
    if (keyword == "route")
        return FlightEntry_t::kRouteFlight;
    if (keyword == "order")
        return FlightEntry_t::kOrderFlight;
    if (keyword == "maintenance")
        return FlightEntry_t::kMaintenanceFlight;
    return 0;
}
} // namespace

FlightEntryAdded::FlightEntryAdded() : VelmoraObjective(kObjFlightEntryAdded, nullptr) {}

FlightEntryAdded::FlightEntryAdded(int32 flightType, const String& startPort, const String& targetPort, bool soon)
    : VelmoraObjective(kObjFlightEntryAdded, nullptr), m_iFlightType(flightType), m_sStartPort(startPort),
      m_sTargetPort(targetPort), m_bFirstPossibleSlot(soon)
{
}

bool FlightEntryAdded::Check(const Objective& event)
{
    const auto* added = dynamic_cast<const FlightEntryAdded*>(&event);
    // Events of another class fail the cast and are ignored, as are entries of another flight
    // type.
    if (!added || added->m_iFlightType != m_iFlightType)
        return false;
    const bool betweenPorts =
        m_iFlightType == FlightEntry_t::kRouteFlight || m_iFlightType == FlightEntry_t::kOrderFlight;
    // Ports matter only for route and order flights, and their direction counts: an entry from B
    // to A does not satisfy a wait for A to B.
    if (betweenPorts && (added->m_sStartPort != m_sStartPort || added->m_sTargetPort != m_sTargetPort))
        return false;
    // The flags must be equal, so a quest without "firstpossibleslot" accepts only entries that do
    // not depart soon.
    if (added->m_bFirstPossibleSlot != m_bFirstPossibleSlot)
        return false;
    m_bFullfilled = true;
    return true;
}

WString FlightEntryAdded::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"quest");
    return GetTextWithParameter(language, m_sText, m_sStartPort, m_sTargetPort);
}

bool FlightEntryAdded::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    // Both ports are read before the type is known, so they are needed in the file even for a
    // maintenance flight, where Check ignores them.
    if (!ReadPorts(reader, m_sStartPort, m_sTargetPort, u"DepositCheck - Could not load startport parameter",
                   u"DepositCheck - Could not load targetport parameter"))
        return false;
    String type;
    if (!reader.Read("flighttype", &type))
        return ParameterMissing(u"FlightEntryAdded", __LINE__, u"DepositCheck - Could not load type parameter");
    m_iFlightType = FlightTypeOf(type);
    reader.Read("firstpossibleslot", &m_bFirstPossibleSlot, true);
    // Set after the base's load, so this value stands whatever that load stored.
    m_bMeetingRoom = false;
    return true;
}
