#pragma once
// Stands in a controller's place when several sequences drive one value at once: an
// array of weighted, prioritised items whose values are mixed with normalised weights.
// Only the two highest priorities take part; the highest priority's ease spinner fades
// the lower one out. The kinds mix one value type each.
#include <cfloat>
#include <cstdint>

#include "engine/animation/NiInterpolator.h"
#include "engine/main/NiRefPtr.h"

class NiBlendInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint8_t INVALID_INDEX = 255;
    enum : std::uint8_t
    {
        MANAGER_CONTROLLED_MASK = 0x01,
        ONLY_USE_HIGHEST_WEIGHT_MASK = 0x02,
        COMPUTE_NORMALIZED_WEIGHTS_MASK = 0x04,
    };

    struct Item
    {
        NiRefPtr<NiInterpolator> m_spInterpolator;
        float m_fWeight = 0.0f;
        float m_fNormalizedWeight = 0.0f;
        std::int8_t m_cPriority = 0;
        float m_fEaseSpinner = 0.0f;
        // -FLT_MAX: no time given.
        float m_fTime;

        Item();
        void Clear();
    };

    // Slots added when the array is full; 0 stops the array from growing.
    static std::uint8_t ms_ucArrayGrowBy;

    ~NiBlendInterpolator() override;

    virtual std::uint8_t AddInterpolator(NiInterpolator* interpolator, float weight, std::int8_t priority,
                                         float easeSpinner);
    virtual NiRefPtr<NiInterpolator> RemoveInterpolator(std::uint8_t index);
    virtual bool IsSupportedInterpolator(const NiInterpolator* interpolator) const = 0;
    virtual bool GrowItemArray();

    void SetItemWeight(std::uint8_t index, float weight);
    void SetItemEaseSpinner(std::uint8_t index, float easeSpinner);
    void SetItemTime(std::uint8_t index, float time);
    // Recomputes the normalised weights when a change asked for it.
    void NormalizeWeights();
    // The single slot, else the slot with the largest normalised weight above 0.
    std::uint8_t HighestWeightIndex() const;

    bool GetManagerControlled() const { return (m_ucFlags & MANAGER_CONTROLLED_MASK) != 0; }
    void SetManagerControlled(bool managed)
    {
        m_ucFlags = static_cast<std::uint8_t>(managed ? (m_ucFlags | MANAGER_CONTROLLED_MASK)
                                                      : (m_ucFlags & ~MANAGER_CONTROLLED_MASK));
    }
    bool GetOnlyUseHighestWeight() const { return (m_ucFlags & ONLY_USE_HIGHEST_WEIGHT_MASK) != 0; }
    void SetOnlyUseHighestWeight(bool only);
    std::uint8_t GetArraySize() const { return m_ucArraySize; }
    std::uint8_t GetInterpCount() const { return m_ucInterpCount; }
    std::uint8_t GetSingleIndex() const { return m_ucSingleIdx; }
    std::int8_t GetHighPriority() const { return m_cHighPriority; }
    std::int8_t GetNextHighPriority() const { return m_cNextHighPriority; }
    float GetWeightThreshold() const { return m_fWeightThreshold; }
    void SetWeightThreshold(float threshold) { m_fWeightThreshold = threshold; }
    NiInterpolator* GetSingleInterpolator() const { return m_pkSingleInterpolator; }
    // Null for a slot outside the array.
    const Item* GetItem(std::uint8_t index) const { return index < m_ucArraySize ? &m_pkItems[index] : nullptr; }
    NiInterpolator* GetInterpolator(std::uint8_t index) const
    {
        return index < m_ucArraySize ? m_pkItems[index].m_spInterpolator.Get() : nullptr;
    }

    // To the single interpolator with one item, else to every item's.
    void FoldConstantKeys() override;
    void AddSpanEndKeys(float begin, float end) override;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    NiBlendInterpolator();
    NiBlendInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    void CopyMembers(NiBlendInterpolator* clone, NiCloneContext& context);
    // The time an item is evaluated at: its own when manager controlled, else time.
    float ItemTime(const Item& item, float time) const
    {
        return GetManagerControlled() ? item.m_fTime : time;
    }
    float SingleTime(float time) const { return GetManagerControlled() ? m_fSingleTime : time; }
    void InvalidateWeights();

    // One item: its value at its time into value and out. False with nothing written when
    // its time is unset; false with both set to invalid when it yields no value.
    template <class T>
    bool EvaluateSingle(float time, NiObject* target, bool (NiInterpolator::*evaluate)(float, NiObject*, T&),
                        T& value, T& out, const T& invalid)
    {
        const float itemTime = SingleTime(time);
        if (itemTime == -FLT_MAX)
            return false;
        if (!(m_pkSingleInterpolator->*evaluate)(itemTime, target, value))
        {
            value = invalid;
            out = invalid;
            return false;
        }
        out = value;
        return true;
    }

    // Calls take(interpolator, time, weight) for each item that takes part in a mix (an
    // interpolator and a normalised weight above 0, a set time); returns 1 minus the
    // weights of the items for which it returned false or whose time is unset.
    template <class Take> float MixItems(float time, Take&& take)
    {
        float total = 1.0f;
        for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        {
            const Item& item = m_pkItems[i];
            if (!item.m_spInterpolator || item.m_fNormalizedWeight <= 0.0f)
                continue;
            const float itemTime = ItemTime(item, time);
            if (itemTime == -FLT_MAX || !take(*item.m_spInterpolator, itemTime, item.m_fNormalizedWeight))
                total -= item.m_fNormalizedWeight;
        }
        return total;
    }

    // The weighted mean of the items' values: sum of weight x value over the items that
    // yield one, divided by the weight left. False when none yields a value.
    template <class T, class Add>
    bool MixMean(float time, NiObject* target, bool (NiInterpolator::*evaluate)(float, NiObject*, T&), T zero,
                 Add add, T& result)
    {
        T sum = zero;
        bool any = false;
        const float total = MixItems(time, [&](NiInterpolator& item, float itemTime, float weight) {
            T value = zero;
            if (!(item.*evaluate)(itemTime, target, value))
                return false;
            add(sum, value, weight);
            any = true;
            return true;
        });
        if (!any)
            return false;
        result = zero;
        add(result, sum, 1.0f / total);
        return true;
    }

    std::uint8_t m_ucFlags;
    std::uint8_t m_ucArraySize;
    std::uint8_t m_ucInterpCount;
    std::uint8_t m_ucSingleIdx;
    std::int8_t m_cHighPriority;
    std::int8_t m_cNextHighPriority;
    Item* m_pkItems;
    NiInterpolator* m_pkSingleInterpolator;
    float m_fWeightThreshold;
    float m_fSingleTime;
    float m_fHighSumOfWeights;
    float m_fNextHighSumOfWeights;
    float m_fHighEaseSpinner;

private:
    void RaisePriority(std::int8_t priority);
    void RecomputePriorities();
    void NormalizeTwoWeights();
    void ApplyThreshold();
    void KeepOnlyHighest();
    void LoadOldLayout(NiSceneStream& stream);
    void AllocateItems(std::uint8_t size);
};
