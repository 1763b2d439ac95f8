#pragma once
// Base of the collision information a scene object can carry. The scene object owns its
// collision object by a counted reference; the collision object points back without one,
// and the two setters keep the links pointing at each other. A scene object that drops
// its collision object leaves the back pointer as it is, so a collision object kept
// elsewhere must not be used through it afterwards.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiAVObject;

class NiCollisionObject : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // What the scene-object loader hands a collision object it makes for an old file.
    struct InitRecord
    {
        NiAVObject* m_pkSceneObject = nullptr;
        // Bits 1-3 of the old object flags (4 in the compatibility case).
        std::uint16_t m_usPropagationMode = 0;
        // The old block stores a bounding volume right here in the stream.
        bool m_bHasBoundingVolume = false;
        NiSceneStream* m_pkStream = nullptr;
    };

    // Attaches itself to sceneObject when given.
    explicit NiCollisionObject(NiAVObject* sceneObject = nullptr);
    ~NiCollisionObject() override = 0;

    NiAVObject* GetSceneObject() const { return m_pkSceneObject; }

    virtual void SetSceneObject(NiAVObject* sceneObject);
    // The scene object's world placement changed.
    virtual void UpdateWorldData() = 0;
    // The scene object's model data were replaced.
    virtual void RecomputeData() = 0;
    virtual void Initialize(const InitRecord& record);
    // Converts settings of older files; data is not used here.
    virtual void Convert(std::uint32_t version, void* data);

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void DescribeExtraFields(NiViewerStringArray& strings) const override;

protected:
    // The base part of a copy: nothing of the link (the copy is attached by its owner).
    void CopyMembers(NiCollisionObject* clone, NiCloneContext& context);

private:
    NiAVObject* m_pkSceneObject = nullptr;
};
