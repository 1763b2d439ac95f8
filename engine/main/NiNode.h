#pragma once
// Interior node of the scene graph: an array of children (slots may be empty, a child
// belongs to at most one node) and a list of dynamic effects that reach its subtree. A
// node carries every downward operation into its children, merges their world bounds into
// its own, and keeps its bound in its own frame for rigid updates.
#include <cstdint>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiRefPtrArray.h"

class NiDynamicEffect;

class NiNode : public NiAVObject
{
    NI_DECLARE_CLASS_INFO

public:
    explicit NiNode(std::uint32_t childCapacity = 0);
    ~NiNode() override;

    // --- children ------------------------------------------------------------------------------
    // Detaches child from a previous parent first; then the first empty slot (firstFree)
    // or a new one at the end. A child that is this node or one of its ancestors is
    // refused with a log record.
    virtual void AttachChild(NiAVObject* child, bool firstFree = false);
    // The child (null when it is not here); its slot is emptied and its parent cleared.
    virtual NiRefPtr<NiAVObject> DetachChild(NiAVObject* child);
    virtual NiRefPtr<NiAVObject> DetachChildAtIndex(std::uint32_t index);
    // Replaces slot index and returns the old child; past the end the array grows and
    // null is returned.
    virtual NiRefPtr<NiAVObject> SetAt(std::uint32_t index, NiAVObject* child);
    // Recomputes the bound and passes the change to the parent.
    virtual void PropagateUp();

    std::uint32_t GetArrayCount() const { return m_kChildren.GetEndIndex(); }
    std::uint32_t GetChildCount() const { return m_kChildren.GetUsedCount(); }
    std::uint32_t GetChildCapacity() const { return m_kChildren.GetCapacity(); }
    NiAVObject* GetAt(std::uint32_t index) const { return m_kChildren.GetAt(index); }

    // --- effects -------------------------------------------------------------------------------
    void AttachEffect(NiDynamicEffect* effect);
    void DetachEffect(NiDynamicEffect* effect);
    void DetachAllEffects();
    const NiPtrList<NiDynamicEffect>& GetEffectList() const { return m_kEffects; }
    // The incoming state without the effects that must not reach this node, plus this
    // node's own effects; copied before the first change when copy is set or the state is
    // shared.
    NiRefPtr<NiDynamicEffectState> BuildEffectState(NiDynamicEffectState* incoming, bool copy);
    // The state of the path from the root to this node, built in place.
    NiRefPtr<NiDynamicEffectState> BuildEffectStateFromRoot();

    const NiBoundSphere& GetModelBound() const { return m_kModelBound; }

    // Sets the selective-update bits 1-3 and clears bit 4 in object and everything below
    // it (what files before 4.1.0.12 need).
    static void SetSelectiveUpdateBitsBelow(NiAVObject* object);
    // Grows bound by other; an empty other is skipped, and an empty bound takes other.
    static void MergeBound(NiBoundSphere& bound, const NiBoundSphere& other);

    // --- scene-object operations ---------------------------------------------------------------
    void RunControllers(float time) override;
    void StoreModelBound() override;
    void ApplyPlacement(const NiRotMatrix& matrix, const NiPoint3& translation, bool parentFrame) override;
    NiAVObject* FindByName(const char* name) override;
    void SetUpdateFlags(bool& selective, bool transforms, bool& rigid) override;
    void PropagateDown(float time, bool runControllers) override;
    void PropagateDownSelected(float time) override;
    void PropagateDownRigid(float time) override;
    void PushPropertiesDown(NiPropertySet* state) override;
    void PushEffectsDown(NiDynamicEffectState* state) override;
    void ComputeWorldBound() override;
    void MarkVisible(NiCamera& camera) override;
    void DropRendererCaches(NiRenderer& renderer) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiNode* clone, NiCloneContext& context);
    // The node's own and property controllers as the selective update runs them.
    void RunSelectedControllers(float time);
    // Selective update of one child by its bits; false when it is not updated.
    static bool PropagateChildSelected(NiAVObject* child, float time);
    // True when child may become a child of this node (it is not this node or above it).
    bool CanAdopt(const NiAVObject* child) const;
    void MergeChildBounds();

    NiRefPtrArray<NiAVObject> m_kChildren;
    NiPtrList<NiDynamicEffect> m_kEffects;
    NiBoundSphere m_kModelBound;
};
