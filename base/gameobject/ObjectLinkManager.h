#pragma once
// Plain symmetric links between game objects: the segments of fences, paths and rails,
// staff and their airplanes, objects a quest linked. A link is the other object's id in
// the LINKEDOBJECTS list of each side, so it is saved, loaded and replicated with the
// objects. Walks skip ids whose objects are no longer registered.
#include <set>
#include <unordered_set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class ObjectLinkManager : public Singleton<ObjectLinkManager>
{
public:
    static ObjectLinkManager* GetInstance() { return Instance(); }

    // Each side gets the other's id unless it lists it already.
    void Link(const GameObjectPtr& a, const GameObjectPtr& b);
    // Nothing when either id is 0; a side that is not registered is skipped.
    void LinkIds(uint32 a, uint32 b);
    // One direction: the owner lists linkedId.
    void AddLink(uint32 linkedId, uint32 ownerId);

    // Every link of from goes to to: to lists from's links after its own, the objects
    // that pointed at from point at to, and from is left without links.
    void TransferLinks(const GameObjectPtr& from, const GameObjectPtr& to);
    void TransferLinks(uint32 from, uint32 to);
    // In the owner's list every occurrence of the old object's id becomes the new one's.
    void ReplaceLink(const GameObjectPtr& owner, const GameObjectPtr& oldObject,
                     const GameObjectPtr& newObject);

    uint32 CountLinks(const GameObjectPtr& object);
    uint32 CountLinks(uint32 id);
    // 0 past the end.
    uint32 GetLinkedId(const GameObjectPtr& object, uint32 index);
    uint32 GetLinkedId(uint32 id, uint32 index);

    // The n-th (from 0) registered linked object whose bool flag is true; 0 when fewer.
    uint32 FindLinkedObject(const GameObjectPtr& object, HashKey flag, uint32 n);
    uint32 FindLinkedObject(uint32 id, HashKey flag);
    uint32 CountLinkedObjects(const GameObjectPtr& object, HashKey flag);

    // Takes the object out of the lists of everything it links and empties its own.
    void UnlinkAll(const GameObjectPtr& object);
    void UnlinkAll(uint32 id);
    // Breaks the link to the first registered flagged object that lists this one.
    void UnlinkFirstFlagged(const GameObjectPtr& object, HashKey flag);

    // The registered linked objects that carry flag, whatever its value.
    void CollectLinkedWithFlag(const GameObjectPtr& object, HashKey flag, STDvector<uint32>& out);
    // Adds every id reachable through links; the start itself only when a link leads
    // back to it. Unregistered ids are added but not walked from.
    void CollectLinked(uint32 id, std::unordered_set<uint32>& ids);
    // The same walk through registered objects whose names begin with prefix only.
    void CollectLinkedByName(uint32 id, std::set<uint32>& ids, const WString& prefix);

    // Whether the object lies on a closed chain of at least three linked objects that
    // all have flag true.
    bool IsInLoop(const GameObjectPtr& object, HashKey flag);
    // Which ends of two segments touch (x and y within 1.0): 2 front-front, 1 a's front
    // and b's back, 3 a's back and b's front, 4 back-back, 0 none.
    int32 GetTouchingEnds(const GameObjectPtr& a, const GameObjectPtr& b);
};
