// Application: what runs beside the start-up's steps (the helpers, the audio output opened
// early, the shader texts' preparation) and the shader set-up that takes it, which a reload
// of the shaders runs again.
#include "base/application/Application.h"

#include "base/application/ApplicationErrors.h"
#include "base/application/Options.h"
#include "base/application/ShaderCache.h"
#include "base/application/SystemServices.h"
#include "base/application/audio/AudioSystem.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ShaderHelper.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

bool Application::StartEarlyWork()
{
    // The audio library's variables come before the helpers, as at the program's entry: a
    // variable added while a helper reads the environment (the font configuration does) can
    // pull the list from under it, and the output's opening below would add them.
    AudioSystem::PrepareEnvironment();
    // The helpers, the font configuration and the window layer's library, where the
    // program's entry has not begun them already; the fonts' step takes the configuration.
    StartWindowLibraryLoading();
    return OpenAudioOutputEarly();
}

bool Application::OpenAudioOutputEarly()
{
    // The flags are final once the definition is read. The output then opens beside the
    // graphics start and the data loading, and the audio system's start takes it.
    if (!HasSpecialFlag(kFlagNoAudio))
        AudioSystem::OpenOutputEarly();
    return true;
}

void Application::StopEarlyWork()
{
    // A start-up that ended before the shaders' step still waits for their preparation.
    m_pShaderPreparation.reset();
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->Shutdown();
    AudioSystem::DiscardEarlyOutput();
    AudioSystem::ReleaseEnvironment();
    EndStartupHelpers();
}

bool Application::BeginShaderPreparation()
{
    // The shader folders are known once the config is read. Their sources are copied from
    // here, while the window library may still be loading and a processor would wait idle.
    m_pShaderPreparation = std::make_unique<ShaderPreparation>(GetGraphicSettings());
    return true;
}

bool Application::StartShaderPreparation()
{
    // The rest of the shader texts' preparation runs beside the next steps from here; the
    // shaders' step takes it. The renderer's shader registry exists now, and the graphic
    // settings are final.
    SetUpShaderHelper();
    if (!m_pShaderPreparation)
        m_pShaderPreparation = std::make_unique<ShaderPreparation>(GetGraphicSettings());
    m_pShaderPreparation->Continue(GetGraphicSettings(), *m_pShaderHelper);
    return true;
}

void Application::SetUpShaderHelper()
{
    m_pShaderHelper = std::make_unique<ShaderHelper>();
    GetGraphicSettings().binaryShaders = OPTIONS()->GetBool("BinaryShaders");
}

bool Application::PrepareShaderFolder(GraphicSettings& settings, bool force)
{
    // The first set-up takes what was prepared beside the steps, its records written now.
    const std::unique_ptr<ShaderPreparation> prepared = std::move(m_pShaderPreparation);
    // The steps from here to the menu add about 7 MB to the heap on one thread, while the
    // other processors have only the preparation's end left to do: the heap's next pages are
    // backed there meanwhile.
    constexpr std::size_t kStepsAfterShadersHeap = 8u << 20;
    if (prepared)
        win32::BackHeapAheadBeside(kStepsAfterShadersHeap);
    const bool ready =
        prepared ? prepared->Finish() : BuildShaderCache(settings, settings.binaryShaders, force);
    // The start-up's helper threads have all ended (the heap's backing reads no environment):
    // what the program set in its environment at the start is taken back while no other
    // thread reads it.
    AudioSystem::ReleaseEnvironment();
    EndStartupHelpers();
    return ready;
}

bool Application::SetupShaders(bool force)
{
    GraphicSettings& graphicSettings = GetGraphicSettings();
    if (!PrepareShaderFolder(graphicSettings, force))
    {
        At(690)->Error(u"ShaderHelper->SetupShaderSystem() failed!");
        return false;
    }
    // The shader system loads from the working folder, or from the cache when binary shaders
    // were published; the parsers ran over it already when it was prepared beside the steps.
    const WString shaderFolder = ShaderWorkFolder(graphicSettings);
    if (!m_pShaderHelper->SetupShaderSystem({ToNarrow(shaderFolder)}))
    {
        At(698)->Error(u"ShaderHelper->SetupShaderSystem() failed!");
        return false;
    }
    return true;
}

bool Application::ReloadShaders(bool force)
{
    if (!m_pShaderHelper || !SetupShaders(force))
        return false;
    At(708)->Console(u"ShaderHelper initialized");
    // Without a running graphics system there is no scene whose shaders would reload.
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->IsInitialized())
        return true;
    return GRAPHICSYSTEM()->ReloadShaders();
}
