/*
 * Makes an OpenGL 2.1 context on an SDL window or headless through EGL, checks it and moves it
 * between threads. Both makers load the functions, create a context that is current on the calling
 * thread, wrap it in a GlContext and run Inspect, which fills the limits or refuses it; a failure
 * returns null with the reason in why. Later calls tell the two kinds apart by m_sdlContext and
 * m_window, and m_owner follows the thread that holds the context.
 */
#include "platform/d3d9/gl/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlFunctions.h"
#include "platform/win32/LateLibrary.h"
#include "platform/win32/SdlLibrary.h"

namespace
{
// EGL, like OpenGL, is opened when the first headless context is made.
struct EglEntryPoints
{
    // decltype takes just the types from the EGL header; nothing here calls the functions by name,
    // so the program needs no link to the library.
    decltype(&::eglGetProcAddress) GetProcAddress = nullptr;
    decltype(&::eglInitialize) Initialize = nullptr;
    decltype(&::eglBindAPI) BindAPI = nullptr;
    decltype(&::eglCreateContext) CreateContext = nullptr;
    decltype(&::eglMakeCurrent) MakeCurrent = nullptr;
    decltype(&::eglDestroyContext) DestroyContext = nullptr;
    decltype(&::eglTerminate) Terminate = nullptr;
    decltype(&::eglGetCurrentContext) GetCurrentContext = nullptr;
};
// Stays all null unless OpenEgl finds every entry point, so it is never half filled. Use it only
// after LoadEgl has returned true.
EglEntryPoints g_egl;

// Empty when every entry point was found.
std::string OpenEgl()
{
    constexpr const char* kName = "libEGL.so.1";
    std::string why;
    void* library = win32::OpenLateLibrary(kName, true, why);
    EglEntryPoints table;
    const auto find = [&](auto& entry, const char* name)
    { return win32::FindLateEntryPoint(library, kName, entry, name, why); };
    // The chain stops at the first name that is missing, and the finished table is copied only at
    // its end.
    if (library && find(table.GetProcAddress, "eglGetProcAddress") &&
        find(table.Initialize, "eglInitialize") && find(table.BindAPI, "eglBindAPI") &&
        find(table.CreateContext, "eglCreateContext") && find(table.MakeCurrent, "eglMakeCurrent") &&
        find(table.DestroyContext, "eglDestroyContext") && find(table.Terminate, "eglTerminate") &&
        find(table.GetCurrentContext, "eglGetCurrentContext"))
        g_egl = table;
    return why;
}

bool LoadEgl(std::string& why)
{
    // Runs once for the process, even when several threads arrive together. A failure is kept as
    // well: later calls report the same reason and do not try again.
    static const std::string failure = OpenEgl();
    if (!failure.empty())
        why = failure;
    return failure.empty();
}

bool HasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // OpenGL 3 lists extensions one by one. An older context answers the count with an error,
    // which this glGetError takes away, and the single string below is used instead.
    if (glGetError() == GL_NO_ERROR && count > 0)
    {
        for (GLint i = 0; i < count; ++i)
        {
            const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
            if (extension && std::strcmp(extension, name) == 0)
                return true;
        }
        return false;
    }
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all)
        return false;
    const std::size_t length = std::strlen(name);
    // Matches whole names only: a search for GL_EXT_texture also hits the start of
    // GL_EXT_texture3D, where the next character is 3 and not a space or the end, so the search
    // goes on one character later.
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name))
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

// "major.minor..." to major * 100 + minor * 10 (4.5 -> 450, 1.20 -> 120).
int VersionNumber(const char* text)
{
    int major = 0;
    int minor = 0;
    // Text that does not begin with a number, as OpenGL ES version strings do not, gives 0 and so
    // fails every minimum in Inspect. A major number alone is enough: "4" gives 400.
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) < 1)
        return 0;
    // Keeps the minor number's first digit, since GLSL writes two: 1.20 reads as 1 and 20, 20
    // becomes 2, and the result is 100 + 20 = 120.
    while (minor >= 10)
        minor /= 10;
    return major * 100 + minor * 10;
}

// Whether a framebuffer object with one colour renderbuffer of that format is complete.
bool RenderbufferComplete(GLenum format)
{
    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, format, 4, 4);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    // An unknown format leaves errors behind. They are cleared here, because HasExtension and
    // TextureTargetComplete read glGetError and would take them for their own.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return complete;
}

// Whether a texture of that format can be made and is complete as the colour of a
// framebuffer object (float and RG textures need OpenGL 3 or their extensions).
bool TextureTargetComplete(D3DFORMAT d3dFormat)
{
    const GlFormat format = GlFormat::Of(d3dFormat);
    if (!format.internalFormat)
        return false;
    // Clears older errors, so that the check after glTexImage2D speaks of this texture alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint framebuffer = 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter reads mipmaps, and with level 0 alone the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), 4, 4, 0, format.format,
                 format.type, nullptr);
    bool complete = glGetError() == GL_NO_ERROR;
    if (complete)
    {
        // Made only when the driver took the image; otherwise there is nothing to attach.
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return complete;
}
} // namespace

std::unique_ptr<GlContext> GlContext::CreateOnWindow(void* sdlWindow, std::string& why)
{
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window)
    {
        why = "no window";
        return nullptr;
    }
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL))
    {
        why = "the window was made without OpenGL";
        return nullptr;
    }
    if (!LoadGlFunctions(why))
        return nullptr;
    // SDL reads these attributes when the context is created, so they must be set before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    // Asks for no particular profile. A core profile would lack the fixed texture units that
    // Inspect counts.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext made = SDL_GL_CreateContext(window);
    if (!made)
    {
        why = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    // From here the GlContext owns the SDL context, so the return after a failed Inspect destroys
    // it.
    std::unique_ptr<GlContext> context(new GlContext);
    context->m_window = window;
    context->m_sdlContext = made;
    context->m_owner = std::this_thread::get_id();
    if (!context->Inspect(why))
        return nullptr;
    SDL_DisplayMode mode;
    // SDL gives a negative index when it cannot tell the window's display; the first display is
    // then used. If no mode is found, the desktop limits keep their defaults.
    if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window), 0), &mode) == 0 && mode.w > 0)
        context->m_limits.desktop = {static_cast<std::uint32_t>(mode.w), static_cast<std::uint32_t>(mode.h),
                                     static_cast<std::uint32_t>(std::max(mode.refresh_rate, 0)),
                                     D3DFMT_X8R8G8B8};
    return context;
}

std::unique_ptr<GlContext> GlContext::CreateHeadless(std::string& why)
{
    if (!LoadEgl(why) || !LoadGlFunctions(why))
        return nullptr;
    // An extension function, so it is asked of EGL at run time and may be missing.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(g_egl.GetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay)
    {
        why = "EGL has no platform displays";
        return nullptr;
    }
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !g_egl.Initialize(display, &major, &minor))
    {
        why = "no surfaceless EGL display";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    EGLContext made = EGL_NO_CONTEXT;
    // EGL creates contexts for the API bound on this thread, which is OpenGL ES until told
    // otherwise. No config is given, as the context never draws to an EGL surface; the nearby
    // MakeCurrent passes no surfaces either.
    if (g_egl.BindAPI(EGL_OPENGL_API))
        made = g_egl.CreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (made == EGL_NO_CONTEXT || !g_egl.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, made))
    {
        if (made != EGL_NO_CONTEXT)
            g_egl.DestroyContext(display, made);
        g_egl.Terminate(display);
        why = "no surfaceless OpenGL context";
        return nullptr;
    }
    std::unique_ptr<GlContext> context(new GlContext);
    context->m_eglDisplay = display;
    context->m_eglContext = made;
    context->m_owner = std::this_thread::get_id();
    if (!context->Inspect(why))
        return nullptr;
    return context;
}

GlContext::~GlContext()
{
    if (m_sdlContext)
    {
        // Lets go only if this context is the current one on this thread. When a new context has
        // been made before the old one is destroyed, as UseOpenGL does, the new one stays current.
        if (SDL_GL_GetCurrentContext() == m_sdlContext)
            SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_sdlContext));
    }
    if (m_eglContext)
    {
        if (g_egl.GetCurrentContext() == m_eglContext)
            g_egl.MakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        g_egl.DestroyContext(m_eglDisplay, m_eglContext);
        // The display stays initialised: EGL counts no references, and other contexts of
        // this process may still use it.
    }
}

// Needs the context to be current on this thread. Cheap refusals on version and extensions come
// first, then the limits are read.
bool GlContext::Inspect(std::string& why)
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const int versionNumber = VersionNumber(version);
    m_description = std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
    if (versionNumber < 210 || VersionNumber(glsl) < 120)
    {
        why = m_description + ": OpenGL 2.1 with GLSL 1.20 is needed";
        return false;
    }
    // Framebuffer objects are core from 3.0 and BGRA vertex colours from 3.2, so the extension
    // matters only below that: a 3.1 context (310) skips this test but must pass the next.
    if (versionNumber < 300 && !HasExtension("GL_ARB_framebuffer_object"))
    {
        why = m_description + ": framebuffer objects are missing";
        return false;
    }
    if (versionNumber < 320 && !HasExtension("GL_ARB_vertex_array_bgra"))
    {
        why = m_description + ": BGRA vertex colours are missing";
        return false;
    }
    GLint units = 0;
    GLint textureSize = 0;
    GLint targetSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &targetSize);
    // Clamped into the range the device works with: 16384 becomes 4096. A query that fails leaves
    // its 0, which becomes 1 unit here and is refused below.
    m_limits.textureUnits = static_cast<std::uint32_t>(std::clamp(units, 1, 8));
    m_limits.maxTextureSize = static_cast<std::uint32_t>(std::clamp(textureSize, 64, 4096));
    m_limits.maxTargetSize = static_cast<std::uint32_t>(std::clamp(targetSize, 64, 4096));
    m_limits.s3tc = HasExtension("GL_EXT_texture_compression_s3tc");
    m_limits.renderTarget565 = RenderbufferComplete(GL_RGB565);
    m_limits.modulateAdd = HasExtension("GL_ATI_texture_env_combine3");
    // Each entry pairs a format with a pointer to the limits member that receives its answer, so a
    // new format needs an entry in that list and no change here.
    for (const d3d9::Gl21TargetFormat& target : d3d9::Gl21ProbedTargetFormats())
        m_limits.*target.present = TextureTargetComplete(target.format);
    if (m_limits.textureUnits < 2)
    {
        why = m_description + ": fewer than two texture units";
        return false;
    }
    return true;
}

bool GlContext::MakeCurrent()
{
    bool made = false;
    // SDL reports success as 0, EGL as EGL_TRUE. m_owner changes only on success, so a failed call
    // leaves the earlier owner on record.
    if (m_sdlContext)
        made = SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), m_sdlContext) == 0;
    else
        made = g_egl.MakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, m_eglContext) == EGL_TRUE;
    if (made)
        m_owner = std::this_thread::get_id();
    return made;
}

void GlContext::ReleaseCurrent()
{
    // A context is current per thread, so only the owner can let it go; from another thread the
    // call does nothing. To move the context, the owner releases it first and the new thread then
    // calls MakeCurrent.
    if (!IsOwner())
        return;
    if (m_sdlContext)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
    else
        g_egl.MakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // The empty id equals no running thread's, so the context has no owner until the next
    // MakeCurrent.
    m_owner = std::thread::id();
}

void GlContext::GetWindowSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    // Size in pixels, which on a high-density display can be larger than the window's own size.
    // Headless it stays 0 by 0, so callers must be ready for zero.
    if (m_window)
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
}

void GlContext::SwapBuffers()
{
    if (m_window)
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
}

void GlContext::SetSwapInterval(int interval)
{
    // SDL applies the interval to the current context, so this one must be current: 0 swaps at
    // once, 1 waits for the display's refresh. A refusal by the driver is not reported.
    if (m_window)
        SDL_GL_SetSwapInterval(interval);
}
