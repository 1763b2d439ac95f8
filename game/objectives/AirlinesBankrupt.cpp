/*
 * Recounts the other players' airlines and the bankrupt ones among them on each Update, and sends
 * the objective when the bankrupt count is one less than the number of players.
 */
#include "game/objectives/AirlinesBankrupt.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/EconomyHost.h"
#include "game/objectives/ObjectivesHost.h"

AirlinesBankrupt::AirlinesBankrupt() : VelmoraObjective(kObjAirlinesBankrupt, "AirlinesBankrupt::OnUpdateEvent") {}

float AirlinesBankrupt::GetProgress(int64& current, int64& target) const
{
    current = m_iBankruptRivals;
    target = m_iRivals;
    return m_fProgress;
}

WString AirlinesBankrupt::GetText() const
{
    return GetQuestText();
}

void AirlinesBankrupt::Update()
{
    ObjectivesHost* host = ObjectivesHost::Get();
    const int32 players = host->GetPlayerCount();
    // Both are members read by GetProgress, so they start from 0 again or each Update would add to
    // the last.
    m_iRivals = m_iBankruptRivals = 0;
    for (int32 player = 0; player < players; ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar || !avatar->HasVariable<int32>(PLAYERNUMBER) ||
            avatar->GetVariable<int32>(PLAYERNUMBER) == GetPlayerNumber())
            continue;
        ++m_iRivals;
        if (EconomyHost::Get()->IsBankrupt(avatar))
            ++m_iBankruptRivals;
    }
    WriteProgressText(m_iBankruptRivals, m_iRivals);
    // With four players and two of three rivals bankrupt this is 2/3, and nothing is sent yet.
    m_fProgress = m_iRivals > 0 ? float(m_iBankruptRivals) / float(m_iRivals) : 0.0f;
    if (m_iBankruptRivals == players - 1)
        SendSelf();
}
