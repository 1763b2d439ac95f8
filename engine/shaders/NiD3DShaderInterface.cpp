/*
 * Gives Direct3D shaders their binding to a renderer and a default for each step of the draw
 * sequence. Initialize binds through SetD3DRenderer, which keeps the device, the renderer and its
 * render state together; the destructor undoes that binding after taking the shader out of the
 * factory and the renderers. The pipeline defaults answer 0, null or false, so a derived shader
 * overrides just the steps it needs.
 */
#include "engine/shaders/NiD3DShaderInterface.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/shaders/NiD3DShaderFactory.h"

constinit const NiClassInfo NiD3DShaderInterface::ms_kClassInfo("NiD3DShaderInterface", &NiShader::ms_kClassInfo);

NiD3DShaderInterface::~NiD3DShaderInterface()
{
    // Neither the factory nor the renderer may keep a shader that is gone.
    NiD3DShaderFactory* factory = NiD3DShaderFactory::GetFactory();
    // The factory keeps uncounted pointers, so an entry left behind would dangle. At exit the
    // factory may already be gone, hence the test.
    if (factory)
        factory->ForgetShader(this);
    // A shader is listed before it is bound, so every renderer it may be listed with is told.
    NiDX9Renderer* const renderers[] = {m_pkD3DRenderer, factory ? factory->GetRenderer() : nullptr,
                                        dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer())};
    // The three sources often name the same renderer, which is then told more than once; null
    // entries are passed over.
    for (NiDX9Renderer* renderer : renderers)
        if (renderer)
            renderer->UnregisterShader(this);
    // Comes last because the list above reads m_pkD3DRenderer, which this call clears along with
    // the counted device.
    SetD3DRenderer(nullptr);
}

// Only the device is counted; the renderer and its render state are plain pointers, valid only as
// long as the renderer lives. The initialised flag is not touched here, so letting the renderer go
// does not make IsInitialized answer false.
void NiD3DShaderInterface::SetD3DRenderer(NiDX9Renderer* renderer)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    // The new device is counted before the old one is released. When both are the same device and
    // this shader holds the last reference, the other order would destroy it in between.
    if (device)
        device->AddRef();
    if (m_pkD3DDevice)
        m_pkD3DDevice->Release();
    m_pkD3DDevice = device;
    m_pkD3DRenderer = renderer;
    m_pkD3DRenderState = renderer ? renderer->GetRenderState() : nullptr;
}

// The base needs nothing from the geometry, so it accepts any, null included.
bool NiD3DShaderInterface::SetupGeometry(NiGeometry*)
{
    return true;
}

bool NiD3DShaderInterface::IsInitialized() const
{
    return m_bInitialized;
}

// An override that builds device objects has to bind the renderer first, since GetD3DDevice
// answers null until then.
bool NiD3DShaderInterface::Initialize(NiDX9Renderer* renderer)
{
    SetD3DRenderer(renderer);
    m_bInitialized = true;
    return true;
}

std::uint32_t NiD3DShaderInterface::PreProcessPipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                                       NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&)
{
    // Zero lets the draw go on; kSkipObject or any other non-zero answer would skip the object.
    return 0;
}

std::uint32_t NiD3DShaderInterface::ConfigurePipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                                      NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&)
{
    return 0;
}

std::uint32_t NiD3DShaderInterface::SetupRenderingPass(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                                       NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&)
{
    return 0;
}

std::uint32_t NiD3DShaderInterface::SetupTransformations(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GroupData*,
                                                         NiPropertySet*, NiDynamicEffectState*, const NiPlacement&,
                                                         const NiBoundSphere&)
{
    return 0;
}

std::uint32_t NiD3DShaderInterface::SetupShaderPrograms(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GroupData*,
                                                        NiPropertySet*, NiDynamicEffectState*, const NiPlacement&,
                                                        const NiBoundSphere&)
{
    return 0;
}

NiDX9GroupData* NiD3DShaderInterface::PrepareGeometryBuffers(NiGeometry*, Partition*, NiDX9GroupData*, NiPropertySet*)
{
    // Null means there is no group data to draw, so a shader that draws must override this.
    return nullptr;
}

std::uint32_t NiD3DShaderInterface::PostRender(NiGeometry*, NiSkinInstance*, Partition*, NiDX9GroupData*,
                                               NiPropertySet*, NiDynamicEffectState*, const NiPlacement&,
                                               const NiBoundSphere&)
{
    return 0;
}

std::uint32_t NiD3DShaderInterface::FinishPipeline(NiGeometry*, NiSkinInstance*, NiDX9GroupData*, NiPropertySet*,
                                                   NiDynamicEffectState*, const NiPlacement&, const NiBoundSphere&)
{
    return 0;
}

// With 0 passes the loop over the passes has nothing to run, which is what makes the base draw
// nothing.
std::uint32_t NiD3DShaderInterface::FirstPass()
{
    return 0;
}

std::uint32_t NiD3DShaderInterface::AdvancePass()
{
    // Zero says no pass is left and ends the loop.
    return 0;
}

std::uint32_t NiD3DShaderInterface::GetPassCount() const
{
    return 0;
}

void NiD3DShaderInterface::SetPassLimit(std::uint32_t) {}

std::uint32_t NiD3DShaderInterface::GetPassLimit() const
{
    return 0;
}

NiD3DShaderDeclaration* NiD3DShaderInterface::GetShaderDeclaration() const
{
    return nullptr;
}

void NiD3DShaderInterface::SetShaderDeclaration(NiD3DShaderDeclaration*) {}

void NiD3DShaderInterface::OnDeviceLost() {}

void NiD3DShaderInterface::OnDeviceReset() {}

void NiD3DShaderInterface::ReleaseDeviceObjects() {}

void NiD3DShaderInterface::RecreateDeviceObjects() {}

bool NiD3DShaderInterface::AllPassesHaveVertexPrograms() const
{
    // False here although there are no passes at all: the "all" queries do not count an empty set
    // as true.
    return false;
}

bool NiD3DShaderInterface::AnyPassHasVertexProgram() const
{
    return false;
}

bool NiD3DShaderInterface::AllPassesHavePixelPrograms() const
{
    return false;
}

bool NiD3DShaderInterface::AnyPassHasPixelProgram() const
{
    return false;
}

bool NiD3DShaderInterface::GetBestImplementation() const
{
    return m_bBestImplementation;
}

void NiD3DShaderInterface::SetBestImplementation(bool best)
{
    m_bBestImplementation = best;
}
