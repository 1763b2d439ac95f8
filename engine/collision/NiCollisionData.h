#pragma once
// The collision object of a scene object: how it takes part in collision tests, how a
// result propagates in the scene graph, its bounding volume in model space and a world
// copy of the same kind. Old files describe it inline in the scene object's block, with
// one combined mode that Convert splits.
#include <cstdint>

#include "engine/main/NiCollisionObject.h"
#include "engine/main/NiPoint3.h"

class NiBoundingVolume;
class NiBoxTree;
class NiCollisionReport;

class NiCollisionData : public NiCollisionObject
{
    NI_DECLARE_CLASS_INFO

public:
    enum PropagationMode : std::uint32_t
    {
        PROPAGATE_ON_SUCCESS = 0,
        PROPAGATE_ON_FAILURE = 1,
        PROPAGATE_ALWAYS = 2,
        PROPAGATE_NEVER = 3,
    };
    enum CollisionMode : std::uint32_t
    {
        USE_OBB = 0,
        USE_TRI = 1,
        USE_ABV = 2,
        NOTEST = 3,
        USE_NIBOUND = 4,
    };

    explicit NiCollisionData(NiAVObject* sceneObject = nullptr);
    ~NiCollisionData() override;

    std::uint32_t GetPropagationMode() const { return m_ePropagationMode; }
    void SetPropagationMode(std::uint32_t mode) { m_ePropagationMode = mode; }
    std::uint32_t GetCollisionMode() const { return m_eCollisionMode; }
    // Also marks the scene geometry's arrays as kept when the mode reads triangles.
    void SetCollisionMode(std::uint32_t mode);
    const NiBoundingVolume* GetModelSpaceABV() const { return m_pkModelABV; }
    const NiBoundingVolume* GetWorldSpaceABV() const { return m_pkWorldABV; }
    // Takes ownership; the world volume becomes a new one of the same kind, placed by the
    // scene object when there is one.
    void SetModelABV(NiBoundingVolume* volume);

    // Called by the box tree's contact search; 0 nothing, 1 noted, 2 stop.
    using CollisionCallback = int (*)(NiCollisionReport& report);
    CollisionCallback GetCollisionCallback() const { return m_pfnCollisionCallback; }
    void SetCollisionCallback(CollisionCallback callback) { m_pfnCollisionCallback = callback; }

    // A world copy of the scene geometry's vertices, for triangle geometry only.
    void CreateWorldVertexData();
    // Recomputes the world vertices when marked.
    void UpdateWorldVertexData();
    const NiPoint3* GetWorldVertices() const { return m_pkWorldVertices; }
    std::uint16_t GetWorldVertexCount() const { return m_usWorldVertexCount; }
    std::uint16_t GetTriangleCount() const { return m_usTriangleCount; }
    bool GetWorldVerticesDirty() const { return m_bWorldVerticesDirty; }
    // A box tree over the scene geometry's triangles (lists and strips) and its world
    // vertices, once; none for geometry without triangles.
    void CreateBoxTree(std::uint32_t leafLimit);
    NiBoxTree* GetBoxTree() const { return m_pkBoxTree; }

    NiPoint3 m_kLocalVelocity;
    NiPoint3 m_kWorldVelocity;

    void SetSceneObject(NiAVObject* sceneObject) override;
    void UpdateWorldData() override;
    void RecomputeData() override;
    // Attaches to the record's scene object, keeps its mode and reads the old volume that
    // follows in the stream.
    void Initialize(const InitRecord& record) override;
    // Files before 10.0.1.6 hold one combined mode, split here into the two.
    void Convert(std::uint32_t version, void* data) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void DescribeExtraFields(NiViewerStringArray& strings) const override;

private:
    void ApplyKeepFlags();

    std::uint32_t m_ePropagationMode = PROPAGATE_ALWAYS;
    std::uint32_t m_eCollisionMode = NOTEST;
    NiBoundingVolume* m_pkModelABV = nullptr;
    NiBoundingVolume* m_pkWorldABV = nullptr;
    NiBoxTree* m_pkBoxTree = nullptr;
    CollisionCallback m_pfnCollisionCallback = nullptr;
    // The box tree points into this array: it is never reallocated while a tree exists.
    NiPoint3* m_pkWorldVertices = nullptr;
    bool m_bWorldVerticesDirty = false;
    std::uint16_t m_usWorldVertexCount = 0;
    std::uint16_t m_usTriangleCount = 0;
};
