/*
 * Computes the profit inside Check rather than in a later poll: it gathers the facilities, sums
 * income and running costs, and stores and returns the verdict. The base's Check runs first for
 * its own bookkeeping, and the check flag is cleared at the end because the work is already done.
 * The result is assigned anew each time, so it can turn false again.
 */
#include "game/objectives/FacilityProfit.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"
#include "game/objects/FindVariable.h"

namespace
{
int64 FacilityValue(const GameObject& facility, HashKey key)
{
    // A missing variable counts as 0, so a facility with income but no cost entry can still be
    // summed.
    const int32* value = FindVariable<int32>(facility, key);
    return value ? *value : 0;
}
} // namespace

FacilityProfit::FacilityProfit() : MonthChange(kObjFacilityProfit) {}

bool FacilityProfit::Check(const Objective& event)
{
    MonthChange::Check(event);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    // A marker, when given, replaces the name as the way to pick facilities; the folder applies to
    // both.
    if (m_sObjectMarker.empty())
        manager->FindObjectIds(ids, m_sObjectFolder, m_sObjectName);
    else
        manager->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    int64 income = 0;
    // 64 bits: many facilities' running costs overflow 32.
    int64 costs = 0;
    for (const uint32 id : ids)
    {
        const GameObject* facility = manager->PeekObject(id);
        if (!facility)
            continue;
        // With the totals a facility adds both its totals and its month's values.
        if (m_bTotal && facility->HasVariable<int32>(INCOMETOTAL))
        {
            income += FacilityValue(*facility, INCOMETOTAL);
            costs += FacilityValue(*facility, MAINTENANCETOTAL);
        }
        // The income variable decides for both values: a facility without it adds no monthly
        // running costs either.
        if (facility->HasVariable<int32>(INCOME))
        {
            income += FacilityValue(*facility, INCOME);
            costs += FacilityValue(*facility, MAINTENANCEMONTH);
        }
    }
    // Dividing the sum rounds once instead of once per facility: costs of 45 and 45 give 90 / 30 =
    // 3, where separate divisions would give 1 + 1. Income of 5,000 with costs of 60,000 leaves a
    // profit of 3,000.
    const int64 profit = income - costs / 30;
    SetProgressText(m_sProgressText, profit, m_iTarget);
    m_bFullfilled = profit > m_iTarget;
    m_bCheck = false;
    return m_bFullfilled;
}

WString FacilityProfit::GetText() const
{
    const WString facility = LabelText(m_sObjectFolder, m_sObjectName);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, m_iTarget, facility);
}

bool FacilityProfit::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("value", &m_iTarget))
        return DateParameterMissing(__LINE__, u"Could not load value parameter");
    // The name is required even when a marker picks the facilities, because GetText takes the
    // label from it.
    if (!reader.Read("objectname", &text))
        return DateParameterMissing(__LINE__, u"Could not load objectname parameter");
    m_sObjectName = ToWide(text);
    if (!reader.Read("objectfolder", &text))
        return DateParameterMissing(__LINE__, u"Could not load objectname parameter");
    m_sObjectFolder = ToWide(text);
    // Without a marker the member stays empty, which selects the search by name in Check.
    if (reader.Read("objectmarker", &text, true))
        m_sObjectMarker = ToWide(text);
    if (!reader.Read("total", &m_bTotal))
        return DateParameterMissing(__LINE__, u"Could not load total parameter");
    return true;
}
