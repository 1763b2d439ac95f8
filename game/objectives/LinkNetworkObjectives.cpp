/*
 * Answers questions about the links around one object: whether it lies on a ring, and whether a
 * gate is connected to it. Both objectives pick the first watched object through FirstWatched and
 * then query ObjectLinkManager on each evaluation; Check refuses every event, so the answer comes
 * from these evaluations alone. The hash key's name is loaded and saved as text, and the key is
 * resolved only when first needed.
 */
#include "game/objectives/LinkNetworkObjectives.h"

#include <unordered_set>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/XMLFile.h"

namespace
{
// The object of the first watched id (null when it is gone); false for no watched id. The
// flag key is resolved once.
bool FirstWatched(const AppObjectObjective& objective, HashKey& key, const String& name, GameObjectPtr& object)
{
    // True does not promise an object: an id may be watched while the pointer is null, so callers
    // test it separately.
    const STDvector<uint32> watched = objective.GetWatchedObjects();
    if (watched.empty())
        return false;
    // A default key marks one not yet resolved; once it is resolved, a change to the name has no
    // effect.
    if (key == HashKey())
        key = HashKeyCache::GetKey(name);
    GameObjectManager::GetInstance()->GetObject(watched.front(), &object);
    return true;
}

bool LoadHashKey(XMLFile& reader, String& name, const char16_t* source)
{
    if (!reader.Read("hashkey", &name))
        return AppObjectObjective::Fail(source, __LINE__, u"Could not load hashkey parameter");
    return true;
}
} // namespace

IsRing::IsRing() : AppObjectObjective(kObjIsRing, false) {}

IsRing::~IsRing() = default;

bool IsRing::IsFulfilled()
{
    GameObjectPtr object;
    if (!FirstWatched(*this, m_HashKey, m_sHashKey, object))
        return false;
    // A vanished object counts as no ring and clears the flag, unlike in ContainsGate, which
    // returns false there but leaves its flag.
    m_bFullfilled = object && ObjectLinkManager::GetInstance()->IsInLoop(object, m_HashKey);
    return m_bFullfilled;
}

bool IsRing::Check(const Objective& /*event*/)
{
    return false;
}

WString IsRing::GetText() const
{
    return GetPlainText(*this);
}

bool IsRing::LoadParameters(XMLFile& reader)
{
    return LoadHashKey(reader, m_sHashKey, u"IsRing");
}

bool IsRing::SaveParameters(XMLFile& writer) const
{
    return XML::Write<String>("hashkey", writer, m_sHashKey);
}

ContainsGate::ContainsGate() : AppObjectObjective(kObjContainsGate, false) {}

ContainsGate::~ContainsGate() = default;

bool ContainsGate::IsFulfilled()
{
    // A vanished object leaves the last answer.
    GameObjectPtr object;
    if (!FirstWatched(*this, m_HashKey, m_sHashKey, object) || !object)
        return false;
    std::unordered_set<uint32> network;
    ObjectLinkManager::GetInstance()->CollectLinked(object->GetId(), network);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // Cleared only now, when there is a network to examine; the loop stops at the first gate.
    m_bFullfilled = false;
    for (const uint32 id : network)
    {
        const GameObject* linked = manager->PeekObject(id);
        if (linked && linked->GetBoolVariable(GATE))
        {
            m_bFullfilled = true;
            break;
        }
    }
    return m_bFullfilled;
}

bool ContainsGate::Check(const Objective& /*event*/)
{
    return false;
}

WString ContainsGate::GetText() const
{
    return GetPlainText(*this);
}

bool ContainsGate::LoadParameters(XMLFile& reader)
{
    return LoadHashKey(reader, m_sHashKey, u"ContainsGate");
}

bool ContainsGate::SaveParameters(XMLFile& writer) const
{
    return XML::Write<String>("hashkey", writer, m_sHashKey);
}
