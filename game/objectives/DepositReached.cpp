/*
 * Judges the economy's deposit once per day event: IsFulfilled recomputes the result while the
 * check flag is set, clears the flag and returns the stored result until the next event.
 */
#include "game/objectives/DepositReached.h"

#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"

DepositReached::DepositReached() : DayChange(kObjDepositReached) {}

bool DepositReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    m_iCurrent = ECOSIM()->GetDeposit();
    SetProgressText(m_sProgressText, m_iCurrent, m_iTarget);
    // The result is assigned, not only raised, so it can turn false again. At a target of 1,000 a
    // deposit of exactly 1,000 fulfils the normal form but not the negated one.
    m_bFullfilled = m_bNegation ? m_iCurrent < m_iTarget : m_iCurrent >= m_iTarget;
    m_bCheck = false;
    return m_bFullfilled;
}

WString DepositReached::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_iTarget);
}

bool DepositReached::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_iTarget))
        return DateParameterMissing(__LINE__, u"Could not load c_sValue parameter");
    reader.Read("negation", &m_bNegation, true);
    SetProgressText(m_sProgressText, ECOSIM()->GetDeposit(), m_iTarget);
    return true;
}
