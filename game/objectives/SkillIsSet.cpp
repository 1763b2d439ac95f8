/*
 * Looks through the objects with a marker for one skill in a wanted state, and builds a text from
 * the object's name and the skill's label. The skill list and the state list of an object are
 * parallel, so an index means the same skill in both. IsFulfilled polls the objects directly,
 * which is why Check turns every event down.
 */
#include "game/objectives/SkillIsSet.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

SkillIsSet::SkillIsSet() : AppObjectObjective(kObjSkillIsSet, false) {}

SkillIsSet::~SkillIsSet() = default;

bool SkillIsSet::IsFulfilled()
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    // By marker only, even when the file gave a name.
    manager->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    for (const uint32 id : ids)
    {
        GameObjectPtr object;
        // An id that no longer resolves, or an object without a skill list, is passed over and the
        // search goes on.
        if (!manager->GetObject(id, &object) || !object->HasVariable<STDvector<String>>(SKILLLIST))
            continue;
        const STDvector<String>& skills = object->GetVariable<STDvector<String>>(SKILLLIST);
        const STDvector<bool>& active = object->GetVariable<STDvector<bool>>(SKILLACTIVELIST, nullptr);
        // A damaged object may list more skills than states: a skill without one matches nothing.
        for (std::size_t i = 0; i < skills.size() && i < active.size(); ++i)
        {
            // Both must agree at the same index. With skills "a", "b" and states true, false, the
            // pair "b" and false matches; a skill that is not listed matches neither state.
            if (skills[i] == c_sName && active[i] == c_sValue)
            {
                m_bFullfilled = true;
                return true;
            }
        }
    }
    return false;
}

bool SkillIsSet::Check(const Objective& /*event*/)
{
    return false;
}

WString SkillIsSet::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    WString object;
    if (m_sObjectMarker.empty())
    {
        // The language object works on one current folder, so each lookup here is preceded by its
        // own SetFolder.
        language->SetFolder(m_sObjectFolder);
        object = language->GetEntry(m_sObjectName).textual;
    }
    else
    {
        // The marker itself serves as the name when no marked object can be found; otherwise the
        // first one found lends its name.
        object = m_sObjectMarker;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        STDvector<uint32> ids;
        manager->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
        GameObjectPtr first;
        if (!ids.empty() && manager->GetObject(ids.front(), &first))
            object = first->GetVariable<WString>(OBJECTNAME);
    }
    language->SetFolder(u"skills");
    const WString skill = language->GetEntry(ToWide(c_sName)).textual;
    language->SetFolder(m_sTextFolder);
    return GetTextWithParameter(language, m_sText, object, skill);
}

bool SkillIsSet::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("name", &c_sName))
        return Fail(u"SkillIsSet", __LINE__, u"Could not load c_sName parameter");
    if (!reader.Read("value", &c_sValue))
        return Fail(u"SkillIsSet", __LINE__, u"Could not load c_sValue parameter");
    return true;
}
