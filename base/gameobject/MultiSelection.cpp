#include "base/gameobject/MultiSelection.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"

namespace
{
std::set<uint32>& Selection()
{
    static std::set<uint32> s_selection;
    return s_selection;
}

// Only objects that carry the variable show the mark; the accessor reports the others.
void Mark(uint32 id, const WString& value)
{
    GameObjectPtr object;
    if (GameObjectManager::GetInstance()->GetObject(id, &object))
        object->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION) = value;
}
} // namespace

const std::set<uint32>& MultiSelection::GetIds()
{
    return Selection();
}

const WString& MultiSelection::GetMarker()
{
    static const WString s_marker(u"multiselection");
    return s_marker;
}

bool MultiSelection::Add(uint32 id)
{
    if (Selection().count(id))
        return false;
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object))
        return false;
    object->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION) = GetMarker();
    Selection().insert(id);
    return true;
}

void MultiSelection::Remove(uint32 id)
{
    if (!Selection().count(id))
        return;
    Mark(id, WString());
    // An id whose object is gone leaves too: kept, it could never be deselected.
    Selection().erase(id);
}

void MultiSelection::Clear()
{
    for (const uint32 id : Selection())
        Mark(id, WString());
    Selection().clear();
}

bool MultiSelection::Contains(uint32 id)
{
    return Selection().count(id) != 0;
}
