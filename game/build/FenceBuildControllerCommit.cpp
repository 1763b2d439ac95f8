// The fence tool's click: the preview becomes built, paid and linked objects, joined to what
// the segment starts and ends at, and the undo history closes its step; and the end of the
// tool, which leaves no preview behind.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
// The result refers to the value stored in the object, not to a copy, so it must not be used after
// that object is gone. The pointer is not tested here; callers check it first.
const NiPoint3& CommitVector(const GameObjectPtr& object, HashKey key)
{
    return object->GetVariable<NiPoint3>(key);
}

// The object leaves the game: its links go to the one that takes its place.
void CommitHandOver(uint32 id, uint32 to)
{
    // Links and children are taken off while the id still resolves; removal has to come last.
    ObjectLinkManager::GetInstance()->TransferLinks(id, to);
    BUILDSYSTEM()->DetachChildren(id);
    GameObjectManager::GetInstance()->RemoveObject(id);
}
} // namespace

bool CFenceBuildController::PostMeetsObject(const GameObjectPtr& post, const GameObjectPtr& object)
{
    if (!post || !object)
        return false;
    const NiPoint3& at = CommitVector(post, TRANSLATION);
    if (object->GetBoolVariable(FENCE))
    {
        const NiPoint3& f = CommitVector(object, FRONTTRANSLATION);
        const NiPoint3& b = CommitVector(object, BACKTRANSLATION);
        const NiPoint3 v = at - f;
        const NiPoint3 span = b - f;
        const float length = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
        // Written as a negated test so that a zero length and a NaN both leave before the
        // division.
        if (!(length > 0.0f))
            return false;
        // The projection equals the distance from the front only when the post lies on the line
        // and ahead of the front. With a fence from (0,0,0) to (10,0,0), a post at (4,0,0) gives 4
        // and 4 and meets it; one at (-2,0,0) gives -2 against 2 and does not; one at (12,0,0)
        // fails the length limit.
        const float projection = (v.x * span.x + v.y * span.y + v.z * span.z) / length;
        // Exactly on the line: a post one unit beside it does not split the fence.
        return projection == std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) && projection <= length;
    }
    const NiPoint3& other = CommitVector(object, TRANSLATION);
    // The three axis offsets are summed, not taken as a straight distance: 0.5, 0.5 and 0 just
    // pass, while 0.5 on all three axes makes 1.5 and fails.
    return std::fabs(at.x - other.x) + std::fabs(at.y - other.y) + std::fabs(at.z - other.z) <= 1.0f;
}

bool CFenceBuildController::Commit(GameObjectPtr tool)
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    const uint32 s = snap->m_uiStartObjectId;
    uint32 e = snap->m_uiEndObjectId;
    // A segment that returns to its own start builds nothing: the preview is dropped, no cost is
    // checked and the undo step stays open.
    if (s != 0 && s == e)
    {
        if (const GameObjectPtr same = BuildFind(s))
            m_kStart = same->GetVariable<cPosition>(POSITION);
        DiscardObjects(m_PostIds);
        DiscardObjects(m_PartIds);
        ForgetPlacing();
        return true;
    }
    // Runs before anything is joined or destroyed, so a refusal leaves the preview and the snap
    // ids as they were. Posts that a join drops further down are still counted.
    if (!CheckCosts(tool))
        return false;

    bool replaced = false;
    const GameObjectPtr last = m_PostIds.empty() ? GameObjectPtr() : BuildFind(m_PostIds.back());
    if (last && e == 0)
        e = last->GetId();
    else if (last)
    {
        if (const GameObjectPtr cursor = BuildFind(m_uiCursorPostId))
            m_kStart = cursor->GetVariable<cPosition>(POSITION);
        if (const GameObjectPtr end = BuildFind(e))
        {
            if (!PostMeetsObject(last, end))
            {
                m_kStart = last->GetVariable<cPosition>(POSITION);
                e = last->GetId();
            }
            else if (end->GetBoolVariable(FENCE))
            {
                // A piece that cannot be split keeps the fence ending on the new post.
                replaced = BUILDTOOLS()->ConnectToFence(last, end);
                // After a successful split the joining object's id is read from m_uiStartObjectId.
                // That is why s was saved at the top and is written back only after this.
                e = replaced ? snap->m_uiStartObjectId : last->GetId();
            }
            else
            {
                const NiPoint3& own = CommitVector(last, DIMENSION);
                const NiPoint3& their = CommitVector(end, DIMENSION);
                // The larger post survives. If the existing one is at least as large in both z and
                // y, the new post gives way, also when they are equal. If the new one is larger in
                // both, it takes over the links and the existing post is destroyed. In mixed
                // cases, such as new y 2, z 3 against existing y 3, z 2, both stay and e keeps the
                // existing id.
                if (their.z >= own.z)
                    replaced = their.y >= own.y;
                else if (own.y > their.y)
                {
                    ObjectLinkManager::GetInstance()->TransferLinks(end, last);
                    AppGameObject::DestroyObject(end->GetId(), true, 0);
                    e = last->GetId();
                }
            }
        }
    }

    // LinkParts reads both ends from the snap system, so they are set just for that call.
    // Afterwards the end becomes the start of the next segment.
    snap->m_uiStartObjectId = s;
    snap->m_uiEndObjectId = e;
    LinkParts();
    snap->m_uiStartObjectId = e;
    snap->m_uiEndObjectId = 0;
    // Must follow LinkParts: a single part is linked to the last post even when e is another
    // object, and the transfer moves that link to e. Taking the id off the list keeps the removed
    // post from being committed.
    if (replaced && last)
    {
        CommitHandOver(last->GetId(), e);
        m_PostIds.pop_back();
    }
    // The start object already stands where the first preview post is, so that post is dropped in
    // the same way. The list can be empty here if its only post has just been handed to e.
    if (s != 0 && !m_PostIds.empty())
    {
        CommitHandOver(m_PostIds.front(), s);
        m_PostIds.erase(m_PostIds.begin());
    }
    CommitObjects(m_PostIds);
    CommitObjects(m_PartIds);
    const GameObjectPtr start = BuildFind(snap->m_uiStartObjectId);
    if (start && tool)
        BuildTurn(tool, start->GetVariable<NiPoint3>(ROTATION).z);
    // The chain ends when the new start has no free track end. The objects are committed by now
    // and their lists empty, so the discards in End cannot remove them.
    if (!CSnapSystemImpl::HasFreeTrackEnd(snap->m_uiStartObjectId))
    {
        if (m_bActive)
        {
            End();
            m_bActive = false;
        }
        BUILDSYSTEM()->Cancel();
    }
    ForgetPlacing();
    CUndoSystemImpl* undo = UNDOSYSTEM();
    // Closes the step that the RecordPlaced calls filled and opens one for the next segment, even
    // if the tool has just ended.
    undo->EndStep();
    undo->BeginStep();
    return true;
}

void CFenceBuildController::CommitObject(GameObjectPtr object)
{
    if (!object)
        return;
    if (object->GetBoolVariable(FENCE))
    {
        // A reference, so the minimum is written into the object itself: an x of 0.3 becomes 1.0.
        // The z size is left alone.
        NiPoint3& size = object->GetVariable<NiPoint3>(DIMENSION);
        size.x = std::max(size.x, 1.0f);
        size.y = std::max(size.y, 1.0f);
    }
    if (GraphicSystemImpl::Exists())
    {
        // The graphics entries of children, layers and the object itself are dropped before
        // Activate runs.
        for (const HashKey list : {CHILDIDLIST, LAYERIDLIST})
            if (object->HasVariable<STDvector<uint32>>(list))
                for (const uint32 id : object->GetVariable<STDvector<uint32>>(list))
                    GRAPHICSYSTEM()->RemoveObject(id);
        GRAPHICSYSTEM()->RemoveObject(object->GetId());
    }
    AppGameObject::Activate(object, true);
    CUndoSystemImpl* undo = UNDOSYSTEM();
    undo->RecordPlaced(object, true);
    if (object->HasVariable<STDvector<uint32>>(CHILDIDLIST))
        for (const uint32 id : object->GetVariable<STDvector<uint32>>(CHILDIDLIST))
            if (const GameObjectPtr child = BuildFind(id))
                undo->RecordPlaced(child, false);
    if (EcoSimImpl::Exists())
        ECOSIM()->TradeObject(object, "construction", true, false);
}

void CFenceBuildController::RebuildDoors(GameObjectPtr object, std::set<uint32>& visited)
{
    // Links can lead back to an object already handled; the visited set ends the recursion there.
    // Doors are not walked through.
    if (!object || object->GetBoolVariable(DOOR) || !visited.insert(object->GetId()).second)
        return;
    AppGameObject::DestroyDoors(object);
    if (!object->GetBoolVariable(JAMB) || CSnapSystemImpl::HasFreeTrackEnd(object))
        AppGameObject::CreateDoors(object);
    if (!object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
        return;
    // Iterates over a copy, because the nested calls destroy and create doors and may change this
    // object's links.
    for (const uint32 id : STDvector<uint32>(object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS)))
        RebuildDoors(BuildFind(id), visited);
}

bool CFenceBuildController::CheckCosts(GameObjectPtr /*tool*/)
{
    STDvector<GameObjectPtr> costs;
    GameObjectPtr lastPart;
    for (const uint32 id : m_PartIds)
        if (const GameObjectPtr part = BuildFind(id))
            lastPart = part;
    // One part stands for all of them, followed by each post found: three parts and four posts
    // give five entries.
    if (lastPart)
        costs.push_back(lastPart);
    for (const uint32 id : m_PostIds)
        if (const GameObjectPtr post = BuildFind(id))
            costs.push_back(post);
    return BUILDSYSTEM()->IsConstructionAllowed(costs);
}

void CFenceBuildController::LinkParts()
{
    if (m_PostIds.empty())
        return;
    const CSnapSystemImpl* snap = SNAPSYSTEM();
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    const std::size_t count = m_PartIds.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Part i lies between posts i and i + 1, with the snapped objects replacing the outer
        // posts. With posts 10, 11, 12, parts 20, 21, start 5 and end 9, part 20 links to 5 and
        // 11, and part 21 to 11 and 9. A missing neighbour is 0 and skipped.
        uint32 left = i < m_PostIds.size() ? m_PostIds[i] : 0;
        uint32 right = i + 1 < m_PostIds.size() ? m_PostIds[i + 1] : 0;
        if (i == 0 && snap->m_uiStartObjectId != 0)
            left = snap->m_uiStartObjectId;
        if (i + 1 == count && i != 0 && snap->m_uiEndObjectId != 0)
            right = snap->m_uiEndObjectId;
        for (const uint32 neighbour : {left, right})
            if (neighbour != 0)
                links->LinkIds(m_PartIds[i], neighbour);
    }
}

void CFenceBuildController::CommitObjects(STDvector<uint32>& ids)
{
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (const GameObjectPtr object = BuildFind(*it))
            CommitObject(object);
    // Once cleared, the built objects no longer count as preview and a later discard cannot reach
    // them.
    ids.clear();
}

void CFenceBuildController::DiscardObjects(STDvector<uint32>& ids)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const uint32 id : ids)
    {
        const GameObjectPtr object = BuildFind(id);
        if (!object)
            continue;
        // Children go before their parent, over a copied list, since removing a child may alter
        // the parent's own.
        if (object->HasVariable<STDvector<uint32>>(CHILDIDLIST))
            for (const uint32 child : STDvector<uint32>(object->GetVariable<STDvector<uint32>>(CHILDIDLIST)))
                if (BuildFind(child))
                {
                    BUILDSYSTEM()->DetachChildren(child);
                    manager->RemoveObject(child);
                }
        BUILDSYSTEM()->DetachChildren(id);
        manager->RemoveObject(id);
    }
    ids.clear();
}

void CFenceBuildController::End()
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    // Doors are rebuilt first, while the snap system still holds the start id that is zeroed
    // below.
    if (const GameObjectPtr start = BuildFind(snap->m_uiStartObjectId))
    {
        std::set<uint32> visited;
        RebuildDoors(start, visited);
    }
    if (BuildFind(m_uiCursorPostId))
    {
        BUILDSYSTEM()->DetachChildren(m_uiCursorPostId);
        GameObjectManager::GetInstance()->RemoveObject(m_uiCursorPostId);
    }
    m_uiCursorPostId = 0;
    DiscardObjects(m_PartIds);
    DiscardObjects(m_PostIds);
    ForgetPlacing();
    snap->m_uiStartObjectId = 0;
    snap->m_uiEndObjectId = 0;
    BuildHost::Get()->SetBuildInfoValue(0.0f);
}
