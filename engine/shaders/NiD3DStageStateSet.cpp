/*
 * Records the texture-stage and sampler states of one pass stage and later sends them to the
 * shared state cache. Sets come from a pool through Create and go back through Release. Both kinds
 * of state use the same two-bank table, and Apply walks it in state order, sending only what was
 * set. SetD3DRenderState must have supplied a cache before Apply has any effect.
 */
#include "engine/shaders/NiD3DStageStateSet.h"

#include "engine/dx9renderer/NiD3DStateCache.h"
#include "engine/shaders/NiD3DObjectPool.h"
#include "engine/shaders/NiD3DRenderPass.h"

namespace
{
NiD3DStateCache* g_pkStageRenderState = nullptr;

NiD3DObjectPool<NiD3DStageStateSet>& StageSetPool()
{
    static NiD3DObjectPool<NiD3DStageStateSet> pool(8);
    return pool;
}
} // namespace

// Bank 0 holds the states given without save, bank 1 those given with it.
template <std::uint32_t N> bool NiD3DStageStateSet::Banks<N>::Set(std::uint32_t state, std::uint32_t value, bool save)
{
    if (state >= N)
        return false;
    // Clearing the other bank keeps a state present in one bank at most. After Set(5, 1, false), a
    // Set(5, 2, true) clears bank 0's flag and stores 2 in bank 1; the old 1 stays in the array
    // but is no longer read.
    m_abPresent[save ? 0 : 1][state] = false;
    m_abPresent[save ? 1 : 0][state] = true;
    m_auiValue[save ? 1 : 0][state] = value;
    return true;
}

template <std::uint32_t N>
bool NiD3DStageStateSet::Banks<N>::Get(std::uint32_t state, std::uint32_t& value, bool& save) const
{
    if (state >= N)
        return false;
    for (int bank = 0; bank < 2; ++bank)
    {
        if (m_abPresent[bank][state])
        {
            value = m_auiValue[bank][state];
            save = bank == 1;
            return true;
        }
    }
    // For a state that was never set, value and save keep what the caller had in them.
    return false;
}

template <std::uint32_t N> void NiD3DStageStateSet::Banks<N>::Clear()
{
    // Dropping the flags is enough, since Get reads a value only where its flag is set.
    for (auto& bank : m_abPresent)
        for (bool& present : bank)
            present = false;
}

NiD3DStageStateSet* NiD3DStageStateSet::Create()
{
    NiD3DStageStateSet* set = StageSetPool().Take();
    // Marked after Take because Reset clears the mark.
    set->m_bPooled = true;
    return set;
}

void NiD3DStageStateSet::Release(NiD3DStageStateSet* set)
{
    if (set)
        StageSetPool().Recycle(set);
}

void NiD3DStageStateSet::Reset()
{
    ClearStageStates();
    ClearSamplerStates();
    m_bPooled = false;
}

void NiD3DStageStateSet::SetD3DRenderState(NiD3DStateCache* renderState)
{
    g_pkStageRenderState = renderState;
}

NiD3DStateCache* NiD3DStageStateSet::GetD3DRenderState()
{
    return g_pkStageRenderState;
}

bool NiD3DStageStateSet::FreePool()
{
    return StageSetPool().FreeBlocks();
}

bool NiD3DStageStateSet::SetStageState(std::uint32_t state, std::uint32_t value, bool save)
{
    return m_kStage.Set(state, value, save);
}

bool NiD3DStageStateSet::SetSamplerState(std::uint32_t state, std::uint32_t value, bool save)
{
    return m_kSampler.Set(state, value, save);
}

bool NiD3DStageStateSet::GetStageState(std::uint32_t state, std::uint32_t& value, bool& save) const
{
    return m_kStage.Get(state, value, save);
}

bool NiD3DStageStateSet::GetSamplerState(std::uint32_t state, std::uint32_t& value, bool& save) const
{
    return m_kSampler.Get(state, value, save);
}

void NiD3DStageStateSet::ClearStageStates()
{
    m_kStage.Clear();
}

void NiD3DStageStateSet::ClearSamplerStates()
{
    m_kSampler.Clear();
}

void NiD3DStageStateSet::Apply(std::uint32_t stage, std::uint32_t skipSampler) const
{
    // Without a cache there is nowhere to send the states, so the call does nothing.
    if (!g_pkStageRenderState)
        return;
    std::uint32_t value = 0;
    bool save = false;
    // Stages at or past the blend-stage count get no texture-stage states but still receive their
    // sampler states below.
    if (stage < NiD3DRenderPass::GetMaxTextureBlendStages())
    {
        for (std::uint32_t state = 0; state < kStageStateCount; ++state)
        {
            // The index is itself the Direct3D state number. The save flag read here is not passed
            // on: states of both banks go out with false.
            if (m_kStage.Get(state, value, save))
                g_pkStageRenderState->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(state), value,
                                                      false);
        }
    }
    for (std::uint32_t state = 0; state < kSamplerStateCount; ++state)
    {
        // With skipSampler 4, states 0 to 3 and 5 to 13 are sent if present; the default ~0u
        // matches no index, so nothing is skipped.
        if (state != skipSampler && m_kSampler.Get(state, value, save))
            g_pkStageRenderState->SetSamplerState(stage, state, value, false);
    }
}
