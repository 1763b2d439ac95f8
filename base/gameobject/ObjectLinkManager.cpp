#include "base/gameobject/ObjectLinkManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/StartsWith.h"

namespace
{
using IdList = STDvector<uint32>;

GameObjectPtr Lookup(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The object's links, or null when it was never linked (no record).
IdList* FindList(GameObject& object)
{
    auto& table = object.GetTable<VAR_ULONG_VECTOR>();
    const auto found = table.find(LINKEDOBJECTS);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

IdList& EnsureList(GameObject& object)
{
    if (IdList* list = FindList(object))
        return *list;
    object.AddVariable<IdList>("linkedobjects", IdList());
    return *FindList(object);
}

bool Contains(const IdList& list, uint32 id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void AddUnlessPresent(IdList& list, uint32 id)
{
    if (!Contains(list, id))
        list.push_back(id);
}

bool EraseFirst(IdList& list, uint32 id)
{
    const auto found = std::find(list.begin(), list.end(), id);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// Two ends touch when they are within 1.0 in x and in y; height does not count.
bool Touch(const NiPoint3& a, const NiPoint3& b)
{
    return std::fabs(a.x - b.x) < 1.0f && std::fabs(a.y - b.y) < 1.0f;
}
} // namespace

void ObjectLinkManager::Link(const GameObjectPtr& a, const GameObjectPtr& b)
{
    if (!a || !b)
        return;
    AddUnlessPresent(EnsureList(*a), b->GetId());
    AddUnlessPresent(EnsureList(*b), a->GetId());
}

void ObjectLinkManager::LinkIds(uint32 a, uint32 b)
{
    if (a == 0 || b == 0)
        return;
    if (GameObjectPtr first = Lookup(a))
        AddUnlessPresent(EnsureList(*first), b);
    if (GameObjectPtr second = Lookup(b))
        AddUnlessPresent(EnsureList(*second), a);
}

void ObjectLinkManager::AddLink(uint32 linkedId, uint32 ownerId)
{
    if (linkedId == 0 || ownerId == 0)
        return;
    if (GameObjectPtr owner = Lookup(ownerId))
        AddUnlessPresent(EnsureList(*owner), linkedId);
}

void ObjectLinkManager::TransferLinks(const GameObjectPtr& from, const GameObjectPtr& to)
{
    // Handing links to the same object would only empty its list.
    if (!from || !to || from == to)
        return;
    IdList& target = EnsureList(*to);
    // A copy: the replacements below may reach from's own list.
    const IdList links = from->GetVariable<IdList>(LINKEDOBJECTS);
    for (const uint32 id : links)
    {
        AddUnlessPresent(target, id);
        if (GameObjectPtr linked = Lookup(id))
            ReplaceLink(linked, from, to);
    }
    if (IdList* source = FindList(*from))
        IdList().swap(*source);
}

void ObjectLinkManager::TransferLinks(uint32 from, uint32 to)
{
    GameObjectPtr source = Lookup(from);
    GameObjectPtr target = Lookup(to);
    TransferLinks(source, target);
}

void ObjectLinkManager::ReplaceLink(const GameObjectPtr& owner, const GameObjectPtr& oldObject,
                                    const GameObjectPtr& newObject)
{
    if (!owner || !oldObject || !newObject)
        return;
    IdList& list = owner->GetVariable<IdList>(LINKEDOBJECTS);
    std::replace(list.begin(), list.end(), oldObject->GetId(), newObject->GetId());
}

uint32 ObjectLinkManager::CountLinks(const GameObjectPtr& object)
{
    const IdList* list = object ? FindList(*object) : nullptr;
    return list ? static_cast<uint32>(list->size()) : 0;
}

uint32 ObjectLinkManager::CountLinks(uint32 id)
{
    return CountLinks(Lookup(id));
}

uint32 ObjectLinkManager::GetLinkedId(const GameObjectPtr& object, uint32 index)
{
    const IdList* list = object ? FindList(*object) : nullptr;
    return list && index < list->size() ? (*list)[index] : 0;
}

uint32 ObjectLinkManager::GetLinkedId(uint32 id, uint32 index)
{
    return GetLinkedId(Lookup(id), index);
}

uint32 ObjectLinkManager::FindLinkedObject(const GameObjectPtr& object, HashKey flag, uint32 n)
{
    const IdList* list = object ? FindList(*object) : nullptr;
    if (!list)
        return 0;
    for (const uint32 id : *list)
    {
        GameObjectPtr linked = Lookup(id);
        if (linked && linked->GetBoolVariable(flag))
        {
            if (n == 0)
                return id;
            --n;
        }
    }
    return 0;
}

uint32 ObjectLinkManager::FindLinkedObject(uint32 id, HashKey flag)
{
    return FindLinkedObject(Lookup(id), flag, 0);
}

uint32 ObjectLinkManager::CountLinkedObjects(const GameObjectPtr& object, HashKey flag)
{
    const IdList* list = object ? FindList(*object) : nullptr;
    if (!list)
        return 0;
    uint32 count = 0;
    for (const uint32 id : *list)
    {
        GameObjectPtr linked = Lookup(id);
        if (linked && linked->GetBoolVariable(flag))
            ++count;
    }
    return count;
}

void ObjectLinkManager::UnlinkAll(const GameObjectPtr& object)
{
    IdList* list = object ? FindList(*object) : nullptr;
    if (!list)
        return;
    const uint32 self = object->GetId();
    for (const uint32 id : IdList(*list))
    {
        GameObjectPtr linked = Lookup(id);
        if (IdList* other = linked ? FindList(*linked) : nullptr)
            EraseFirst(*other, self);
    }
    // Looked up again: the object may have listed itself.
    if (IdList* own = FindList(*object); own && !own->empty())
        IdList().swap(*own);
}

void ObjectLinkManager::UnlinkAll(uint32 id)
{
    UnlinkAll(Lookup(id));
}

void ObjectLinkManager::UnlinkFirstFlagged(const GameObjectPtr& object, HashKey flag)
{
    IdList* list = object ? FindList(*object) : nullptr;
    if (!list)
        return;
    const uint32 self = object->GetId();
    for (auto it = list->begin(); it != list->end(); ++it)
    {
        GameObjectPtr linked = Lookup(*it);
        if (!linked || !linked->GetBoolVariable(flag))
            continue;
        IdList* other = FindList(*linked);
        if (!other || !Contains(*other, self))
            continue;
        EraseFirst(*other, self);
        // Looked up again: erasing from the other side may have changed this list.
        EraseFirst(*FindList(*object), linked->GetId());
        return;
    }
}

void ObjectLinkManager::CollectLinkedWithFlag(const GameObjectPtr& object, HashKey flag,
                                              STDvector<uint32>& out)
{
    out.clear();
    const IdList* list = object ? FindList(*object) : nullptr;
    if (!list)
        return;
    for (const uint32 id : *list)
    {
        GameObjectPtr linked = Lookup(id);
        if (linked && linked->HasVariable<bool>(flag))
            out.push_back(id);
    }
}

void ObjectLinkManager::CollectLinked(uint32 id, std::unordered_set<uint32>& ids)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObject* start = manager->PeekObject(id);
    if (!start)
        return;
    // Breadth first over a list of its own, so long chains cannot exhaust the call stack;
    // the walk changes no object, so it reads the lists in place and holds no handles.
    STDvector<GameObject*> pending{start};
    for (std::size_t next = 0; next < pending.size(); ++next)
        for (const uint32 linked : pending[next]->GetVariable<IdList>(LINKEDOBJECTS))
        {
            if (!ids.insert(linked).second)
                continue;
            if (GameObject* object = manager->PeekObject(linked))
                pending.push_back(object);
        }
}

void ObjectLinkManager::CollectLinkedByName(uint32 id, std::set<uint32>& ids, const WString& prefix)
{
    GameObjectPtr start = Lookup(id);
    if (!start || !StartsWith(prefix, start->GetName()))
        return;
    STDvector<GameObjectPtr> pending{start};
    while (!pending.empty())
    {
        GameObjectPtr object = std::move(pending.back());
        pending.pop_back();
        const IdList* list = FindList(*object);
        if (!list)
            continue;
        for (const uint32 linked : IdList(*list))
        {
            if (ids.count(linked))
                continue;
            GameObjectPtr next = Lookup(linked);
            if (!next || !StartsWith(prefix, next->GetName()))
                continue;
            ids.insert(linked);
            pending.push_back(std::move(next));
        }
    }
}

bool ObjectLinkManager::IsInLoop(const GameObjectPtr& object, HashKey flag)
{
    if (!object)
        return false;
    // Only registered objects with the flag set are part of a chain, the start included:
    // the chain closes by entering it again.
    const auto walkable = [flag](uint32 id)
    {
        GameObjectPtr found = Lookup(id);
        return found && found->GetBoolVariable(flag) ? found : GameObjectPtr();
    };
    const uint32 start = object->GetId();
    const GameObjectPtr self = walkable(start);
    const IdList* firstSteps = self ? FindList(*self) : nullptr;
    if (!firstSteps)
        return false;
    // A closed chain of at least three is start -> first -> second -> ... -> start with
    // no object twice. So for each first step, look for a way from its links back to
    // the start that does not pass through the first step again. Each search enters an
    // object at most once: it ends on any set of links, however they close on themselves.
    for (const uint32 first : *firstSteps)
    {
        const GameObjectPtr firstObject = first == start ? GameObjectPtr() : walkable(first);
        if (!firstObject)
            continue;
        std::unordered_set<uint32> seen{start, first};
        STDvector<GameObjectPtr> pending{firstObject};
        bool firstStep = true;
        while (!pending.empty())
        {
            const GameObjectPtr current = std::move(pending.back());
            pending.pop_back();
            const IdList* list = FindList(*current);
            if (!list)
                continue;
            for (const uint32 id : *list)
            {
                // Back at the start past at least two others; a first step straight back
                // is only the link between two objects.
                if (id == start && !firstStep)
                    return true;
                if (!seen.insert(id).second)
                    continue;
                if (GameObjectPtr next = walkable(id))
                    pending.push_back(std::move(next));
            }
            firstStep = false;
        }
    }
    return false;
}

int32 ObjectLinkManager::GetTouchingEnds(const GameObjectPtr& a, const GameObjectPtr& b)
{
    if (!a || !b)
        return 0;
    const NiPoint3 aFront = a->GetVariable<NiPoint3>(FRONTTRANSLATION);
    const NiPoint3 aBack = a->GetVariable<NiPoint3>(BACKTRANSLATION);
    const NiPoint3 bFront = b->GetVariable<NiPoint3>(FRONTTRANSLATION);
    const NiPoint3 bBack = b->GetVariable<NiPoint3>(BACKTRANSLATION);
    if (Touch(aFront, bFront))
        return 2;
    if (Touch(aFront, bBack))
        return 1;
    if (Touch(aBack, bFront))
        return 3;
    if (Touch(aBack, bBack))
        return 4;
    return 0;
}
