// Paths for game objects' agents: finding them to a target or away from a point, curving
// them, following them and moving by an offset with sliding, their ends and lengths, and
// copying them through the library's path text (also how objects save their paths).
#include <cmath>
#include <utility>

#include "base/ai/AIHost.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/ObstacleBoxTable.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/PathEngineStringOutputStream.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"

namespace
{
// Distances and offsets the library takes as integers; anything else is refused.
bool PathsFitsInt(float value)
{
    // 2147483520 is the largest float below 2^31, so a value that passes can be cast to int32
    // without overflow. NaN and the infinities fail the comparison and are refused too.
    return std::fabs(value) < 2147483520.0f;
}

float PathsFloat(const GameObjectPtr& object, HashKey key)
{
    // A variable the object does not have reads as 0, so the accessor is asked only for what
    // exists.
    return object->HasVariable<float>(key) ? object->GetVariable<float>(key) : 0.0f;
}

float PathsRotation(const GameObjectPtr& object)
{
    return object->HasVariable<NiPoint3>(ROTATION) ? object->GetVariable<NiPoint3>(ROTATION).z : 0.0f;
}

bool PathsHasPath(const GameObjectPtr& object)
{
    return AIHost::Get()->HasPath(object);
}

// A colliding agent's user data as the object it stands for: a terrain cell's template
// for the cell kinds, else the object of that id.
GameObjectPtr PathsColliderOf(CollisionSystemImpl& world, PathEngineCollisionInfo* info)
{
    iAgent* agent = info->getCollidingAgent();
    if (!agent)
        return GameObjectPtr();
    const int64 user = agent->getUserData();
    // Terrain cell agents carry the negative ids of their kinds as user data, so they are sorted
    // out before the lookup by object id; -5, for instance, is kind 1. The object returned for
    // them is the kind's one shared template, moved to this cell: it describes the cell only until
    // the template is moved again. If the cell no longer has the kind, the result is empty.
    if (user >= -7 && user <= -1)
    {
        const cPosition at = agent->getPosition();
        const int32 cell =
            CELLPARTITIONSYSTEM()->GetCellIndex(static_cast<float>(at.x), static_cast<float>(at.y));
        return world.GetCellObject(CollisionSystemImpl::CellKindOfUserData(user), cell);
    }
    GameObjectPtr object;
    // Object ids are 32 bits wide. The range is tested before the cast, else 2^32 would be
    // narrowed to 0 and looked up as a different id.
    if (user < 0 || user > int64(UINT32_MAX) ||
        !GameObjectManager::GetInstance()->GetObject(static_cast<uint32>(user), &object))
        return GameObjectPtr();
    return object;
}

// Takes over the path: an empty one is destroyed here and reported as null, so callers have one
// failure to test and may read position(size() - 1) of whatever they get.
PathEnginePath* PathsKeepNonEmpty(PathEnginePath* path)
{
    if (path && path->size() < 1)
    {
        path->destroy();
        return nullptr;
    }
    return path;
}

bool PathsWriteText(const PathEnginePath* path, String& bytes)
{
    // Without a collision system, a mesh or a path, bytes keeps its old content. Past this test it
    // is overwritten, and empty text counts as failure.
    if (!CollisionSystemImpl::Exists() || !COLLISIONSYSTEM()->m_pMesh || !path)
        return false;
    PathEngineStringOutputStream stream;
    COLLISIONSYSTEM()->m_pMesh->savePath(const_cast<PathEnginePath*>(path), &stream);
    bytes = stream.m_sBuffer;
    return !bytes.empty();
}

PathEnginePath* PathsReadText(const String& bytes)
{
    if (!CollisionSystemImpl::Exists() || !COLLISIONSYSTEM()->m_pMesh || bytes.empty())
        return nullptr;
    return COLLISIONSYSTEM()->m_pMesh->loadPath(bytes.data(), static_cast<uint32>(bytes.size()));
}
} // namespace

// The path returned belongs to the caller, who has to destroy it or hand it on. Null stands for
// both a refused query and a search that found nothing.
PathEnginePath* CollisionSystemImpl::FindPathTo(const String& type, const cPosition& target,
                                                const GameObjectPtr& object, bool own)
{
    // m_iSettingB chooses how queries run: 0 turns them off, a negative value searches without a
    // callback, and a positive one is loaded into the callback's countdown. A target with cell -1
    // is not a place on the mesh.
    if (m_iSettingB == 0 || !object || !object->m_pAgent || target.cell == -1)
        return nullptr;
    iAgent* agent = object->m_pAgent;
    if (!agent->canPathFind())
        return nullptr;
    PathEngineContext* context = GetQueryContext(type, object, own);
    if (context)
    {
        // The bounds are set around the agent's present position before the context is prepared
        // for its shape.
        SetQueryBounds(context, agent->getPosition());
        context->prepareForPathFinding(agent->getShape());
    }
    PathEnginePath* path = nullptr;
    if (m_iSettingB < 1)
        path = agent->findShortestPathTo(context, target);
    else
    {
        // The callback object is a member shared by the path queries, so its countdown is loaded
        // anew before each search; otherwise a search would start with what the last one left.
        m_kQueryCallBack.m_iCountdown = m_iSettingB;
        path = agent->findShortestPathTo(context, target, &m_kQueryCallBack);
    }
    // Set once a search has been made, even if it found no path; the early returns above leave it
    // alone.
    m_bPathQueryRan = true;
    return PathsKeepNonEmpty(path);
}

bool CollisionSystemImpl::GetPathLengthTo(const String& type, const cPosition& target, const GameObjectPtr& object,
                                          bool own, float& length)
{
    length = 0.0f;
    PathEnginePath* path = FindPathTo(type, target, object, own);
    if (!path)
        return false;
    // The length is handed out even when the path stops short of the target and the result is
    // false. Only a failed search leaves it at 0.
    length = static_cast<float>(path->length());
    // The end point is copied before the path is destroyed. FindPathTo returns no empty paths, so
    // the index is valid.
    const cPosition last = path->position(path->size() - 1);
    path->destroy();
    // Only x and y decide whether the target was reached; the cell is not compared.
    return last.x == target.x && last.y == target.y;
}

PathEnginePath* CollisionSystemImpl::FindPathAway(const String& type, const GameObjectPtr& object,
                                                  const cPosition& flee, float distance, bool own)
{
    if (flee.cell == -1 || m_iSettingB == 0 || !object || !object->m_pAgent || !m_pMesh)
        return nullptr;
    iAgent* agent = object->m_pAgent;
    PathEngineShape* shape = agent->getShape();
    // The distance is tested here because it is cut to a whole number below: 12.9 becomes a range
    // of 12.
    if (!shape || !agent->canPathFind() || !PathsFitsInt(distance))
        return nullptr;
    PathEngineContext* context = GetQueryContext(type, object, own);
    const cPosition start = agent->getPosition();
    SetQueryBounds(context, start);
    const int32 range = static_cast<int32>(distance);
    PathEnginePath* path = nullptr;
    if (m_iSettingB < 1)
        path = m_pMesh->findPathAway(shape, context, start, flee, range);
    else
    {
        m_kQueryCallBack.m_iCountdown = m_iSettingB;
        path = m_pMesh->findPathAway(shape, context, start, flee, range, &m_kQueryCallBack);
    }
    m_bPathQueryRan = true;
    return PathsKeepNonEmpty(path);
}

void CollisionSystemImpl::CurveObjectPath(const String& type, const GameObjectPtr& object, int32 sectionLength,
                                          float ratio1, float ratio2, bool useStart, bool useEnd, bool own)
{
    if (!object || !PathsHasPath(object) || !object->GetPath() || !object->m_pAgent)
        return;
    // Vectors of 100 units along a heading: a direction the library takes as integers; (0, 0)
    // leaves that end free.
    const auto direction = [](bool use, float heading)
    {
        // Negated so that NaN is refused along with negative headings, which includes the -1 of
        // TARGETDIR.
        if (!use || !(heading >= 0.0f) || !std::isfinite(heading))
            return std::pair<int32, int32>(0, 0);
        // Headings turn toward negative y, hence the minus: heading 0 gives (100, 0) and pi / 2
        // gives (0, -100).
        return std::pair<int32, int32>(static_cast<int32>(std::cos(heading) * 100.0f),
                                       static_cast<int32>(-std::sin(heading) * 100.0f));
    };
    // ROTATION z lies in [0, 2 pi); TARGETDIR is -1 for none.
    const auto start = direction(useStart, PathsRotation(object));
    const auto end = direction(useEnd, PathsFloat(object, TARGETDIR));
    iAgent* agent = object->m_pAgent;
    PathEngineContext* context = GetQueryContext(type, object, own);
    SetQueryBounds(context, agent->getPosition());
    PathEnginePath* curved = agent->makeCurvedPath(object->GetPath(), context, start.first, start.second, end.first,
                                                   end.second, sectionLength, ratio1, ratio2);
    // The object's old path is the input of the curve, so it may be replaced only after the curve
    // has been made.
    object->SetPath(curved);
}

// True means that nothing was hit, which includes having nothing to walk. False means a hit or a
// refused call; collider is then the object hit, or empty if there is none to name.
bool CollisionSystemImpl::AdvanceObjectAlongPath(const String& type, bool own, const GameObjectPtr& object,
                                                 float distance, GameObjectPtr& collider)
{
    collider = GameObjectPtr();
    if (distance == 0.0f)
        return true;
    if (!object || !object->m_pAgent)
        return false;
    PathEnginePath* path = object->GetPath();
    // A path of fewer than two points has no leg left to walk, which counts as success. It also
    // makes position(1) below valid.
    if (!path || path->size() <= 1)
        return true;
    // NaN and infinite distances are stopped before they can reach the fine position or the
    // library.
    if (!std::isfinite(distance))
        return false;
    iAgent* agent = object->m_pAgent;
    PathEngineContext* context = GetQueryContext(type, object, own);
    if (context)
    {
        SetQueryBounds(context, agent->getPosition());
        context->prepareForCollision(agent->getShape());
    }
    // The agent walks from its whole-unit position: the part of a unit already walked along the
    // first leg is walked again, else steps below a unit would never leave the unit they start in.
    const cPosition from = agent->getPosition();
    const cPosition next = path->position(1);
    const float legX = static_cast<float>(next.x - from.x);
    const float legY = static_cast<float>(next.y - from.y);
    const float leg = std::sqrt(legX * legX + legY * legY);
    // The fine offsets belong to POSITION, so they count only while the agent still stands there.
    // A leg of no length is left out because its length is a divisor below.
    if (leg > 0.0f && object->GetVariable<cPosition>(POSITION) == from)
    {
        // The whole unit is the nearest one, so the fine place may also lie behind it.
        float& fineX = object->GetVariable<float>(FINEPOSX);
        float& fineY = object->GetVariable<float>(FINEPOSY);
        // The fine offset projected onto the leg's direction, in units and with a sign. On a leg
        // of (10, 0), a fine offset of (0.3, 0) gives 0.3, and a step of 0.5 is handed to the
        // library as 0.8. An offset of (-0.4, 0) with a step of 0.3 leaves -0.1, so the agent
        // stays on its unit and the offset becomes (-0.1, 0).
        const float walked = (fineX * legX + fineY * legY) / leg;
        if (std::isfinite(walked) && distance + walked <= 0.0f)
        {
            // Still short of the whole unit: only the fine place moves on.
            fineX += distance * legX / leg;
            fineY += distance * legY / leg;
            const float z = object->GetVariable<NiPoint3>(TRANSLATION).z;
            // The agent and POSITION stay as they are in this branch, so only the translation has
            // to follow the fine place.
            CELLPARTITIONSYSTEM()->SetObjectTranslation(
                object, NiPoint3(static_cast<float>(from.x) + fineX, static_cast<float>(from.y) + fineY, z));
            return true;
        }
        if (std::isfinite(walked))
            distance += walked;
    }
    float fx = 0.0f;
    float fy = 0.0f;
    // fx and fy receive the part of a unit that the agent's whole-unit position cannot hold; they
    // are stored as the new fine offsets below.
    PathEngineCollisionInfo* info = agent->advanceAlongPathWithPrecision(path, distance, context, fx, fy);
    // The agent has moved, as far as it got, whether or not it hit something.
    m_pObstacleBoxes->Move(object->GetId(), agent);
    if (info)
    {
        // The collider is looked up through info, so this has to come before info is destroyed.
        collider = PathsColliderOf(*this, info);
        info->destroy();
        return false;
    }
    const cPosition position = agent->getPosition();
    object->GetVariable<cPosition>(POSITION) = position;
    object->GetVariable<float>(FINEPOSX) = fx;
    object->GetVariable<float>(FINEPOSY) = fy;
    // The walk yields only x and y; the height is carried over from the old translation.
    const float z = object->GetVariable<NiPoint3>(TRANSLATION).z;
    CELLPARTITIONSYSTEM()->SetObjectTranslation(
        object, NiPoint3(static_cast<float>(position.x) + fx, static_cast<float>(position.y) + fy, z));
    return true;
}

// True means the whole offset was free, and the object was moved unless keep is set. False never
// moves a registered object: slidX and slidY then hold an offset along the obstacle that was found
// free, for the caller to try, or stay 0 if the move was refused or blocked again and again.
bool CollisionSystemImpl::MoveObjectBy(const String& type, bool own, const GameObjectPtr& object, float dx, float dy,
                                       float& slidX, float& slidY, GameObjectPtr& collider, bool keep)
{
    if (!object)
        return false;
    if (!IsObjectRegistered(object))
    {
        const NiPoint3 at = object->GetVariable<NiPoint3>(TRANSLATION);
        return MoveObjectTo(object, NiPoint3(at.x + dx, at.y + dy, at.z));
    }
    collider = GameObjectPtr();
    slidX = slidY = 0.0f;
    // The starting place is read once. Each attempt starts from it again with a new offset, so
    // slides do not add up.
    const cPosition p = object->GetVariable<cPosition>(POSITION);
    const float fx0 = object->GetVariable<float>(FINEPOSX);
    const float fy0 = object->GetVariable<float>(FINEPOSY);
    iAgent* agent = object->m_pAgent;
    PathEngineContext* context = nullptr;
    if (agent)
    {
        context = GetQueryContext(type, object, own);
        if (context)
        {
            SetQueryBounds(context, p);
            context->prepareForCollision(agent->getShape());
        }
    }
    cPosition target;
    float fx = 0.0f;
    float fy = 0.0f;
    int32 attempt = 1;
    for (;; ++attempt)
    {
        const float nx = fx0 + dx;
        const float ny = fy0 + dy;
        if (!PathsFitsInt(nx) || !PathsFitsInt(ny))
            return false;
        // The cast cuts toward zero, so a negative remainder is lifted by one unit and the whole
        // part lowered to match. With fx0 = 0.25 and dx = -1.5, nx is -1.25: n = -1 and fx = -0.25
        // become n = -2 and fx = 0.75, which is the same place.
        int32 n = static_cast<int32>(nx);
        int32 m = static_cast<int32>(ny);
        fx = nx - static_cast<float>(n);
        fy = ny - static_cast<float>(m);
        if (fx < 0.0f)
        {
            fx += 1.0f;
            --n;
        }
        if (fy < 0.0f)
        {
            fy += 1.0f;
            --m;
        }
        // A place far beyond the mesh has no neighbour to step to.
        const int64 tx = static_cast<int64>(p.x) + n;
        const int64 ty = static_cast<int64>(p.y) + m;
        // The sum is made in 64 bits and must survive the cast to 32, else a place past the
        // integer range would wrap round to the other side.
        if (tx != static_cast<int32>(tx) || ty != static_cast<int32>(ty))
            return false;
        target = cPosition(static_cast<int32>(tx), static_cast<int32>(ty), -1);
        // A move that stays within the starting unit needs no collision test and keeps its cell. A
        // slide reduced to nothing also ends here, with an offset of 0.
        if (n == 0 && m == 0)
        {
            target.cell = p.cell;
            break;
        }
        // Without an agent that can collide nothing can block the move, so only the mesh position
        // of the target is looked up. If there is none, the target keeps its x and y with cell -1.
        if (!agent || !agent->canCollide())
        {
            if (m_pMesh)
            {
                const cPosition onMesh = m_pMesh->positionFor3DPoint(target.x, target.y, 10000000);
                if (m_pMesh->positionIsValid(onMesh))
                    target = onMesh;
            }
            break;
        }
        PathEngineCollisionInfo* info = agent->firstCollisionTo(context, target.x, target.y, target.cell);
        if (!info)
            break;
        // Both the collider and the line are taken from info before it is destroyed. The collider
        // stays set when a later slide is free, so the caller learns which object was hit last.
        collider = PathsColliderOf(*this, info);
        int32 line[4] = {0, 0, 0, 0};
        info->getCollidingLine(line);
        info->destroy();
        // The third hit gives up: the wanted offset and two slides were all blocked.
        if (attempt == 3)
            return false;
        // Replaces dx and dy by the slid offset, which the next round tests from the same start.
        SlideAlongLine(line, dx, dy, static_cast<float>(p.x) + fx0, static_cast<float>(p.y) + fy0);
    }
    // Still at the first attempt means that nothing was hit and dx and dy are the caller's own
    // offset.
    if (attempt == 1)
    {
        if (!keep)
            SetObjectPosition(object, target, fx, fy);
        return true;
    }
    slidX = dx;
    slidY = dy;
    return false;
}

void CollisionSystemImpl::SlideAlongLine(const int32 (&line)[4], float& dx, float& dy, float px, float py)
{
    const float x0 = static_cast<float>(line[0]);
    const float y0 = static_cast<float>(line[1]);
    const float lx = static_cast<float>(line[2]) - x0;
    const float ly = static_cast<float>(line[3]) - y0;
    const float squared = lx * lx + ly * ly;
    // A line of no length has no direction to slide along: the move stops.
    if (squared == 0.0f)
    {
        dx = dy = 0.0f;
        return;
    }
    // k is the move's projection onto the line as a fraction of the line's length. For a line from
    // (0, 0) to (10, 0) and a move of (3, -6), k is 30 / 100 = 0.3 and the slide is (3, 0).
    const float k = (dx * lx + dy * ly) / squared;
    dx = lx * k;
    dy = ly * k;
    float ex = px + dx;
    float ey = py + dy;
    // The line's direction tells its sides apart, so the order of its two ends matters. For a line
    // from (0, 0) to (10, 0) the free side is y >= 0, the line itself included. A slid end at (5,
    // -0.5) is on the other side and moves to (5, 0.5); the push goes along the axis that the line
    // follows less.
    if ((ex - x0) * ly <= (ey - y0) * lx)
        return;
    // The slid end lies on the obstacle's side of the line: push it out by one unit.
    if (std::fabs(lx) < std::fabs(ly))
        ex += ly <= 0.0f ? 1.0f : -1.0f;
    else
        ey += lx < 0.0f ? -1.0f : 1.0f;
    // The offset is taken again from the pushed end, so it may no longer be parallel to the line.
    dx = ex - px;
    dy = ey - py;
}

float CollisionSystemImpl::GetObjectHeading(const GameObjectPtr& object) const
{
    if (!object)
        return 0.0f;
    const float rotation = PathsRotation(object);
    PathEnginePath* path = object->GetPath();
    if (!path || path->size() <= 1)
        return rotation;
    const cPosition at = object->GetVariable<cPosition>(POSITION);
    const float px = static_cast<float>(at.x) + PathsFloat(object, FINEPOSX);
    const float py = static_cast<float>(at.y) + PathsFloat(object, FINEPOSY);
    // At most two points after the path's start are tried; if both are too near, the object's own
    // rotation is the answer.
    const int32 last = path->size() > 2 ? 2 : 1;
    for (int32 i = 1; i <= last; ++i)
    {
        const cPosition q = path->position(i);
        const float vx = static_cast<float>(q.x) - px;
        // Measured from the fine place, not the whole unit. The test below compares squares: an
        // offset of (3, 3) gives exactly 18 and is passed over, (4, 2) gives 20 and is used.
        const float vy = static_cast<float>(q.y) - py;
        // Points this near give no reliable direction.
        if (vx * vx + vy * vy > 18.0f)
        {
            float heading = HeadingOfVector(vx, vy);
            WrapAngle(heading);
            return heading;
        }
    }
    return rotation;
}

void CollisionSystemImpl::GetPathEndPosition(PathEnginePath* path, cPosition& position, bool& found)
{
    found = path && path->size() > 0;
    position = found ? path->position(path->size() - 1) : cPosition();
    // Cell -1 marks the position as no place on the mesh; FindPathTo and FindPathAway refuse such
    // a position.
    if (!found)
        position.cell = -1;
}

float CollisionSystemImpl::GetPathEndHeading(PathEnginePath* path, bool& found)
{
    found = false;
    // A heading needs a last leg, so at least two points.
    if (!path || path->size() < 2)
        return 0.0f;
    const cPosition a = path->position(path->size() - 2);
    const cPosition b = path->position(path->size() - 1);
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    float heading = 0.0f;
    // The sign is turned because headings run toward negative y. A vertical leg is handled apart:
    // (0, -10) gives HALF_PI and (0, 10) gives -HALF_PI before wrapping. Two equal points give
    // heading 0 and still count as found.
    if (std::fabs(dx) >= 0.0001f)
        heading = -std::atan2(dy, dx);
    else if (dy != 0.0f)
        heading = dy > 0.0f ? -HALF_PI : HALF_PI;
    WrapAngle(heading);
    found = true;
    return heading;
}

float CollisionSystemImpl::GetPathLength(PathEnginePath* path)
{
    // The path is only read and stays with the caller; null and empty paths have length 0.
    if (!path || path->size() == 0)
        return 0.0f;
    return static_cast<float>(path->length());
}

PathEnginePath* CollisionSystemImpl::CopyPath(PathEnginePath* path) const
{
    // The copy is loaded into the mesh that wrote the text, so without a mesh there is none. The
    // source path is left in place, and the caller receives a second path of its own.
    if (!path || !m_pMesh)
        return nullptr;
    PathEngineStringOutputStream stream;
    m_pMesh->savePath(path, &stream);
    if (stream.m_sBuffer.empty())
        return nullptr;
    // The size is passed with the bytes, so the text's end does not depend on a closing zero.
    return m_pMesh->loadPath(stream.m_sBuffer.data(), static_cast<uint32>(stream.m_sBuffer.size()));
}

bool CollisionSystemImpl::WritePathText(const PathEnginePath* path, String& bytes)
{
    return PathsWriteText(path, bytes);
}

PathEnginePath* CollisionSystemImpl::ReadPathText(const String& bytes)
{
    return PathsReadText(bytes);
}
