/*
 * Looks up the addressed ids and destroys them from the front of the list, up to the number asked
 * for.
 */
#include "game/quests/ObjectDestroy.h"

#include <algorithm>

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"

ObjectDestroy::ObjectDestroy() : AppObjectCommand(kCmdObjectDestroy) {}

bool ObjectDestroy::LoadParameters(XMLFile& reader)
{
    reader.Read("objectnumber", &m_ulObjectNumber, true);
    return true;
}

bool ObjectDestroy::Execute()
{
    const STDvector<uint32> ids = FindAddressedIds();
    // 0 counts as 1, and the list caps the number: 5 with 3 ids destroys 3.
    const std::size_t limit = std::min<std::size_t>(m_ulObjectNumber != 0 ? m_ulObjectNumber : 1, ids.size());
    for (std::size_t i = 0; i < limit; ++i)
        AppGameObject::DestroyObject(ids[i], false, 0);
    return true;
}
