/*
 * Compares the player's net worth from the balance with a money target on each Update, and sends
 * the objective when it is reached.
 */
#include "game/objectives/AirlineValueCheck.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"

AirlineValueCheck::AirlineValueCheck() : VelmoraObjective(kObjAirlineValueCheck, "AirlineValueCheck::OnUpdateEvent") {}

float AirlineValueCheck::GetProgress(int64& current, int64& target) const
{
    current = m_iCurrent;
    target = m_iTarget;
    return m_fProgress;
}

WString AirlineValueCheck::GetText() const
{
    return GetQuestText(BALANCE()->FormatMoney(m_iTarget));
}

bool AirlineValueCheck::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_iTarget))
        return ParameterMissing(u"AirlineValueCheck", __LINE__, u"Could not load object m_sParameterHashKeyString");
    return true;
}

void AirlineValueCheck::Update()
{
    m_iCurrent = BALANCE()->GetNetWorth(GetPlayerNumber());
    WriteMoneyProgressText(m_iCurrent, m_iTarget);
    // A negative net worth gives 0 progress, not a negative fraction; 250000 of 1000000 gives
    // 0.25.
    m_fProgress = m_iCurrent > 0 && m_iTarget > 0 ? float(m_iCurrent) / float(m_iTarget) : 0.0f;
    // Tests the amounts, not m_fProgress, since a float cannot hold every large int64 exactly.
    if (m_iCurrent >= m_iTarget)
        SendSelf();
}
