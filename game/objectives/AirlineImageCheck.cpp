/*
 * Reads the image of the player's airline on each Update, refreshes the progress text and
 * fraction, and sends the objective once the target is reached.
 */
#include "game/objectives/AirlineImageCheck.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "game/economy/EconomyHost.h"
#include "game/objectives/ObjectivesHost.h"

AirlineImageCheck::AirlineImageCheck() : VelmoraObjective(kObjAirlineImageCheck, "AirlineImageCheck::OnUpdateEvent") {}

float AirlineImageCheck::GetProgress(int64& current, int64& target) const
{
    current = int64(Percent(m_fCurrent));
    target = int64(RoundedPercent(m_fTarget));
    return m_fProgress;
}

WString AirlineImageCheck::GetText() const
{
    return GetQuestText(ToWString(RoundedPercent(m_fTarget)));
}

bool AirlineImageCheck::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_fTarget))
        return ParameterMissing(u"AirlineImageCheck", __LINE__, u"Could not load value");
    return true;
}

void AirlineImageCheck::Update()
{
    m_fCurrent = EconomyHost::Get()->GetAirlineImage(ObjectivesHost::Get()->GetAvatarByPlayerNumber(GetPlayerNumber()));
    WriteProgressText(Percent(m_fCurrent), RoundedPercent(m_fTarget), false);
    // Not capped: an image of 0.9 against a target of 0.8 gives 1.125. A zero target gives 0
    // instead of a division by zero.
    m_fProgress = m_fTarget > 0.0f ? m_fCurrent / m_fTarget : 0.0f;
    // The raw fractions decide, so 0.799 misses a target of 0.8 whatever percentage the text
    // shows.
    if (m_fTarget <= m_fCurrent)
        SendSelf();
}
