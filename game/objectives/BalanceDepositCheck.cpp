/*
 * Measures the airline's deposit in Update, which stores the amount and its fraction of the target
 * for GetProgress and calls SendSelf whenever the condition holds. LoadParameters has to supply
 * the target and the direction first, since both Update and GetText work from them.
 */
#include "game/objectives/BalanceDepositCheck.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"

BalanceDepositCheck::BalanceDepositCheck()
    : VelmoraObjective(kObjBalanceDepositCheck, "BalanceDepositCheck::OnUpdateEvent")
{
}

float BalanceDepositCheck::GetProgress(int64& current, int64& target) const
{
    current = m_iCurrent;
    target = m_iTarget;
    return m_fProgress;
}

WString BalanceDepositCheck::GetText() const
{
    WString value = ToWString(static_cast<long long>(m_iTarget));
    // Below a million the unit stays 0 and the plain digits are kept. The integer division drops
    // the remainder, so a target of 2,500,000 shows as 2 with the million label.
    const int64 unit = m_iTarget >= kBillion ? kBillion : m_iTarget >= kMillion ? kMillion : 0;
    if (unit != 0)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"global");
        value = BALANCE()->FormatMoney(m_iTarget / unit) + u" " +
                language->GetEntry(unit == kBillion ? u"billion" : u"million").textual;
    }
    return GetQuestText(value);
}

bool BalanceDepositCheck::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_iTarget))
        return ParameterMissing(u"BalanceDepositCheck", __LINE__, u"DepositCheck - Could not load value parameter");
    if (!reader.Read("negation", &m_bNegation))
        return ParameterMissing(u"BalanceDepositCheck", __LINE__, u"DepositCheck - Could not load negation parameter");
    return true;
}

void BalanceDepositCheck::Update()
{
    m_iCurrent = BALANCE()->GetDeposit(GetPlayerNumber());
    if (m_bNegation)
    {
        WriteProgressText(m_iTarget, m_iCurrent);
        m_fProgress = 0.0f;
        // Strictly below: a deposit equal to the target does not count here, while without
        // negation it does.
        if (m_iCurrent < m_iTarget)
            SendSelf();
        return;
    }
    WriteMoneyProgressText(m_iCurrent, m_iTarget);
    // Requiring both to be positive avoids a division by zero and a negative fraction for a debt;
    // 250 of 1,000 gives 0.25.
    m_fProgress = m_iCurrent > 0 && m_iTarget > 0 ? float(m_iCurrent) / float(m_iTarget) : 0.0f;
    if (m_iCurrent >= m_iTarget)
        SendSelf();
}
