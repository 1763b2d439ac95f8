// The fence tool's start and its live preview: the path's points, the posts and parts laid
// on them, stepped parts, snapping the end to what stands under the mouse.
#include <cmath>
#include <limits>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FolderRegistry.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/objects/AppGameObject.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
constexpr const char16_t* kFenceSource = u"FenceBuildController";
constexpr float kFencePi = 3.14159265358979323846f;
// Data angles in degrees times this give radians: 90 becomes about 1.571.
constexpr float kFenceDegrees = kFencePi / 180.0f;
// A segment heading (or a post's end) not worked out yet.
constexpr float kFenceNoHeading = std::numeric_limits<float>::quiet_NaN();

// A missing variable gives the fallback without reaching GetVariable, which would report it.
template <typename T> T FenceValue(const GameObjectPtr& object, HashKey key, T fallback)
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

// The variable's place, or null: one lookup where HasVariable and GetVariable make two.
template <typename T> T* FenceFind(const GameObjectPtr& object, HashKey key)
{
    // The pointer leads into the object's own table, so it is meant for use at once and not to be
    // kept while variables are added or removed.
    auto& table = object->GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    return found != table.end() ? &found->second.m_Value : nullptr;
}

// The collision world turns nothing that already has the heading: neither need the call.
void FenceTurn(const GameObjectPtr& object, float heading)
{
    if (CollisionSystemImpl::Exists())
        if (const NiPoint3* rotation = FenceFind<NiPoint3>(object, ROTATION);
            rotation && rotation->z == heading)
            return;
    BuildTurn(object, heading);
}

float FenceHeading(const NiPoint3& from, const NiPoint3& to)
{
    return HeadingOfVector(to.x - from.x, to.y - from.y);
}

float FenceLength2D(const NiPoint3& a, const NiPoint3& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float FenceWrapped(float angle)
{
    // WrapAngle changes its argument in place; the copy taken here lets callers wrap an
    // expression.
    WrapAngle(angle);
    return angle;
}

GameObjectPtr FenceCreate(const WString& name)
{
    const WString folder = CFenceBuildController::FenceFolder();
    // Asked first, so that a missing entry is reported with its name and folder and the caller
    // gets a null object.
    if (!GameObjectHost::Get()->HasDataEntry(name, folder))
    {
        ErrorAt(kFenceSource, __LINE__)->DebugFormat(u"# in # not found", name, folder);
        return GameObjectPtr();
    }
    return BuildCreate(name, folder, kFenceSource);
}

void FenceShow(const GameObjectPtr& object)
{
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->AddObject(object);
    BUILDSYSTEM()->AddDefaultAttachments(object);
}

// A new preview object with its companion, in the scene and with its attachments.
GameObjectPtr FenceCreatePreview(const WString& name)
{
    const GameObjectPtr object = FenceCreate(name);
    if (!object)
        return object;
    if (object->HasVariable<String>(LINKOBJECT))
    {
        const WString path = ToWide(object->GetVariable<String>(LINKOBJECT));
        // The path is split at its last backslash: "a\b\c" gives folder "a\b" and file "c".
        // Without a backslash the whole text is the file and the folder is empty.
        const std::size_t cut = path.rfind(u'\\');
        const WString file = cut == WString::npos ? path : path.substr(cut + 1);
        const WString folder = cut == WString::npos ? WString() : path.substr(0, cut);
        if (const GameObjectPtr companion = BuildCreate(file, folder, kFenceSource))
        {
            // The link is written on both sides. RemovePreviewObject finds the companion through
            // the child list, so a companion left out of it would stay in the game.
            companion->GetVariable<uint32>(PARENTID) = object->GetId();
            object->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(companion->GetId());
            FenceShow(companion);
        }
    }
    FenceShow(object);
    return object;
}
} // namespace

WString CFenceBuildController::FenceFolder()
{
    return FolderRegistry::GetFolderNarrow("fence");
}

bool CFenceBuildController::IsStepped(const GameObjectPtr& tool)
{
    return tool && tool->HasVariable<STDvector<float>>(FENCESTEPSIZELIST);
}

void CFenceBuildController::ConsoleOnce(int32 line, std::u16string_view text)
{
    // Update runs again and again as the cursor moves; the set lets a text through once until
    // Begin empties it.
    if (m_Reported.insert(text).second)
        ErrorAt(kFenceSource, line)->Console(WString(text));
}

void CFenceBuildController::RemovePreviewObject(uint32 id)
{
    // An id whose object is gone already is passed over, so callers need not check.
    const GameObjectPtr object = BuildFind(id);
    if (!object)
        return;
    // The child list is walked as a copy, because removing a companion may change the original.
    // Companions go before the object that lists them.
    if (object->HasVariable<String>(LINKOBJECT))
        for (const uint32 child : STDvector<uint32>(object->GetVariable<STDvector<uint32>>(CHILDIDLIST)))
            if (const GameObjectPtr companion = BuildFind(child))
            {
                AppGameObject::Deactivate(companion, true);
                BUILDSYSTEM()->DetachChildren(child);
                GameObjectManager::GetInstance()->RemoveObject(child);
            }
    AppGameObject::Deactivate(object, true);
    BUILDSYSTEM()->DetachChildren(id);
    GameObjectManager::GetInstance()->RemoveObject(id);
}

bool CFenceBuildController::Begin(GameObjectPtr tool)
{
    m_Reported.clear();
    if (!tool)
        return false;
    const WString& family = tool->GetName();
    // A neutral size, in place until the post has been created and its real dimension can be read.
    m_kCursorPostSize = NiPoint3(1.0f, 1.0f, 1.0f);
    m_uiCursorPostId = 0;
    // The end post is optional. For a family "wood" the names are "wood_j" for a post, "woodend_j"
    // for the end post and "wood_f" for a part; SyncObjectList relies on this answer.
    m_bHasEndPost = GameObjectHost::Get()->HasDataEntry(family + u"end_j", FenceFolder());
    const GameObjectPtr post = FenceCreate(family + u"_j");
    if (!post)
        return false;
    m_uiCursorPostId = post->GetId();
    NiPoint3 at;
    // Named with its class, so the base version runs and not the override below, which reads the
    // ground point under the mouse.
    if (!CPathBuildController::GetCursorPoint(tool, at))
    {
        // End never runs for a failed start: the post would stay in the game.
        GameObjectManager::GetInstance()->RemoveObject(m_uiCursorPostId);
        m_uiCursorPostId = 0;
        return false;
    }
    // The post is sunk by its deepness: ground at 10 and a deepness of 3 put it at 7. PostEnd adds
    // the same amount back to find where parts attach.
    at.z -= FenceValue<float>(post, DEEPNESS, 0.0f);
    BuildMove(post, at);
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->AddObject(post);

    CSnapSystemImpl* snap = SNAPSYSTEM();
    // Only the end is forgotten. The start object was chosen while the first post was being placed
    // and is read just below.
    snap->m_uiEndObjectId = 0;
    // A fence begun on an existing object starts at that object's position; without one, m_kStart
    // stays as it was.
    if (const GameObjectPtr start = BuildFind(snap->m_uiStartObjectId))
        m_kStart = FenceValue<cPosition>(start, POSITION, m_kStart);
    m_kCursorPostSize = post->GetVariable<NiPoint3>(DIMENSION);
    BUILDSYSTEM()->AddDefaultAttachments(post);
    // The post in hand takes the focus from the placing preview, which the click removes: a
    // focus left on a removed object deselects it, and that ends the build.
    BUILDSYSTEM()->FocusObject(post, false, post->GetBoolVariable(OBSTACLE));
    return true;
}

bool CFenceBuildController::GetCursorPoint(GameObjectPtr tool, NiPoint3& point)
{
    return BuildMouseGroundPoint(point, BuildGripOffset(tool));
}

void CFenceBuildController::SnapTargetPoint(GameObjectPtr tool, NiPoint3& point)
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    // Cleared on each call, so an object the mouse has left does not go on holding the fence's
    // end.
    snap->m_uiEndObjectId = 0;
    const uint32 picked = BuildPickedUnderMouse();
    // The post in hand can itself be what lies under the mouse, and it must not become its own
    // target.
    const GameObjectPtr target = picked != m_uiCursorPostId ? BuildFind(picked) : GameObjectPtr();
    const GameObjectPtr post = BuildFind(m_uiCursorPostId);
    // SnapToObject writes the snapped position into point. Only when there is no target or the
    // snap fails does the base class choose the point.
    if (target && post && snap->CanSnap(m_uiCursorPostId, picked) &&
        snap->SnapToObject(target, post, point, true, nullptr))
        return;
    CPathBuildController::SnapTargetPoint(tool, point);
}

void CFenceBuildController::TakeStartFromTool(GameObjectPtr /*tool*/)
{
    // The next segment starts where the post in hand stands; if that post is gone, the old start
    // is kept.
    if (const GameObjectPtr post = BuildFind(m_uiCursorPostId))
        m_kStart = FenceValue<cPosition>(post, POSITION, m_kStart);
}

bool CFenceBuildController::Update(GameObjectPtr tool)
{
    if (!m_bUpdatePending || !tool)
        return false;
    const bool smooth = FenceValue<bool>(tool, SMOOTHPATH, false);
    if (smooth)
        CheckJoinAngle(tool, true);
    // The post in hand follows the target position even if the path below turns out to give no
    // fence.
    if (const GameObjectPtr post = BuildFind(m_uiCursorPostId); post && CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->SetObjectPosition(post, FenceValue<cPosition>(tool, TARGETPOS, cPosition()), 0.0f, 0.0f);

    STDvector<NiPoint3>& points = m_Points;
    // A member list, cleared and not made anew, so its room is used again from one update to the
    // next.
    points.clear();
    // The returns from here to LayOut leave posts, parts and the remembered last state alone, so
    // these still match one another.
    if (!BuildPathPoints(tool, points, nullptr))
        return false;
    CSnapSystemImpl* snap = SNAPSYSTEM();
    if (snap->m_uiEndObjectId != 0)
    {
        // The path ends near the target; the fence has to end exactly on the snap point.
        if (!points.empty())
            points.back() = snap->m_kSnapPoint;
        // Moving just the last point of a stepped fence would give its last span a length that no
        // part may have. The path's corners are therefore collected, the last one is put on the
        // snap point, and the steps are worked out anew from them.
        if (IsStepped(tool))
        {
            PathEnginePath* path = tool->GetPath();
            if (points.size() < 2 || !path || path->size() < 1)
                return false;
            STDvector<NiPoint3>& corners = m_Corners;
            corners.clear();
            for (int32 i = 0; i < path->size(); ++i)
            {
                const cPosition p = path->position(i);
                corners.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
            }
            corners.back() = points.back();
            points.clear();
            BuildPathPoints(tool, points, &corners);
        }
        // The end can be tested only once something is snapped to there; the start was tested
        // before the layout.
        if (smooth)
            CheckJoinAngle(tool, false);
    }
    LayOut(points, tool, &m_PartObjects);
    // The object snapped to already stands at the start, so the first post is taken out of the
    // scene. It stays in the id list, which keeps post i on point i.
    if (snap->m_uiStartObjectId != 0 && !points.empty() && !m_PostIds.empty() && GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->RemoveObject(m_PostIds.front());
    // Each preview object is looked up once for the whole placing, and one that the last update
    // placed on the same points keeps its place, turn and bound: as the cursor moves, only the
    // posts and parts at the fence's end change.
    const auto same = [this, &points](std::size_t i) { return i < m_LastPoints.size() && m_LastPoints[i] == points[i]; };
    const auto kept = [](const STDvector<uint32>& ids, const STDvector<uint32>& last, std::size_t i) {
        // Equal ids at the same index mean that the object was there after the last update and has
        // not been replaced.
        return i < ids.size() && i < last.size() && ids[i] == last[i];
    };
    // A segment's heading turns the post at its end and the part along it: worked out once,
    // when the first of them moves.
    m_Headings.assign(points.empty() ? 0 : points.size() - 1, kFenceNoHeading);
    const auto heading = [this, &points](std::size_t k) {
        // k must be below the number of points less one. The result is kept, so the post at the
        // segment's end and the part along it share one calculation.
        float& h = m_Headings[k];
        if (std::isnan(h))
            h = FenceHeading(points[k], points[k + 1]);
        return h;
    };
    m_PostObjects.clear();
    m_PostEnds.clear();
    for (const uint32 id : m_PostIds)
        m_PostObjects.push_back(BuildFind(id));
    for (std::size_t i = 0; i < m_PostObjects.size() && i < points.size(); ++i)
    {
        const GameObjectPtr& post = m_PostObjects[i];
        // The other point on which a post's heading depends: the second point for the first post,
        // the one before it for the rest.
        const std::size_t turn = i == 0 ? 1 : i - 1;
        const bool settled = kept(m_PostIds, m_LastPostIds, i) && same(i) && (turn >= points.size() || same(turn));
        // The first post faces back along the fence.
        if (post && !settled)
            PlacePost(post, i, points,
                      i > 0 ? heading(i - 1) : points.size() >= 2 ? kFencePi + heading(0) : kFencePi);
        // Where its parts meet it: read now for a post that moved, whose parts move too, and for
        // one that stayed when the first part that needs it moves.
        m_PostEnds.push_back(post && !settled ? PostEnd(post) : NiPoint3(kFenceNoHeading, 0.0f, 0.0f));
    }
    const auto end = [this](std::size_t i) -> const NiPoint3* {
        // Null tells PlacePart that the post is missing. An end whose x is not a number has not
        // been read yet and is read on first use.
        if (i >= m_PostEnds.size() || !m_PostObjects[i])
            return nullptr;
        if (std::isnan(m_PostEnds[i].x))
            m_PostEnds[i] = PostEnd(m_PostObjects[i]);
        return &m_PostEnds[i];
    };
    // The list can be used by index only when LayOut filled in one entry per part id; otherwise
    // parts are looked up by id.
    const bool looked = m_PartObjects.size() == m_PartIds.size();
    for (std::size_t i = 0; i < m_PartIds.size() && i + 1 < points.size(); ++i)
    {
        // A part depends on more than itself: it may stay only if its id, the posts at both its
        // ends and both its points are as they were.
        const bool settled = kept(m_PartIds, m_LastPartIds, i) && kept(m_PostIds, m_LastPostIds, i) &&
                             kept(m_PostIds, m_LastPostIds, i + 1) && same(i) && same(i + 1);
        if (settled)
            continue;
        // Gives the reference below something to hold when the part is looked up here.
        GameObjectPtr found;
        const GameObjectPtr& part = looked ? m_PartObjects[i] : (found = BuildFind(m_PartIds[i]));
        if (part)
            PlacePart(part, end(i), end(i + 1), i, points, FenceWrapped(heading(i)));
    }
    // The focus stays on a live object: the fence's end post, or the post in hand while the
    // fence has none (the cursor back at its start), since its end post is gone then.
    const GameObjectPtr focused =
        !m_PostObjects.empty() && m_PostObjects.back() ? m_PostObjects.back() : BuildFind(m_uiCursorPostId);
    if (focused)
        BUILDSYSTEM()->FocusObject(focused, false, focused->GetBoolVariable(OBSTACLE));
    // The handles are dropped so that this controller does not hold on to objects between updates.
    m_PostObjects.clear();
    m_PartObjects.clear();
    // Stored last, once everything is placed: the next update compares against these lists to
    // decide what may stay.
    m_LastPoints = points;
    m_LastPostIds = m_PostIds;
    m_LastPartIds = m_PartIds;
    return true;
}

// Marks the target invalid when the fence would meet the object it is snapped to at too sharp an
// angle. It never marks a target valid, so the start and end checks can run one after the other
// without undoing each other.
void CFenceBuildController::CheckJoinAngle(GameObjectPtr tool, bool atStart)
{
    PathEnginePath* path = tool ? tool->GetPath() : nullptr;
    CSnapSystemImpl* snap = SNAPSYSTEM();
    const GameObjectPtr object = BuildFind(atStart ? snap->m_uiStartObjectId : snap->m_uiEndObjectId);
    if (!path || path->size() < 2 || !object)
        return;
    const int32 n = path->size();
    // a is the path's end at the join and b the next position inwards, so the heading leads away
    // from the joined object in both cases.
    const cPosition a = path->position(atStart ? 0 : n - 1);
    const cPosition b = path->position(atStart ? 1 : n - 2);
    float h = HeadingOfVector(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y));
    // Side 2 is the object's back, where a fence going straight on runs against the object's own
    // heading; half a turn makes the two comparable.
    if ((atStart ? snap->m_iStartSide : snap->m_iEndSide) == 2)
        h += kFencePi;
    h = FenceWrapped(h);
    const float d = FenceWrapped(object->GetVariable<NiPoint3>(ROTATION).z - h);
    const float m = FenceValue<float>(tool, MAXZANGLE, 90.0f) * kFenceDegrees;
    // The difference runs round a full turn, so small angles lie at both ends of the range. With a
    // limit of 90 degrees, 30 and 350 pass (350 is 10 the other way) and 180 is refused.
    if (m < d && d < 2.0f * kFencePi - m)
        m_bTargetValid = false;
}

bool CFenceBuildController::BuildPathPoints(GameObjectPtr tool, STDvector<NiPoint3>& points,
                                            const STDvector<NiPoint3>* given)
{
    // Answers true with no points added, which Update treats as a fence of no length.
    if (!tool || !CollisionSystemImpl::Exists())
        return true;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    if (IsStepped(tool))
    {
        const STDvector<float>& lengths = tool->GetVariable<STDvector<float>>(FENCESTEPSIZELIST);
        const float most = FenceValue<float>(tool, MAXHEIGHTCHANGE, kDefaultMaxHeightChange);
        // Corners handed in by the caller take the place of the tool's path; lengths and height
        // limit stay the same.
        if (given)
            collision->StepPath(*given, points, lengths, most, false);
        else
            collision->StepPath(tool->GetPath(), points, lengths, most, false);
    }
    else
        // The game-object model reports a missing value and answers its fallback.
        collision->SamplePath(tool->GetPath(), points, tool->GetVariable<float>(MAXANGLE),
                              tool->GetVariable<float>(STEPLENGTH), tool->GetVariable<float>(MAXDISTANCE));
    if (TerrainImpl::Exists())
    {
        const CCellPartitionSystemImpl::CellGrid grid = CCellPartitionSystemImpl::GetCellGrid();
        const TerrainImpl* terrain = TERRAINIMPL();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const int32 cell = grid.Index(points[i].x, points[i].y);
            // The fence stops before its first blocked point, even if the ground beyond is free
            // again. A blocked first point leaves no points. Positions outside the grid have a
            // negative cell and do not count as blocked.
            if (cell >= 0 && terrain->IsCellBlocked(cell))
            {
                points.resize(i);
                break;
            }
        }
    }
    return true;
}

void CFenceBuildController::LayOutFence(const STDvector<NiPoint3>& points, GameObjectPtr tool)
{
    LayOut(points, tool, nullptr);
}

void CFenceBuildController::LayOut(const STDvector<NiPoint3>& points, const GameObjectPtr& tool,
                                   STDvector<GameObjectPtr>* partObjects)
{
    // Emptied before the early returns, so the caller never reads objects of an earlier layout.
    if (partObjects)
        partObjects->clear();
    if (!tool)
        return;
    std::size_t posts = points.size();
    // The dimension is half a post's width. With 5, two points 8 apart are closer than the full
    // width of 10, so the posts would overlap and one is left out. For a path of two points that
    // leaves one post and no part.
    if (posts > 1 && FenceLength2D(points[0], points[1]) < 2.0f * m_kCursorPostSize.x)
        --posts;
    const WString& family = tool->GetName();
    SyncObjectList(m_PostIds, posts, family, false, m_bHasEndPost);
    // Goes by the posts that really exist, since creating one can fail. A single post has nothing
    // to span, so left-over parts are discarded.
    if (m_PostIds.size() < 2)
    {
        DiscardObjects(m_PartIds);
        return;
    }
    // A stepped fence picks a part by the length of each span; a plain one puts the same part
    // between neighbouring posts and stretches it.
    if (IsStepped(tool))
        UpdateSteppedParts(points, m_PartIds, tool);
    else
        SyncObjectList(m_PartIds, m_PostIds.size() - 1, family, true, false);
    if (m_PartIds.empty())
        return;
    float length = 0.0f;
    for (const uint32 id : m_PartIds)
    {
        // The x dimension is half the part's length, hence the doubling. Two parts of 75 give 300,
        // shown as 3 after the factor 0.01.
        const GameObjectPtr part = BuildFind(id);
        if (part)
            length += 2.0f * part->GetVariable<NiPoint3>(DIMENSION).x;
        if (partObjects)
            partObjects->push_back(part);
    }
    BuildHost::Get()->SetBuildInfoValue(length * 0.01f);
}

void CFenceBuildController::SyncObjectList(STDvector<uint32>& ids, std::size_t count, const WString& baseName,
                                           bool parts, bool useEndPost)
{
    // Surplus objects go from the back, so those near the fence's start keep their ids and Update
    // can leave them where they are.
    while (ids.size() > count)
    {
        RemovePreviewObject(ids.back());
        ids.pop_back();
    }
    while (ids.size() < count)
    {
        // In a list filled from empty to 3 posts, the first two are plain and the third is the end
        // post. A lone post is never an end post.
        const bool endPost = useEndPost && !parts && count > 1 && ids.size() == count - 1;
        const WString name = baseName + (parts ? u"_f" : endPost ? u"end_j" : u"_j");
        const GameObjectPtr object = FenceCreatePreview(name);
        // A failed creation leaves the list shorter than asked, without a gap; the callers look at
        // its real size.
        if (!object)
            return;
        ids.push_back(object->GetId());
    }
}

void CFenceBuildController::UpdateSteppedParts(const STDvector<NiPoint3>& points, STDvector<uint32>& partIds,
                                               GameObjectPtr tool)
{
    if (!tool || !tool->HasVariable<STDvector<String>>(FENCEPARTLIST))
    {
        ConsoleOnce(__LINE__, u"No fence part data given?!");
        return;
    }
    // Lengths that cannot advance a fence count as none.
    const STDvector<float>* lengths =
        tool->HasVariable<STDvector<float>>(FENCESTEPSIZELIST) ? &tool->GetVariable<STDvector<float>>(FENCESTEPSIZELIST)
                                                               : nullptr;
    // One positive, finite length is enough. The loop does not run on a missing or empty list, so
    // past the check below lengths points to at least one entry.
    bool usable = false;
    for (std::size_t j = 0; lengths && j < lengths->size(); ++j)
        usable = usable || ((*lengths)[j] > 0.0f && std::isfinite((*lengths)[j]));
    if (!usable)
    {
        ConsoleOnce(__LINE__, u"No fence step data given?!");
        return;
    }
    const STDvector<String>& names = tool->GetVariable<STDvector<String>>(FENCEPARTLIST);
    // Parts number one less than points: 4 points allow 3 parts, and none or one point allows no
    // part.
    while (!partIds.empty() && partIds.size() >= points.size())
    {
        RemovePreviewObject(partIds.back());
        partIds.pop_back();
    }
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const float length = FenceLength2D(points[i - 1], points[i]);
        // The size of the list stands for no match; the loop stops at the first length within the
        // tolerance.
        std::size_t j = lengths->size();
        for (std::size_t k = 0; k < lengths->size() && j == lengths->size(); ++k)
            if (length - kStepTolerance <= (*lengths)[k] && (*lengths)[k] <= length + kStepTolerance)
                j = k;
        // A span shorter than the first length, such as the rest at the fence's end, takes the
        // first part. With lengths 100 and 200, a span of 60 uses part 0, which StretchPart then
        // fits to it.
        if (j == lengths->size() && (*lengths)[0] > length)
            j = 0;
        if (j == lengths->size() || j >= names.size())
        {
            // A part list shorter than the lengths names no part for the longer ones.
            ConsoleOnce(__LINE__, u"no suitable part found for stepped fence build?");
            continue;
        }
        const WString wanted = ToWide(names[j]);
        const std::size_t at = i - 1;
        if (at < partIds.size())
        {
            const GameObjectPtr existing = BuildFind(partIds[at]);
            // The right kind of part is there already. Keeping it keeps its id, and with that its
            // place if its points are unchanged.
            if (existing && existing->GetName() == wanted)
                continue;
            RemovePreviewObject(partIds[at]);
        }
        const GameObjectPtr part = FenceCreate(wanted);
        if (!part)
            return;
        FenceShow(part);
        // A replacement takes the index of the part it replaces, so the parts behind it keep their
        // order.
        if (at < partIds.size())
            partIds[at] = part->GetId();
        else
            partIds.push_back(part->GetId());
    }
}

float CFenceBuildController::PostHeading(std::size_t i, const STDvector<NiPoint3>& points)
{
    // A post faces along the segment that leads to it; the first has none and faces back along its
    // own. With a single point the heading is half a turn. Update works this out by the same rule
    // from its stored headings, so the two must agree.
    if (i > 0)
        return FenceHeading(points[i - 1], points[i]);
    return points.size() >= 2 ? kFencePi + FenceHeading(points[0], points[1]) : kFencePi;
}

NiPoint3 CFenceBuildController::PostEnd(const GameObjectPtr& post)
{
    // Takes back the sinking done by PlacePost: a post at 7 with a deepness of 3 gives 10, the
    // ground point at which parts attach.
    NiPoint3 at = post->GetVariable<NiPoint3>(TRANSLATION);
    if (const float* deepness = FenceFind<float>(post, DEEPNESS))
        at.z += *deepness;
    return at;
}

void CFenceBuildController::PlacePost(const GameObjectPtr& post, std::size_t i,
                                      const STDvector<NiPoint3>& points, float heading)
{
    NiPoint3 at = points[i];
    if (const float* deepness = FenceFind<float>(post, DEEPNESS))
        at.z -= *deepness;
    // A post already standing there keeps its place and bound: only the moved ones cost a move.
    const NiPoint3* standing = FenceFind<NiPoint3>(post, TRANSLATION);
    // An exact comparison is enough, because an unchanged point gives the very same sum again.
    const bool moved = !standing || !(*standing == at);
    // The bound is renewed whole below.
    if (moved)
        BuildMove(post, at, false);
    FenceTurn(post, heading);
    if (moved)
        post->UpdateBound();
}

void CFenceBuildController::PlacePart(const GameObjectPtr& part, const NiPoint3* back, const NiPoint3* front,
                                      std::size_t i, const STDvector<NiPoint3>& points, float heading)
{
    NiPoint3 a = points[i], b = points[i + 1];
    // Jambless rails and bridge ways run from point to point and need no posts. Other parts run
    // between the ends of their two posts and stay untouched if one is missing.
    if (!part->GetBoolVariable(JAMBLESSRAIL) && !part->GetBoolVariable(BRIDGEWAY))
    {
        if (!back || !front)
            return;
        a = *back;
        b = *front;
    }
    // Both ends rise by the same amount, so the slope does not change.
    if (const float* lift = FenceFind<float>(part, MINHEIGHT))
    {
        a.z += *lift;
        b.z += *lift;
    }
    StretchPart(part, a, b, true, true);
    // The bound is a sphere: StretchPart renewed it and the turn leaves it as it is.
    FenceTurn(part, heading);
}

void CFenceBuildController::PlacePosts(const STDvector<uint32>& postIds, const STDvector<NiPoint3>& points)
{
    // The plain way for callers with their own id lists: each post found is placed, with no
    // comparison to an earlier layout. The shorter list sets the end.
    for (std::size_t i = 0; i < postIds.size() && i < points.size(); ++i)
        if (const GameObjectPtr post = BuildFind(postIds[i]))
            PlacePost(post, i, points, PostHeading(i, points));
}

void CFenceBuildController::PlaceParts(const STDvector<uint32>& partIds, const STDvector<uint32>& postIds,
                                       const STDvector<NiPoint3>& points)
{
    // Each post is looked up once: a part's front post is the next part's back post.
    GameObjectPtr front = !postIds.empty() ? BuildFind(postIds[0]) : GameObjectPtr();
    NiPoint3 frontEnd = front ? PostEnd(front) : NiPoint3();
    for (std::size_t i = 0; i < partIds.size() && i + 1 < points.size(); ++i)
    {
        // Taken before front moves on to the next post; this part's back post is the front post of
        // the one before.
        const bool hasBack = static_cast<bool>(front);
        const NiPoint3 backEnd = frontEnd;
        front = i + 1 < postIds.size() ? BuildFind(postIds[i + 1]) : GameObjectPtr();
        if (front)
            frontEnd = PostEnd(front);
        if (const GameObjectPtr part = BuildFind(partIds[i]))
            PlacePart(part, hasBack ? &backEnd : nullptr, front ? &frontEnd : nullptr, i, points,
                      FenceWrapped(FenceHeading(points[i], points[i + 1])));
    }
}

void CFenceBuildController::StretchPart(const GameObjectPtr& part, const NiPoint3& a, const NiPoint3& b,
                                        bool useConnectionDistance, bool move)
{
    if (!part)
        return;
    // Half the way from a to b serves twice: added to a it gives the middle, and its length in the
    // plane is the half length kept as the dimension.
    const NiPoint3 half = (b - a) * 0.5f;
    float h = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z);
    NiPoint3 n(0.0f, 0.0f, 0.0f);
    // Ends that practically coincide have no direction. n then stays zero, which avoids a division
    // by zero and leaves both ends where they are.
    if (h > 1e-6f)
        n = half * (1.0f / h);
    else
        h = 0.0f;
    // The connection distance pulls each end inwards: ends at 0 and 200 with a distance of 10 give
    // a back end at 10 and a front end at 190.
    const float* distance = useConnectionDistance ? FenceFind<float>(part, CONNECTIONDISTANCE) : nullptr;
    const float cd = distance ? *distance : 0.0f;
    for (const auto& [key, value] : {std::pair{FRONTTRANSLATION, b - n * cd}, std::pair{BACKTRANSLATION, a + n * cd}})
    {
        if (NiPoint3* end = FenceFind<NiPoint3>(part, key))
            *end = value;
        else
            part->AddVariable<NiPoint3>(key == FRONTTRANSLATION ? "fronttranslation" : "backtranslation", value);
    }
    if (move)
    {
        // The middle in the plane but the lower of the two heights: ends at heights 10 and 30 put
        // the part at 10, and the slope is held by the two end points stored above.
        const NiPoint3 centre(a.x + half.x, a.y + half.y, std::min(a.z, b.z));
        // A part whose posts stayed keeps its place: only the moved ones cost a move.
        if (const NiPoint3* standing = FenceFind<NiPoint3>(part, TRANSLATION); !standing || !(*standing == centre))
            BuildMove(part, centre, false);
    }
    float length = std::sqrt(half.x * half.x + half.y * half.y);
    // Written as a negated comparison, so that a value that is not a number becomes 0 as well.
    if (!(length > 1e-6f))
        length = 0.0f;
    // The connection distance comes off only if more than 10 remains: a half length of 100 less 10
    // gives 90, while 15 stays 15.
    if (length > cd + 10.0f)
        length -= cd;
    // Never below 1, so a part between coinciding points still has a length.
    part->GetVariable<NiPoint3>(DIMENSION).x = length < 1.0f ? 1.0f : length;
    part->UpdateBound();
}

// Turns the end at which a touches b by half the angle between them. Only a is written; b gets its
// share from a call with the two swapped.
void CFenceBuildController::SetJoinRotation(GameObjectPtr a, GameObjectPtr b)
{
    if (!a || !b)
        return;
    const int32 ends = ObjectLinkManager::GetInstance()->GetTouchingEnds(a, b);
    if (ends == 0)
        return;
    // Ends 1 and 2 concern the front of a, the higher values its back; 0 means that they do not
    // touch.
    const HashKey key = ends <= 2 ? FRONTROTATION : BACKROTATION;
    if (!a->HasVariable<float>(key))
        return;
    float value = (b->GetVariable<NiPoint3>(ROTATION).z - a->GetVariable<NiPoint3>(ROTATION).z) / 2.0f;
    // Folds the half angle into a quarter turn either way: a difference of 300 degrees halves to
    // 150 and becomes -30, the same joint line without the needless half turn.
    if (value > kFencePi / 2.0f)
        value -= kFencePi;
    else if (value < -kFencePi / 2.0f)
        value += kFencePi;
    // Applied after the folding, so the result may go below a quarter turn: 45 degrees becomes
    // -45, and -30 becomes -120.
    if (ends == 2 || ends == 4)
        value -= kFencePi / 2.0f;
    a->GetVariable<float>(key) = value;
}
