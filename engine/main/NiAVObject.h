#pragma once
// Everything with a place in the scene graph: nodes, geometry, cameras, lights. A scene
// object has a local placement relative to its parent node, a world placement and world
// bound computed by the last update that reached it, a list of render properties (the
// first of a type wins) and an optional collision object.
//
// Each frame the program updates a graph from its root with Update (placements, bounds and
// controllers, downwards; bounds upwards from where it started) and draws it through a
// camera, which culls it with Cull. RefreshProperties and RefreshEffects rebuild the
// property and effect states below an object after properties or lights changed.
#include <cstdint>

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPtrList.h"

class NiCamera;
class NiCollisionObject;
class NiDynamicEffectState;
class NiNode;
class NiProperty;
class NiPropertySet;
class NiRenderer;

class NiAVObject : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    enum : std::uint16_t
    {
        APP_CULLED_MASK = 0x0001,
        SELECTIVE_UPDATE_MASK = 0x0002,
        SELECTIVE_XFORMS_MASK = 0x0004,
        SELECTIVE_PROP_CONTROLLER_MASK = 0x0008,
        SELECTIVE_RIGID_MASK = 0x0010,
        SELECTIVE_MASKS = 0x001E,
    };

    NiAVObject();
    ~NiAVObject() override;

    // --- downward work (each class overrides what it carries) ------------------------------
    virtual void RunControllers(float time);
    // Nodes keep their bound in their own frame for rigid updates.
    virtual void StoreModelBound();
    // Bakes a placement into an object's data; parentFrame says M and t are given in the
    // parent's frame.
    virtual void ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame);
    // The first object of that name, depth first (byte-wise; null never matches).
    virtual NiAVObject* FindByName(const char* name);
    virtual void SetUpdateFlags(bool& selective, bool transforms, bool& rigid);
    virtual void PropagateDown(float time, bool runControllers);
    virtual void PropagateDownSelected(float time);
    virtual void PropagateDownRigid(float time);
    virtual void PushPropertiesDown(NiPropertySet* state);
    virtual void PushEffectsDown(NiDynamicEffectState* state);
    virtual void ComputeWorldPlacement();
    virtual void ComputeWorldBound();
    // Called by culling for a visible object.
    virtual void MarkVisible(NiCamera& camera);
    virtual void DropRendererCaches(NiRenderer& renderer);

    // --- updating and drawing ----------------------------------------------------------------
    void Update(float time, bool runControllers = true);
    void UpdateSelected(float time);
    void RunControllersOf(float time, bool includeProperties);
    // Skipped when app-culled; otherwise tested against the camera's active planes and,
    // when not outside any, marked visible (nodes cull their children).
    void Cull(NiCamera& camera);
    void RefreshProperties();
    void RefreshEffects();
    // The state of this object's path from the root, built in place (no copies).
    NiRefPtr<NiPropertySet> BuildPropertyState();
    // The parent state itself when there are no properties; otherwise it (or a copy, when
    // copy is set) with this object's properties applied in list order.
    NiRefPtr<NiPropertySet> ApplyProperties(NiPropertySet* parentState, bool copy);
    bool HasTransformController() const;
    bool HasPropertyController() const;

    // --- tree ------------------------------------------------------------------------------
    NiNode* GetParent() const { return m_pkParent; }
    // Only nodes call it: detaches from a previous parent, then stores the new one.
    void AttachParent(NiNode* parent);
    // Forgets the parent without telling it (the parent is letting go).
    void ClearParent() { m_pkParent = nullptr; }

    // --- flags, placements and bound -----------------------------------------------------------
    std::uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(std::uint16_t flags) { m_usFlags = flags; }
    bool GetAppCulled() const { return (m_usFlags & APP_CULLED_MASK) != 0; }
    void SetAppCulled(bool culled);
    bool GetSelectiveUpdate() const { return (m_usFlags & SELECTIVE_UPDATE_MASK) != 0; }
    bool GetSelectiveUpdateTransforms() const { return (m_usFlags & SELECTIVE_XFORMS_MASK) != 0; }
    bool GetSelectiveUpdatePropertyControllers() const
    {
        return (m_usFlags & SELECTIVE_PROP_CONTROLLER_MASK) != 0;
    }
    bool GetSelectiveUpdateRigid() const { return (m_usFlags & SELECTIVE_RIGID_MASK) != 0; }

    const NiPlacement& GetLocalPlacement() const { return m_kLocal; }
    void SetLocalPlacement(const NiPlacement& placement) { m_kLocal = placement; }
    const NiRotMatrix& GetRotate() const { return m_kLocal.m_kRotate; }
    void SetRotate(const NiRotMatrix& rotate) { m_kLocal.m_kRotate = rotate; }
    const NiPoint3& GetTranslate() const { return m_kLocal.m_kTranslate; }
    void SetTranslate(const NiPoint3& translate) { m_kLocal.m_kTranslate = translate; }
    float GetScale() const { return m_kLocal.m_fScale; }
    void SetScale(float scale) { m_kLocal.m_fScale = scale; }

    const NiPlacement& GetWorldPlacement() const { return m_kWorld; }
    void SetWorldPlacement(const NiPlacement& placement) { m_kWorld = placement; }
    const NiRotMatrix& GetWorldRotate() const { return m_kWorld.m_kRotate; }
    const NiPoint3& GetWorldTranslate() const { return m_kWorld.m_kTranslate; }
    float GetWorldScale() const { return m_kWorld.m_fScale; }
    const NiBoundSphere& GetWorldBound() const { return m_kWorldBound; }
    void SetWorldBound(const NiBoundSphere& bound) { m_kWorldBound = bound; }

    // --- properties -------------------------------------------------------------------------
    // At the head of the list (a reference is taken).
    void AddProperty(NiProperty* property);
    // The first property of that type, else null.
    NiProperty* GetProperty(int type) const;
    NiRefPtr<NiProperty> RemoveProperty(int type);
    void RemoveAllProperties();
    const NiPtrList<NiProperty>& GetPropertyList() const { return m_kProperties; }

    // --- collision -----------------------------------------------------------------------------
    NiCollisionObject* GetCollisionObject() const;
    // Keeps a reference and points the collision object back here when it points elsewhere.
    void SetCollisionObject(NiCollisionObject* collisionObject);

    // --- streaming and cloning ---------------------------------------------------------------
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiAVObject* clone, NiCloneContext& context);
    // Puts into clone, in list order, the copy of each property made in this cloning
    // context, or a new copy (properties shared here stay shared among the copies).
    void CloneProperties(NiAVObject* clone, NiCloneContext& context);
    // The selective-update bits of the leaf rule, given what the object carries.
    void SetLeafUpdateFlags(bool& selective, bool transforms, bool& rigid);
    // The placement (matrix, translation) expressed in this object's own frame: unchanged
    // when it already is, else taken from the parent's frame through the local placement.
    void ToLocalFrame(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame,
                      NiRotMatrix& m, NiPoint3& t) const;

private:
    void LoadOldCollisionData(NiSceneStream& stream, std::uint32_t mode, bool hasBoundingVolume,
                              const NiPoint3& velocity);

    // What updates and culling touch comes first, close together.
    std::uint16_t m_usFlags = SELECTIVE_RIGID_MASK;
    NiNode* m_pkParent = nullptr;
    NiBoundSphere m_kWorldBound;
    NiPlacement m_kLocal;
    NiPlacement m_kWorld;
    NiRefPtr<NiCollisionObject> m_spCollisionObject;
    NiPtrList<NiProperty> m_kProperties;
};
