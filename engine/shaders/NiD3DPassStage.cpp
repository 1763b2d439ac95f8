/*
 * Keeps the settings of one texture stage and puts them on the device, mostly through the
 * renderer's state cache. The setters leave the device alone; Apply sends the stored states,
 * chooses and binds the texture, then has ApplyTransform set the matrix. The renderer pointer and
 * the pool are shared by the stages. Create hands out a stage with a count of 0, and the
 * DropReference that brings the count back to 0 clears it and returns it to the pool.
 */
#include "engine/shaders/NiD3DPassStage.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NiD3DObjectPool.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiGlobalShaderConstant.h"

namespace
{
// Not counted. While it is null, Apply does nothing and still reports success.
NiDX9Renderer* g_pkRenderer = nullptr;

NiD3DObjectPool<NiD3DPassStage>& Pool()
{
    // Built on first use. Blocks hold 8 stages, then 16, then 32; the ninth stage out at once
    // brings the second block.
    static NiD3DObjectPool<NiD3DPassStage> pool(8);
    return pool;
}

constexpr D3DMATRIX kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Engine sampler-state numbers (the device's less one).
constexpr std::uint32_t kAddressU = 0;
constexpr std::uint32_t kAddressV = 1;
constexpr std::uint32_t kMagFilter = 4;
constexpr std::uint32_t kMinFilter = 5;
// The device's D3DSAMP_MIPFILTER is 7, so it is 6 here. Apply treats this state apart from the
// others.
constexpr std::uint32_t kMipFilter = 6;
} // namespace

NiD3DPassStage::NiD3DPassStage() : m_kMatrix(kIdentity) {}

NiD3DPassStage::~NiD3DPassStage()
{
    // Gives back a held global constant. A stage that was cleared into the pool holds none, so
    // freeing the blocks does not reach the factory from here.
    SetTransformSource(TRANSFORM_OWN, nullptr);
}

NiD3DPassStage* NiD3DPassStage::Create()
{
    NiD3DPassStage* stage = Pool().Take();
    // Reset clears this flag on the way back, so it must be set at each take; without it Recycle
    // would delete a stage that lies inside a block.
    stage->m_bPooled = true;
    return stage;
}

void NiD3DPassStage::SetD3DRenderer(NiDX9Renderer* renderer)
{
    g_pkRenderer = renderer;
}

NiDX9Renderer* NiD3DPassStage::GetD3DRenderer()
{
    return g_pkRenderer;
}

bool NiD3DPassStage::FreePool()
{
    return Pool().FreeBlocks();
}

void NiD3DPassStage::DropReference()
{
    // A drop at count 0 is ignored, so the unsigned count cannot wrap. A stage made outside the
    // pool is deleted at its last drop.
    if (m_uiRefCount && --m_uiRefCount == 0)
        Pool().Recycle(this);
}

void NiD3DPassStage::Reset()
{
    // Releases the global constant, but source 0 leaves the enabled flag as it was, which is why
    // that flag is cleared separately below.
    SetTransformSource(TRANSFORM_OWN, nullptr);
    m_uiStageIndex = 0;
    m_spTexture = nullptr;
    m_uiTextureSource = SOURCE_OWN;
    m_kStates.ClearStageStates();
    m_kStates.ClearSamplerStates();
    m_uiTexCoordIndex = 0;
    m_bSaveTexCoordIndex = false;
    m_kMatrix = kIdentity;
    m_bTransformEnabled = false;
    m_bPooled = false;
}

NiTexture* NiD3DPassStage::GetTexture() const
{
    return m_spTexture;
}

void NiD3DPassStage::SetTexture(NiTexture* texture)
{
    m_spTexture = texture;
}

void NiD3DPassStage::SetTransformSource(std::uint32_t source, const char* constantName)
{
    // Source 0 does not turn the transform off; SetTransformEnabled or Reset does that.
    if (source)
        m_bTransformEnabled = true;
    m_uiTransformSource = source;
    if (m_pkGlobal)
    {
        // The factory's table holds the constant while it is registered.
        NiD3DShaderFactory::DropGlobalShaderConstant(m_pkGlobal->GetName());
        // Dropped only after the name has been read from the constant, since this may be the last
        // reference to it.
        m_pkGlobal->DropReference();
        m_pkGlobal = nullptr;
    }
    if ((source & TRANSFORM_SOURCE_MASK) != TRANSFORM_GLOBAL || !constantName)
        return;
    // An unregistered name leaves the stage without a transform matrix.
    if (NiGlobalShaderConstant* global = NiD3DShaderFactory::FindGlobalShaderConstant(constantName))
    {
        global->AddRegistration();
        global->AddReference();
        m_pkGlobal = global;
    }
}

void NiD3DPassStage::SetClampMode(std::uint32_t clamp)
{
    m_kStates.SetSamplerState(kAddressU, NiDX9Renderer::GetAddressMode(clamp, false), false);
    m_kStates.SetSamplerState(kAddressV, NiDX9Renderer::GetAddressMode(clamp, true), false);
}

void NiD3DPassStage::SetFilterMode(std::uint32_t filter)
{
    // The second argument picks the filter: 0 mag, 1 min, 2 mip. The mip value is only stored for
    // Apply to use once the texture is known.
    m_kStates.SetSamplerState(kMagFilter, NiDX9Renderer::GetFilter(filter, 0), false);
    m_kStates.SetSamplerState(kMinFilter, NiDX9Renderer::GetFilter(filter, 1), false);
    m_kStates.SetSamplerState(kMipFilter, NiDX9Renderer::GetFilter(filter, 2), false);
}

bool NiD3DPassStage::SetStageState(std::uint32_t state, std::uint32_t value, bool save)
{
    return m_kStates.SetStageState(state, value, save);
}

bool NiD3DPassStage::SetSamplerState(std::uint32_t state, std::uint32_t value, bool save)
{
    return m_kStates.SetSamplerState(state, value, save);
}

// Returns null when the source names a map the property does not have. texCoordSet is written only
// when a map is found, so the caller must give it a starting value.
NiTexture* NiD3DPassStage::ChooseTexture(const NiTexturingProperty* texturing, std::uint32_t& texCoordSet) const
{
    if (m_uiTextureSource == SOURCE_OWN)
        return m_spTexture;
    if (!texturing)
        return nullptr;
    const NiTexturingProperty::Map* map = nullptr;
    // MAP_BASE (0x00200000) gives role 2 and so map 0; MAP_BUMP gives role 7 and map 5. Decal and
    // shader sources have role 0 and fall through to the kind tests.
    const std::uint32_t role = (m_uiTextureSource & MAP_ROLE_MASK) >> 20;
    const std::uint32_t index = m_uiTextureSource & MAP_INDEX_MASK;
    const std::uint32_t mapCount = texturing->GetMaps().GetEndIndex();
    if (role >= 2 && role <= 7)
    {
        map = texturing->GetMap(role - 2);
    }
    else if ((m_uiTextureSource & MAP_KIND_MASK) == MAP_DECAL)
    {
        // The first test keeps the unsigned subtraction from wrapping when the property has no
        // decals. Source 0x01000002 asks for decal 2 and needs at least DECAL_BASE + 3 maps.
        if (mapCount > NiTexturingProperty::DECAL_BASE && index < mapCount - NiTexturingProperty::DECAL_BASE)
            map = texturing->GetMap(NiTexturingProperty::DECAL_BASE + index);
    }
    else if ((m_uiTextureSource & MAP_KIND_MASK) == MAP_SHADER)
    {
        if (index < texturing->GetShaderMapCount())
            map = texturing->GetShaderMap(index);
    }
    if (!map)
        return nullptr;
    texCoordSet = map->GetTextureIndex();
    return map->GetTexture();
}

bool NiD3DPassStage::Apply(NiD3DRenderPass*, const NiTexturingProperty* texturing)
{
    NiD3DStateCache* cache = g_pkRenderer ? g_pkRenderer->GetRenderState() : nullptr;
    if (!cache)
        return true;
    // The mip filter waits for the texture: one without levels samples without it, and
    // setting the pass's filter and then none at every draw is a change a device acts on
    // (the OpenGL device sends the texture's whole sampling again).
    m_kStates.Apply(m_uiStageIndex, kMipFilter);

    std::uint32_t texCoordSet = 0;
    NiTexture* texture = ChooseTexture(texturing, texCoordSet);
    if (m_uiTextureSource == SOURCE_OWN)
    {
        cache->SetTextureStageState(m_uiStageIndex, D3DTSS_TEXCOORDINDEX, m_uiTexCoordIndex, m_bSaveTexCoordIndex);
    }
    else if (texture && (m_uiTextureSource & USE_MAP_TEXCOORDS))
    {
        // The high half holds Direct3D's coordinate-generation mode and is kept; only the set
        // number is replaced. A stored 0x00020000 with map set 1 becomes 0x00020001.
        cache->SetTextureStageState(m_uiStageIndex, D3DTSS_TEXCOORDINDEX,
                                    (m_uiTexCoordIndex & 0xFFFF0000u) | (texCoordSet & 0xFFFFu), m_bSaveTexCoordIndex);
    }

    bool mipmapped = false;
    IDirect3DBaseTexture9* d3dTexture = NiD3DRendererHooks::PrepareTexture(g_pkRenderer, texture, mipmapped);
    cache->SetTexture(m_uiStageIndex, d3dTexture);
    std::uint32_t mipFilter = 0;
    bool save = false;
    // A texture without levels overrides the stored mip filter for this draw only; the stored
    // value stays for the next texture.
    if (d3dTexture && !mipmapped)
        cache->SetSamplerState(m_uiStageIndex, kMipFilter, D3DTEXF_NONE, false);
    else if (m_kStates.GetSamplerState(kMipFilter, mipFilter, save))
        cache->SetSamplerState(m_uiStageIndex, kMipFilter, mipFilter, false);
    if (!d3dTexture)
        return true;
    ApplyTransform();
    return true;
}

void NiD3DPassStage::ApplyTransform()
{
    // Apply calls this only after it has got a cache from the renderer, so the pointer needs no
    // test here.
    NiD3DStateCache* cache = g_pkRenderer->GetRenderState();
    if (!m_bTransformEnabled)
    {
        cache->SetTextureStageState(m_uiStageIndex, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE, false);
        return;
    }
    std::uint32_t kind = m_uiTransformSource & TRANSFORM_KIND_MASK;
    const D3DMATRIX* source = nullptr;
    switch (m_uiTransformSource & TRANSFORM_SOURCE_MASK)
    {
    case TRANSFORM_OWN:
        source = &m_kMatrix;
        // This source ignores the kind bits; TRANSFORM_OWN_KIND is the one that combines the
        // stage's matrix with the camera.
        kind = 0;
        break;
    case TRANSFORM_GLOBAL:
        // A constant smaller than a full matrix is skipped, as reading it would run past its data.
        // The device then keeps its earlier matrix.
        if (!m_pkGlobal || !m_pkGlobal->GetData() || m_pkGlobal->GetDataSize() < sizeof(D3DMATRIX))
            return;
        source = static_cast<const D3DMATRIX*>(m_pkGlobal->GetData());
        break;
    case TRANSFORM_OWN_KIND:
        source = &m_kMatrix;
        break;
    default:
        return;
    }
    D3DMATRIX result;
    if (kind == 0)
        result = *source;
    else if (!ComputeTransform(kind, g_pkRenderer->GetInverseViewMatrix(), *source, result))
        return;
    if (IDirect3DDevice9* device = g_pkRenderer->GetD3DDevice())
        device->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + m_uiStageIndex), &result);
}

bool NiD3DPassStage::ComputeTransform(std::uint32_t kind, const D3DMATRIX& camera, const D3DMATRIX& source,
                                      D3DMATRIX& result)
{
    // Cleared before the inputs are read, so result must not be the same object as camera or
    // source. An unknown kind returns false with result all zero.
    result = D3DMATRIX{};
    if (kind == 4)
    {
        // Sphere map: u = 0.5 z + 0.5, v = 0.5 y + 0.5 of a camera-space vector.
        result.m[1][1] = 0.5f;
        result.m[2][0] = 0.5f;
        result.m[3][0] = 0.5f;
        result.m[3][1] = 0.5f;
        return true;
    }
    if (kind < 1 || kind > 6)
        return false;
    // Direct3D multiplies row vectors from the left, so camera times source applies the camera
    // matrix first and the source second.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.m[i][j] =
                camera.m[i][0] * source.m[0][j] + camera.m[i][1] * source.m[1][j] + camera.m[i][2] * source.m[2][j];
    for (int j = 0; j < 3; ++j)
    {
        result.m[3][j] = source.m[3][j];
        // Kinds 1 and 2 also carry the camera's position; 3, 5 and 6 use its rotation alone. With
        // no rotation, camera x 5 and source x 1, kind 1 gives 6 and kind 3 gives 1.
        if (kind <= 2)
            result.m[3][j] += camera.m[3][0] * source.m[0][j] + camera.m[3][1] * source.m[1][j] +
                              camera.m[3][2] * source.m[2][j];
    }
    return true;
}
