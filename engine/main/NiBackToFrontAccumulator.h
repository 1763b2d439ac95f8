#pragma once
// A sorter that takes every geometry offered and draws them at the end of the sorted draw
// farthest first along the camera's view direction. It keeps no references: geometry must
// live from culling to the end of the camera's draw. Per-frame work allocates nothing once
// the sort arrays have grown to the largest frame.
#include <cstdint>

#include "engine/main/NiAccumulator.h"
#include "engine/main/NiPlainPtrList.h"

class NiBackToFrontAccumulator : public NiAccumulator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBackToFrontAccumulator() = default;
    ~NiBackToFrontAccumulator() override;

    bool RegisterObject(NiGeometry* geometry) override;
    // Sorts and draws the items, then forgets them. Nothing happens without a camera.
    void EndSortedDraw() override;
    // Fills the arrays from the items and sorts them by depth, nearest first.
    virtual void Sort();

    std::uint32_t GetItemCount() const { return m_kItems.GetSize(); }
    // The items of the last sort, in sorted order.
    std::uint32_t GetSortedCount() const { return m_uiNumItems; }
    NiGeometry* GetSortedItem(std::uint32_t index) const;
    float GetSortedDepth(std::uint32_t index) const;

    NiObject* MakeClone(NiCloneContext& context) override;

protected:
    void ForgetItems() { m_kItems.RemoveAll(); }
    // The sort with depth = view direction . bound centre, less the radius when asked.
    void SortByDepth(bool subtractRadius);

private:
    void SortRange(std::int32_t lo, std::int32_t hi);

    NiPlainPtrList<NiGeometry> m_kItems;
    std::uint32_t m_uiNumItems = 0;
    std::uint32_t m_uiMaxItems = 0;
    NiGeometry** m_ppkItems = nullptr;
    float* m_pfDepths = nullptr;
    std::int32_t m_iCurrItem = 0;
};
