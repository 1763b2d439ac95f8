/*
 * Keeps a count of holders for each vertex and mirrors whether it is zero into the free flag of
 * that vertex's surface record. Only the steps from 0 to 1 and from 1 to 0 write the record; those
 * between change the count alone. Init must size the counts first, since an index outside them is
 * ignored.
 */
#include "base/terrain/GroundLockCounter.h"

#include "base/utils/ErrorLog.h"

GroundLockCounter::GroundLockCounter(SurfaceGrid& surfaces) : m_kSurfaces(surfaces) {}

bool GroundLockCounter::Init(int32 count)
{
    STDvector<uint8>().swap(m_kCounts);
    m_kCounts.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
    return true;
}

void GroundLockCounter::Reset()
{
    STDvector<uint8>().swap(m_kCounts);
}

bool GroundLockCounter::IsValid(int32 index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_kCounts.size();
}

void GroundLockCounter::Lock(int32 index)
{
    if (!IsValid(index))
        return;
    uint8& count = m_kCounts[index];
    if (count == 255)
    {
        // One more would wrap to zero and free a held cell.
        ErrorAt(u"GroundLockCounter", 44)->Debug(u"LockCount overflow");
        return;
    }
    if (count == 0)
        m_kSurfaces.GetCell(index).m_uFlags &= ~SurfaceData::kFree;
    ++count;
}

void GroundLockCounter::Unlock(int32 index)
{
    // An unlock without a lock stops here, so 0 cannot wrap to 255.
    if (!IsValid(index) || m_kCounts[index] == 0)
        return;
    if (--m_kCounts[index] == 0)
        m_kSurfaces.GetCell(index).m_uFlags |= SurfaceData::kFree;
}

uint8 GroundLockCounter::GetCount(int32 index) const
{
    return IsValid(index) ? m_kCounts[index] : 0;
}
