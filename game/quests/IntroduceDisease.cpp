/*
 * Gathers the animals of the wanted kind that are active, draws one and writes the disease into
 * its DISEASE variable. The candidates are collected anew at each run, so two runs may draw the
 * same animal, and the later disease then replaces the earlier one.
 */
#include "game/quests/IntroduceDisease.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

IntroduceDisease::IntroduceDisease() : AppObjectCommand(kCmdIntroduceDisease) {}

bool IntroduceDisease::LoadParameters(XMLFile& reader)
{
    // Optional, unlike the kind: a file without it leaves the default "0".
    reader.Read("value", &m_sParamterValue, true);
    if (!reader.Read("objectkind", &m_sObjectKind))
        return QuestCommandFailed(u"IntroduceDisease", __LINE__, u"Could not load objectkind");
    return true;
}

bool IntroduceDisease::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("value", writer, m_sParamterValue))
        return QuestCommandFailed(u"IntroduceDisease", __LINE__, u"Could not save Object m_sParamterValue");
    return XML::Write<String>("objectkind", writer, m_sObjectKind);
}

bool IntroduceDisease::Execute()
{
    STDvector<GameObjectPtr> animals;
    GameObjectManager::GetInstance()->GetFlaggedObjects(animals, ANIMAL);
    STDvector<GameObjectPtr> candidates;
    // HasVariable is tested first, so GetVariable is asked only of animals that carry a KIND.
    for (const GameObjectPtr& animal : animals)
        if (animal->HasVariable<String>(KIND) && animal->GetVariable<String>(KIND) == m_sObjectKind &&
            animal->GetBoolVariable(ACTIVE))
            candidates.push_back(animal);
    // This also guards the draw below: with no candidates, size() - 1 would wrap round to a huge
    // bound.
    if (candidates.empty())
        return true;

    // The bound is the highest index itself: with 3 candidates it is 2, and the draw is from 0 to
    // 2.
    const GameObjectPtr& chosen = candidates[MTRAND()->RandIntMax(static_cast<uint32>(candidates.size() - 1))];
    if (chosen->HasVariable<String>(DISEASE))
        chosen->GetVariable<String>(DISEASE) = m_sParamterValue;
    else
        chosen->AddVariable<String>("disease", m_sParamterValue);
    return true;
}
