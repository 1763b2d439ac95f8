/*
 * Measures the first adapter's hardware device and fits the configuration to it. SystemCheck
 * stores the device limits, logs the report, works out the frame buffer and depth formats, and
 * uses them to find the multisample types for the listed resolutions. If the configured size does
 * not come through with at least one type, a fallback is selected and StoreChosenResolution saves
 * it. When the adapter list, the adapter or the device is missing, it returns early and leaves the
 * configuration as it was.
 */
#include "base/application/SystemCheck.h"

#include <string>

#include "base/application/AppConfig.h"
#include "base/application/Options.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/win32/SystemInfo.h"

namespace
{
ErrorLog* SystemCheckAt(int32 line)
{
    return ErrorAt(u"SystemCheck", line);
}

// Joins the architecture name, a slash and the features present, each with its own leading space:
// an Intel processor with MMX, SSE and SSE2 gives "INTEL / MMX SSE SSE2". An architecture without
// a name leaves the text starting with the slash.
String ProcessorText()
{
    win32::SYSTEM_INFO info;
    win32::GetSystemInfo(info);
    String text = ProcessorArchitectureName(info.wProcessorArchitecture) + " /";
    const struct
    {
        uint32 feature;
        const char* name;
    } features[] = {{win32::PF_3DNOW_INSTRUCTIONS_AVAILABLE, " 3D-Now"},
                    {win32::PF_MMX_INSTRUCTIONS_AVAILABLE, " MMX"},
                    {win32::PF_XMMI_INSTRUCTIONS_AVAILABLE, " SSE"},
                    {win32::PF_XMMI64_INSTRUCTIONS_AVAILABLE, " SSE2"}};
    for (const auto& feature : features)
        if (win32::IsProcessorFeaturePresent(feature.feature))
            text += feature.name;
    return text;
}

// Turns the packed version into one number, the minor part counting as tenths: major 1 and minor 4
// give 1 + 4 * 0.1, about 1.4. A tenth has no exact float form, so comparisons with such a value
// need some tolerance.
float ShaderVersion(uint32 version)
{
    return static_cast<float>(D3DSHADER_VERSION_MAJOR(version)) +
           static_cast<float>(D3DSHADER_VERSION_MINOR(version)) * 0.1f;
}
} // namespace

String ProcessorArchitectureName(uint32 architecture)
{
    switch (architecture)
    {
    case win32::PROCESSOR_ARCHITECTURE_INTEL:
        return "INTEL";
    case win32::PROCESSOR_ARCHITECTURE_MIPS:
        return "MIPS";
    case win32::PROCESSOR_ARCHITECTURE_ALPHA:
        return "ALPHA";
    case win32::PROCESSOR_ARCHITECTURE_PPC:
        return "PPC";
    case win32::PROCESSOR_ARCHITECTURE_IA64:
        return "IA64";
    case win32::PROCESSOR_ARCHITECTURE_AMD64:
        return "AMD64";
    case win32::PROCESSOR_ARCHITECTURE_IA32_ON_WIN64:
        return "IA32_ON_WIN64";
    case win32::PROCESSOR_ARCHITECTURE_UNKNOWN:
        return "Unknown";
    // Empty for a number not listed here, which keeps it apart from "Unknown", the name of a value
    // the system itself can report.
    default:
        return String();
    }
}

void SystemCheck(AppConfig& config)
{
    SystemCheckAt(__LINE__)->Console(u"SystemCheck: Getting GFX Description:");
    const NiDX9AdapterList* adapters = NiDX9Renderer::GetAdapterInfo();
    if (!adapters)
    {
        SystemCheckAt(__LINE__)->Error(u"Could not get System Description");
        return;
    }
    const NiDX9AdapterDesc* adapter = adapters->GetAdapter(0);
    if (!adapter)
    {
        SystemCheckAt(__LINE__)->Error(u"Could not get Adapter Description");
        return;
    }
    // Asks for the hardware device alone; a software reference device would not do in its place.
    const NiDX9DeviceDesc* device = adapter->GetDevice(D3DDEVTYPE_HAL);
    if (!device || !device->IsValid())
    {
        SystemCheckAt(__LINE__)->Error(u"Could not get Device Description, maybe no Direct3D Device installed?");
        return;
    }

    SystemCheckAt(__LINE__)->Console(u"SystemCheck: Getting D3D Device Caps:");
    const D3DCAPS9& caps = device->GetCaps();
    config.m_uMaxAnisotropy = caps.MaxAnisotropy;
    config.m_fVertexShaderVersion = ShaderVersion(caps.VertexShaderVersion);
    config.m_fPixelShaderVersion = ShaderVersion(caps.PixelShaderVersion);

    SystemCheckAt(__LINE__)->Console(u"SystemCheck: Getting System Description:");
    const String processor = ProcessorText();
    win32::SYSTEM_INFO info;
    win32::GetSystemInfo(info);

    SystemCheckAt(__LINE__)->Console(u"========================================================");
    SystemCheckAt(__LINE__)->Console(u"- Hardwareinfo");
    SystemCheckAt(__LINE__)->Console(u"--------------------------------------------------------");
    SystemCheckAt(__LINE__)->ConsoleFormat(u"- CPU Architecture/Features: #", processor);
    SystemCheckAt(__LINE__)->ConsoleFormat(u"- Number of CPUs           : #", info.dwNumberOfProcessors);
    SystemCheckAt(__LINE__)->ConsoleFormat(u"- GraphicsAdapter          : #", String(adapter->GetDescription()));
    // The report prints the two whole numbers instead of the float stored above, so no rounding
    // shows in the text.
    SystemCheckAt(__LINE__)->ConsoleFormat(u"- Vertex shader version    : #.#",
                                D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion),
                                D3DSHADER_VERSION_MINOR(caps.VertexShaderVersion));
    SystemCheckAt(__LINE__)->ConsoleFormat(u"- Pixel shader version     : #.#",
                                D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion),
                                D3DSHADER_VERSION_MINOR(caps.PixelShaderVersion));
    SystemCheckAt(__LINE__)->Console(u"========================================================");

    // The formats the renderer will pick for this colour depth and window mode.
    const bool windowed = !config.m_bFullscreen;
    const uint32 colorDepth = static_cast<uint32>(config.m_iColorDepth);
    // Zero means no format was found. It is logged and the check goes on, since the steps below
    // cope with unknown formats.
    const int frameBuffer = device->ChooseFrameBufferFormat(windowed, colorDepth);
    if (frameBuffer == 0)
        SystemCheckAt(__LINE__)->Debug(u"Unknown Framebuffer Format");
    const D3DFORMAT renderTarget = NiDX9Renderer::FrameBufferFormatToD3D(frameBuffer);
    // Without a format description no multisample type can be confirmed further down, so a listed
    // resolution that meets a matching mode with its type list still empty is dropped.
    const NiDX9FormatDesc* format = device->FindDisplayFormat(renderTarget);
    if (!format)
        SystemCheckAt(__LINE__)->Error(u"Could not get DisplayFormatInfo");
    // The stencil setting becomes a request for 8 bits or none. The format chosen here also goes
    // into the multisample question, so changing the stencil setting can change which types a
    // resolution gets.
    const D3DFORMAT depthStencil =
        format ? format->ChooseDepthStencilFormat(renderTarget, colorDepth, config.m_bStencil ? 8 : 0)
               : D3DFMT_UNKNOWN;
    if (depthStencil == D3DFMT_UNKNOWN)
        SystemCheckAt(__LINE__)->Debug(u"Unknown DepthStencilFormat");

    for (uint32 i = 0; i < adapter->GetModeCount(); ++i)
    {
        const NiDX9DisplayModeDesc* mode = adapter->GetMode(i);
        if (!mode)
        {
            SystemCheckAt(__LINE__)->Error(u"Could not get DX9AdapterDesc::ModeDesc");
            break;
        }
        // Modes of another colour depth do not count: with a configured depth of 32, a 16-bit mode
        // of the same size neither adds types nor drops a resolution.
        if (mode->m_iBitsPerPixel != config.m_iColorDepth)
            continue;
        // The index moves on only when the entry stays. Erasing entry 1 of 0, 1, 2 brings the
        // former entry 2 to index 1, where the next pass looks at it; stepping as well would skip
        // it.
        for (std::size_t r = 0; r < config.m_resolutions.size();)
        {
            Resolution& resolution = config.m_resolutions[r];
            if (resolution.width != mode->m_uiWidth || resolution.height != mode->m_uiHeight)
            {
                ++r;
                continue;
            }
            // The question depends on the window mode and the two formats but not on the size, so
            // the mode merely proves that the size exists. The types are appended in rising order.
            for (int32 type = 1; type <= 16; ++type)
                if (format && format->SupportsMultisample(windowed, static_cast<uint32>(type), renderTarget,
                                                          depthStencil))
                    resolution.multisampleTypes.push_back(type);
            if (resolution.multisampleTypes.empty())
                config.m_resolutions.erase(config.m_resolutions.begin() + static_cast<std::ptrdiff_t>(r));
            else
                ++r;
        }
    }

    // A listed resolution that met no matching mode is still in the list with the types it came
    // with, so finding the size is not enough: it must have a type too.
    for (const Resolution& resolution : config.m_resolutions)
        if (static_cast<int32>(resolution.width) == config.m_iWidth &&
            static_cast<int32>(resolution.height) == config.m_iHeight && !resolution.multisampleTypes.empty())
            return;
    SystemCheckAt(__LINE__)->ConsoleFormat(u"Selected Resolution [#,#] is not supported by the renderer",
                                config.m_iWidth, config.m_iHeight);
    // The fallback comes before the saving, because StoreChosenResolution reads the width and
    // height from the configuration.
    config.SelectFallbackResolution();
    StoreChosenResolution(config);
}

// Writes the size as width, "x", height: 1024 and 768 become "1024x768". The value and the
// committed value are set together, so the option does not look like a change still waiting to be
// committed. If the option does not exist, nothing is saved.
void StoreChosenResolution(const AppConfig& config)
{
    OptionEntry* option = OPTIONS()->FindOption("ScreenResolution");
    if (!option)
        return;
    const std::string text = std::to_string(config.m_iWidth) + "x" + std::to_string(config.m_iHeight);
    const String size(text.c_str());
    option->value = size;
    option->committedValue = size;
    OPTIONS()->SaveUserConfig();
}
