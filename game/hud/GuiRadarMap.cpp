#include "game/hud/GuiRadarMap.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

GuiRadarMap* GUIRADARMAP()
{
    return GuiRadarMap::Instance();
}

void GuiRadarMap::AddObjectIcon(GameObjectPtr /*object*/) {}

void GuiRadarMap::RemoveObjectIcon(uint32 id)
{
    std::erase(m_QuestIcons, id);
}

void GuiRadarMap::RefreshQuestIcon(GameObjectPtr object)
{
    if (!m_bShown || !object || !object->HasVariable<bool>(QUESTHIGHLIGHT))
        return;
    const uint32 id = object->GetId();
    std::erase(m_QuestIcons, id);
    if (object->GetVariable<bool>(QUESTHIGHLIGHT))
        m_QuestIcons.push_back(id);
}

bool GuiRadarMap::HasQuestIcon(uint32 id) const
{
    return std::find(m_QuestIcons.begin(), m_QuestIcons.end(), id) != m_QuestIcons.end();
}
