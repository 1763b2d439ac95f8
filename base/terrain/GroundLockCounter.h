#pragma once
// How many placed objects hold each terrain vertex: one 8-bit count per vertex. A cell
// whose count is zero carries the free flag in its surface record. Counts are not saved.
#include "base/terrain/GroundGrid.h"
#include "base/utils/Types.h"

class GroundLockCounter
{
public:
    explicit GroundLockCounter(SurfaceGrid& surfaces);

    // count zeros, the old counts dropped.
    bool Init(int32 count);
    void Reset();
    // Indices outside the counts are ignored. A count stays at 255, with a report.
    void Lock(int32 index);
    void Unlock(int32 index);
    // 0 outside the counts.
    uint8 GetCount(int32 index) const;

private:
    bool IsValid(int32 index) const;

    SurfaceGrid& m_kSurfaces;
    STDvector<uint8> m_kCounts;
};
