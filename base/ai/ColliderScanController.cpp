/*
 * Keeps lists of the ids of nearby objects whose collision types match, mirrored as links in the
 * collision system. OnUpdate first drops partners that are gone or out of range, then looks for
 * new ones in the surrounding cells, but only when the object's cell has changed or no scan centre
 * is set. COLLIDERSCANCENTER holds the cell of the last scan, and -1 there asks for a full one.
 * Links are made in pairs: the list on either side names the other object.
 */
#include "base/ai/ColliderScanController.h"

#include <algorithm>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/ObjectScanController.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"

namespace
{
using RingPoint = ObjectScanController::RingPoint;

STDvector<uint32>* FindColliderList(GameObject& object)
{
    return object.HasVariable<STDvector<uint32>>(COLLIDERLIST) ? &object.GetVariable<STDvector<uint32>>(COLLIDERLIST)
                                                                : nullptr;
}

int32 ColliderCellOf(GameObject& object)
{
    return object.HasVariable<int32, VAR_INT>(CELL) ? object.GetVariable<int32, VAR_INT>(CELL) : -1;
}

bool WantsType(GameObject& object, const String& type)
{
    if (!object.HasVariable<STDvector<String>>(COLLISIONCONTEXTADD))
        return false;
    const auto& wanted = object.GetVariable<STDvector<String>>(COLLISIONCONTEXTADD);
    return std::find(wanted.begin(), wanted.end(), type) != wanted.end();
}

void EraseFirst(STDvector<uint32>& list, uint32 id)
{
    const auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end())
        list.erase(found);
}

// FullScan and IncrementalScan share this one buffer across objects. A scan started inside
// another's loop over the points would overwrite them.
STDvector<RingPoint>& ColliderRingScratch()
{
    static STDvector<RingPoint> s_points;
    return s_points;
}
} // namespace

bool ColliderScanController::Initialize()
{
    m_Range.Read(m_Parameters);
    return true;
}

bool ColliderScanController::IsCollider(const GameObject& object)
{
    return object.GetBoolVariable(ACTOR) && object.HasVariable<STDvector<String>>(COLLISIONCONTEXTADD);
}

// The wish must be mutual: if a wants b's type but b does not want a's, they are no pair.
bool ColliderScanController::IsMatchingPair(GameObject& a, GameObject& b)
{
    if (!a.HasVariable<String>(COLLISIONTYPE) || !b.HasVariable<String>(COLLISIONTYPE))
        return false;
    const String& typeA = a.GetVariable<String>(COLLISIONTYPE);
    const String& typeB = b.GetVariable<String>(COLLISIONTYPE);
    return WantsType(a, typeB) && WantsType(b, typeA);
}

void ColliderScanController::LinkPair(const GameObjectPtr& a, const GameObjectPtr& b)
{
    if (!a || !b || a == b || !IsCollider(*a) || !IsCollider(*b))
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    if (world->IsColliderOf(a, b))
        return;
    // Both lists or neither, so that they stay symmetric; and an object without an agent
    // (never in a context) must not gain an entry on every scan.
    STDvector<uint32>* listA = FindColliderList(*a);
    STDvector<uint32>* listB = FindColliderList(*b);
    if (!listA || !listB)
        return;
    // A list may already hold the id although the collision system knows no link, so both sides
    // are searched before they gain an entry.
    if (std::find(listA->begin(), listA->end(), b->GetId()) == listA->end())
        listA->push_back(b->GetId());
    if (std::find(listB->begin(), listB->end(), a->GetId()) == listB->end())
        listB->push_back(a->GetId());
    world->LinkColliders(a, b);
}

void ColliderScanController::PruneColliders(const GameObjectPtr& object) const
{
    STDvector<uint32>* list = FindColliderList(*object);
    if (!list)
        return;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const bool hasPosition = object->HasVariable<cPosition>(POSITION);
    const cPosition own = hasPosition ? object->GetVariable<cPosition>(POSITION) : cPosition();
    // The index moves on only past a kept entry; after an erase the next entry has slid into its
    // place.
    for (std::size_t i = 0; i < list->size();)
    {
        GameObjectPtr other;
        // An entry naming the object itself is no pair: dropped like a dead one.
        if ((*list)[i] == object->GetId() || !manager->GetObject((*list)[i], &other) || !other)
        {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (IsCollider(*other) && other->HasVariable<cPosition>(POSITION))
        {
            const cPosition theirs = other->GetVariable<cPosition>(POSITION);
            // Types are not compared again: a linked pair lasts while both are colliders with
            // valid positions in range.
            if (world->IsValidPosition(own) && world->IsValidPosition(theirs) && m_Range.Contains(own, theirs))
            {
                ++i;
                continue;
            }
        }
        // This is a different vector from the one being walked, since the object's own id was
        // dropped above, so the erase cannot shift the entry at i.
        if (STDvector<uint32>* theirList = FindColliderList(*other))
            EraseFirst(*theirList, object->GetId());
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        world->UnlinkColliders(object, other);
    }
}

void ColliderScanController::OnUpdate(GameObjectPtr object)
{
    // An object that stops being a collider no longer prunes its own list; its partners remove it
    // from both sides in their own PruneColliders.
    if (!object || !IsCollider(*object))
        return;
    PruneColliders(object);
    if (!object->HasVariable<int32, VAR_INT>(COLLIDERSCANCENTER))
        return;
    int32& centre = object->GetVariable<int32, VAR_INT>(COLLIDERSCANCENTER);
    const int32 cell = ColliderCellOf(*object);
    if (centre == -1)
    {
        // If the object has no cell yet, the centre stays -1 and the full scan is tried again at
        // the next update.
        centre = cell;
        FullScan(object);
    }
    else if (centre != cell)
    {
        IncrementalScan(object);
        // Written after the scan, which reads the old centre from this variable. A move to cell -1
        // scans nothing but stores -1, so the next valid cell gets a full scan.
        object->GetVariable<int32, VAR_INT>(COLLIDERSCANCENTER) = cell;
    }
}

void ColliderScanController::FullScan(const GameObjectPtr& object)
{
    const int32 cell = ColliderCellOf(*object);
    if (cell < 0)
        return;
    STDvector<RingPoint>& points = ColliderRingScratch();
    for (int32 radius = kScanRadius; radius >= 0; --radius)
    {
        ObjectScanController::CollectRing(cell, radius, points);
        for (const RingPoint& point : points)
            ScanCell(point.cell, object);
    }
}

void ColliderScanController::IncrementalScan(const GameObjectPtr& object)
{
    const int32 old = object->GetVariable<int32, VAR_INT>(COLLIDERSCANCENTER);
    const int32 cell = ColliderCellOf(*object);
    if (old < 0 || cell < 0)
        return;
    const ObjectScanController::Square seen = ObjectScanController::Square::Around(old, kScanRadius);
    STDvector<RingPoint>& points = ColliderRingScratch();
    for (int32 radius = kScanRadius; radius >= 0; --radius)
    {
        ObjectScanController::CollectRing(cell, radius, points, &seen);
        for (const RingPoint& point : points)
            ScanCell(point.cell, object);
        // Smaller rings lie inside larger ones, so once the old square covers a ring it covers the
        // rest. With a radius of 3, a move from column 10 to 11 leaves only column 14 of ring 3 to
        // scan; ring 2 spans columns 9 to 13, inside the old 7 to 13, and the walk ends.
        if (points.empty())
            return;
    }
}

void ColliderScanController::ScanCell(int32 cell, const GameObjectPtr& object)
{
    if (!IsCollider(*object))
        return;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : CELLPARTITIONSYSTEM()->GetCellObjects(cell))
    {
        GameObjectPtr other;
        // Only identity and types are tested here; distance counts from the next PruneColliders
        // on.
        if (id != object->GetId() && manager->GetObject(id, &other) && other && IsMatchingPair(*object, *other))
            LinkPair(object, other);
    }
}

void ColliderScanController::UnregisterObject(GameObjectPtr object)
{
    // Lists and links are left as they are; the reset only makes the next OnUpdate of a collider
    // scan in full.
    if (object && object->HasVariable<int32, VAR_INT>(COLLIDERSCANCENTER))
        object->GetVariable<int32, VAR_INT>(COLLIDERSCANCENTER) = -1;
}
