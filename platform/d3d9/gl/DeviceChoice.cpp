/*
 * Keeps the process's choice between the OpenGL and the recording device: a stored context means
 * OpenGL, none means recording. The functions share one Choice and take its mutex to read or
 * change it.
 */
#include "platform/d3d9/DeviceChoice.h"

#include <memory>
#include <mutex>

#include "platform/d3d9/D3DTranscript.h"
#include "platform/d3d9/gl/GlContext.h"
#include "platform/d3d9/gl/GlDirect3D9.h"

namespace
{
struct Choice
{
    std::mutex mutex;
    std::shared_ptr<GlContext> context;
};

Choice& TheChoice()
{
    // Made at the first call, so it is ready even for callers that run during static
    // initialisation.
    static Choice choice;
    return choice;
}
} // namespace

namespace d3d9
{
bool UseOpenGL(void* sdlWindow, std::string* why)
{
    std::string reason;
    // Made before the mutex is taken and before the old choice is touched: a failure leaves the
    // earlier choice in force.
    std::unique_ptr<GlContext> made =
        sdlWindow ? GlContext::CreateOnWindow(sdlWindow, reason) : GlContext::CreateHeadless(reason);
    if (!made)
    {
        if (why)
            *why = reason;
        return false;
    }
    Choice& choice = TheChoice();
    std::lock_guard<std::mutex> lock(choice.mutex);
    choice.context = std::move(made);
    return true;
}

void UseRecordingDevice()
{
    Choice& choice = TheChoice();
    std::lock_guard<std::mutex> lock(choice.mutex);
    choice.context.reset();
}

bool UsesOpenGL()
{
    Choice& choice = TheChoice();
    std::lock_guard<std::mutex> lock(choice.mutex);
    return choice.context != nullptr;
}

IDirect3D9* MakeOpenGLDirect3D9()
{
    Choice& choice = TheChoice();
    std::lock_guard<std::mutex> lock(choice.mutex);
    if (!choice.context)
        return nullptr;
    // The choice keeps its own share of the context, so later calls use the same one.
    auto* d3d = new GlDirect3D9(choice.context);
    d3d->Transcript().SetMode(d3d9::GetDefaultTranscriptMode());
    return d3d;
}
} // namespace d3d9
