/*
 * Counts the plants that take part and those whose need is satisfied, and is fulfilled when the
 * two counts agree. The base class loads the need and the target and supplies the variable key,
 * with kPlantNeeds adding needs of its own. There are two ways of counting, one for all plants and
 * one for a single name, and they treat inactive plants differently.
 */
#include "game/objectives/PlantNeedSatisfaction.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"
#include "game/objects/FindVariable.h"

namespace
{
// Handed to the base class as pointer and length, so a new entry needs no change in the
// constructor. Static storage keeps the pointer valid.
constexpr NeedSatisfaction::ExtraNeed kPlantNeeds[] = {
    {"irrigation", "SATIRRIGATION"},
    {"ground", "SATGROUND"},
    {"temperature", "SATTEMPERATURE"},
};
} // namespace

PlantNeedSatisfaction::PlantNeedSatisfaction()
    : NeedSatisfaction(kObjPlantNeedSatisfaction, kPlantNeeds, std::size(kPlantNeeds))
{
}

bool PlantNeedSatisfaction::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    const HashKey key = SatisfactionKey();
    const bool all = m_sObjectKind == "all";
    const WString kind = ToWide(m_sObjectKind);
    int16 takingPart = 0;
    int16 satisfied = 0;
    for (const GameObjectPtr& plant : ObjectsWithVariable(PLANT))
    {
        const float* value = FindVariable<float>(*plant, key);
        if (all)
        {
            // Every plant takes part; only an active one below the target is not satisfied.
            ++takingPart;
            // A plant that lacks the variable or is inactive counts as satisfied. Of five plants,
            // with one inactive and one active below the target, the text is 4/5.
            if (!(value && IsTakingPart(plant) && *value < m_fTarget))
                ++satisfied;
            continue;
        }
        // Here other names and inactive plants enter neither count: three plants of the name, one
        // of them inactive, give 2/2 at best.
        if (plant->GetName() != kind || !IsTakingPart(plant))
            continue;
        ++takingPart;
        if (!value || *value >= m_fTarget)
            ++satisfied;
    }
    SetProgressText(m_sProgressText, satisfied, takingPart);
    // With no plant counted, 0 equals 0, so the second condition keeps an empty park from
    // fulfilling the objective.
    m_bFullfilled = satisfied == takingPart && takingPart > 0;
    m_bCheck = false;
    return m_bFullfilled;
}

WString PlantNeedSatisfaction::GetText() const
{
    const WString need = NeedName();
    // Both names are fetched before the label's folder is set, so that their lookups cannot change
    // it afterwards.
    const WString plants = LabelText(u"plant", ToWide(m_sObjectKind), true);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, need, m_fTarget, plants);
}

bool PlantNeedSatisfaction::LoadParameters(XMLFile& reader)
{
    if (!LoadNeed(reader, u"Could not load need parameter", u"Could not load value parameter"))
        return false;
    if (!reader.Read("objectkind", &m_sObjectKind))
        return DateParameterMissing(__LINE__, u"Could not load kind parameter");
    return true;
}
