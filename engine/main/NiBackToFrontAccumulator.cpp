/*
 * Gathers geometry during culling and draws it in one pass when the sorted draw ends. Registration
 * appends to a list; the sort copies that list into two parallel arrays, items and depths, which
 * must be permuted together. The sorted arrays run from nearest to farthest and the draw walks
 * them from the end.
 */
#include "engine/main/NiBackToFrontAccumulator.h"

#include <cassert>

#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"

NI_IMPLEMENT_CLASS_INFO(NiBackToFrontAccumulator, NiAccumulator)

NiBackToFrontAccumulator::~NiBackToFrontAccumulator()
{
    // Frees the array of pointers, not the geometry they point at.
    delete[] m_ppkItems;
    delete[] m_pfDepths;
    m_kItems.RemoveAll();
}

bool NiBackToFrontAccumulator::RegisterObject(NiGeometry* geometry)
{
    m_kItems.AddTail(geometry);
    return true;
}

void NiBackToFrontAccumulator::EndSortedDraw()
{
    NiCamera* camera = GetCamera();
    if (!camera)
        return;
    Sort();
    NiRenderer* renderer = camera->GetRenderer();
    // The index starts one past the farthest item and is lowered before each use, so it ends at 0
    // after a full walk.
    m_iCurrItem = static_cast<std::int32_t>(m_uiNumItems);
    while (m_iCurrItem > 0)
    {
        NiGeometry* item = m_ppkItems[--m_iCurrItem];
        if (!item)
            break;
        // Items are not counted: they must still live.
        assert(item->GetRefCount() > 0);
        if (renderer)
            item->DrawNow(*renderer);
    }
    m_kItems.RemoveAll();
    NiAccumulator::EndSortedDraw();
}

void NiBackToFrontAccumulator::Sort()
{
    SortByDepth(false);
}

void NiBackToFrontAccumulator::SortByDepth(bool subtractRadius)
{
    const std::uint32_t count = m_kItems.GetSize();
    // Set before the early return so that an empty frame reports no sorted items instead of those
    // of the frame before.
    m_uiNumItems = count;
    if (count == 0)
        return;
    // The old contents need no copying, as both arrays are refilled from the list below.
    if (m_uiMaxItems < count)
    {
        delete[] m_ppkItems;
        delete[] m_pfDepths;
        m_ppkItems = new NiGeometry*[count];
        m_pfDepths = new float[count];
        m_uiMaxItems = count;
    }
    const NiCamera* camera = GetCamera();
    const NiPoint3 direction = camera ? camera->GetWorldDirection() : NiPoint3::UNIT_X;
    std::uint32_t i = 0;
    for (NiListPos pos = m_kItems.GetHeadPos(); pos; ++i)
    {
        NiGeometry* item = NiPlainPtrList<NiGeometry>::GetNext(pos);
        m_ppkItems[i] = item;
        const NiBoundSphere& bound = item->GetWorldBound();
        const NiPoint3& c = bound.m_kCenter;
        // Distance along the view direction, not from the camera: looking along x, a centre at x =
        // 10 with radius 2 gets 10, or 8 with the radius taken off. The camera's own position
        // would shift all depths equally, so it is left out.
        float depth = direction.x * c.x + direction.y * c.y + direction.z * c.z;
        if (subtractRadius)
            depth -= bound.m_fRadius;
        m_pfDepths[i] = depth;
    }
    SortRange(0, static_cast<std::int32_t>(count) - 1);
}

// Quicksort around the median of the first, middle and last depths. Depths 5, 1, 3 give pivot 3;
// swapping the ends yields 3, 1, 5, and the split falls after index 1. The left part is sorted by
// recursion and the right part by the loop.
void NiBackToFrontAccumulator::SortRange(std::int32_t lo, std::int32_t hi)
{
    float* depth = m_pfDepths;
    while (lo < hi)
    {
        const float a = depth[lo];
        const float b = depth[(lo + hi) >> 1];
        const float c = depth[hi];
        const float pivot = a < b ? (b < c ? b : (a < c ? c : a)) : (a < c ? a : (b < c ? c : b));
        std::int32_t j = hi + 1;
        std::int32_t i = lo - 1;
        for (;;)
        {
            do
                --j;
            while (pivot < depth[j]);
            do
                ++i;
            while (depth[i] < pivot);
            if (i >= j)
                break;
            NiGeometry* item = m_ppkItems[i];
            m_ppkItems[i] = m_ppkItems[j];
            m_ppkItems[j] = item;
            const float d = depth[i];
            depth[i] = depth[j];
            depth[j] = d;
        }
        // Recursing with j equal to hi would repeat the same range without end. The last entry is
        // then no smaller than those before it, so it can be dropped from the range.
        if (j == hi)
        {
            --hi;
            continue;
        }
        SortRange(lo, j);
        lo = j + 1;
    }
}

// The arrays stay filled after the draw, so an index remains valid until the next sort, but the
// pointer does not keep its geometry alive.
NiGeometry* NiBackToFrontAccumulator::GetSortedItem(std::uint32_t index) const
{
    return index < m_uiNumItems ? m_ppkItems[index] : nullptr;
}

float NiBackToFrontAccumulator::GetSortedDepth(std::uint32_t index) const
{
    return index < m_uiNumItems ? m_pfDepths[index] : 0.0f;
}

NiObject* NiBackToFrontAccumulator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBackToFrontAccumulator;
    CopyMembers(clone, context);
    return clone;
}
