/*
 * Looks the variable's key up by name until one is found, then keeps it for later runs.
 */
#include "game/quests/ObjectVariableCommand.h"

#include "base/gameobject/HashKeyCache.h"

ObjectVariableCommand::ObjectVariableCommand(int32 type) : AppObjectCommand(type) {}

void ObjectVariableCommand::ResolveHashKey()
{
    if (m_HashKey == HashKey())
        m_HashKey = HashKeyCache::GetKey(m_sParameterHashKeyString);
}
