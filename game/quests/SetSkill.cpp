/*
 * Changes one skill on one object by treating three parallel lists as a table: SKILLLIST holds the
 * names, and the same index in SKILLACTIVELIST and SKILLPROGRESSLIST holds the flag and the
 * progress. Execute walks the ids found for the marker, skips objects that cannot take both
 * values, writes to the first that can and stops there.
 */
#include "game/quests/SetSkill.h"

#include <algorithm>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

SetSkill::SetSkill() : AppObjectCommand(kCmdSetSkill) {}

bool SetSkill::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("name", &m_sSkillName))
        return QuestCommandFailed(u"SetSkill", __LINE__, u"Could not load c_sName parameter");
    if (!reader.Read("value", &m_bActive))
        return QuestCommandFailed(u"SetSkill", __LINE__, u"Could not load c_sValue parameter");
    if (!reader.Read("progress", &m_fProgress))
        return QuestCommandFailed(u"SetSkill", __LINE__, u"Could not load c_sProgress parameter");
    return true;
}

bool SetSkill::Execute()
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    STDvector<uint32> ids;
    objects->FindObjectsByMarker(m_sObjectFolder, m_sObjectMarker, ids);
    for (uint32 id : ids)
    {
        GameObjectPtr object;
        // The order of the checks matters: the variables are asked for only after GetObject has
        // succeeded in filling in the object.
        if (!objects->GetObject(id, &object) || !object->HasVariable<STDvector<String>>(SKILLLIST) ||
            !object->HasVariable<STDvector<bool>>(SKILLACTIVELIST))
            continue;
        const STDvector<String>& skills = object->GetVariable<STDvector<String>>(SKILLLIST);
        const auto found = std::find(skills.begin(), skills.end(), m_sSkillName);
        if (found == skills.end())
            continue;
        // The place of the name is the place in the other two lists, so a skill found third gives
        // index 2.
        const std::size_t index = static_cast<std::size_t>(found - skills.begin());
        STDvector<bool>& active = object->GetVariable<STDvector<bool>>(SKILLACTIVELIST);
        // A pointer lets a missing progress list be handled together with the lists that are too
        // short, without asking for a variable that is not there.
        STDvector<float>* progress = object->HasVariable<STDvector<float>>(SKILLPROGRESSLIST)
                                         ? &object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST)
                                         : nullptr;
        // Shorter lists than SKILLLIST would take the write past their end.
        if (index >= active.size() || !progress || index >= progress->size())
        {
            ErrorAt(u"SetSkill", __LINE__)
                ->DebugFormat(u"SetSkill: skill # of object # has no active flag or progress", ToWide(m_sSkillName),
                              object->GetName());
            continue;
        }
        // Both bounds have been checked by now, so a skill does not get a new flag while keeping
        // its old progress.
        active[index] = m_bActive;
        (*progress)[index] = m_fProgress;
        // The lists were edited through references, so each change is announced separately
        // afterwards.
        object->SetVariableChanged<STDvector<bool>>(SKILLACTIVELIST);
        object->SetVariableChanged<STDvector<float>>(SKILLPROGRESSLIST);
        return true;
    }
    // Reached when the marker finds no object, or when each one found lacks the skill or a usable
    // place in the lists.
    return false;
}
