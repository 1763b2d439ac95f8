/*
 * Compares one need value of the animals with a target and caches the answer until the next check
 * is asked for. IsFulfilled goes through the objects carrying ANIMAL, drops those that do not take
 * part, and counts the satisfied ones among the rest. The need is read by LoadNeed and turned into
 * a variable key by SatisfactionKey, with kAnimalNeeds handed to the base class for the needs of
 * animals.
 */
#include "game/objectives/AnimalNeedSatisfaction.h"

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
constexpr NeedSatisfaction::ExtraNeed kAnimalNeeds[] = {
    {"herdsize", "SATHERDSIZE"}, {"cleanness", "SATCLEANNESS"}, {"temperature", "SATTEMPERATURE"},
    {"ground", "SATGROUND"},     {"satplants", "SATPLANTS"},
};
} // namespace

AnimalNeedSatisfaction::AnimalNeedSatisfaction()
    : NeedSatisfaction(kObjAnimalNeedSatisfaction, kAnimalNeeds, std::size(kAnimalNeeds))
{
}

bool AnimalNeedSatisfaction::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    const HashKey key = SatisfactionKey();
    const bool all = m_sObjectKind == "all";
    int16 takingPart = 0;
    int16 satisfied = 0;
    for (const GameObjectPtr& animal : ObjectsWithVariable(ANIMAL))
    {
        const float* value = FindVariable<float>(*animal, key);
        const String* kind = FindVariable<String>(*animal, KIND);
        // With "all" an animal without the need is left out of both counts; with a kind, animals
        // of another kind or of none are.
        if (!IsTakingPart(animal) || (all ? !value : !(kind && *kind == m_sObjectKind)))
            continue;
        ++takingPart;
        // Of a kind, an animal without the need has nothing missing.
        if (value ? *value >= m_fTarget : !all)
            ++satisfied;
    }
    SetProgressText(m_sProgressText, satisfied, takingPart);
    // Three of four is not enough, and neither is zero of zero: without animals taking part
    // nothing counts as satisfied.
    m_bFullfilled = satisfied == takingPart && takingPart > 0;
    m_bCheck = false;
    return m_bFullfilled;
}

WString AnimalNeedSatisfaction::GetText() const
{
    const WString need = NeedName();
    const WString animals =
        m_sObjectKind == "all" ? LabelText(u"global", u"animal") : LabelText(u"kind", ToWide(m_sObjectKind), true);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    // The target is a fraction, so 0.75 is passed as 75.
    return GetTextWithParameter(language, m_sText, need, animals, m_fTarget * 100.0f);
}

bool AnimalNeedSatisfaction::LoadParameters(XMLFile& reader)
{
    if (!LoadNeed(reader, u"Could not load Need parameter", u"Could not load need Value parameter"))
        return false;
    if (!reader.Read("objectkind", &m_sObjectKind))
        return DateParameterMissing(__LINE__, u"Could not load ObjectKindparameter");
    return true;
}
