/*
 * Lays a straight, level deck along the tool's two-point path and carries it through to the
 * commit. Each planning pass walks the tool to the first obstacle or the cursor post, hands back
 * two points of one height and lifts the start object towards the deck. The start's own height is
 * remembered across passes: a commit drops that memory so the lift stays, while ending without one
 * writes the old height back. The fence controller underneath does the rest of beginning, ending
 * and committing.
 */
#include "game/build/CBridgeBuildController.h"

#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/terrain/TerrainBrush.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildShared.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
// Below this the walk has found no ground.
constexpr float kBridgeNoGround = -100000.0f;

// Points straight at the object's stored variable, not at a copy, which is what lets End write a
// height through it. Null covers both a missing object and a missing variable.
const NiPoint3* BridgeVector(const GameObjectPtr& object, HashKey key)
{
    return object && object->HasVariable<NiPoint3>(key) ? &object->GetVariable<NiPoint3>(key) : nullptr;
}

float BridgeFloat(const GameObjectPtr& object, HashKey key, float fallback)
{
    return object && object->HasVariable<float>(key) ? object->GetVariable<float>(key) : fallback;
}

// Where the walking tool stands: its whole-unit place and the way walked past it. While an
// obstacle lies ahead on the leg the agent keeps its whole-unit place and carries the whole
// way walked in the fine offsets, so the whole-unit place alone would end the deck at its start.
NiPoint3 BridgePlace(const GameObjectPtr& tool)
{
    const cPosition at = tool->GetVariable<cPosition>(POSITION);
    return NiPoint3(static_cast<float>(at.x) + BridgeFloat(tool, FINEPOSX, 0.0f),
                    static_cast<float>(at.y) + BridgeFloat(tool, FINEPOSY, 0.0f), 0.0f);
}
} // namespace

bool CBridgeBuildController::Begin(GameObjectPtr tool)
{
    if (!CFenceBuildController::Begin(tool))
        return false;
    m_iCollisionTypeSource = 0;
    m_bStartRaised = false;
    return true;
}

void CBridgeBuildController::End()
{
    // The start is looked up afresh by its id, so one that no longer exists is simply skipped.
    if (m_bStartRaised)
        if (NiPoint3* at = const_cast<NiPoint3*>(BridgeVector(BuildFind(SNAPSYSTEM()->m_uiStartObjectId), TRANSLATION)))
            at->z = m_fStartHeight;
    m_bStartRaised = false;
    CFenceBuildController::End();
}

bool CBridgeBuildController::BuildPathPoints(GameObjectPtr tool, STDvector<NiPoint3>& points,
                                             const STDvector<NiPoint3>* /*given*/)
{
    PathEnginePath* path = tool ? tool->GetPath() : nullptr;
    // Only a path of exactly two positions is accepted, so a bent way gives no bridge. Every early
    // return comes before points is touched.
    if (!path || path->size() != 2)
        return false;
    const cPosition a = path->position(0), b = path->position(1);
    const NiPoint3 pa(static_cast<float>(a.x), static_cast<float>(a.y), 0.0f);
    const NiPoint3 pb(static_cast<float>(b.x), static_cast<float>(b.y), 0.0f);
    // Only the far end is tested for blocked terrain here; a negative index skips the test.
    const int32 cell = CCellPartitionSystemImpl::GetCellGrid().Index(pb.x, pb.y);
    if (TerrainImpl::Exists() && cell >= 0 && TERRAINIMPL()->IsCellBlocked(cell))
        return false;
    const NiPoint3* size = BridgeVector(tool, DIMENSION);
    const float half = size ? size->x : 0.0f;
    // Ten steps cover half a piece: a DIMENSION.x of 200 walks 20 at a time. Without DIMENSION the
    // step is 0 and refused below.
    const float step = half * 0.1f;
    // A step that cannot advance would never use up the path.
    if (!(step > 0.0f) || !std::isfinite(step))
        return false;
    NiPoint3 d = pb - pa;
    CSnapSystemImpl::NormalizeXY(d);
    d.z = 0.0f;

    // A bridge may not turn back over a piece already attached at its start.
    CSnapSystemImpl* snap = SNAPSYSTEM();
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    if (const GameObjectPtr start = BuildFind(snap->m_uiStartObjectId))
        for (uint32 i = 0, n = links->CountLinks(start); i < n; ++i)
        {
            const GameObjectPtr linked = BuildFind(links->GetLinkedId(start, i));
            const NiPoint3* at = BridgeVector(linked, TRANSLATION);
            if (!at || !linked->GetBoolVariable(FENCE))
                continue;
            // With the start at (0, 0), a linked piece at (100, 0) and the path running along (1,
            // 0), back is (-1, 0) and the dot product -1: the bridge would run over that piece.
            // The target turns invalid, but the points are still worked out.
            NiPoint3 back = pa - *at;
            CSnapSystemImpl::NormalizeXY(back);
            if (back.x * d.x + back.y * d.y < 0.0f)
            {
                m_bTargetValid = false;
                break;
            }
        }

    // The walk: step by step along the path to the first obstacle or the cursor post.
    const bool flag = tool->GetBoolVariable(OBSTACLE);
    const String type = tool->HasVariable<String>(COLLISIONTYPE) ? tool->GetVariable<String>(COLLISIONTYPE) : String();
    NiPoint3 e(0.0f, 0.0f, 0.0f);
    float endHeight = kBridgeNoGround;
    bool reachedPost = false;
    // Bounds the walk even if the path is never used up: length 1000 at step 20 allows 52 turns.
    // The cap of a million keeps the float within the integer's range.
    const std::uint32_t most = static_cast<std::uint32_t>(std::min(static_cast<float>(path->length()) / step, 1e6f)) + 2;
    for (std::uint32_t walked = 0; walked < most && tool->GetPath() && tool->GetPath()->size() > 1; ++walked)
    {
        GameObjectPtr hit;
        bool free = false;
        // Without a collision system free stays false, so the walk stops on its first turn at the
        // tool's own place.
        if (CollisionSystemImpl::Exists())
            free = COLLISIONSYSTEM()->AdvanceObjectAlongPath(type, true, tool, step, hit);
        bool stop = false;
        if (free)
            e = BridgePlace(tool);
        else
        {
            // Touching the cursor post snaps the end to the path's exact end; any other obstacle
            // ends the deck where the tool stands.
            reachedPost = hit && hit->GetId() == m_uiCursorPostId;
            e = reachedPost ? pb : BridgePlace(tool);
            stop = true;
        }
        // A failed look-up leaves the height of the last step that found ground, so endHeight is
        // the latest ground met, not the highest.
        float ground = kBridgeNoGround;
        if (TerrainImpl::Exists() && TERRAINIMPL()->GetHeight(e.x, e.y, flag, ground, nullptr) &&
            ground >= kBridgeNoGround)
            endHeight = ground;
        if (stop)
            break;
    }

    // Ending on the cursor post: short of a fence piece standing there.
    if (reachedPost && CollisionSystemImpl::Exists())
        if (const GameObjectPtr post = BuildFind(m_uiCursorPostId))
        {
            CollisionSystemImpl::IdSet near;
            COLLISIONSYSTEM()->FindOverlappingObjects(post, near, true, true);
            for (const uint32 id : near)
            {
                const GameObjectPtr other = BuildFind(id);
                if (!other)
                    continue;
                if (other->GetBoolVariable(FENCE))
                {
                    // Pulls the end back by one whole piece: with half 200, an end at (1000, 0) on
                    // a path along x becomes (600, 0). The first fence or jamb met in the set
                    // decides, and a jamb leaves the end alone.
                    e = e - d * (2.0f * half);
                    break;
                }
                if (other->GetBoolVariable(JAMB))
                    break;
            }
        }

    // Both ends take the height found at the far end, which keeps the deck level. DEEPNESS is
    // subtracted only afterwards, so it lowers the pillar's target and not the deck.
    points.emplace_back(pa.x, pa.y, endHeight);
    points.emplace_back(e.x, e.y, endHeight);

    // The pillar the bridge starts from rises to the deck.
    if (tool->HasVariable<float>(DEEPNESS))
        endHeight -= tool->GetVariable<float>(DEEPNESS);
    if (const GameObjectPtr start = BuildFind(snap->m_uiStartObjectId); start && start->HasVariable<NiPoint3>(TRANSLATION))
    {
        NiPoint3& at = start->GetVariable<NiPoint3>(TRANSLATION);
        // The original height is saved on the first pass only, so repeated passes never add up.
        // From 50, a target of 100 lifts the start to 100, and a later target of 40 brings it back
        // to 50.
        if (!m_bStartRaised)
        {
            m_bStartRaised = true;
            m_fStartHeight = at.z;
        }
        at.z = std::max(m_fStartHeight, endHeight);
    }
    return true;
}

void CBridgeBuildController::CommitObject(GameObjectPtr object)
{
    // A committed bridge keeps the lift of its start.
    m_bStartRaised = false;
    const NiPoint3* at = BridgeVector(object, TRANSLATION);
    if (object && object->GetBoolVariable(JAMB) && at && TerrainImpl::Exists())
    {
        TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
        // The terrain's brush is shared, so the changes for this pillar sit between Push and Pop.
        TerrainBrush::Push(brush);
        const NiPoint3* size = BridgeVector(object, DIMENSION);
        const NiPoint3* rotation = BridgeVector(object, ROTATION);
        brush.m_fAngle = rotation ? rotation->z : 0.0f;
        brush.m_bRectangle = true;
        // The levelled rectangle reaches kPillarMargin beyond the object on each side, but never
        // falls below the brush's minimum extent.
        brush.m_fExtentX = std::max((size ? size->x : 0.0f) + kPillarMargin, brush.m_fMinExtent);
        brush.m_fExtentY = std::max((size ? size->y : 0.0f) + kPillarMargin, brush.m_fMinExtent);
        const float h = TERRAINIMPL()->GetHeight(at->x, at->y, object->GetBoolVariable(OBSTACLE));
        TERRAFORMSYSTEM()->LevelGround(NiPoint3(at->x, at->y, h));
        TerrainBrush::Pop(brush);
    }
    CFenceBuildController::CommitObject(object);
}
