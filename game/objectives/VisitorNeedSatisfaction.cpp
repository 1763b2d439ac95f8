/*
 * Counts the visitors whose chosen need reaches the target and is fulfilled when that holds for
 * all of them. The count runs only while the check flag is set; other polls return the last
 * result. The table of extra needs goes to the base class, which also loads the need and its
 * target.
 */
#include "game/objectives/VisitorNeedSatisfaction.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr NeedSatisfaction::ExtraNeed kVisitorNeeds[] = {
    {"animalworld", "ANIMALWORLD"}, {"animaldiversity", "SATANIMALDIVERSITY"}, {"decoration", "SATDECORATION"},
    {"satplants", "SATPLANTS"},     {"cleanness", "SATCLEANNESS"},
};
} // namespace

VisitorNeedSatisfaction::VisitorNeedSatisfaction()
    : NeedSatisfaction(kObjVisitorNeedSatisfaction, kVisitorNeeds, std::size(kVisitorNeeds))
{
}

bool VisitorNeedSatisfaction::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    const HashKey key = SatisfactionKey();
    const STDvector<GameObjectPtr> visitors = ObjectsWithVariable(VISITOR);
    const auto total = static_cast<int32>(visitors.size());
    int32 satisfied = 0;
    for (const GameObjectPtr& visitor : visitors)
    {
        // With a target of 0.6, active visitors at 0.6 and 0.5 plus an inactive one at 0.1 give 2
        // of 3: a value equal to the target is enough.
        const float* value = FindVariable<float>(*visitor, key);
        if (!(value && visitor->GetBoolVariable(ACTIVE) && *value < m_fTarget))
            ++satisfied;
    }
    SetProgressText(m_sProgressText, satisfied, total);
    // Without visitors the counts match at 0, so the second test keeps an empty place from
    // fulfilling the objective. A new count can also take an earlier fulfilment back.
    m_bFullfilled = satisfied == total && total > 0;
    m_bCheck = false;
    return m_bFullfilled;
}

WString VisitorNeedSatisfaction::GetText() const
{
    const WString need = NeedName();
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    // The target is stored as a fraction, so 0.6 is shown as 60.
    return GetTextWithParameter(language, m_sText, need, m_fTarget * 100.0f);
}

bool VisitorNeedSatisfaction::LoadParameters(XMLFile& reader)
{
    return LoadNeed(reader, u"Could not load need type parameter", u"Could not load need value parameter");
}
