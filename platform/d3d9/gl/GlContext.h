#pragma once
// One OpenGL 2.1 context: on an SDL window (the game's), or headless on EGL's surfaceless
// platform (tests and tools, no display needed). It belongs to the thread that made it
// current last; the OpenGL device draws into framebuffer objects and shows the back buffer
// on the window at Present.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/d3d9/CapabilityProfile.h"

class GlContext
{
public:
    // Null with the reason in why when no context with OpenGL 2.1, GLSL 1.20 and
    // framebuffer objects can be made.
    static std::unique_ptr<GlContext> CreateOnWindow(void* sdlWindow, std::string& why);
    static std::unique_ptr<GlContext> CreateHeadless(std::string& why);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes the context current on the calling thread; false when another thread holds it.
    bool MakeCurrent();
    void ReleaseCurrent();
    bool IsOwner() const { return m_owner.load() == std::this_thread::get_id(); }
    bool HasWindow() const { return m_window != nullptr; }
    // The window's drawable size in pixels (0 x 0 headless).
    void GetWindowSize(int& width, int& height) const;
    void SwapBuffers();
    void SetSwapInterval(int interval);

    // One device at a time draws on a context.
    bool Claim() { return !m_claimed.exchange(true); }
    void Unclaim() { m_claimed = false; }

    const d3d9::Gl21Limits& GetLimits() const { return m_limits; }
    const std::string& GetDescription() const { return m_description; }

private:
    GlContext() = default;
    // Checks the version and extensions and reads the limits; false with why when short.
    bool Inspect(std::string& why);

    void* m_window = nullptr;     // SDL_Window*
    void* m_sdlContext = nullptr; // SDL_GLContext
    void* m_eglDisplay = nullptr;
    void* m_eglContext = nullptr;
    std::atomic<std::thread::id> m_owner;
    std::atomic<bool> m_claimed{false};
    d3d9::Gl21Limits m_limits;
    std::string m_description;
};
