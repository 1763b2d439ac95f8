/*
 * Compares the park level with a loaded target when the check flag is set, and otherwise repeats
 * the last verdict.
 */
#include "game/objectives/ParkLevelReached.h"

#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"

ParkLevelReached::ParkLevelReached() : MonthChange(kObjParkLevelReached) {}

bool ParkLevelReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    const int32 level = STATISTIC()->m_iParkLevel;
    SetProgressText(m_sProgressText, level, m_iTarget);
    // Assigned, not just raised: with a target of 3, a level that drops from 3 to 2 makes the
    // objective unfulfilled again.
    m_bFullfilled = level >= m_iTarget;
    m_bCheck = false;
    return m_bFullfilled;
}

WString ParkLevelReached::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_iTarget);
}

bool ParkLevelReached::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_iTarget))
        return DateParameterMissing(__LINE__, u"Could not load value parameter");
    // Has to follow the read, since the text includes the target. Only the text is written here;
    // the verdict waits for a check.
    SetProgressText(m_sProgressText, STATISTIC()->m_iParkLevel, m_iTarget);
    return true;
}
