// The click of the fence tools: a gate committed on its own (with its jambs or its default
// fence, in a fence piece or across a rail) and a post that starts a fence on the ground,
// on another post or in a fence. Everything a click builds goes into the open undo step.
#include <cmath>
#include <iterator>
#include <utility>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
// Turns a click into committed objects. PlaceGate commits the gate, joins it to the fence it
// snapped to or gives it companions of its own, finishes its doors, inventory and fees, and then
// starts the tool again in a fresh undo step. PlacePost settles where a fence begins, moves the
// tool object there and runs the path controller selected for it; the preview post is dropped
// unless it replaces a shorter one. Both use the start object, snap point and sides that the snap
// system holds, so the snap search must have run before them.
constexpr const char16_t* kGateSource = u"BuildTools";
constexpr float kGatePi = 3.14159265358979323846f;

// With this sign convention (1, 0, 0) turned by a quarter becomes (0, -1, 0). That is why
// directions along a heading r are written (cos r, -sin r) further down; changing one without the
// other would put companions on the wrong side.
NiPoint3 GateTurned(const NiPoint3& v, float a)
{
    return NiPoint3(v.x * std::cos(a) + v.y * std::sin(a), -v.x * std::sin(a) + v.y * std::cos(a), v.z);
}

// A gate without JAMBOFFSET gets a zero offset, so its companions are placed by its half length
// alone.
NiPoint3 GateOffset(const GameObjectPtr& gate)
{
    return gate->HasVariable<NiPoint3>(JAMBOFFSET) ? gate->GetVariable<NiPoint3>(JAMBOFFSET) : NiPoint3(0, 0, 0);
}

// Built as the player's own object: out of the collision world and the scene until its
// activation puts it back, booked, and recorded for undo.
void GateCommit(const GameObjectPtr& object, bool charged)
{
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->RemoveObject(object->GetId());
    BUILDTOOLS()->DetachFromScene(object);
    AppGameObject::Activate(object, true);
    // The trade comes after the activation, and objects that come without a price of their own
    // pass charged as false and skip it.
    if (charged && EcoSimImpl::Exists())
        ECOSIM()->TradeObject(object, "construction", true, false);
    // The same flag goes into the undo record, so that the record agrees with whether the object
    // was traded.
    UNDOSYSTEM()->RecordPlaced(object, charged);
}

// Whether two objects' footprints (TRANSLATION, DIMENSION's x and y as half-extents, turned by
// ROTATION.z) meet in the plane: no axis of either rectangle separates them.
bool GateFootprintsMeet(const GameObjectPtr& a, const GameObjectPtr& b)
{
    // A missing object, or one without a size or position, counts as not meeting; PlacePost then
    // drops it from the obstacles.
    for (const GameObjectPtr* o : {&a, &b})
        if (!*o || !(*o)->HasVariable<NiPoint3>(DIMENSION) || !(*o)->HasVariable<NiPoint3>(TRANSLATION))
            return false;
    struct Box
    {
        float x, y, hx, hy, c, s;
    };
    // The extents are taken as absolute values, so a negative DIMENSION cannot shrink the reach
    // below; a missing ROTATION means unturned.
    const auto box = [](const GameObjectPtr& o) {
        const NiPoint3& t = o->GetVariable<NiPoint3>(TRANSLATION);
        const NiPoint3& d = o->GetVariable<NiPoint3>(DIMENSION);
        const float r = o->HasVariable<NiPoint3>(ROTATION) ? o->GetVariable<NiPoint3>(ROTATION).z : 0.0f;
        return Box{t.x, t.y, std::fabs(d.x), std::fabs(d.y), std::cos(r), std::sin(r)};
    };
    const Box boxes[2] = {box(a), box(b)};
    const float dx = boxes[1].x - boxes[0].x, dy = boxes[1].y - boxes[0].y;
    // For two rectangles it is enough to test the directions of their edges, two from each box.
    for (const Box& axes : boxes)
        for (const auto& [ux, uy] : {std::pair{axes.c, -axes.s}, std::pair{axes.s, axes.c}})
        {
            // The reach is the sum of both boxes' half widths seen along the axis. Unturned boxes
            // with hx 10 and 5 reach 15 along x: centres 15 apart still meet, 16 apart do not.
            float reach = 0.0f;
            for (const Box& o : boxes)
                reach += o.hx * std::fabs(o.c * ux - o.s * uy) + o.hy * std::fabs(o.s * ux + o.c * uy);
            // The negated comparison also treats a NaN distance or reach as separated, which a
            // plain greater-than test would let through as a meeting.
            if (!(std::fabs(dx * ux + dy * uy) <= reach))
                return false;
        }
    return true;
}

void GateLink(uint32 a, uint32 b)
{
    ObjectLinkManager::GetInstance()->LinkIds(a, b);
}

// Only the entries a list holds change: a list shorter than its names is reported once.
template <typename T> STDvector<T>* GateList(const GameObjectPtr& object, HashKey key, std::size_t wanted,
                                             const char16_t* what)
{
    // Null means the object has no such list. A list that is too short is still returned, so
    // callers must check each index against its size.
    if (!object->HasVariable<STDvector<T>>(key))
        return nullptr;
    STDvector<T>& list = object->GetVariable<STDvector<T>>(key);
    if (list.size() < wanted)
        ErrorAt(kGateSource, __LINE__)->DebugFormat(u"# of # is shorter than its names", WString(what), object->GetName());
    return &list;
}

// Resets what a new gate offers: valid vendor items get their default fee, and of the items and
// upgrades the first is left open.
void GateOpenItems(const GameObjectPtr& gate)
{
    if (gate->GetBoolVariable(VENDOR) && gate->HasVariable<STDvector<String>>(PROVIDEITEMLIST))
    {
        const STDvector<String>& items = gate->GetVariable<STDvector<String>>(PROVIDEITEMLIST);
        STDvector<bool>* open = GateList<bool>(gate, PROVIDEITEMOPENLIST, items.size(), u"provideitemopenlist");
        STDvector<int32>* fees = GateList<int32>(gate, PROVIDEITEMFEELIST, items.size(), u"provideitemfeelist");
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            int32 fee = 0;
            // An unknown item, or one without a default fee, is reported and skipped; its fee and
            // open flag keep the values they had.
            if (!AppAI::FindItem(items[i]) || !AppAI::GetItemDefaultFee(items[i], fee))
            {
                ErrorAt(kGateSource, __LINE__)
                    ->DebugFormat(u"Invalid entry (#) in provideitemlist of #", ToWide(items[i]), gate->GetName());
                continue;
            }
            if (fees && i < fees->size())
                (*fees)[i] = fee;
            if (open && i < open->size())
                (*open)[i] = false;
        }
        // The loop closes valid entries including the first, so opening the first has to come
        // after it.
        if (open && !items.empty() && !open->empty())
            (*open)[0] = true;
    }
    if (gate->HasVariable<STDvector<String>>(UPGRADELIST))
    {
        const std::size_t n = gate->GetVariable<STDvector<String>>(UPGRADELIST).size();
        STDvector<bool>* open = GateList<bool>(gate, UPGRADEOPENLIST, n, u"upgradeopenlist");
        for (std::size_t i = 0; open && i < n && i < open->size(); ++i)
            (*open)[i] = false;
        if (open && n > 0 && !open->empty())
            (*open)[0] = true;
    }
}
} // namespace

// Returns false only when the spot is blocked, and does so before anything is committed, so the
// preview and the open undo step stay as they were.
bool CBuildToolsImpl::PlaceGate(const GameObjectPtr& gate, const GameObjectPtr& start, uint32& toolObjectId)
{
    if (start && start->GetBoolVariable(FENCE))
    {
        GateCommit(gate, true);
        // A rail without jambs takes a plain link to the gate; other fences go through
        // ConnectToFence, which gets the gate already committed.
        if (gate->GetBoolVariable(JAMBLESSRAIL))
            GateLink(start->GetId(), gate->GetId());
        else
            ConnectToFence(gate, start);
    }
    else
    {
        CollisionSystemImpl* collision = CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
        if (collision)
        {
            const String type = gate->HasVariable<String>(COLLISIONTYPE) ? gate->GetVariable<String>(COLLISIONTYPE) : String();
            // The gate is registered just for the test if it was not already, and taken out again
            // before the result is looked at, so a refused click leaves its registration
            // unchanged.
            const bool added = !collision->IsObjectRegistered(gate) && collision->AddObject(gate);
            const bool blocked = collision->TestCollisionAtCurrentPosition(type, gate, false);
            if (added)
                collision->RemoveObject(gate->GetId());
            if (blocked)
                return false;
        }
        BUILDSYSTEM()->SetPlacementMark(true, gate);
        GateCommit(gate, true);
        // The companions read the gate's final position and heading and link to its id, so the
        // gate is committed first.
        AddGateCompanions(gate);
    }
    FinishGate(gate);
    // The caller's id is replaced by that of the restarted tool, ready for another gate of the
    // same name.
    toolObjectId = StartTool(gate->GetName(), m_sToolName, m_sFolder);
    CUndoSystemImpl* undo = UNDOSYSTEM();
    // Closing the step here makes the gate and its companions one undo; the new step takes what
    // the next click builds.
    undo->EndStep();
    undo->BeginStep();
    return true;
}

void CBuildToolsImpl::AddGateCompanions(const GameObjectPtr& gate)
{
    const WString fence = CFenceBuildController::FenceFolder();
    const float r = gate->GetVariable<NiPoint3>(ROTATION).z;
    const NiPoint3 at = gate->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 offset = GateOffset(gate);
    const float half = gate->GetVariable<NiPoint3>(DIMENSION).x;
    const bool obstacle = gate->GetBoolVariable(OBSTACLE);
    // A gate for a jambless rail gets one stretch of its default fence running through it instead
    // of two jambs. Without a DEFAULTFENCE it falls through to the jamb case.
    if (gate->GetBoolVariable(JAMBLESSRAIL) && gate->HasVariable<String>(DEFAULTFENCE))
    {
        const GameObjectPtr part = BuildCreate(ToWide(gate->GetVariable<String>(DEFAULTFENCE)) + u"_f", fence, kGateSource);
        if (!part)
            return;
        BuildTurn(part, r);
        // The part reaches 1.4 half lengths to each side of the gate. With half 100, offset (10,
        // 0, 0) and r 0, the ends lie at -140 + 10 = -130 and 140 - 10 = 130, because the second
        // offset is turned by a further half turn.
        const NiPoint3 d = NiPoint3(std::cos(r), -std::sin(r), 0.0f) * (1.4f * half);
        const NiPoint3 from = at - d + GateTurned(NiPoint3(offset.x, -offset.y, offset.z), r);
        const NiPoint3 to = at + d + GateTurned(offset, r + kGatePi);
        CFenceBuildController::StretchPart(part, from, to, false, true);
        AppGameObject::Activate(part, true);
        // Companions are recorded as not charged, since no trade is made for them here.
        UNDOSYSTEM()->RecordPlaced(part, false);
        GateLink(part->GetId(), gate->GetId());
        CSnapSystemImpl* snap = SNAPSYSTEM();
        // If the snap search also found an object at the far end, the new part is linked to it and
        // the rotation stored for the side that was joined is set to zero.
        if (const GameObjectPtr end = BuildFind(snap->m_uiEndObjectId))
        {
            GateLink(part->GetId(), end->GetId());
            const HashKey side = snap->m_iEndSide == 2 ? BACKROTATION : FRONTROTATION;
            if (end->HasVariable<float>(side))
                end->GetVariable<float>(side) = 0.0f;
        }
        return;
    }
    if (!gate->HasVariable<String>(DEFAULTJAMB))
        return;
    const WString name = ToWide(gate->GetVariable<String>(DEFAULTJAMB)) + u"_j";
    // Both jambs are shifted to the same side of the gate's line. With half 100, offset (10, 5)
    // and r 0 they stand at (-110, -5) and (110, -5). The offset's height is left out because the
    // terrain supplies it.
    const NiPoint3 sides[2] = {GateTurned(NiPoint3(offset.x + half, offset.y, 0.0f), r + kGatePi),
                               GateTurned(NiPoint3(offset.x + half, -offset.y, 0.0f), r)};
    for (const NiPoint3& side : sides)
    {
        NiPoint3 place = at + side;
        // Each jamb takes the ground height at its own spot, so the two can differ on a slope;
        // without terrain it keeps the gate's height.
        if (TerrainImpl::Exists())
            TERRAINIMPL()->GetHeight(place.x, place.y, obstacle, place.z, nullptr);
        GameObjectPtr jamb;
        AppGameObject::CreateObject(jamb, name, fence, place, r - kGatePi, true, 0, 0, 0);
        // A jamb that cannot be made ends the work, but the gate and a jamb already placed remain.
        if (!jamb)
        {
            ErrorAt(kGateSource, __LINE__)->DebugFormat(u"# in # not found", name, fence);
            return;
        }
        UNDOSYSTEM()->RecordPlaced(jamb, false);
        GateLink(jamb->GetId(), gate->GetId());
    }
}

void CBuildToolsImpl::FinishGate(const GameObjectPtr& gate)
{
    // The gate is no longer a preview. With the id cleared, later mouse moves cannot find it and
    // drag it along.
    m_uiPlacingObjectId = 0;
    // Doors come before the child transforms are updated, so that the update can cover what was
    // just created.
    AppGameObject::CreateDoors(gate);
    if (ObjectSubordinator::Exists())
        ObjectSubordinator::Instance()->UpdateChildTransforms(gate);
    AppGameObject::AddDefaultInventory(gate);
    if (gate->HasVariable<String>(LINKOBJECT))
    {
        const WString path = ToWide(gate->GetVariable<String>(LINKOBJECT));
        // The path is split at its last backslash: folder\sub\name gives the folder folder\sub and
        // the object name. A path without a backslash creates no companion.
        const std::size_t cut = path.rfind(u'\\');
        if (cut != WString::npos)
            if (const GameObjectPtr companion = BuildCreate(path.substr(cut + 1), path.substr(0, cut), kGateSource))
            {
                // The relation is written on both sides, so that it can be followed from the
                // companion to the gate and back.
                companion->GetVariable<uint32>(PARENTID) = gate->GetId();
                gate->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(companion->GetId());
                if (GraphicSystemImpl::Exists())
                    GRAPHICSYSTEM()->AddObject(companion);
            }
    }
    if (gate->HasVariable<int32>(FEE) && gate->HasVariable<int32>(DEFAULTFEE))
        gate->GetVariable<int32>(FEE) = gate->GetVariable<int32>(DEFAULTFEE);
    GateOpenItems(gate);
}

// Returns true when the click was used. There are three cases: a start in a fence, a start on an
// existing post, and open ground.
bool CBuildToolsImpl::PlacePost(const GameObjectPtr& post, const GameObjectPtr& tool, const GameObjectPtr& start)
{
    CSnapSystemImpl* snap = SNAPSYSTEM();
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    // A refused click leaves the preview post and its id in place, so the player can go on moving
    // it.
    const auto fail = [this] {
        StopPathControllers();
        return false;
    };
    const auto done = [this, &post](bool run) {
        PlaceRemovePreview(post->GetId());
        m_uiPlacingObjectId = 0;
        return run;
    };
    // The controller is chosen before the tool is moved, because all three cases below end in Run
    // on this selection.
    m_pPathControllers->Select(tool);
    if (start && start->GetBoolVariable(FENCE))
    {
        collision->MoveObjectTo(tool, snap->m_kSnapPoint);
        // The height is written again after the move, so that the tool stands exactly at the snap
        // point's height.
        tool->GetVariable<NiPoint3>(TRANSLATION).z = snap->m_kSnapPoint.z;
        if (post->GetBoolVariable(JAMB))
            ConnectToFence(post, start);
        else
            BuildTurn(tool, post->GetVariable<NiPoint3>(ROTATION).z + (snap->m_iStartSide == 2 ? kGatePi : 0.0f));
        return m_pPathControllers->Run() ? done(true) : fail();
    }
    CollisionSystemImpl::IdSet overlapping;
    collision->FindOverlappingObjects(post, overlapping, true, false);
    overlapping.erase(tool->GetId());
    overlapping.erase(post->GetId());
    // The query gives every object filed in the cells about the post, a cell and more beyond
    // it: only those whose footprints meet the post's stand in its way.
    for (auto it = overlapping.begin(); it != overlapping.end();)
        it = GateFootprintsMeet(post, BuildFind(*it)) ? std::next(it) : overlapping.erase(it);
    for (const uint32 id : overlapping)
    {
        const GameObjectPtr other = BuildFind(id);
        if (!other || !other->GetBoolVariable(JAMB) || !snap->CanSnap(post->GetId(), id))
            continue;
        NiPoint3 at = other->GetVariable<NiPoint3>(TRANSLATION);
        // The post is sunk by its own DEEPNESS from the other post's position: a height of 100
        // with a depth of 20 gives 80.
        if (post->HasVariable<float>(DEEPNESS))
            at.z -= post->GetVariable<float>(DEEPNESS);
        if (!collision->MoveObjectTo(post, at) || !collision->MoveObjectTo(tool, at))
            return fail();
        BuildTurn(tool, other->GetVariable<NiPoint3>(ROTATION).z);
        // The taller post stays, and at equal height the existing one does. The preview is then
        // removed and the fence starts at the existing post.
        if (other->GetVariable<NiPoint3>(DIMENSION).z >= post->GetVariable<NiPoint3>(DIMENSION).z)
        {
            snap->m_uiStartObjectId = id;
            PlaceRemovePreview(post->GetId());
            AppGameObject::DestroyDoors(other);
        }
        else
        {
            // The new post stands in the old one's place and takes its links.
            ObjectLinkManager::GetInstance()->TransferLinks(other, post);
            UNDOSYSTEM()->RecordRemoved(other, false);
            AppGameObject::DestroyObject(id, false, 0);
            // The start must name the new post from here on, as the old id no longer stands for an
            // object.
            snap->m_uiStartObjectId = post->GetId();
            GateCommit(post, false);
            AppGameObject::DestroyDoors(post);
        }
        m_uiPlacingObjectId = 0;
        m_pPathControllers->Run();
        // The post has been settled by now, so the click counts as used whatever Run returned.
        return true;
    }
    // What is left overlaps the post and offers no jamb to snap to, so the ground is taken.
    if (!overlapping.empty())
        return fail();
    NiPoint3 at = post->GetVariable<NiPoint3>(TRANSLATION);
    float ground = at.z;
    if (TerrainImpl::Exists())
        TERRAINIMPL()->GetHeight(at.x, at.y, post->GetBoolVariable(OBSTACLE), ground, nullptr);
    // The tool is sunk by its own DEEPNESS below the ground: ground 100 and depth 15 give 85.
    // Without terrain the post's height stands in for the ground.
    at.z = ground - (tool->HasVariable<float>(DEEPNESS) ? tool->GetVariable<float>(DEEPNESS) : 0.0f);
    if (collision->MoveObjectTo(tool, at) && m_pPathControllers->Run())
        return done(true);
    return fail();
}

// The preview was never activated or recorded, so there is nothing to undo. The manager comes
// last, so the id can still be looked up while the other two systems let go of it.
void CBuildToolsImpl::PlaceRemovePreview(uint32 id)
{
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->RemoveObject(id);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->RemoveObject(id);
    GameObjectManager::GetInstance()->RemoveObject(id);
}
