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

    // Children nested deeper than this in a file make the record damaged.
    static constexpr int kMaxNesting = 32;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) const override;
    int Type() const override { return UNION_BV; }
    NiBoundingVolume* CreateEmpty() const override;
    NiBoundingVolume* Clone() const override;

private:
    NiPtrArray<NiBoundingVolume> m_kBVs;
    std::int32_t m_iHitChild = 0;
};
