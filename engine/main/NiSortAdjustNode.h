#pragma once
// A node that changes how the renderer's sorter treats its subtree: inherit the current
// sorter, draw the subtree unsorted, or sort it with its own sorter and draw it where the
// node is culled.
#include <cstdint>

#include "engine/main/NiNode.h"

class NiAccumulator;

class NiSortAdjustNode : public NiNode
{
    NI_DECLARE_CLASS_INFO

public:
    enum SortingMode : std::uint32_t
    {
        SORTING_INHERIT = 0,
        SORTING_OFF = 1,
        SORTING_SUBSORT = 2,
    };

    NiSortAdjustNode();
    ~NiSortAdjustNode() override;

    std::uint32_t GetSortingMode() const { return m_eSortingMode; }
    void SetSortingMode(std::uint32_t mode) { m_eSortingMode = mode; }
    NiAccumulator* GetAccumulator() const;
    void SetAccumulator(NiAccumulator* sorter);

    void MarkVisible(NiCamera& camera) override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    std::uint32_t m_eSortingMode = SORTING_INHERIT;
    NiRefPtr<NiAccumulator> m_spSorter;
};
