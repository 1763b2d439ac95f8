#include "base/application/RendererStart.h"

#include <vector>

#include "base/application/Application.h"
#include "base/GuiDX/GuiDevice.h"
#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/GuiDX/GuiTransformPool.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/RendererSelectDialog.h"
#include "base/gui/StdValues.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Window32.h"

namespace
{
ErrorLog* RendererAt(int32 line)
{
    return ErrorAt(u"RendererStart", line);
}

NiDX9Renderer* Create(const Application& application, uint32 width, uint32 height)
{
    uint32 flags = NiDX9Renderer::USE_MULTITHREADED;
    if (application.m_bFullscreen)
        flags |= NiDX9Renderer::USE_FULLSCREEN;
    const uint32 presentationInterval = application.HasSpecialFlag(kFlagNoSync) ? 0 : 1;
    return NiDX9Renderer::Create(width, height, flags, application.m_hWnd, application.m_hWnd, 0,
                                 NiDX9Renderer::DEVDESC_PURE, 0, 0, presentationInterval, 1,
                                 static_cast<uint32>(application.m_config.m_iMultisample), 1, 0);
}

// The OpenGL device when the window runs on a real video driver and an OpenGL 2.1 context
// can be made on it; otherwise the recording device, with one record saying why.
void ChooseDevice(const Application& application)
{
    if (d3d9::UsesOpenGL())
        return;
    const std::string driver = win32::GetVideoDriverName();
    std::string why;
    if (driver.empty() || driver == "offscreen" || driver == "dummy")
        why = "the video driver " + (driver.empty() ? std::string("(none)") : driver) + " shows no window";
    else if (d3d9::UseOpenGL(win32::GetNativeWindow(application.m_hWnd), &why))
    {
        // The adapter description made before the window (the system check's) is the
        // recording adapter's: the renderer library starts again on the OpenGL one.
        const std::vector<D3DFORMAT> formats = NiDX9Renderer::GetDisplayFormats();
        NiDX9Renderer::LibraryShutdown();
        for (D3DFORMAT format : formats)
            NiDX9Renderer::AddDisplayFormat(format);
        RendererAt(__LINE__)->Console(u"Renderer device: OpenGL");
        return;
    }
    RendererAt(__LINE__)->Console(u"Renderer device: recording, " + ToWide(why));
}

// The items of a key; none when it is missing.
STDvector<String> Items(IniFile& file, const String& key)
{
    return file.SetKey(key) ? STDvector<String>(file.GetItems()) : STDvector<String>();
}

// The renderer the player picked in the device dialog; the window follows its size and
// the chosen window mode.
bool CreateFromDialog(Application& application)
{
    bool fullscreen = false;
    NiDX9Renderer* renderer = ChooseDisplayDevice(application.m_hWnd, application.m_hWnd, fullscreen);
    if (!renderer)
        return false;
    application.m_spRenderer = renderer;
    application.m_iClientWidth = static_cast<int32>(renderer->GetWidth());
    application.m_iClientHeight = static_cast<int32>(renderer->GetHeight());
    if (fullscreen != application.m_bFullscreen)
    {
        // The window layer keeps its frame style; the window takes the size in place.
        win32::RECT outer;
        win32::GetWindowRect(application.m_hWnd, outer);
        win32::MoveWindow(application.m_hWnd, outer.left, outer.top, application.m_iClientWidth,
                          application.m_iClientHeight, true);
        application.m_bFullscreen = fullscreen;
        if (fullscreen && win32::GetWindowRect(application.m_hWnd, outer))
            win32::ClipCursor(&outer);
    }
    return true;
}
} // namespace

bool CreateRenderer()
{
    Application* application = GetApplication();
    if (!application)
        return false;
    RendererAt(__LINE__)->Console(u"Creating Renderer");
    ChooseDevice(*application);
    if (application->m_config.m_bDebug)
        return CreateFromDialog(*application);

    NiDX9Renderer* renderer = Create(*application, static_cast<uint32>(application->m_iClientWidth),
                                     static_cast<uint32>(application->m_iClientHeight));
    if (!renderer)
        renderer = Create(*application, 1024, 768);
    if (!renderer)
    {
        RendererAt(__LINE__)->Error(u"Could not create the renderer!");
        application->m_bRunning = false;
        return false;
    }
    application->m_spRenderer = renderer;
    application->m_iClientWidth = static_cast<int32>(renderer->GetWidth());
    application->m_iClientHeight = static_cast<int32>(renderer->GetHeight());
    RendererAt(__LINE__)->ConsoleFormat(u"Created Renderer: #", renderer->GetDriverDescription());
    return true;
}

bool InitDxModuls()
{
    auto* renderer = dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer());
    if (!renderer)
        return false;
    IDirect3DDevice9* device = renderer->GetD3DDevice();
    if (!GUIRENDERERDX()->Initialize(device, STDVALUES()->m_sFont,
                                     STDVALUES()->m_uFontSize))
    {
        RendererAt(__LINE__)->Error(u"Init dx moduls. Could not create GUIRENDERERDX!");
        return false;
    }
    if (!device)
    {
        RendererAt(__LINE__)->Error(u"Init dx moduls. Could not create dxdevice!");
        return false;
    }
    GUIDEVICE()->SetDevice(device);
    GUITEXTUREMANAGER();
    GUITRANSFORMPOOL();
    return true;
}

void Application::LoadBaseData()
{
    GraphicData* graphicData = GRAPHICDATA();
    STDvector<String> initFolders;
    if (m_pVersionDef && m_pVersionDef->IsLoaded())
        initFolders = Items(*m_pVersionDef, "initpath"); // as named there, without add-on folders
    else
        RendererAt(__LINE__)->Debug(u"Application::LoadBaseData(): failed");

    for (const String& folder : initFolders)
    {
        IniFile preload(false);
        if (!preload.Load(ToWide(folder) + u"\\preload.ini", false))
            continue;
        for (const String& item : Items(preload, "folder"))
            graphicData->LoadFolder(ToWide(item));
        for (const String& item : Items(preload, "file"))
        {
            // Folder and name split at the last backslash, else at the last slash.
            std::size_t at = item.rfind('\\');
            if (at == String::npos)
                at = item.rfind('/');
            if (at != String::npos)
                graphicData->LoadResource(ToWide(item.substr(0, at)), ToWide(item.substr(at + 1)), false);
        }
    }
}
