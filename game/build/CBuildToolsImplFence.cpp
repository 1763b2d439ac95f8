// Posts and gates inserted into fence pieces: the piece is replaced by two runs that meet the
// new posts, and the whole change goes into the open undo step so that one undo gives the
// piece back.
#include <cmath>
#include <tuple>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildShared.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
constexpr const char16_t* kToolsFenceSource = u"BuildTools";

// The fence family of a piece's name: up to the first '_', else the name without its last
// two characters; false for a name too short for either.
bool ToolsFamilyOf(const WString& name, WString& family)
{
    // "wood_f" and "wood_f_2" both give "wood"; "wood01" has no underscore and loses its last two
    // characters, which also gives "wood".
    const std::size_t cut = name.find(u'_');
    if (cut != WString::npos)
        family = name.substr(0, cut);
    else if (name.size() >= 2)
        family = name.substr(0, name.size() - 2);
    else
        return false;
    return true;
}

NiPoint3 ToolsUnit(const NiPoint3& d, float& length)
{
    length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Points that almost coincide give a zero direction instead of a division by zero, so a
    // caller's offset along it has no effect.
    return length > 1e-6f ? d * (1.0f / length) : NiPoint3(0.0f, 0.0f, 0.0f);
}

void ToolsRecordPlaced(uint32 id)
{
    // An id that finds no object is passed over, which lets ConnectToFence hand in all its post
    // ids although some are 0.
    if (const GameObjectPtr object = BuildFind(id))
        UNDOSYSTEM()->RecordPlaced(object, false);
}

void ToolsLink(uint32 a, uint32 b)
{
    ObjectLinkManager::GetInstance()->LinkIds(a, b);
}
} // namespace

// Takes its direction and rotation from the reference piece. The post is activated here but not
// recorded for undo, which is left to the caller.
uint32 CBuildToolsImpl::CreateJamb(const WString& name, GameObjectPtr reference, const NiPoint3& point, float extend)
{
    if (!reference)
        return 0;
    const GameObjectPtr post = BuildCreate(name, CFenceBuildController::FenceFolder(), kToolsFenceSource);
    if (!post)
        return 0;
    NiPoint3 at = point;
    if (extend != 0.0f)
    {
        const NiPoint3& back = reference->GetVariable<NiPoint3>(BACKTRANSLATION);
        float s = 0.0f;
        const NiPoint3 d = ToolsUnit(point - back, s);
        // The distance is measured from the piece's back end: with the back at 0, the point at 400
        // and extend -50, the post stands at 350.
        at = back + d * (s + extend);
    }
    post->GetVariable<NiPoint3>(ROTATION).z = reference->GetVariable<NiPoint3>(ROTATION).z;
    // The ground height replaces the one found along the piece, so on a slope the post stands on
    // the terrain.
    if (TerrainImpl::Exists())
        TERRAINIMPL()->GetHeight(at.x, at.y, post->GetBoolVariable(OBSTACLE), at.z, nullptr);
    post->GetVariable<NiPoint3>(TRANSLATION).z = at.z;
    BuildMove(post, at);
    AppGameObject::Activate(post, true);
    return post->GetId();
}

// Builds the part of the old piece that remains on one side of the anchor. The piece must still
// exist with its links, since its ends, size and neighbouring posts are read here. A plain piece
// becomes one resized copy, which the caller records; a stepped piece is laid out anew and records
// its own objects.
uint32 CBuildToolsImpl::BuildWallRun(const NiPoint3& anchor, GameObjectPtr fence, uint32 linkPostId, bool backRun,
                                     float offset)
{
    if (!fence)
        return 0;
    const NiPoint3& base = fence->GetVariable<NiPoint3>(backRun ? BACKTRANSLATION : FRONTTRANSLATION);
    float s = 0.0f;
    const NiPoint3 dir = ToolsUnit(anchor - base, s);
    s -= offset;
    // Both runs are ordered from back to front. For a piece from 0 to 1000, an anchor at 400 and
    // offset 50, the back run is 0 to 350. The front run measures 600 - 50 = 550 from 1000 and so
    // covers 450 to 1000, leaving the gap for the gate.
    const NiPoint3 first = backRun ? base : base + dir * s;
    const NiPoint3 second = backRun ? base + dir * s : base;

    if (!fence->GetBoolVariable(FENCEPART))
    {
        const GameObjectPtr run = BuildCreate(fence->GetName(), fence->GetFolder(), kToolsFenceSource);
        if (!run)
            return 0;
        for (const auto& [key, name, value] :
             {std::tuple{BACKTRANSLATION, "backtranslation", first}, std::tuple{FRONTTRANSLATION, "fronttranslation", second}})
            if (run->HasVariable<NiPoint3>(key))
                run->GetVariable<NiPoint3>(key) = value;
            else
                run->AddVariable<NiPoint3>(name, value);
        run->GetVariable<NiPoint3>(TRANSLATION) = (first + second) * 0.5f;
        NiPoint3& size = run->GetVariable<NiPoint3>(DIMENSION);
        const float dx = second.x - first.x, dy = second.y - first.y;
        // The dimension holds half the length, seen from above: a run from 0 to 350 gets 175 and
        // is centred on 175.
        size.x = std::sqrt(dx * dx + dy * dy) * 0.5f;
        // A run no longer than it is thick is dropped: half a length of 15 against a y of 20
        // returns 0. The negated test also rejects a length that is not a number.
        if (!(size.y < size.x))
        {
            GameObjectManager::GetInstance()->RemoveObject(run->GetId());
            return 0;
        }
        size.z = fence->GetVariable<NiPoint3>(DIMENSION).z;
        run->GetVariable<NiPoint3>(ROTATION).z = fence->GetVariable<NiPoint3>(ROTATION).z;
        BuildMove(run, run->GetVariable<NiPoint3>(TRANSLATION));
        run->UpdateBound();
        AppGameObject::Activate(run, true);
        return run->GetId();
    }

    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    // One end post is the piece's old neighbour and the other is the new post, so each run closes
    // the gap between them.
    const uint32 firstPost = backRun ? links->FindLinkedObject(fence, JAMB, 0) : linkPostId;
    const uint32 lastPost = backRun ? linkPostId : links->FindLinkedObject(fence, JAMB, 1);
    WString family;
    if (!ToolsFamilyOf(fence->GetName(), family))
        return 0;
    GameObjectPtr tool;
    // The family's tool is looked up in m_sFolder, which StartTool sets and EndTool clears. It is
    // created just to supply step sizes and height limit, and each way out from here on has to
    // remove it.
    if (GameObjectHost::Get()->HasDataEntry(family, m_sFolder))
        GameObjectManager::GetInstance()->CreateObject(&tool, family, m_sFolder, 0);
    if (!tool)
    {
        ErrorAt(kToolsFenceSource, __LINE__)->ConsoleFormat(u"could not create fencetool! #/#", m_sFolder, family);
        return 0;
    }
    const uint32 toolId = tool->GetId();
    const auto dropTool = [toolId] { GameObjectManager::GetInstance()->RemoveObject(toolId); };
    if (!tool->HasVariable<STDvector<float>>(FENCESTEPSIZELIST))
    {
        ErrorAt(kToolsFenceSource, __LINE__)->ConsoleFormat(u"Fencetool #/# has no steps defined", m_sFolder, family);
        dropTool();
        return 0;
    }
    const float most = tool->HasVariable<float>(MAXHEIGHTCHANGE) ? tool->GetVariable<float>(MAXHEIGHTCHANGE)
                                                                 : CFenceBuildController::kDefaultMaxHeightChange;
    STDvector<NiPoint3> points;
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->StepPath(STDvector<NiPoint3>{first, second}, points,
                                    tool->GetVariable<STDvector<float>>(FENCESTEPSIZELIST), most, false);
    CFenceBuildController layout;
    STDvector<uint32> parts;
    layout.UpdateSteppedParts(points, parts, tool);
    if (parts.empty())
    {
        ErrorAt(kToolsFenceSource, __LINE__)->Console(u"No walls created!?");
        dropTool();
        return 0;
    }
    STDvector<uint32> inner;
    // The end points already have posts, so five points need three new ones, and the posts list
    // then holds five ids in path order.
    if (points.size() > 2)
        layout.SyncObjectList(inner, points.size() - 2, family, false, false);
    STDvector<uint32> posts{firstPost};
    posts.insert(posts.end(), inner.begin(), inner.end());
    posts.push_back(lastPost);
    // The end posts stand already; only the new ones are laid on the points.
    STDvector<uint32> placed(posts);
    placed.front() = 0;
    placed.back() = 0;
    CFenceBuildController::PlacePosts(placed, points);
    // The parts need the real end posts, so they get the full list and not the copy with the
    // zeroed ends.
    CFenceBuildController::PlaceParts(parts, posts, points);
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        // Each part is linked to the post on either side: posts a, b, c with parts p, q give a-p,
        // b-p, b-q and c-q.
        ToolsLink(posts[i], parts[i]);
        if (i + 1 < posts.size())
            ToolsLink(posts[i + 1], parts[i]);
    }
    dropTool();
    STDvector<uint32> built(parts);
    // The end posts are left out: one belongs to the old fence and the other is recorded by
    // ConnectToFence.
    built.insert(built.end(), inner.begin(), inner.end());
    for (const uint32 id : built)
        if (const GameObjectPtr object = BuildFind(id))
        {
            if (GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->IsObjectAdded(object))
                GRAPHICSYSTEM()->RemoveObject(id);
            AppGameObject::Activate(object, true);
            ToolsRecordPlaced(id);
        }
    return parts.back();
}

// Replaces the piece in a fixed order: new posts, two runs, undo records, links, and last the
// removal of the old piece, which the earlier steps still read. A placed post becomes one shared
// post; a gate gets one on each side.
bool CBuildToolsImpl::ConnectToFence(GameObjectPtr placed, GameObjectPtr fence)
{
    if (!placed || !fence)
        return false;
    const bool post = placed->GetBoolVariable(JAMB);
    const WString& fenceName = fence->GetName();
    WString family;
    if (post ? !ToolsFamilyOf(fenceName, family) : fenceName.size() < 2)
    {
        ErrorAt(kToolsFenceSource, __LINE__)->ConsoleFormat(u"Fence # has no family name: not split", fenceName);
        return false;
    }
    // Beside a gate the posts follow the fence: "wood_f" gives "wood_j". A placed post gives way
    // to the fence's own kind when the fence is at least as tall, and keeps its own name when it
    // is taller.
    WString postName;
    if (!post)
        postName = fenceName.substr(0, fenceName.size() - 2) + u"_j";
    else if (fence->GetVariable<NiPoint3>(DIMENSION).z >= placed->GetVariable<NiPoint3>(DIMENSION).z)
        postName = family + u"_j";
    else
        postName = placed->GetName();

    const NiPoint3 at = placed->GetVariable<NiPoint3>(TRANSLATION);
    const float half = placed->GetVariable<NiPoint3>(DIMENSION).x;
    uint32 g = 0, m = 0, n = 0;
    if (post)
        g = CreateJamb(postName, fence, at, 0.0f);
    else
    {
        // A gate at 400 with a half width of 50 gets m at 350 and n at 450, just where the back
        // and front runs end with the same offset.
        m = CreateJamb(postName, fence, at, -half);
        n = CreateJamb(postName, fence, at, half);
    }
    // The new post becomes the snap system's start object; for a gate g is 0, so no start object
    // is set.
    SNAPSYSTEM()->m_uiStartObjectId = g;
    const float offset = post ? 0.0f : half;
    const uint32 back = BuildWallRun(at, fence, post ? g : m, true, offset);
    const uint32 front = BuildWallRun(at, fence, post ? g : n, false, offset);
    for (const uint32 id : {g, m, n})
        ToolsRecordPlaced(id);
    // A stepped run records its own parts and posts.
    if (!fence->GetBoolVariable(FENCEPART))
        for (const uint32 id : {back, front})
            ToolsRecordPlaced(id);
    if (post)
    {
        ToolsLink(back, g);
        ToolsLink(front, g);
    }
    else
    {
        ToolsLink(back, m);
        ToolsLink(front, n);
        ToolsLink(n, placed->GetId());
        ToolsLink(m, placed->GetId());
    }
    // Copied, so that the list stays as it was read while the neighbours are linked to the new
    // runs.
    const STDvector<uint32> linked = fence->HasVariable<STDvector<uint32>>(LINKEDOBJECTS)
                                         ? fence->GetVariable<STDvector<uint32>>(LINKEDOBJECTS)
                                         : STDvector<uint32>();
    if (linked.size() >= 2)
        if (const GameObjectPtr l0 = BuildFind(linked[0]))
        {
            // The order of the links does not tell which neighbour is in front, so it is tested.
            // With links 7 and 9 and object 7 in front, 9 is joined to the back run and 7 to the
            // front run.
            const bool ahead = AppGameObject::IsInFront(fence, l0);
            ToolsLink(ahead ? linked[1] : linked[0], back);
            ToolsLink(ahead ? linked[0] : linked[1], front);
        }
    // Recorded before it goes, with its links, so that an undo puts the piece back whole.
    UNDOSYSTEM()->RecordRemoved(fence, false);
    AppGameObject::DestroyObject(fence->GetId(), false, 0);
    return true;
}
