/*
 * Compares the park's sale value with a loaded target when the check flag is set, and keeps the
 * verdict in between. Doubles are compared, whole numbers are shown.
 */
#include "game/objectives/ParkValueReached.h"

#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"

ParkValueReached::ParkValueReached() : DayChange(kObjParkValueReached) {}

bool ParkValueReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    m_dCurrent = STATISTIC()->m_dParkSellValue;
    SetProgressText(m_sProgressText, TruncateToInt32(m_dCurrent), TruncateToInt32(m_dTarget));
    // Uses the uncut values: with a target of 1000.5, a value of 1000.2 is shown as 1000/1000 and
    // still does not fulfil the objective.
    m_bFullfilled = m_dCurrent >= m_dTarget;
    m_bCheck = false;
    return m_bFullfilled;
}

WString ParkValueReached::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, TruncateToInt32(m_dTarget));
}

bool ParkValueReached::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_dTarget))
        return DateParameterMissing(__LINE__, u"Could not load  value parameter");
    return true;
}
