/*
 * Compares the statistic's park value with a loaded target and shows both as progress. This
 * happens only while the check flag is set; other calls return the stored verdict, which a later
 * check can take back.
 */
#include "game/objectives/ParkEvaluationReached.h"

#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"

ParkEvaluationReached::ParkEvaluationReached() : DayChange(kObjParkEvaluationReached) {}

bool ParkEvaluationReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    m_dCurrent = STATISTIC()->m_dParkValue;
    SetProgressText(m_sProgressText, m_dCurrent, m_dTarget);
    // Judged on the full doubles, not on the rounded text: 999.96 against 1000 is shown as
    // 1000/1000 but is not enough.
    m_bFullfilled = m_dCurrent >= m_dTarget;
    m_bCheck = false;
    return m_bFullfilled;
}

WString ParkEvaluationReached::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_dTarget);
}

bool ParkEvaluationReached::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_dTarget))
        return DateParameterMissing(__LINE__, u"Could not load value parameter");
    return true;
}
