/*
 * Turns one scene file into one PNG picture. Run parses the arguments and drives a NifShot in a
 * fixed order: Open makes the device, engine and renderer, LoadShaders is optional and must
 * precede Load, Play advances the scene, Draw renders a frame, and Capture reads it back for
 * WritePng. Load leaves the scene's folder in m_kSceneFolder and Draw works in it again. Failures
 * travel as false or null with a reason in the error string, which Run prints. The destructor
 * takes things down in an order that keeps the engine alive until the renderer is released.
 */
#include "tools/nifshot/NifShot.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/graphics/GraphicsEngineHost.h"
#include "base/graphics/ShaderHelper.h"
#include "engine/animation/NiAnimation.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiDrawableBV.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/particles/NiParticle.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"

namespace nifshot
{
// NifShot.h declares both arrays extern, which gives these const objects external linkage; without
// that declaration in view they would be private to this file.
const float kViewDirection[3] = {1.0f, 0.375f, -0.375f};
const float kVolumeColour[3] = {1.0f, 1.0f, 0.0f};

namespace
{
// Runs a step in another working folder, for textures named relative to their scene.
class InFolder
{
public:
    // The working folder belongs to the whole process, so while an InFolder lives, relative paths
    // elsewhere in the program resolve against the new folder too. A failed change is swallowed
    // and the step then runs in the old folder.
    explicit InFolder(const std::filesystem::path& folder)
    {
        std::error_code ignored;
        m_kPrevious = std::filesystem::current_path(ignored);
        std::filesystem::current_path(folder, ignored);
    }
    // Restoring in the destructor covers the early returns of Load and Draw as well as their
    // normal ends.
    ~InFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_kPrevious, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_kPrevious;
};

// The shader libraries and parsers of the graphics; the shader system's reports (text
// errors, missing programs) reach the tool's user.
class NifShotEngineHost final : public GraphicsEngineHost
{
public:
    int ReportShaderError(const char* message, std::uint32_t, bool) override
    {
        // The message is printed as it comes, with no line break added; a null one prints as empty
        // text.
        std::fprintf(stderr, "nifshot: shader report: %s", message ? message : "");
        return 0;
    }
};

// The world volume of every collision object at or below object, drawn under holder
// (which sits at the origin).
void AddVolumes(NiAVObject& object, NiNode& holder)
{
    NiCollisionObject* collision = object.GetCollisionObject();
    // Another kind of collision object is passed over, but the walk still goes on to the children
    // below.
    if (collision && NiIsOfClass(NiCollisionData::ms_kClassInfo, collision))
    {
        const NiColor colour(kVolumeColour[0], kVolumeColour[1], kVolumeColour[2]);
        // The volume is already in world space, which is why holder has to stay at the origin: any
        // placement of its own would be applied a second time. A null result means there is
        // nothing to attach.
        if (NiNode* drawn = NiDrawableBV::Create(static_cast<NiCollisionData*>(collision)->GetWorldSpaceABV(),
                                                 colour, 1.0f, &object.GetWorldPlacement()))
            holder.AttachChild(drawn);
    }
    if (!NiIsOfClass(NiNode::ms_kClassInfo, &object))
        return;
    auto& node = static_cast<NiNode&>(object);
    // Child slots can be null, so each is tested. The drawings go under holder and not under the
    // node being walked, so the walk never meets its own output.
    for (std::uint32_t i = 0; i < node.GetArrayCount(); ++i)
        if (NiAVObject* child = node.GetAt(i))
            AddVolumes(*child, holder);
}

unsigned Shift(std::uint32_t mask)
{
    // Counts the zero bits below the lowest set bit, the distance that brings a masked channel
    // down to bit 0: 0x00FF0000 gives 16 and 0x000000FF gives 0. The test of mask itself ends the
    // loop for an empty mask, which gives 0.
    unsigned shift = 0;
    while (mask && !(mask & 1u))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

NifShot::~NifShot()
{
    // Released by hand because members are destroyed only after this body, which would be after
    // EngineShutdown.
    m_spRenderer = nullptr;
    if (m_bEngineStarted)
    {
        NiImageHandler::SetCurrent(nullptr);
        EngineShutdown();
    }
    d3d9::UseRecordingDevice();
    // The member is set only once mkdtemp has made the folder, so remove_all can reach nothing but
    // the tool's own copies and what was compiled beside them.
    if (!m_kShaderFolder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_kShaderFolder, ignored);
    }
}

bool NifShot::Open(std::uint32_t width, std::uint32_t height, std::string& error)
{
    // Zero is refused here because Draw later divides the width by the height.
    if (width == 0 || height == 0 || width > 8192 || height > 8192)
    {
        error = "the picture size must be between 1 and 8192 pixels each way";
        return false;
    }
    std::string why;
    if (!d3d9::UseOpenGL(nullptr, &why))
    {
        error = "no OpenGL 2.1 context: " + why;
        return false;
    }
    // The adapter description starts again on the OpenGL adapter.
    NiDX9Renderer::LibraryShutdown();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
    // The engine starts once per object. Another Open skips this block and only makes a new
    // renderer.
    if (!m_bEngineStarted)
    {
        NiD3DShaderFramework::RegisterLibrary();
        NiCollision::RegisterLibrary();
        NSBShaderLib::RegisterLibrary();
        NiAnimation::RegisterLibrary();
        NiParticle::RegisterLibrary();
        EngineStartup();
        // The start-up's handler reads no image files.
        NiImageHandler::SetCurrent(new NiImageProcessor);
        // Set before the renderer is made, so the destructor shuts the engine down even when
        // Create fails below.
        m_bEngineStarted = true;
    }
    m_spRenderer = NiDX9Renderer::Create(width, height, 0, nullptr, nullptr, 0, NiDX9Renderer::DEVDESC_PURE,
                                         0, 0, 0, 1, 0, 1, 0);
    if (!m_spRenderer)
    {
        error = std::string("the renderer cannot be made: ") + NiDX9Renderer::GetLastErrorString();
        return false;
    }
    return true;
}

// The pointer is borrowed: NifShot keeps the reference, and the result is null until Open has
// succeeded.
NiDX9Renderer* NifShot::GetRenderer() const
{
    return m_spRenderer;
}

bool NifShot::LoadShaders(const std::string& folder, std::string& error)
{
    // m_kShaderFolder doubles as the mark that loading was tried. It is set before the copying
    // starts, so after a failed copy or compilation a further call is refused as well.
    if (!m_spRenderer || !m_kShaderFolder.empty())
    {
        error = "shaders load once, after the renderer is made";
        return false;
    }
    std::error_code failed;
    if (!std::filesystem::is_directory(folder, failed))
    {
        error = "no such shader folder: " + folder;
        return false;
    }
    // The compiler writes beside the texts, so it works on copies.
    std::string pattern = (std::filesystem::temp_directory_path(failed) / "nifshot-shaders-XXXXXX").string();
    // Here failed holds the outcome of temp_directory_path and is tested first. mkdtemp then
    // writes the real name over the six X characters inside pattern, so pattern is the folder's
    // path afterwards.
    if (failed || !mkdtemp(pattern.data()))
    {
        error = "no temporary folder for the shaders";
        return false;
    }
    m_kShaderFolder = pattern;
    // Only regular files directly in the folder are copied; subfolders are left out. If the folder
    // cannot be listed the loop has nothing to visit, and the registry check below decides the
    // outcome.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, failed))
        if (entry.is_regular_file(failed) &&
            !std::filesystem::copy_file(entry.path(), m_kShaderFolder / entry.path().filename(), failed))
        {
            error = "cannot copy " + entry.path().string();
            return false;
        }
    const std::string working =
        win32::WideToNarrow(win32::FromFileSystemPath(m_kShaderFolder.string())) + "\\";
    // Static, so that the pointer given to Install stays valid after this method returns.
    static NifShotEngineHost s_engineHost;
    EngineHost::Install(&s_engineHost);
    ShaderHelper helper;
    helper.SetupShaderSystem({String(working.c_str())});
    // Success is judged by what the registry holds afterwards, not by a result of
    // SetupShaderSystem.
    if (!NiShaderRegistry::GetRegistry() ||
        !NiShaderRegistry::GetRegistry()->FindShaderLibrary("NSBShaderLib"))
    {
        error = "no shader of " + folder + " compiled and loaded";
        return false;
    }
    return true;
}

NiRefPtr<NiAVObject> NifShot::Load(const std::string& path, std::string& error)
{
    std::error_code failed;
    // The path is made absolute before the working folder changes. A relative "a/b.nif" would
    // otherwise be looked up from inside "a", as "a/a/b.nif".
    const std::filesystem::path file = std::filesystem::absolute(path, failed);
    if (failed || !std::filesystem::is_regular_file(file, failed))
    {
        error = "no such file: " + path;
        return nullptr;
    }
    // Textures load when first drawn: Draw runs in this folder too.
    m_kSceneFolder = file.parent_path();
    InFolder folder(m_kSceneFolder);
    NiSceneStream stream;
    const std::string name = win32::WideToNarrow(win32::FromFileSystemPath(file.string()));
    if (!stream.Load(name.c_str()))
    {
        // The stream's text may be null or empty; both fall back to "damaged file".
        const char* text = stream.GetErrorText();
        error = "cannot read " + path + ": " + (text && *text ? text : "damaged file");
        return nullptr;
    }
    // The first top-level object that can be placed in a scene wins, and others are passed over.
    // The reference is taken while the stream still exists, so the caller's scene does not depend
    // on it.
    for (std::uint32_t i = 0; i < stream.GetTopLevelObjectCount(); ++i)
    {
        NiObject* object = stream.GetTopLevelObject(i);
        if (object && NiIsOfClass(NiAVObject::ms_kClassInfo, object))
            return NiRefPtr<NiAVObject>(static_cast<NiAVObject*>(object));
    }
    error = path + " holds no scene object";
    return nullptr;
}

NiRefPtr<NiCamera> FramingCamera(const NiBoundSphere& bound, float aspect, float time)
{
    // An empty or single-point scene has no radius; 1 stands in, because a distance of 0 would put
    // the camera on the centre with no depth range.
    const float radius = bound.m_fRadius > 0.0f ? bound.m_fRadius : 1.0f;
    NiPoint3 direction(kViewDirection[0], kViewDirection[1], kViewDirection[2]);
    direction = direction * (1.0f / direction.Length());

    // A frustum of tangent 0.5 across the narrower side; the bound fits inside it.
    const float halfX = aspect >= 1.0f ? 0.5f * aspect : 0.5f;
    // The narrower side keeps the tangent 0.5 and the other grows with the aspect: aspect 2 gives
    // halfX 1 and halfY 0.5, aspect 0.5 gives halfX 0.5 and halfY 1.
    const float halfY = aspect >= 1.0f ? 0.5f : 0.5f / aspect;
    const float narrow = std::min(halfX, halfY);
    // A sphere touches the sides of a cone of tangent t at a distance of radius * sqrt(1 + 1/t²),
    // farther than radius / t, which would cut its edges off. For radius 1 and t = 0.5 this is
    // about 2.236.
    const float distance = radius * std::sqrt(1.0f + 1.0f / (narrow * narrow));
    // The planes enclose the sphere with a margin: for radius 1 the near plane lies at about 1.236
    // * 0.9 = 1.11 and the far plane at about 3.236 * 1.1 = 3.56.
    const float nearPlane = std::max(distance - radius, distance * 0.01f) * 0.9f;
    const float farPlane = (distance + radius) * 1.1f;

    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->SetViewFrustum(NiViewFrustum(-halfX, halfX, halfY, -halfY, nearPlane, farPlane, false));
    camera->SetTranslate(bound.m_kCenter - direction * distance);
    // The update before LookAtWorldPoint gives the camera its world position to aim from; the one
    // after it carries the new rotation into the world values that AddLightAlongView reads.
    camera->Update(time);
    camera->LookAtWorldPoint(bound.m_kCenter, NiPoint3(0.0f, 0.0f, 1.0f));
    camera->Update(time);
    return camera;
}

bool NifShot::Draw(NiAVObject* scene, bool light, std::string& error, float time, bool volumes)
{
    if (!m_spRenderer || !scene)
    {
        error = "nothing to draw";
        return false;
    }
    // The scene goes under a plain root, so that the light and the volumes lie in world space.
    NiRefPtr<NiNode> root = new NiNode;
    root->AttachChild(scene);
    // World placements have to be current before AddVolumes, which hands each object's world
    // placement to the drawing.
    root->Update(time);
    if (volumes)
    {
        auto* holder = new NiNode;
        AddVolumes(*scene, *holder);
        root->AttachChild(holder);
        // This second update takes the drawn volumes into the root's world bound, so a volume that
        // reaches past the visible shapes widens the framing instead of being cut off.
        root->Update(time);
    }

    const float aspect = static_cast<float>(m_spRenderer->GetTargetWidth()) /
                         static_cast<float>(m_spRenderer->GetTargetHeight());
    NiRefPtr<NiCamera> camera = FramingCamera(root->GetWorldBound(), aspect, time);

    // The light comes after the camera because it copies the camera's rotation. It also joins the
    // root after the updates above, hence another update and the two refreshes before the frame is
    // drawn.
    if (light)
        AddLightAlongView(*root, *camera);
    root->Update(time);
    root->RefreshProperties();
    root->RefreshEffects();

    camera->SetRenderer(m_spRenderer);
    camera->SetScene(root);
    // Lives to the end of the method, so the folder is in force during Click. With no scene folder
    // known, the current one is kept.
    InFolder folder(m_kSceneFolder.empty() ? std::filesystem::current_path() : m_kSceneFolder);
    if (!m_spRenderer->SetRenderTargetTexture(nullptr) ||
        !m_spRenderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER))
    {
        error = "the frame buffer cannot be cleared";
        return false;
    }
    camera->Click();
    // The scene belongs to the caller and outlives this temporary root; detached, it can go under
    // a fresh root at the next Draw.
    root->DetachChild(scene);
    return true;
}

bool NifShot::Capture(Picture& picture, std::string& error)
{
    NiRefPtr<NiPixelData> pixels = m_spRenderer ? m_spRenderer->CaptureFrameBufferPixels(nullptr) : nullptr;
    // The loop below steps through the pixels four bytes at a time, so no other pixel size is
    // accepted. A missing renderer ends here too, through the null pixels.
    if (!pixels || pixels->GetLayout().GetBytesPerPixel() != 4)
    {
        error = "the frame buffer cannot be read";
        return false;
    }
    const NiPixelLayout& layout = pixels->GetLayout();
    picture.width = pixels->GetWidth();
    picture.height = pixels->GetHeight();
    picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
    const std::uint8_t* source = pixels->GetPixels(0);
    for (std::size_t i = 0; i < std::size_t(picture.width) * picture.height; ++i)
    {
        std::uint32_t value;
        // Copied into an integer so that the layout's masks apply and no alignment of the pixel
        // bytes is assumed.
        std::memcpy(&value, source + i * 4, 4);
        for (unsigned channel = 0; channel < 3; ++channel)
        {
            const std::uint32_t mask = layout.GetMask(channel);
            // With a red mask of 0x00FF0000, the value 0xFF112233 gives 0x00110000, shifted by 16
            // to 0x11. Masks of up to eight bits are expected: the cast would cut the top off a
            // wider channel.
            picture.rgb[i * 3 + channel] = static_cast<std::uint8_t>((value & mask) >> Shift(mask));
        }
    }
    return true;
}

void Play(NiAVObject& scene, float seconds)
{
    // Times as multiples of the step, so that long runs do not drift.
    std::uint32_t frame = 0;
    // For 0.05 seconds the scene is updated at 0, 0.02 and 0.04 here and at 0.05 below; for 0
    // seconds only the last update runs. A full day is 4,320,000 steps, still below 2^24, so the
    // frame count converts to float exactly.
    for (float time = 0.0f; time < seconds; time = kFrameStep * static_cast<float>(++frame))
        scene.Update(time);
    scene.Update(seconds);
}

NiDirectionalLight* AddLightAlongView(NiNode& root, const NiCamera& camera)
{
    auto* sun = new NiDirectionalLight;
    sun->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    // This is the camera's world rotation set as a local one, so it points along the view only
    // under a root that is itself not rotated, like the one Draw makes. The camera must have been
    // updated first.
    sun->SetRotate(camera.GetWorldRotate());
    // The root holds the light from here on, and the returned pointer is only borrowed. As a child
    // the light is updated with the scene; as an effect it shines on what lies under root.
    root.AttachChild(sun);
    root.AttachEffect(sun);
    return sun;
}

bool WritePng(const std::string& path, const Picture& picture, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        error = "cannot write " + path;
        return false;
    }
    png_image image;
    // Zeroing also leaves image.message empty, so the error text below can test it even when only
    // fclose failed.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_stdio(&image, file, 0, picture.rgb.data(),
                                                  static_cast<png_int_32>(picture.width * 3), nullptr) != 0;
    // Closed whether or not the writing worked, and checked because buffered bytes may reach the
    // disk only now, where a full disk shows up. A broken picture is then removed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        error = "cannot write " + path + (image.message[0] ? std::string(": ") + image.message : std::string());
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Picture& picture, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        error = "cannot read " + path;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    // PNG_IMAGE_SIZE depends on the format, so the format has to be set first.
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, as Picture::At expects. After a failure
    // here the picture already has its new size but no dependable content.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
    {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

int Run(int argc, char** argv)
{
    bool light = false;
    bool volumes = false;
    float time = 0.0f;
    std::string shaders;
    std::uint32_t width = 256;
    std::uint32_t height = 256;
    std::vector<std::string> files;
    // An option that lacks its value, or an unknown one, falls through to the file list; the count
    // of two files then fails and the usage is shown.
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--light")
            light = true;
        else if (argument == "--volumes")
            volumes = true;
        else if (argument == "--time" && i + 1 < argc)
        {
            // A day at most: the steps stay countable.
            float seconds = 0.0f;
            char tail = 0;
            // The extra %c catches trailing text: "1.5" converts one item and passes, "1.5s"
            // converts two and is refused. The range is written as a negated test so that NaN is
            // refused too.
            if (std::sscanf(argv[++i], "%f%c", &seconds, &tail) != 1 ||
                !(seconds >= 0.0f && seconds <= 86400.0f))
            {
                std::fprintf(stderr, "nifshot: bad time \"%s\" (want seconds from 0 to 86400)\n", argv[i]);
                return 2;
            }
            time = seconds;
        }
        else if (argument == "--shaders" && i + 1 < argc)
            shaders = argv[++i];
        else if (argument == "--size" && i + 1 < argc)
        {
            unsigned w = 0;
            unsigned h = 0;
            char tail = 0;
            // Only the form is checked here: "256x128" converts two items, "256x128q" three. The
            // range is left to Open, whose refusal ends with code 1 instead of 2.
            if (std::sscanf(argv[++i], "%ux%u%c", &w, &h, &tail) != 2)
            {
                std::fprintf(stderr, "nifshot: bad size \"%s\" (want WxH)\n", argv[i]);
                return 2;
            }
            width = w;
            height = h;
        }
        else
            files.push_back(argument);
    }
    if (files.size() != 2)
    {
        std::fprintf(stderr,
                     "usage: nifshot [--light] [--volumes] [--time SECONDS] [--size WxH] [--shaders DIR] "
                     "<input.nif> <output.png>\n");
        return 2;
    }
    std::string error;
    NifShot shot;
    Picture picture;
    NiRefPtr<NiAVObject> scene;
    // The && chain stops at the first failure, so error holds the reason of the step that failed
    // and no later step runs on a half-made state.
    bool done = shot.Open(width, height, error) && (shaders.empty() || shot.LoadShaders(shaders, error)) &&
                (scene = shot.Load(files[0], error));
    if (done)
        Play(*scene, time);
    done = done && shot.Draw(scene, light, error, time, volumes) && shot.Capture(picture, error) &&
           WritePng(files[1], picture, error);
    // The scene is let go while shot, and with it the engine, still exists.
    scene = nullptr;
    if (!done)
    {
        std::fprintf(stderr, "nifshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace nifshot
