/*
 * Gives scene objects their placement, properties, culling, streaming and cloning. An update runs
 * downward, controllers first, then world placement, then bound, and afterwards tells the parent
 * to propagate upward; Cull relies on the world bound being current by then. Property and effect
 * states are gathered from the parents and pushed down through virtual methods that do nothing
 * here. Loading takes two passes: LoadBinary reads values and link numbers, and ResolveLinks turns
 * the numbers into pointers in the same order. Cloning likewise copies members first and finishes
 * linked objects later.
 */
#include "engine/main/NiAVObject.h"

#include <cstring>

#include "engine/main/NiCamera.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiCollisionObject.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiProperty.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTimeController.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiAVObject, NiObjectNET)

namespace
{
// Files up to and including this version carry velocity and collision data inside the object;
// later ones carry a link to a collision object. LoadBinary and ResolveLinks must split at the
// same version.
constexpr std::uint32_t kLastInlineCollision = NiSceneStream::MakeVersion(5, 0, 0, 18);
// The old collision propagation mode that needs no collision data.
constexpr std::uint32_t kPlainCollisionMode = 2;
// An old object of this class always has collision data unless bit 3 is set.
const char* const kCollisionSwitchClass = "NiCollisionSwitch";
constexpr int kCullingPlanes = 6;
} // namespace

NiAVObject::NiAVObject() = default;

NiAVObject::~NiAVObject()
{
    // A collision object held elsewhere must not keep pointing here (a save follows it).
    if (m_spCollisionObject && m_spCollisionObject->GetSceneObject() == this)
        m_spCollisionObject->SetSceneObject(nullptr);
    m_spCollisionObject = nullptr;
    RemoveAllProperties();
}

// --- downward work ------------------------------------------------------------------------

void NiAVObject::RunControllers(float time)
{
    RunControllersOf(time, true);
}

void NiAVObject::StoreModelBound() {}

void NiAVObject::ApplyPlacement(const NiRotMatrix&, const NiPoint3&, bool) {}

void NiAVObject::ToLocalFrame(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame,
                              NiRotMatrix& m, NiPoint3& t) const
{
    // Without parentFrame the input is already local and passes through unchanged.
    m = matrix;
    t = translation;
    if (parentFrame)
    {
        const NiRotMatrix& r = GetRotate();
        const NiPoint3& own = GetTranslate();
        // Rewrites a transform given in the parent's frame so that it acts on local points: go out
        // by this object's placement, apply the transform, come back. With no rotation, scale 2,
        // own position (1,0,0), an identity matrix and translation (4,0,0), t becomes (2,0,0). The
        // scale must not be zero, and m must not be the same object as matrix, which is read again
        // after m is written.
        m = r.TransposeTimes(matrix * r);
        t = r.MulTransposed(matrix * own + translation - own) / GetScale();
    }
}

NiAVObject* NiAVObject::FindByName(const char* name)
{
    const char* own = GetName();
    // A null search name matches nothing, not even an object without a name.
    return name && own && std::strcmp(own, name) == 0 ? this : nullptr;
}

void NiAVObject::SetLeafUpdateFlags(bool& selective, bool transforms, bool& rigid)
{
    // An own controller that animates the transform makes this object move against its parent, so
    // rigid is answered false.
    const bool animated = HasTransformController();
    rigid = !animated;
    // Movement is inherited: when the caller passes true, the object needs new world placements
    // even without a controller of its own.
    transforms = transforms || animated;
    const bool propertyControllers = HasPropertyController();
    std::uint16_t flags = m_usFlags;
    // Any controller counts here, also one that leaves the transform alone. Such an object gets
    // the update flag without the transform flag.
    if (!transforms && !propertyControllers && !GetControllers())
    {
        selective = false;
        flags = static_cast<std::uint16_t>((flags & ~SELECTIVE_MASKS) | SELECTIVE_RIGID_MASK);
    }
    else
    {
        selective = true;
        // The rigid bit is set in both branches, whatever the rigid output says; that output is
        // for the caller. The old selective bits are cleared first, so calling this again after a
        // change leaves no stale ones.
        flags = static_cast<std::uint16_t>((flags & ~SELECTIVE_MASKS) | SELECTIVE_UPDATE_MASK |
                                           SELECTIVE_RIGID_MASK);
        if (transforms)
            flags |= SELECTIVE_XFORMS_MASK;
        if (propertyControllers)
            flags |= SELECTIVE_PROP_CONTROLLER_MASK;
    }
    m_usFlags = flags;
}

void NiAVObject::SetUpdateFlags(bool& selective, bool transforms, bool& rigid)
{
    SetLeafUpdateFlags(selective, transforms, rigid);
}

void NiAVObject::PropagateDown(float time, bool runControllers)
{
    // Controllers may change the local placement, the world placement is built from it, and the
    // bound comes after that, so the order matters.
    if (runControllers)
        RunControllersOf(time, true);
    ComputeWorldPlacement();
    ComputeWorldBound();
}

void NiAVObject::PropagateDownSelected(float time)
{
    // The object's own controllers run regardless of the flags; those of its properties run only
    // when SetLeafUpdateFlags found some.
    RunControllersOf(time, GetSelectiveUpdatePropertyControllers());
    // Without the transform flag the world placement and bound of the last update stay in use.
    if (GetSelectiveUpdateTransforms())
    {
        ComputeWorldPlacement();
        ComputeWorldBound();
    }
}

void NiAVObject::PropagateDownRigid(float time)
{
    // The qualified name picks this class's version even when a derived class overrides
    // PropagateDownSelected.
    NiAVObject::PropagateDownSelected(time);
}

void NiAVObject::PushPropertiesDown(NiPropertySet*) {}

void NiAVObject::PushEffectsDown(NiDynamicEffectState*) {}

void NiAVObject::ComputeWorldPlacement()
{
    // The parent's world placement must already be up to date, which is why updates run from the
    // top down. A root's world placement is its local one.
    m_kWorld = m_pkParent ? m_pkParent->GetWorldPlacement() * m_kLocal : m_kLocal;
    // After the new world placement is stored, so that the collision data can follow it.
    if (m_spCollisionObject)
        m_spCollisionObject->UpdateWorldData();
}

// Leaves m_kWorldBound as it is; Cull tests whatever bound is stored there.
void NiAVObject::ComputeWorldBound() {}

void NiAVObject::MarkVisible(NiCamera&) {}

void NiAVObject::DropRendererCaches(NiRenderer& renderer)
{
    if (NiProperty* material = GetProperty(NiProperty::MATERIAL))
        renderer.DropMaterialData(static_cast<NiMaterialProperty*>(material));
}

// --- updating and drawing ------------------------------------------------------------------

void NiAVObject::Update(float time, bool runControllers)
{
    PropagateDown(time, runControllers);
    // Upward only after the whole downward pass, so that the ancestors work from this object's new
    // placement and bound.
    if (m_pkParent)
        m_pkParent->PropagateUp();
}

void NiAVObject::UpdateSelected(float time)
{
    PropagateDownSelected(time);
    if (m_pkParent)
        m_pkParent->PropagateUp();
}

void NiAVObject::RunControllersOf(float time, bool includeProperties)
{
    // Properties are updated before the object's own controllers, and those without a controller
    // are skipped.
    if (includeProperties)
    {
        for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
        {
            NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
            if (property && property->GetControllers())
                property->Update(time);
        }
    }
    // A controller's update can drop its own last reference; it and the next stay alive.
    for (NiRefPtr<NiTimeController> controller = GetControllers(); controller;
         controller = controller->GetNext())
        controller->Update(time);
}

void NiAVObject::Cull(NiCamera& camera)
{
    if (GetAppCulled())
        return;
    // The mask is narrowed for whatever MarkVisible reaches and must be put back on each way out,
    // or the next object would skip planes it has not passed.
    const std::uint32_t saved = camera.GetActivePlaneMask();
    // With no active plane left, an enclosing object has already passed them all, so the tests are
    // skipped.
    if (saved != 0)
    {
        const NiPoint3& center = m_kWorldBound.m_kCenter;
        const float radius = m_kWorldBound.m_fRadius;
        std::uint32_t mask = saved;
        for (int i = 0; i < kCullingPlanes; ++i)
        {
            const std::uint32_t bit = 1u << i;
            if (!(mask & bit))
                continue;
            const NiPlaneEq& plane = camera.GetCullingPlane(i);
            // Signed distance of the bound's center, positive on the inner side. With radius 2, a
            // distance of -3 puts the sphere wholly outside and ends the cull, 5 puts it wholly
            // inside and switches the plane off for what lies below, and 1 straddles, so the plane
            // stays active. Exactly -2 counts as outside.
            const float d = plane.m_kNormal.Dot(center) - plane.m_fConstant;
            if (d <= -radius)
            {
                camera.SetActivePlaneMask(saved);
                return;
            }
            if (d >= radius)
                mask &= ~bit;
        }
        camera.SetActivePlaneMask(mask);
    }
    MarkVisible(camera);
    camera.SetActivePlaneMask(saved);
}

NiRefPtr<NiPropertySet> NiAVObject::BuildPropertyState()
{
    // Recurses to the root, which starts an empty set; each object then applies its own properties
    // on the way back, ancestors first.
    NiRefPtr<NiPropertySet> state =
        m_pkParent ? m_pkParent->BuildPropertyState() : NiRefPtr(new NiPropertySet);
    // The set was made for this call alone, so it can be changed in place instead of copied at
    // each level.
    return ApplyProperties(state, false);
}

NiRefPtr<NiPropertySet> NiAVObject::ApplyProperties(NiPropertySet* parentState, bool copy)
{
    // An object without properties shares its parent's state, which may be null, and makes no new
    // set.
    if (m_kProperties.IsEmpty())
        return parentState;
    // Pass copy as true when others still use the parent's state; otherwise the properties are
    // written straight into it.
    NiPropertySet* state =
        !parentState ? new NiPropertySet : (copy ? new NiPropertySet(*parentState) : parentState);
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
        state->SetProperty(NiPtrList<NiProperty>::GetNext(pos));
    return state;
}

void NiAVObject::RefreshProperties()
{
    // Unlike BuildPropertyState, this stops at the parent: the object's own properties are not yet
    // in the set that is pushed down.
    NiRefPtr<NiPropertySet> state =
        m_pkParent ? m_pkParent->BuildPropertyState() : NiRefPtr(new NiPropertySet);
    PushPropertiesDown(state);
}

void NiAVObject::RefreshEffects()
{
    // A root pushes a null effect state, where RefreshProperties pushes an empty set.
    NiRefPtr<NiDynamicEffectState> state = m_pkParent ? m_pkParent->BuildEffectStateFromRoot() : nullptr;
    PushEffectsDown(state);
}

bool NiAVObject::HasTransformController() const
{
    for (NiTimeController* controller = GetControllers(); controller; controller = controller->GetNext())
        if (controller->AnimatesTransform())
            return true;
    return false;
}

bool NiAVObject::HasPropertyController() const
{
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
    {
        NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
        if (property && property->GetControllers())
            return true;
    }
    return false;
}

// --- tree, flags, properties, collision -----------------------------------------------------

void NiAVObject::AttachParent(NiNode* parent)
{
    // Only the link to the parent is handled here; nothing enters this object in the new parent's
    // list of children. A null parent just detaches it.
    if (m_pkParent)
    {
        // The caller holds a reference, so dropping the old parent's does not end us.
        NiRefPtr<NiAVObject> detached = m_pkParent->DetachChild(this);
    }
    m_pkParent = parent;
}

void NiAVObject::SetAppCulled(bool culled)
{
    m_usFlags =
        static_cast<std::uint16_t>(culled ? (m_usFlags | APP_CULLED_MASK) : (m_usFlags & ~APP_CULLED_MASK));
}

void NiAVObject::AddProperty(NiProperty* property)
{
    // No check for a second property of the same type. GetProperty searches from the head, so the
    // one added last is the one it finds.
    if (property)
        m_kProperties.AddHead(property);
}

NiProperty* NiAVObject::GetProperty(int type) const
{
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
    {
        NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
        if (property && property->Type() == type)
            return property;
    }
    return nullptr;
}

NiRefPtr<NiProperty> NiAVObject::RemoveProperty(int type)
{
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
    {
        // GetNext moves pos on, so the position of the property just read has to be kept for the
        // removal.
        NiListPos at = pos;
        NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
        // Only the first match goes; another of the same type further down is found next time. The
        // returned reference keeps the removed property alive for the caller.
        if (property && property->Type() == type)
            return m_kProperties.RemovePos(at);
    }
    return nullptr;
}

void NiAVObject::RemoveAllProperties()
{
    m_kProperties.RemoveAll();
}

NiCollisionObject* NiAVObject::GetCollisionObject() const
{
    return m_spCollisionObject;
}

void NiAVObject::SetCollisionObject(NiCollisionObject* collisionObject)
{
    m_spCollisionObject = collisionObject;
    // Both directions have to agree: the destructor clears the collision object's pointer only if
    // it still names this object.
    if (collisionObject && collisionObject->GetSceneObject() != this)
        collisionObject->SetSceneObject(this);
}

// --- streaming -----------------------------------------------------------------------------

void NiAVObject::LoadBinary(NiSceneStream& stream)
{
    NiObjectNET::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();

    std::uint16_t word = 0;
    stream.ReadU16(word);
    // The steps below each lift the flags from one old layout to the next, so they must stay in
    // this order, and the oldest files pass through all of them. The notes follow the value 0x0D
    // from such a file.
    std::uint32_t flags = word;
    // Keeps bits 0 to 2 and moves the rest up by one, which opens bit 3 as zero: 0x0D becomes
    // 0x15.
    if (version < NiSceneStream::MakeVersion(4, 1, 0, 11))
        flags = ((flags >> 3) << 4) | (flags & 7);
    // Keeps bits 0 to 3, sets bits 4 to 6, and moves the old bits from 4 upward to 8 upward: 0x15
    // becomes 0x175.
    if (version < NiSceneStream::MakeVersion(4, 1, 0, 12))
        flags = (flags & 0xF) | 0x70 | ((flags >> 4) << 8);
    // Opens bit 8 as zero by moving the bits above the low byte up by one: 0x175 becomes 0x275.
    if (version < NiSceneStream::MakeVersion(5, 0, 0, 1))
        flags = ((flags >> 8) << 9) | (flags & 0xFF);
    const bool inlineCollision = version <= kLastInlineCollision;
    std::uint32_t collisionMode = kPlainCollisionMode;
    if (inlineCollision)
    {
        // The collision mode sits in bits 1 to 3 and must be taken out before the next line closes
        // that gap. For 0x275 the mode is 2, the plain one, and the flags become 0x4F.
        collisionMode = (flags >> 1) & 7;
        flags = ((flags >> 3) & ~1u) | (flags & 1);
    }
    if (version < NiSceneStream::MakeVersion(10, 0, 1, 2))
    {
        // The full flags are handed to the stream before the cut to six bits, since the upper bits
        // are lost to this object afterwards: 0x4F is saved and 0x0F kept.
        stream.SetSavedObjectFlags(flags);
        flags &= 0x3F;
    }
    m_usFlags = static_cast<std::uint16_t>(flags);

    m_kLocal.m_kTranslate.LoadBinary(stream);
    m_kLocal.m_kRotate.LoadBinary(stream);
    stream.ReadFloat(m_kLocal.m_fScale);

    // Old files store a velocity that must be read to keep the stream in step. Here it only helps
    // to decide whether collision data is needed.
    NiPoint3 velocity;
    if (inlineCollision)
        velocity.LoadBinary(stream);
    // The property links; ResolveLinks fetches their count and objects later.
    stream.ReadLinkIDList();

    if (inlineCollision)
    {
        const bool hasBoundingVolume = stream.ReadFlag();
        // Mode 4 differs from the plain mode, so the test below then loads collision data even
        // without a bounding volume or velocity.
        if (std::strcmp(stream.GetBlockClassName(), kCollisionSwitchClass) == 0 &&
            !(m_usFlags & SELECTIVE_PROP_CONTROLLER_MASK))
            collisionMode = 4;
        if (hasBoundingVolume || velocity != NiPoint3::ZERO || collisionMode != kPlainCollisionMode)
            LoadOldCollisionData(stream, collisionMode, hasBoundingVolume, velocity);
    }
    else
    {
        // The link to the collision object, taken up again at the end of ResolveLinks.
        stream.ReadLinkID();
    }
}

void NiAVObject::LoadOldCollisionData(NiSceneStream& stream, std::uint32_t mode, bool hasBoundingVolume,
                                      const NiPoint3&)
{
    static const char* const kDataClass = "NiCollisionData";
    // Held until attached, so a wrong class from the registry is deleted again.
    NiRefPtr<NiObject> created = NiSceneStream::CreateObjectByName(kDataClass);
    if (!NiIsOfClass(NiCollisionObject::ms_kClassInfo, created))
    {
        // Reading on would take the collision bytes for the next field.
        stream.ReportMissingCreateFunction(kDataClass);
        return;
    }
    auto* collision = static_cast<NiCollisionObject*>(created.Get());
    // From here on this object holds the collision object too, so it outlives the local reference.
    SetCollisionObject(collision);
    NiCollisionObject::InitRecord record;
    record.m_pkSceneObject = this;
    record.m_usPropagationMode = static_cast<std::uint16_t>(mode);
    record.m_bHasBoundingVolume = hasBoundingVolume;
    record.m_pkStream = &stream;
    // Initialize gets the stream and has to run at this point, where the inline collision data
    // stands; the conversion comes after it.
    collision->Initialize(record);
    collision->Convert(stream.GetVersion(), nullptr);
}

void NiAVObject::ResolveLinks(NiSceneStream& stream)
{
    NiObjectNET::ResolveLinks(stream);
    // Later files list the properties last first, so adding each at the head restores the order:
    // A, B is stored as B, A and loads as A, B. Files up to this version are added at the tail.
    const bool atHead = stream.GetVersion() > NiSceneStream::MakeVersion(4, 1, 0, 7);
    const std::uint32_t count = stream.NextLinkCount();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The link is used up even when it gives null, so skipping a missing property does not
        // shift the links after it.
        NiProperty* property = stream.NextLinkedObject<NiProperty>();
        if (!property)
            continue;
        if (atHead)
            m_kProperties.AddHead(property);
        else
            m_kProperties.AddTail(property);
    }
    // Must mirror the branch in LoadBinary that read the link; asking for one that was not read
    // would take a link belonging to something else.
    if (stream.GetVersion() > kLastInlineCollision)
    {
        // The collision object resolves its own link back to this object.
        m_spCollisionObject = stream.NextLinkedObject<NiCollisionObject>();
        if (m_spCollisionObject)
            m_spCollisionObject->Convert(stream.GetVersion(), nullptr);
    }
}

bool NiAVObject::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObjectNET::RegisterForSave(stream))
        return false;
    // What SaveBinary writes as link indices is registered here: the properties and the collision
    // object.
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
        if (NiProperty* property = NiPtrList<NiProperty>::GetNext(pos))
            property->RegisterForSave(stream);
    if (m_spCollisionObject)
        m_spCollisionObject->RegisterForSave(stream);
    return true;
}

void NiAVObject::SaveBinary(NiSceneStream& stream)
{
    NiObjectNET::SaveBinary(stream);
    // The order of writes matches what LoadBinary reads from files newer than the inline collision
    // format, so no velocity or collision bytes are written.
    stream.WriteU16(m_usFlags);
    m_kLocal.m_kTranslate.SaveBinary(stream);
    m_kLocal.m_kRotate.SaveBinary(stream);
    stream.WriteFloat(m_kLocal.m_fScale);
    // Counts null entries as well; the loop writes an index for each entry, so count and indices
    // agree.
    stream.WriteU32(m_kProperties.GetSize());
    // Last first: readers add at the head, which restores the list order.
    for (NiListPos pos = m_kProperties.GetTailPos(); pos;)
    {
        NiProperty* property = NiPtrList<NiProperty>::GetAt(pos);
        stream.WriteLinkIndex(property);
        pos = NiPtrListBase::PreviousPos(pos);
    }
    stream.WriteLinkIndex(m_spCollisionObject);
}

bool NiAVObject::IsEqual(const NiObject* other) const
{
    if (!NiObjectNET::IsEqual(other))
        return false;
    const auto* object = static_cast<const NiAVObject*>(other);
    // World placement, bound and selective flags are left out, so two objects can be equal before
    // either was updated. The size check also lets the loop below step through both lists by
    // testing one position.
    if (GetAppCulled() != object->GetAppCulled() || m_kLocal != object->m_kLocal ||
        m_kProperties.GetSize() != object->m_kProperties.GetSize())
        return false;
    for (NiListPos mine = m_kProperties.GetHeadPos(), theirs = object->m_kProperties.GetHeadPos(); mine;)
    {
        NiProperty* a = NiPtrList<NiProperty>::GetNext(mine);
        NiProperty* b = NiPtrList<NiProperty>::GetNext(theirs);
        // Properties are compared pair by pair in list order: two nulls match, one null does not,
        // and the same properties in another order make the objects unequal.
        if ((a || b) && (!a || !b || !a->IsEqual(b)))
            return false;
    }
    const NiCollisionObject* a = m_spCollisionObject;
    const NiCollisionObject* b = object->m_spCollisionObject;
    return (!a && !b) || (a && b && a->IsEqual(b));
}

void NiAVObject::DescribeFields(NiViewerStringArray& strings) const
{
    NiObjectNET::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiAVObject"));
    strings.Add(NewViewerBoolString("m_bAppCulled", GetAppCulled()));
    strings.Add(m_kLocal.m_kTranslate.ViewerString("m_localTranslate"));
    strings.Add(m_kLocal.m_kRotate.ViewerString("m_localRotate"));
    strings.Add(NewViewerFloatString("m_fLocalScale", m_kLocal.m_fScale));
    strings.Add(m_kWorld.m_kTranslate.ViewerString("m_worldTranslate"));
    strings.Add(m_kWorld.m_kRotate.ViewerString("m_worldRotate"));
    strings.Add(NewViewerFloatString("m_worldScale", m_kWorld.m_fScale));
    strings.Add(m_kWorldBound.ViewerString("m_kWorldBound"));
    strings.Add(NewViewerBoolString("SelUpdate", GetSelectiveUpdate()));
    strings.Add(NewViewerBoolString("SelUpdateTransforms", GetSelectiveUpdateTransforms()));
    strings.Add(NewViewerBoolString("SelUpdateRigid", GetSelectiveUpdateRigid()));
    strings.Add(NewViewerBoolString("SelUpdatePropControllers", GetSelectiveUpdatePropertyControllers()));
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
        if (NiProperty* property = NiPtrList<NiProperty>::GetNext(pos))
            strings.Add(NewViewerPointerString(property->GetTypeRecord()->GetName(), property));
    if (m_spCollisionObject)
        strings.Add(NewViewerPointerString("m_spCollisionObject", m_spCollisionObject.Get()));
}

// --- cloning -------------------------------------------------------------------------------

void NiAVObject::FinishClone(NiCloneContext& context)
{
    NiObjectNET::FinishClone(context);
    bool done = false;
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
    {
        NiProperty* property = NiPtrList<NiProperty>::GetNext(pos);
        // A property shared by several objects may already have been finished through another of
        // them; the map of processed objects tells.
        if (property && !context.m_kProcessedMap.GetAt(property, done))
            property->FinishClone(context);
    }
    if (m_spCollisionObject)
        m_spCollisionObject->FinishClone(context);
}

void NiAVObject::CopyMembers(NiAVObject* clone, NiCloneContext& context)
{
    NiObjectNET::CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
    // Only the local placement is copied, so the clone needs an update before its world placement
    // and bound can be used.
    clone->m_kLocal = m_kLocal;
    CloneProperties(clone, context);
    // Going through SetCollisionObject points the cloned collision object at the clone, not at
    // this object.
    if (m_spCollisionObject)
        clone->SetCollisionObject(static_cast<NiCollisionObject*>(m_spCollisionObject->MakeClone(context)));
}

void NiAVObject::CloneProperties(NiAVObject* clone, NiCloneContext& context)
{
    // Added at the tail to keep the order of the original list; AddProperty adds at the head and
    // would reverse it.
    for (NiListPos pos = m_kProperties.GetHeadPos(); pos;)
        if (NiProperty* property = NiPtrList<NiProperty>::GetNext(pos))
            clone->m_kProperties.AddTail(static_cast<NiProperty*>(property->CreateSharedClone(context)));
}
