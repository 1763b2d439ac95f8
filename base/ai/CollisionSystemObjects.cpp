// Game objects as agents of the collision world: adding and removing them, moving and
// turning them, ground-fixing obstacles and the actors' private contexts.
#include <algorithm>
#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/ObstacleBoxTable.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"

namespace
{
const char16_t* const kObjectsLogSource = u"Source\\CollisionSystem";
constexpr float kObjectsPi = 3.14159265358979323846f;
constexpr float kObjectsTwoPi = 2.0f * kObjectsPi;

// Floats that an int32 holds after flooring or truncation; anything else (no number,
// infinite, too far out) is off every mesh.
bool ObjectsFitsInt(float value)
{
    return std::fabs(value) < 2147483520.0f;
}

void ObjectsRecord(int32 line, const char16_t* text, const GameObjectPtr& object)
{
    ErrorAt(kObjectsLogSource, line)->ConsoleFormat(text, object->GetFolder(), object->GetName());
}

GameObjectPtr ObjectsFind(uint32 id)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

const STDvector<String>& ObjectsContextNames(const GameObjectPtr& object)
{
    static const STDvector<String> s_none;
    return object->HasVariable<STDvector<String>>(COLLISIONCONTEXTADD)
               ? object->GetVariable<STDvector<String>>(COLLISIONCONTEXTADD)
               : s_none;
}

// The variable of key, or null without one (and without the record a miss writes).
template <class T, VariableType V = VariableTypeOf<T>()> T* ObjectsVariable(GameObject& object, HashKey key)
{
    auto& table = object.GetTable<V>();
    const auto found = table.find(key);
    return found != table.end() ? &found->second.m_Value : nullptr;
}

template <class T> void ObjectsDestroy(T*& handle)
{
    if (handle)
        handle->destroy();
    handle = nullptr;
}

// v held to [0, 1] as fmin(fmax(v, 0), 1) does, without the library calls for the usual
// value inside.
float ObjectsClampUnit(float v)
{
    // A point on its vertex gives +0, which the library calls would give back as well.
    if ((v > 0.0f && v <= 1.0f) || (v == 0.0f && !std::signbit(v)))
        return v;
    return std::fmin(std::fmax(v, 0.0f), 1.0f);
}

// Repeated turns as the heading is written; a heading many turns out is brought in by fmod
// first so that the walk stays short.
float ObjectsWrapHeading(float heading)
{
    if (std::fabs(heading) > 64.0f * kObjectsTwoPi)
        heading = std::fmod(heading, kObjectsTwoPi);
    while (heading >= kObjectsTwoPi)
        heading -= kObjectsTwoPi;
    while (heading < 0.0f)
        heading += kObjectsTwoPi;
    // A tiny negative heading plus a full turn can round up to the full turn.
    return heading >= kObjectsTwoPi ? 0.0f : heading;
}
} // namespace

bool CollisionSystemImpl::IsObjectRegistered(const GameObjectPtr& object) const
{
    return CELLPARTITIONSYSTEM()->ContainsObject(object);
}

bool CollisionSystemImpl::AddObject(GameObjectPtr object)
{
    if (!object || IsObjectRegistered(object))
        return false;
    if (!IsValidPosition(object->GetVariable<cPosition>(POSITION)))
        MoveObjectTo(object, object->GetVariable<NiPoint3>(TRANSLATION));
    const bool obstacle = object->GetBoolVariable(OBSTACLE);
    const bool actor = object->GetBoolVariable(ACTOR);
    if (!IsValidPosition(object->GetVariable<cPosition>(POSITION)) && (obstacle || actor))
    {
        const NiPoint3 translation = object->GetVariable<NiPoint3>(TRANSLATION);
        const cPosition nearest = GetNearestMeshPosition(translation.x, translation.y);
        SetObjectPosition(object, nearest, 0.0f, 0.0f);
        if (!IsValidPosition(nearest))
        {
            // Callers take true as "handled"; the record says it is not in the world. Without
            // a mesh every obstacle comes here, so that is told once per entry rather than for
            // each object of a location made before its ground.
            if (!m_pMesh)
            {
                // The text is kept and the key built in one string: this runs for every obstacle.
                // A run of one entry's objects (a location's crates) is told by its first: the
                // others would only be hashed to find that, unless the debug log takes them.
                static const WString noMesh =
                    u"collision system add skipped: gameobject (#) has no position, there is no mesh";
                static WString s_lastFolder, s_lastName;
                const bool told = object->GetName() == s_lastName && object->GetFolder() == s_lastFolder;
                if (!told || ERRORLOG()->m_bDebugLog)
                {
                    WString entry;
                    entry.reserve(object->GetFolder().size() + 1 + object->GetName().size());
                    entry.append(object->GetFolder()).append(u"/").append(object->GetName());
                    ConsoleOncePerKey(kObjectsLogSource, __LINE__, noMesh, entry);
                    s_lastFolder = object->GetFolder();
                    s_lastName = object->GetName();
                }
            }
            else
                ObjectsRecord(__LINE__,
                              u"collision system add skipped: gameobject (#/#) has no position on the mesh", object);
            return true;
        }
    }
    CELLPARTITIONSYSTEM()->AddObject(object);
    if (!obstacle && !actor)
        return true;
    if (!m_pMesh || !object->HasVariable<NiPoint3>(DIMENSION))
        return false;

    const NiPoint3 dimension = object->GetVariable<NiPoint3>(DIMENSION);
    const float area = dimension.x * dimension.y;
    if (area == 0.0f || !std::isfinite(area))
    {
        ObjectsRecord(2721, u"collision system add failed: dimension ob bounding box is zero for gameobject (#/#)",
                      object);
        return false;
    }

    float radius = 0.0f;
    if (object->HasVariable<float>(COLLISIONRADIUS))
        radius = object->GetVariable<float>(COLLISIONRADIUS);
    else if (actor)
        radius = dimension.y;
    PathEngineShape* shape = nullptr;
    if (radius > 0.0f && std::isfinite(radius))
    {
        object->m_fOuterRadius = radius / std::cos(kObjectsPi / 8.0f) + 1.5f;
        shape = GetSymmetricShape(radius);
        if (!shape)
        {
            ObjectsRecord(2748, u"collision system add failed: no symmetric shape found for gameobject (#/#)",
                          object);
            return false;
        }
    }
    else
    {
        shape = CreateBoundingVolumeShape(object);
        if (!shape)
        {
            ObjectsRecord(2758, u"collision system add failed: gameobject (#/#) got no bounding volume", object);
            return false;
        }
        // Kept by actors too: the object owns every shape made for it.
        ObjectsDestroy(object->m_pOwnShape);
        object->m_pOwnShape = shape;
        m_ObjectsWithHandles.insert(object->GetId());
    }

    const cPosition position = object->GetVariable<cPosition>(POSITION);
    // A box left from an agent this object had before would describe no agent of it.
    m_pObstacleBoxes->Remove(object->GetId());
    iAgent* agent = m_pMesh->placeAgent(shape, position);
    if (!agent)
    {
        ObjectsRecord(__LINE__, u"collision system add: no agent placed for gameobject (#/#)", object);
        return true;
    }
    agent->moveTo(position);
    agent->setUserData(object->GetId());
    ObjectsDestroy(object->m_pAgent);
    object->m_pAgent = agent;
    m_pObstacleBoxes->Place(object->GetId(), agent);
    m_ObjectsWithHandles.insert(object->GetId());

    AddAgentToContexts(object, agent, true);
    if (object->GetBoolVariable(GROUNDFIXED))
        MoveAgentToSharedSets(object);
    if (actor)
        CreateActorContext(object);
    return true;
}

bool CollisionSystemImpl::RemoveObject(uint32 id)
{
    const GameObjectPtr object = ObjectsFind(id);
    const bool registered = object && IsObjectRegistered(object);
    // The partition forgets the id whatever the object manager still knows of it: an id
    // left filed would refuse the next object that takes it.
    CELLPARTITIONSYSTEM()->RemoveObject(id);
    m_pObstacleBoxes->Remove(id);
    if (!object)
    {
        ReleaseAgentOfId(id);
        m_ObjectsWithHandles.erase(id);
        return false;
    }
    if (!registered && !m_ObjectsWithHandles.contains(id))
        return false;
    if (m_pMesh && object->m_pAgent)
    {
        RemoveAgentFromContexts(object, object->m_pAgent, !object->GetBoolVariable(GROUNDFIXED));
        if (object->GetBoolVariable(ACTOR))
            DestroyActorContext(object);
        object->SetPath(nullptr);
        ObjectsDestroy(object->m_pAgent);
        ObjectsDestroy(object->m_pOwnShape);
    }
    if (!object->m_pAgent && !object->m_pOwnShape && !object->m_pCollisionContext)
        m_ObjectsWithHandles.erase(id);
    return registered && m_pMesh;
}

void CollisionSystemImpl::ReleaseAgentOfId(uint32 id)
{
    if (!m_pMesh)
        return;
    // The object is out of reach, its agent is not: it stays an obstacle in the contexts B
    // and the other actors' private contexts until the object dies.
    const auto release = [id](PathEngineContext* context) {
        for (int32 i = context ? context->getNumberOfAgents() - 1 : -1; i >= 0; --i)
        {
            iAgent* agent = context->getAgent(i);
            if (agent && agent->getUserData() == static_cast<int64>(id))
                context->removeAgent(agent);
        }
    };
    for (PathEngineContext* context : m_ContextsB)
        release(context);
    for (const uint32 otherId : m_ObjectsWithHandles)
    {
        const GameObjectPtr other = otherId == id ? GameObjectPtr() : ObjectsFind(otherId);
        if (!other || !other->m_pCollisionContext)
            continue;
        release(other->m_pCollisionContext);
        if (other->HasVariable<STDvector<uint32>>(COLLIDERLIST))
            std::erase(other->GetVariable<STDvector<uint32>>(COLLIDERLIST), id);
    }
}

void CollisionSystemImpl::ReleaseObjectHandles()
{
    const std::set<uint32> ids = std::move(m_ObjectsWithHandles);
    m_ObjectsWithHandles.clear();
    m_pObstacleBoxes->Clear();
    // At the very end the objects may be gone already, and with them their handles.
    if (!GameObjectManager::Exists() || !CCellPartitionSystemImpl::Exists())
        return;
    for (const uint32 id : ids)
    {
        const GameObjectPtr object = ObjectsFind(id);
        if (!object)
            continue;
        if (object->m_pAgent)
            RemoveAgentFromContexts(object, object->m_pAgent, !object->GetBoolVariable(GROUNDFIXED));
        DestroyActorContext(object);
        object->SetPath(nullptr);
        ObjectsDestroy(object->m_pAgent);
        ObjectsDestroy(object->m_pOwnShape);
        // Out of the partition too, so that it enters the next world when it is added again.
        CELLPARTITIONSYSTEM()->RemoveObject(id);
    }
}

bool CollisionSystemImpl::SetObjectPosition(GameObjectPtr object, const cPosition& position, float fineX,
                                            float fineY)
{
    return object && PlaceObject(object, position, fineX, fineY, IsValidPosition(position));
}

bool CollisionSystemImpl::PlaceObject(const GameObjectPtr& object, const cPosition& position, float fineX,
                                      float fineY, bool onMesh)
{
    NiPoint3* translation = ObjectsVariable<NiPoint3>(*object, TRANSLATION);
    return PlaceObject(object, translation, position, fineX, fineY, onMesh);
}

namespace
{
// Places object; kept is its filing's kept variables, or null to look each one up. The
// translation becomes position + fine, or point's x and y when point is given.
bool ObjectsPlace(ObstacleBoxTable& boxes, const GameObjectPtr& object, NiPoint3* translation,
                  const CellPartitionMoveVariables* kept, const cPosition& position, float fineX, float fineY,
                  bool onMesh, const NiPoint3* point = nullptr, bool renewBound = true)
{
    object->SetPath(nullptr);
    cPosition& stored = kept && kept->position ? *kept->position : object->GetVariable<cPosition>(POSITION);
    float& storedX = kept && kept->fineX ? *kept->fineX : object->GetVariable<float>(FINEPOSX);
    float& storedY = kept && kept->fineY ? *kept->fineY : object->GetVariable<float>(FINEPOSY);
    if (position == stored && fineX == storedX && fineY == storedY)
        return true;
    if (onMesh && object->m_pAgent && object->m_pAgent->getPosition() != position)
    {
        object->m_pAgent->moveTo(position);
        boxes.Move(object->GetId(), object->m_pAgent);
    }
    stored = position;
    storedX = fineX;
    storedY = fineY;
    const float z = translation ? translation->z : object->GetVariable<NiPoint3>(TRANSLATION).z;
    const NiPoint3 moved = point ? NiPoint3(point->x, point->y, z)
                                 : NiPoint3(static_cast<float>(position.x) + fineX,
                                            static_cast<float>(position.y) + fineY, z);
    // The partition moves nothing without a TRANSLATION.
    if (translation)
        CCellPartitionSystemImpl::Instance()->SetObjectTranslation(*object, *translation, moved, renewBound);
    return true;
}
} // namespace

bool CollisionSystemImpl::PlaceObject(const GameObjectPtr& object, NiPoint3* translation, const cPosition& position,
                                      float fineX, float fineY, bool onMesh)
{
    return ObjectsPlace(*m_pObstacleBoxes, object, translation, nullptr, position, fineX, fineY, onMesh);
}

bool CollisionSystemImpl::MoveObjectTo(const GameObjectPtr& object, const NiPoint3& point, bool renewBound)
{
    if (!object)
        return false;
    const float fx = std::floor(point.x);
    const float fy = std::floor(point.y);
    // A point that is no number or lies beyond every mesh moves nothing.
    if (!ObjectsFitsInt(fx) || !ObjectsFitsInt(fy))
        return false;
    // Kept with the object's filing, or looked up once for the whole move; a missing one is
    // reported as every read of it is.
    const CellPartitionMoveVariables* kept = CCellPartitionSystemImpl::Instance()->MoveVariablesOf(*object);
    NiPoint3* translation =
        kept && kept->translation ? kept->translation : ObjectsVariable<NiPoint3>(*object, TRANSLATION);
    (translation ? *translation : object->GetVariable<NiPoint3>(TRANSLATION)).z = point.z;
    const cPosition position = GetPositionAt(static_cast<int32>(fx), static_cast<int32>(fy));
    const float fineX = ObjectsClampUnit(point.x - static_cast<float>(position.x));
    const float fineY = ObjectsClampUnit(point.y - static_cast<float>(position.y));
    // At the point's own vertex the point itself is the place: the sum of vertex and fine
    // parts rounds a point just below a whole number (-1e-45 becomes 0).
    const bool own = position.x == static_cast<int32>(fx) && position.y == static_cast<int32>(fy);
    // The mesh lookup gives a valid position or one of cell -1.
    return ObjectsPlace(*m_pObstacleBoxes, object, translation, kept, position, fineX, fineY, position.cell != -1,
                        own ? &point : nullptr, renewBound);
}

bool CollisionSystemImpl::SyncPositionToTranslation(GameObjectPtr object)
{
    return object && MoveObjectTo(object, object->GetVariable<NiPoint3>(TRANSLATION));
}

void CollisionSystemImpl::SetObjectRotation(GameObjectPtr object, float heading)
{
    if (!object || !std::isfinite(heading))
        return;
    float& z = object->GetVariable<NiPoint3>(ROTATION).z;
    if (z == heading)
        return;
    z = ObjectsWrapHeading(heading);
    if (!object->GetBoolVariable(OBSTACLE) || !object->m_pOwnShape || !IsObjectRegistered(object))
        return;
    // The own shape was made for the old heading.
    const uint32 id = object->GetId();
    if (!object->GetBoolVariable(GROUNDFIXED))
    {
        RemoveObject(id);
        AddObject(object);
        return;
    }
    ClearGroundFixed(object);
    RemoveObject(id);
    AddObject(object);
    SetGroundFixed(object);
}

void CollisionSystemImpl::SetGroundFixed(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(OBSTACLE) || !object->HasVariable<bool>(GROUNDFIXED) ||
        object->GetVariable<bool>(GROUNDFIXED))
        return;
    object->GetVariable<bool>(GROUNDFIXED) = true;
    MoveAgentToSharedSets(object);
}

void CollisionSystemImpl::ClearGroundFixed(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(OBSTACLE) || !object->GetBoolVariable(GROUNDFIXED))
        return;
    MoveAgentToContexts(object);
    object->GetVariable<bool>(GROUNDFIXED) = false;
}

void CollisionSystemImpl::AddAgentToContexts(GameObjectPtr object, iAgent* agent, bool direct)
{
    WalkAgentContexts(object, agent, direct, true);
}

void CollisionSystemImpl::RemoveAgentFromContexts(GameObjectPtr object, iAgent* agent, bool direct)
{
    WalkAgentContexts(object, agent, direct, false);
}

void CollisionSystemImpl::WalkAgentContexts(const GameObjectPtr& object, iAgent* agent, bool direct, bool add)
{
    if (!object || !agent)
        return;
    for (const String& name : ObjectsContextNames(object))
    {
        PathEngineContext* context = GetContext(name, object, direct);
        if (!context)
            continue;
        if (direct)
        {
            if (add)
                context->addAgent(agent);
            else if (context->includes(agent))
                context->removeAgent(agent);
        }
        else if (context->getNumberOfObstacleSets() > 0)
        {
            PathEngineObstacleSet* shared = context->getObstacleSet(0);
            if (add)
                shared->addAgent(agent);
            else
                shared->removeAgent(agent);
        }
    }
}

void CollisionSystemImpl::MoveAgentToSharedSets(GameObjectPtr object)
{
    if (!object || !object->m_pAgent)
        return;
    RemoveAgentFromContexts(object, object->m_pAgent, true);
    AddAgentToContexts(object, object->m_pAgent, false);
}

void CollisionSystemImpl::MoveAgentToContexts(GameObjectPtr object)
{
    if (!object || !object->m_pAgent)
        return;
    RemoveAgentFromContexts(object, object->m_pAgent, false);
    AddAgentToContexts(object, object->m_pAgent, true);
}

void CollisionSystemImpl::CreateActorContext(GameObjectPtr object)
{
    if (!object || object->m_pCollisionContext || !m_pMesh)
        return;
    object->m_pCollisionContext = m_pMesh->newContext();
    m_ObjectsWithHandles.insert(object->GetId());
    if (!object->HasVariable<STDvector<uint32>>(COLLIDERLIST))
        return;
    const uint32 id = object->GetId();
    const STDvector<uint32> listed = std::move(object->GetVariable<STDvector<uint32>>(COLLIDERLIST));
    STDvector<uint32> kept;
    for (const uint32 otherId : listed)
    {
        const GameObjectPtr other = otherId == id ? GameObjectPtr() : ObjectsFind(otherId);
        // Each id once: a repeated one would grow both lists on every activation.
        if (!other || !other->GetBoolVariable(ACTOR) || !IsObjectRegistered(other) ||
            std::find(kept.begin(), kept.end(), otherId) != kept.end())
            continue;
        kept.push_back(otherId);
        if (other->HasVariable<STDvector<uint32>>(COLLIDERLIST))
        {
            STDvector<uint32>& theirs = other->GetVariable<STDvector<uint32>>(COLLIDERLIST);
            if (std::find(theirs.begin(), theirs.end(), id) == theirs.end())
                theirs.push_back(id);
        }
        LinkColliders(object, other);
    }
    object->GetVariable<STDvector<uint32>>(COLLIDERLIST) = std::move(kept);
}

void CollisionSystemImpl::DestroyActorContext(GameObjectPtr object)
{
    if (!object)
        return;
    ObjectsDestroy(object->m_pCollisionContext);
    if (!object->m_pAgent || !object->HasVariable<STDvector<uint32>>(COLLIDERLIST))
        return;
    const uint32 id = object->GetId();
    const STDvector<uint32> listed = std::move(object->GetVariable<STDvector<uint32>>(COLLIDERLIST));
    object->GetVariable<STDvector<uint32>>(COLLIDERLIST).clear();
    for (const uint32 otherId : listed)
    {
        const GameObjectPtr other = otherId == id ? GameObjectPtr() : ObjectsFind(otherId);
        if (!other)
            continue;
        if (other->m_pCollisionContext && other->m_pCollisionContext->includes(object->m_pAgent))
            other->m_pCollisionContext->removeAgent(object->m_pAgent);
        if (other->HasVariable<STDvector<uint32>>(COLLIDERLIST))
        {
            STDvector<uint32>& theirs = other->GetVariable<STDvector<uint32>>(COLLIDERLIST);
            const auto found = std::find(theirs.begin(), theirs.end(), id);
            if (found != theirs.end())
                theirs.erase(found);
        }
    }
}

bool CollisionSystemImpl::IsColliderOf(GameObjectPtr a, GameObjectPtr b) const
{
    return a && b && a->m_pCollisionContext && b->m_pAgent && a->m_pCollisionContext->includes(b->m_pAgent);
}

void CollisionSystemImpl::LinkColliders(GameObjectPtr a, GameObjectPtr b)
{
    if (!a || !b || !a->m_pCollisionContext || !b->m_pCollisionContext || !a->m_pAgent || !b->m_pAgent)
        return;
    a->m_pCollisionContext->addAgent(b->m_pAgent);
    b->m_pCollisionContext->addAgent(a->m_pAgent);
}

void CollisionSystemImpl::UnlinkColliders(GameObjectPtr a, GameObjectPtr b)
{
    if (!a || !b || !a->m_pCollisionContext || !b->m_pCollisionContext || !a->m_pAgent || !b->m_pAgent)
        return;
    a->m_pCollisionContext->removeAgent(b->m_pAgent);
    b->m_pCollisionContext->removeAgent(a->m_pAgent);
}

PathEngineShape* CollisionSystemImpl::CreateBoundingVolumeShape(GameObjectPtr object) const
{
    if (!object || !m_pRoot || !object->HasVariable<NiPoint3>(DIMENSION))
        return nullptr;
    const NiPoint3 dimension = object->GetVariable<NiPoint3>(DIMENSION);
    const float heading = object->GetVariable<NiPoint3>(ROTATION).z;
    // Shapes stay within the library's coordinate range.
    if (!(std::fabs(dimension.x) < 8388608.0f) || !(std::fabs(dimension.y) < 8388608.0f) || !std::isfinite(heading))
        return nullptr;
    const float w = std::trunc(dimension.x);
    const float d = std::trunc(dimension.y);
    if (w == 0.0f || d == 0.0f)
        return nullptr;
    NiRotMatrix rotation;
    rotation.SetRotationZ(heading);
    const NiPoint3 corners[] = {{w, d, 0.0f}, {w, -d, 0.0f}, {-w, -d, 0.0f}, {-w, d, 0.0f}};
    int32 coordinates[8];
    for (int32 i = 0; i < 4; ++i)
    {
        const NiPoint3 turned = rotation * corners[i];
        coordinates[2 * i] = static_cast<int32>(turned.x);
        coordinates[2 * i + 1] = static_cast<int32>(turned.y);
    }
    return m_pRoot->shapeIsValid(4, coordinates) ? m_pRoot->newShape(4, coordinates) : nullptr;
}
