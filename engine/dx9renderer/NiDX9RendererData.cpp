// The renderer data of engine objects, dropped when they go, and the shaders and programs
// registered with the renderer.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>

#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLight.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DShaderInterface.h"
#include "engine/shaders/NiD3DVertexProgram.h"

// Releases what the renderer holds for an engine object when that object goes, mostly by
// forwarding to the group manager, the render state or the light manager if that helper exists.
// Geometry and skin partitions take the geometry lock, because their group data may still be
// waiting in the deferred entries. The rest keeps the list of registered shaders, whose members
// are detached from the renderer on removal, and unbinds vertex and pixel programs.
void NiDX9Renderer::DropGeometryData(NiGeometryData* data)
{
    // A loading thread may be packing ahead meanwhile.
    LockGeometry();
    // Deferred entries are looked up by the group data pointer, so they go before
    // ReleaseGeometryData gives that group data up.
    if (data)
        RemoveDeferredEntries(static_cast<NiDX9GroupData*>(data->GetRendererData()));
    if (m_pkGroupManager)
        m_pkGroupManager->ReleaseGeometryData(data, nullptr);
    UnlockGeometry();
}

void NiDX9Renderer::DropMaterialData(NiMaterialProperty* material)
{
    if (m_spRenderState)
        m_spRenderState->DropMaterial(material);
}

void NiDX9Renderer::DropEffectData(NiDynamicEffect* effect)
{
    // The class check guards the downcast: effects that are not an NiLight are ignored here.
    if (m_spLightManager && NiIsOfClass(NiLight::ms_kClassInfo, effect))
        m_spLightManager->RemoveLight(static_cast<NiLight*>(effect));
}

void NiDX9Renderer::DropScreenTextureData(NiScreenTexture* texture)
{
    if (m_pkGroupManager)
        m_pkGroupManager->ReleaseScreenTextureData(texture);
}

void NiDX9Renderer::DropSkinPartitionData(NiSkinPartition* partition)
{
    LockGeometry();
    // The null test sits in the loop condition, so a null partition skips the loop and still
    // reaches the unlock.
    for (std::uint32_t i = 0; partition && i < partition->GetPartitionCount(); ++i)
        RemoveDeferredEntries(static_cast<NiDX9GroupData*>(partition->GetPartitions()[i].m_pvRendererData));
    if (m_pkGroupManager)
        m_pkGroupManager->ReleasePartitionData(partition);
    UnlockGeometry();
}

void NiDX9Renderer::DropSkinInstanceData(NiSkinInstance* skin)
{
    if (!skin)
        return;
    NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
    delete[] static_cast<float*>(cache.m_pvMatrices);
    // Resetting the whole record keeps the freed matrix pointer from being used or deleted again.
    cache = NiSkinInstance::BoneMatrixCache();
}

void NiDX9Renderer::DropScreenPolygonData(NiScreenPolygon* polygon)
{
    if (m_pkGroupManager)
        m_pkGroupManager->ReleaseScreenPolygonData(polygon);
}

// --- shaders and programs -----------------------------------------------------------------

void NiDX9Renderer::RegisterShader(NiD3DShaderInterface* shader)
{
    // New shaders go to the front and a repeated registration changes nothing, so
    // ReleaseAllShaders works from the newest to the oldest.
    if (shader && !IsShaderRegistered(shader))
        m_kShaders.insert(m_kShaders.begin(), shader);
}

void NiDX9Renderer::UnregisterShader(NiD3DShaderInterface* shader)
{
    const auto found = std::find(m_kShaders.begin(), m_kShaders.end(), shader);
    if (found == m_kShaders.end())
        return;
    m_kShaders.erase(found);
    shader->SetD3DRenderer(nullptr);
}

void NiDX9Renderer::ReleaseShader(NiD3DShaderInterface* shader)
{
    if (!IsShaderRegistered(shader))
        return;
    // Device objects are released while the shader still has its renderer; UnregisterShader then
    // clears that link.
    shader->ReleaseDeviceObjects();
    UnregisterShader(shader);
}

void NiDX9Renderer::ReleaseAllShaders()
{
    // ReleaseShader erases from m_kShaders, which would invalidate an iterator, so the loop takes
    // the front element until none is left.
    while (!m_kShaders.empty())
        ReleaseShader(m_kShaders.front());
}

bool NiDX9Renderer::IsShaderRegistered(const NiD3DShaderInterface* shader) const
{
    return shader && std::find(m_kShaders.begin(), m_kShaders.end(), shader) != m_kShaders.end();
}

void NiDX9Renderer::DropVertexProgram(NiD3DVertexProgram* program)
{
    IDirect3DVertexShader9* shader = program ? program->GetVertexShader() : nullptr;
    if (!shader)
        return;
    // The state cache drops the shader first, while the program still holds its pointer.
    if (m_spRenderState)
        m_spRenderState->ClearVertexShader(shader);
    program->SetVertexShader(nullptr);
}

void NiDX9Renderer::DropPixelProgram(NiD3DPixelProgram* program)
{
    IDirect3DPixelShader9* shader = program ? program->GetPixelShader() : nullptr;
    if (!shader)
        return;
    if (m_spRenderState)
        m_spRenderState->ClearPixelShader(shader);
    program->SetPixelShader(nullptr);
}
