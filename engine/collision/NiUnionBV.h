#pragma once
// A union of volumes, which it owns; kept without holes.
#include <cstdint>

#include "engine/collision/NiBoundingVolume.h"
#include "engine/main/NiPtrArray.h"

class NiUnionBV : public NiBoundingVolume
{
public:
    NiUnionBV();
    NiUnionBV(const NiUnionBV&) = delete;
    NiUnionBV& operator=(const NiUnionBV&) = delete;
    ~NiUnionBV() override;

    std::uint32_t GetSize() const { return m_kBVs.GetEndIndex(); }
    const NiBoundingVolume* GetBoundingVolume(std::uint32_t index) const { return m_kBVs.GetAt(index); }
    // Takes ownership; the first free slot.
    void AddBoundingVolume(NiBoundingVolume* volume);
    void RemoveAllBoundingVolumes();

    // Runs visit on each child in order; the first that answers true becomes the hit
    // child. No children, or none answering: false, the hit child unchanged.
    bool VisitChildren(bool (*visit)(const NiBoundingVolume& child, void* context), void* context) const;
    // Runs visit on (child, other) for each child in order, or, with nested (other being a
    // union too), on each pair of a child and one of other's children; the first pair
    // that answers true sets the hit child of both unions.
    bool VisitPairs(const NiBoundingVolume& other, bool nested,
                    bool (*visit)(const NiBoundingVolume& child, const NiBoundingVolume& otherChild, void* context),
                    void* context) const;

    static NiBoundingVolume* CreateFromStream(NiSceneStream& stream);

    // Children nested deeper than this in a file make the record damaged.
    static constexpr int kMaxNesting = 32;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return UNION_BV; }
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;
    int GetHitChildIndex() const override { return m_iHitChild; }
    // Each child from the model's child in the same slot.
    void UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world) override;
    // Only from another union: fresh children copied from its children.
    void Copy(const NiBoundingVolume& other) override;
    bool IsEqual(const NiBoundingVolume& other) const override;
    void AddViewerStrings(const char* name, NiViewerStringArray& strings) const override;

private:
    NiPtrArray<NiBoundingVolume> m_kBVs;
    // Which child answered the last test; tests take volumes as const.
    mutable std::int32_t m_iHitChild = 0;
};
