// The rail tool's start, its preview along the height profile, the clearance check, the
// height drag and the click that fixes a segment as one undo step.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CRailBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
constexpr const char16_t* kRailSource = u"RailBuildController";

// NaN and infinity give the fallback too, so the limits computed in Update and DragHeight start
// from finite numbers.
float RailSetting(const GameObjectPtr& tool, HashKey key, float fallback)
{
    if (!tool || !tool->HasVariable<float>(key))
        return fallback;
    const float value = tool->GetVariable<float>(key);
    return std::isfinite(value) ? value : fallback;
}

// The pointer refers to the variable inside the object, so the caller must hold the object while
// using it. Null covers both a missing object and a missing variable.
const NiPoint3* RailVector(const GameObjectPtr& object, HashKey key)
{
    return object && object->HasVariable<NiPoint3>(key) ? &object->GetVariable<NiPoint3>(key) : nullptr;
}

// The z of an object's "size", when it has one.
bool RailSizeZ(const GameObjectPtr& object, float& z)
{
    static const HashKey size(String("size"));
    const NiPoint3* value = RailVector(object, size);
    if (!value)
        return false;
    z = value->z;
    return true;
}

// The object must not be null; IsTooClose has already read a position from it by then.
bool RailOpenForVehicles(const GameObjectPtr& object)
{
    if (!object->GetBoolVariable(GATE) || !object->HasVariable<STDvector<String>>(OPENFOR))
        return false;
    for (const String& kind : object->GetVariable<STDvector<String>>(OPENFOR))
        if (kind == "vehicle")
            return true;
    return false;
}
} // namespace

bool CRailBuildController::IsEndOpen()
{
    // Id 0 stands for no end object. SnapTargetPoint goes back to it before it looks for a new
    // target.
    return SNAPSYSTEM()->m_uiEndObjectId == 0;
}

// Creates the cursor template, puts it at the pointer and takes the start height from the snap
// system. If the template or the cursor point cannot be had, it returns false with
// m_uiCursorPostId at 0.
bool CRailBuildController::Begin(GameObjectPtr tool)
{
    m_Reported.clear();
    // FindDecorationData keeps its results for one build; clearing them here makes the next build
    // read the data again.
    m_DecorationData.clear();
    if (!tool)
        return false;
    const WString name = tool->GetName() + u"_f";
    const WString folder = FenceFolder();
    m_kCursorPostSize = NiPoint3(1.0f, 1.0f, 1.0f);
    m_uiCursorPostId = 0;
    const GameObjectPtr part = BuildCreate(name, folder, kRailSource);
    if (!part)
        return false;
    m_uiCursorPostId = part->GetId();
    NiPoint3 at;
    // The base version is called by name because the override lowers the ray by m_fEndHeight,
    // which is set further down and may still hold the height of an earlier segment.
    if (!CPathBuildController::GetCursorPoint(tool, at))
    {
        // End never runs for a failed start: the template would stay in the game.
        GameObjectManager::GetInstance()->RemoveObject(m_uiCursorPostId);
        m_uiCursorPostId = 0;
        return false;
    }
    if (CollisionSystemImpl::Exists())
    {
        COLLISIONSYSTEM()->MoveObjectTo(part, at);
        COLLISIONSYSTEM()->AddObject(part);
    }
    else
        BuildMove(part, at);
    // The template takes the focus from the placing preview, which the first click removes: a
    // focus left on a removed object deselects it, and that ends the build.
    BUILDSYSTEM()->FocusObject(part, false, part->GetBoolVariable(OBSTACLE));

    CSnapSystemImpl* snap = SNAPSYSTEM();
    snap->m_uiEndObjectId = 0;
    m_fStartHeight = 0.0f;
    if (snap->m_uiStartObjectId != 0)
    {
        // The coordinates are floored before the cast so that negative ones land in the right
        // cell: -0.5 becomes -1, where the cast alone would give 0.
        if (CollisionSystemImpl::Exists())
            m_kStart = COLLISIONSYSTEM()->GetPositionAt(static_cast<int32>(std::floor(snap->m_kSnapPoint.x)),
                                                        static_cast<int32>(std::floor(snap->m_kSnapPoint.y)));
        m_fStartHeight = snap->m_kSnapPoint.z;
    }
    if (const NiPoint3* size = RailVector(tool, DIMENSION))
        m_kCursorPostSize = *size;
    // Both ends begin at the same height, so a new rail is level until a height drag or a snapped
    // end changes it.
    m_fEndHeight = m_fStartHeight;
    m_bBlocked = false;
    m_bHeightDrag = false;
    return true;
}

// Rebuilds the whole preview from the start point to the target. The order matters: the end height
// is limited first, then the slopes and the profile use it, the parts follow the profile's points,
// and decorations and clearance need the finished parts and length.
bool CRailBuildController::Update(GameObjectPtr tool)
{
    if (!m_bUpdatePending || !tool)
        return false;
    const bool smooth = tool->GetBoolVariable(SMOOTHPATH);
    if (smooth)
        CheckJoinAngle(tool, true);
    if (const GameObjectPtr part = BuildFind(m_uiCursorPostId); part && CollisionSystemImpl::Exists() &&
                                                                tool->HasVariable<cPosition>(TARGETPOS))
        COLLISIONSYSTEM()->SetObjectPosition(part, tool->GetVariable<cPosition>(TARGETPOS), 0.0f, 0.0f);

    STDvector<NiPoint3>& points = m_Points;
    points.clear();
    BuildPathPoints(tool, points, nullptr);
    if (points.empty())
        return false;
    CSnapSystemImpl* snap = SNAPSYSTEM();
    if (snap->m_uiEndObjectId != 0)
    {
        // The last point moves onto the snap point itself, so that the track meets the object
        // without a gap. The join angle is then checked for this end.
        points.back() = snap->m_kSnapPoint;
        if (smooth)
            CheckJoinAngle(tool, false);
    }

    // The pitch holds against the length the last update laid.
    const float rise = RailSetting(tool, MAXRAILPITCH, kDefaultPitch) * m_fPathLength;
    // With a pitch of 0.1 and a last length of 500 the rise is 50: from a start at 0, an end at 80
    // comes down to 50. A last length of 0 brings the end level with the start.
    if (m_fEndHeight - m_fStartHeight > rise)
        m_fEndHeight = m_fStartHeight + rise;
    else if (m_fStartHeight - m_fEndHeight > rise)
        m_fEndHeight = m_fStartHeight - rise;

    RailSlope start, end;
    bool hasEnd = false;
    // Runs after the pitch limit and before the profile: for a snapped end it sets m_fEndHeight to
    // the height of that object's nearer end, and the profile reads this value.
    ComputeSlopes(tool, points, start, end, hasEnd);
    ComputeHeightProfile(hasEnd ? &end : nullptr, points, RailSetting(tool, MINSTEPLENGTH, kDefaultStep),
                         RailSetting(tool, MAXANGLE, kDefaultMaxAngle), start);

    // One part spans two neighbouring points, so 5 points make 4 parts. The profile can leave a
    // single point for a very short track, which makes no part at all.
    SyncObjectList(m_PartIds, points.size() - 1, tool->GetName(), true, false);
    PlaceParts(m_PartIds, m_PostIds, points);
    m_PartObjects.clear();
    for (const uint32 id : m_PartIds)
        m_PartObjects.push_back(BuildFind(id));
    if (!m_PartObjects.empty())
    {
        const GameObjectPtr first = BuildFind(snap->m_uiStartObjectId);
        const GameObjectPtr last = BuildFind(snap->m_uiEndObjectId);
        // A seam is set from both sides, so that the two neighbours turn towards each other. Three
        // parts have two inner seams, plus one to the start object and one to the end object.
        const auto join = [](const GameObjectPtr& a, const GameObjectPtr& b) {
            SetJoinRotation(a, b);
            SetJoinRotation(b, a);
        };
        join(first, m_PartObjects.front());
        for (std::size_t i = 0; i + 1 < m_PartObjects.size(); ++i)
            join(m_PartObjects[i], m_PartObjects[i + 1]);
        join(m_PartObjects.back(), last);
    }

    // The length is measured in the ground plane, heights ignored. It is needed at once for the
    // number of decorations, and again in the next update for the pitch limit.
    m_fPathLength = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const float dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
        m_fPathLength += std::sqrt(dx * dx + dy * dy);
    }
    BuildHost::Get()->SetBuildInfoValue(m_fPathLength * 0.01f);

    PlaceAllDecorations(tool, points);
    static const HashKey size(String("size"));
    const NiPoint3* clearance = RailVector(tool, size);
    // Without a finite size z the clearance is 0; then only an object more than kGateLevel below a
    // part can still block it.
    CheckClearance(clearance && std::isfinite(clearance->z) ? clearance->z : 0.0f);
    if (!m_PartObjects.empty() && m_PartObjects.back())
        BUILDSYSTEM()->FocusObject(m_PartObjects.back(), false, m_PartObjects.back()->GetBoolVariable(OBSTACLE));
    // The references serve this update alone; letting go of them keeps the controller from holding
    // parts that are removed later.
    m_PartObjects.clear();
    return true;
}

// Clearing writes plain white and does not restore an earlier colour. A part without the colour
// variable is left alone.
void CRailBuildController::Tint(const GameObjectPtr& part, bool blocked) const
{
    if (part && part->HasVariable<NiColorA>(COLORFORTEXSET0))
        part->GetVariable<NiColorA>(COLORFORTEXSET0) =
            blocked ? NiColorA(1.0f, 0.4f, 0.4f, 1.0f) : NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
}

void CRailBuildController::CheckClearance(float clearance)
{
    // With fewer than two parts there is nothing to test, and a block found by an earlier update
    // is lifted.
    if (m_PartIds.size() < 2 || !CollisionSystemImpl::Exists())
    {
        m_bBlocked = false;
        return;
    }
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    const CSnapSystemImpl* snap = SNAPSYSTEM();
    const auto own = [this](uint32 id) {
        for (const uint32 part : m_PartIds)
            if (part == id)
                return true;
        return false;
    };
    bool any = false;
    CollisionSystemImpl::IdSet overlapping;
    // The first part meets the object the segment starts from: it is never tested.
    for (std::size_t i = 1; i < m_PartIds.size(); ++i)
    {
        const GameObjectPtr part = BuildFind(m_PartIds[i]);
        if (!part)
            continue;
        overlapping.clear();
        // The part is registered just for the query and taken out again, so preview parts do not
        // stay in the collision system or meet one another there.
        collision->AddObject(part);
        collision->FindOverlappingObjects(part, overlapping, true, false);
        collision->RemoveObject(part->GetId());
        bool blocked = false;
        // The two snapped objects, the cursor template and the rail's own parts are meant to touch
        // the track, so they do not count as obstacles.
        for (const uint32 id : overlapping)
            if (id != snap->m_uiStartObjectId && id != snap->m_uiEndObjectId && id != m_uiCursorPostId && !own(id))
                blocked = blocked || IsTooClose(part, BuildFind(id), clearance);
        Tint(part, blocked);
        any = any || blocked;
    }
    m_bBlocked = any;
    // The flag is cleared here but not set: a free track must not overrule another check that
    // refused the target.
    if (any)
        m_bTargetValid = false;
}

// Compares heights only; the caller has already found that the two overlap. First come the
// centres, then the ends, since a sloping part can come close at one end. With a clearance of 50,
// a part at 20 with ends at 0 and 40 and a level object at 80 are 60 apart at the centres, but 40
// at the nearest ends: too close.
bool CRailBuildController::IsTooClose(const GameObjectPtr& part, const GameObjectPtr& other, float clearance)
{
    const NiPoint3* at = RailVector(part, TRANSLATION);
    const NiPoint3* there = RailVector(other, TRANSLATION);
    if (!at || !there)
        return false;
    const float r = there->z - at->z;
    // A gate open for vehicles at the rail's own height lets the track through.
    if (RailOpenForVehicles(other) && std::fabs(r) < kGateLevel)
        return false;
    // An object further below than the gate level reaches up by its own height, so the distance
    // needed is the larger of the clearance and that height.
    float s = clearance, below = 0.0f;
    if (r < -kGateLevel && RailSizeZ(other, below))
        s = std::max(clearance, below);
    if (std::fabs(r) < s)
        return true;
    const NiPoint3* partFront = RailVector(part, FRONTTRANSLATION);
    const NiPoint3* partBack = RailVector(part, BACKTRANSLATION);
    const NiPoint3* otherFront = RailVector(other, FRONTTRANSLATION);
    const NiPoint3* otherBack = RailVector(other, BACKTRANSLATION);
    if (!partFront || !partBack || !otherFront || !otherBack)
        return false;
    // For an object above, the gap runs from the part's higher end to the object's lower end. For
    // one below, it runs from the part's lower end to the object's higher end and comes out
    // negative, hence the absolute value.
    const float gap = there->z > at->z ? std::min(otherFront->z, otherBack->z) - std::max(partFront->z, partBack->z)
                                       : std::max(otherFront->z, otherBack->z) - std::min(partFront->z, partBack->z);
    return std::fabs(gap) < s;
}

// Fixes the previewed segment and prepares the next one from its end. False means that the costs
// were refused; a click with nothing to lay returns true.
bool CRailBuildController::Commit(GameObjectPtr tool)
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    // A rail from an object back to the same object is dropped, preview and decorations included,
    // and the start returns to that object's position.
    if (snap->m_uiStartObjectId != 0 && snap->m_uiStartObjectId == snap->m_uiEndObjectId)
    {
        if (const GameObjectPtr same = BuildFind(snap->m_uiStartObjectId); same && same->HasVariable<cPosition>(POSITION))
            m_kStart = same->GetVariable<cPosition>(POSITION);
        DiscardObjects(m_PartIds);
        DiscardDecorations();
        return true;
    }
    if (m_PartIds.empty())
        return true;
    // The costs come before any linking or placing, so a refusal leaves the preview and the snap
    // state as they were.
    if (!CheckCosts(tool))
        return false;

    // Both link calls come first: LinkParts reads the snap ids that are overwritten below, and
    // LinkDecorations needs the pools that CommitDecorations empties.
    LinkParts();
    LinkDecorations();
    const bool closed = snap->m_uiEndObjectId != 0;
    const GameObjectPtr last = BuildFind(m_PartIds.back());
    snap->m_uiStartObjectId = m_PartIds.back();
    snap->m_iStartSide = 1;
    snap->m_uiEndObjectId = 0;
    CommitObjects(m_PartIds);
    CommitDecorations();

    if (last)
    {
        if (tool && CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->SetObjectRotation(tool, last->GetVariable<NiPoint3>(ROTATION).z);
        if (const NiPoint3* front = RailVector(last, FRONTTRANSLATION))
        {
            if (CollisionSystemImpl::Exists())
                m_kStart = COLLISIONSYSTEM()->GetPositionAt(static_cast<int32>(std::floor(front->x)),
                                                            static_cast<int32>(std::floor(front->y)));
            // The next segment starts at the front end of the last part, with both heights equal,
            // so it begins level.
            m_fStartHeight = m_fEndHeight = front->z;
        }
    }
    m_bHeightDrag = false;
    // A rail that reached an object is complete, so the build ends here. Clearing m_bActive keeps
    // a later PathControllerSet::Stop from running End a second time.
    if (closed)
    {
        if (m_bActive)
        {
            End();
            m_bActive = false;
        }
        BUILDSYSTEM()->Cancel();
    }
    CUndoSystemImpl* undo = UNDOSYSTEM();
    // The parts and decorations committed above belong to the step that closes here; the new one
    // gathers the next segment, so that each can be undone separately.
    undo->EndStep();
    undo->BeginStep();
    m_bBlocked = false;
    return true;
}

void CRailBuildController::End()
{
    m_bBlocked = false;
    m_bHeightDrag = false;
    // Committed decorations have already left the pools, so this removes just those of an
    // unfinished preview.
    DiscardDecorations();
    CFenceBuildController::End();
}

// The first call fixes the anchor at the front end of the last part and changes no height. Later
// calls turn the mouse position into a height, until m_bHeightDrag is cleared.
bool CRailBuildController::DragHeight(GameObjectPtr tool)
{
    if (!m_bHeightDrag)
    {
        const GameObjectPtr last = m_PartIds.empty() ? GameObjectPtr() : BuildFind(m_PartIds.back());
        const NiPoint3* front = RailVector(last, FRONTTRANSLATION);
        if (!front)
            return false;
        m_kDragAnchor = *front;
        if (TerrainImpl::Exists())
            m_kDragAnchor.z = TERRAINIMPL()->GetHeight(front->x, front->y, tool && tool->GetBoolVariable(OBSTACLE));
        m_bHeightDrag = true;
        return true;
    }
    // The end rises with the mouse in the upright plane through the anchor that faces the camera.
    const NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    NiPoint3 origin, direction;
    int32 x = 0, y = 0;
    if (EventSystem::Exists())
        EVENTSYSTEM()->GetMousePosition(x, y);
    float height = m_fEndHeight;
    if (camera && camera->ScreenPointToRay(x, y, origin, direction))
    {
        // The normal is the ray's horizontal direction reversed. A ray from (0, 0, 100) along (1,
        // 0, -0.5) with the anchor at x 100 gives normal x -1, constant -100, facing -1 and t 100,
        // so the height is 100 - 50 = 50.
        m_kDragNormal = NiPoint3(-direction.x, -direction.y, 0.0f);
        m_fDragConstant = m_kDragNormal.x * m_kDragAnchor.x + m_kDragNormal.y * m_kDragAnchor.y;
        const float facing = m_kDragNormal.x * direction.x + m_kDragNormal.y * direction.y;
        // A vertical ray has no horizontal part and never crosses the plane; the height then stays
        // as it was.
        if (std::fabs(facing) > 1e-6f)
        {
            const float t = (m_fDragConstant - (m_kDragNormal.x * origin.x + m_kDragNormal.y * origin.y)) / facing;
            const float lifted = origin.z + direction.z * t;
            if (std::isfinite(lifted))
                height = lifted;
        }
    }
    height = std::min(height, RailSetting(tool, MAXHEIGHT, kDefaultMaxHeight));
    if (height != m_fEndHeight)
    {
        m_fEndHeight = height;
        return Update(tool);
    }
    return true;
}

// The ray is lowered by the end height, so that pointing at a raised end finds the ground below it
// and not a point further behind.
bool CRailBuildController::GetCursorPoint(GameObjectPtr tool, NiPoint3& point)
{
    // Under a camera lower than the raised end the lowered ray meets no ground: the end then
    // follows the ground under the pointer, else a lifted rail could never be laid.
    if (GraphicSystemImpl::Exists() && CameraSystemImpl::Exists() && CAMERASYSTEM()->GetMasterCamera())
        return BuildMouseGroundPoint(point, -m_fEndHeight);
    return CPathBuildController::GetCursorPoint(tool, point);
}

void CRailBuildController::MarkBlocked(GameObjectPtr tool)
{
    // When the clearance check has found a block, it has already coloured the parts one by one;
    // tinting the whole track would hide which part is in the way.
    if (!m_bBlocked)
        for (const uint32 id : m_PartIds)
            Tint(BuildFind(id), true);
    CPathBuildController::MarkBlocked(tool);
}

void CRailBuildController::MarkClear(GameObjectPtr tool)
{
    // Parts found blocked by the clearance check keep their colour even if the target itself is
    // clear.
    if (!m_bBlocked)
        for (const uint32 id : m_PartIds)
            Tint(BuildFind(id), false);
    CPathBuildController::MarkClear(tool);
}

void CRailBuildController::SnapTargetPoint(GameObjectPtr tool, NiPoint3& point)
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    // Reset first, so that moving away from an object does not leave the end tied to it.
    snap->m_uiEndObjectId = 0;
    const uint32 picked = BuildPickedUnderMouse();
    const GameObjectPtr target = picked != m_uiCursorPostId ? BuildFind(picked) : GameObjectPtr();
    const GameObjectPtr part = BuildFind(m_uiCursorPostId);
    if (target && part && snap->CanSnap(m_uiCursorPostId, picked) &&
        snap->SnapToObject(target, part, point, false, nullptr))
    {
        if (tool && tool->HasVariable<float>(TARGETDIR))
        {
            float direction = target->GetVariable<NiPoint3>(ROTATION).z;
            // On side 1 the direction is the target's rotation plus half a turn: 0.5 becomes about
            // 3.64 before WrapAngle brings it into range.
            if (snap->m_iEndSide == 1)
            {
                direction += kBuildHalfPi * 2.0f;
                WrapAngle(direction);
            }
            tool->GetVariable<float>(TARGETDIR) = direction;
        }
        return;
    }
    // Reached when no object under the mouse takes the rail; the fence's rules then place the
    // point.
    CFenceBuildController::SnapTargetPoint(tool, point);
}

// Links start object, parts and end object into one chain: three parts make four LinkIds calls,
// the outer ones with id 0 where nothing is snapped.
void CRailBuildController::LinkParts()
{
    const CSnapSystemImpl* snap = SNAPSYSTEM();
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    if (m_PartIds.empty())
        return;
    links->LinkIds(snap->m_uiStartObjectId, m_PartIds.front());
    for (std::size_t i = 0; i + 1 < m_PartIds.size(); ++i)
        links->LinkIds(m_PartIds[i], m_PartIds[i + 1]);
    links->LinkIds(m_PartIds.back(), snap->m_uiEndObjectId);
}
