/*
 * Adds up the income of the matching facilities when a day event has set the check flag, then
 * keeps the result until the next one. The facilities are looked up afresh at each check, so ones
 * built or removed in between are taken into account.
 */
#include "game/objectives/FacilityIncome.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objects/FindVariable.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"

FacilityIncome::FacilityIncome() : DayChange(kObjFacilityIncome) {}

bool FacilityIncome::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    manager->FindObjectIds(ids, u"service", ToWide(m_sObjectName));
    const HashKey key = m_bTotal ? INCOMETOTAL : INCOME;
    int64 sum = 0;
    // Ids without an object and facilities without the income variable add nothing. The sum is
    // 64-bit although the single values are 32-bit, so many facilities cannot overflow it.
    for (const uint32 id : ids)
        if (const GameObject* facility = manager->PeekObject(id))
            if (const int32* income = FindVariable<int32>(*facility, key))
                sum += *income;
    SetProgressText(m_sProgressText, sum, m_iTarget);
    // Strictly above: incomes of 400 and 700 do not fulfil a target of 1,100.
    m_bFullfilled = sum > m_iTarget;
    m_bCheck = false;
    return m_bFullfilled;
}

WString FacilityIncome::GetText() const
{
    // The label must be fetched before the text folder is set, because LabelText leaves "service"
    // selected and the quest text would then be looked up there.
    const WString facility = LabelText(u"service", ToWide(m_sObjectName));
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, facility, m_iTarget);
}

bool FacilityIncome::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_iTarget))
        return DateParameterMissing(__LINE__, u"Could not load value parameter");
    if (!reader.Read("objectname", &m_sObjectName))
        return DateParameterMissing(__LINE__, u"Could not load objectname parameter");
    if (!reader.Read("total", &m_bTotal))
        return DateParameterMissing(__LINE__, u"Could not load total parameter");
    return true;
}
