#pragma once
// The texture-stage states (0-32) and sampler states (0-13, the state cache's numbering)
// one pass stage sets. Each state sits in one of two banks: given with the save flag or
// without; setting it again in the other bank moves it there.
#include <cstdint>

class NiD3DStateCache;

class NiD3DStageStateSet
{
public:
    static constexpr std::uint32_t kStageStateCount = 33;
    static constexpr std::uint32_t kSamplerStateCount = 14;

    NiD3DStageStateSet() = default;
    NiD3DStageStateSet(const NiD3DStageStateSet&) = delete;
    NiD3DStageStateSet& operator=(const NiD3DStageStateSet&) = delete;

    // A cleared set from the pool; Release gives a pooled set back and deletes any other.
    static NiD3DStageStateSet* Create();
    static void Release(NiD3DStageStateSet* set);
    static void SetD3DRenderState(NiD3DStateCache* renderState);
    static NiD3DStateCache* GetD3DRenderState();
    // False while sets are out of the pool.
    static bool FreePool();

    // False (nothing stored) for a state beyond the range.
    bool SetStageState(std::uint32_t state, std::uint32_t value, bool save);
    bool SetSamplerState(std::uint32_t state, std::uint32_t value, bool save);
    // The bank without save is looked at first.
    bool GetStageState(std::uint32_t state, std::uint32_t& value, bool& save) const;
    bool GetSamplerState(std::uint32_t state, std::uint32_t& value, bool& save) const;
    void ClearStageStates();
    void ClearSamplerStates();
    // Texture-stage states only below the blend-stage count; sampler states always but the
    // one numbered skipSampler, which the caller sets itself.
    void Apply(std::uint32_t stage, std::uint32_t skipSampler = ~0u) const;

    bool IsPooled() const { return m_bPooled; }

private:
    template <class T> friend class NiD3DObjectPool;
    void Reset();

    template <std::uint32_t N> struct Banks
    {
        std::uint32_t m_auiValue[2][N] = {};
        bool m_abPresent[2][N] = {};
        bool Set(std::uint32_t state, std::uint32_t value, bool save);
        bool Get(std::uint32_t state, std::uint32_t& value, bool& save) const;
        void Clear();
    };

    bool m_bPooled = false;
    Banks<kStageStateCount> m_kStage;
    Banks<kSamplerStateCount> m_kSampler;
};
