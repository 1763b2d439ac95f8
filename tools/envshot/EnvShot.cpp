/*
 * Draws one picture of the sample terrain with the game's own graphic systems and stores it as a
 * PNG. Run turns the command line into Options, Shoot renders them into a picture, and Run writes
 * that picture out. Shoot layers the frame in a fixed order: shadow map, clear, sky, ground,
 * grass, light ray, rain, flares, bloom, outline, cursor. Most of these steps depend on their
 * option. Several effects live in process-wide singletons that find the view through the camera
 * system's master, so the master is set before they start, and StopSky takes them down when Shoot
 * leaves. Failures come back as false with a text in error.
 */
#include "tools/envshot/EnvShot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/ai/AITime.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/Cursor.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/ScreenshotWriter.h"
#include "base/utils/EventData.h"
#include "engine/main/NiNode.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3D9.h"
#include "tools/envgen/EnvBuilders.h"
#include "tools/envshot/SampleGround.h"
#include "tools/scenegen/SceneBuilders.h"

namespace envshot
{
namespace
{
// The frame written by the game's screenshot writer and read back from its PNG file.
bool WriteThroughScreenshotWriter(const Options& options, NiDX9Renderer& renderer, nifshot::Picture& picture,
                                  std::string& error)
{
    IDirect3DDevice9* device = renderer.GetD3DDevice();
    IDirect3DSurface9* back = nullptr;
    if (!device || device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back) != D3D_OK || !back)
    {
        error = "the back buffer cannot be had";
        return false;
    }
    // GetBackBuffer adds a reference, which this holder gives back on every way out. It is
    // declared outside the writer's block, so the surface outlives a save that is still queued.
    d3d9::UniquePtr<IDirect3DSurface9> held(back);
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ignored) / "envshot-writer";
    std::filesystem::create_directories(folder, ignored);
    // The hash of the thread id keeps shots taken on different threads from sharing one file in
    // the common temporary folder. The name has no extension here; the file is read back below as
    // base plus ".png".
    const std::string base = (folder / ("shot" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id())))).string();
    bool written = false;
    {
        // The writer is destroyed at the end of this block, before the file is read and removed.
        ScreenshotWriter writer;
        const WString path(base.begin(), base.end());
        if (options.writer == Options::Writer::SaveSurface)
            written = writer.SaveSurface(back, path, false);
        else
        {
            writer.QueueSave(path, back);
            // Read before Resume: a writer that is already idle at this point took no request, and
            // that counts as a failure. The loop below then waits for the queue to run empty.
            written = !writer.IsIdle();
            writer.Resume();
            while (!writer.IsIdle())
                std::this_thread::yield();
        }
    }
    // The file is read only when the writer reported success. A reading error keeps its own text;
    // the general text below fills in when nothing else was said.
    written = written && nifshot::ReadPng(base + ".png", picture, error);
    std::filesystem::remove(base + ".png", ignored);
    if (!written && error.empty())
        error = "the screenshot writer wrote no file";
    return written;
}

// Builds a fresh camera from the options on each call, so Project and Shoot work with the same
// view. The sideways extent is fixed at -0.5 to 0.5 and the height follows the picture's shape:
// 800 x 600 gives half = 0.5 * 600 / 800 = 0.375. Changing the height therefore shows more or less
// above and below, but never changes the horizontal angle of about 53 degrees.
NiRefPtr<NiCamera> ViewCamera(const Options& options)
{
    NiRefPtr<NiCamera> camera = new NiCamera();
    camera->SetTranslate(NiPoint3(options.camera[0], options.camera[1], options.camera[2]));
    // The world position has to be current before LookAtWorldPoint works out the direction from
    // it; the second Update below carries the new rotation into the world transform.
    camera->Update(0.0f);
    camera->LookAtWorldPoint(NiPoint3(options.target[0], options.target[1], options.target[2]),
                             NiPoint3(0.0f, 0.0f, 1.0f));
    const float half = 0.5f * float(options.height) / float(options.width);
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, half, -half, 10.0f, 20000.0f, false));
    camera->Update(0.0f);
    return camera;
}
// Loads the camera's world position, axes, frustum and port into the renderer. The passes that
// draw through the view camera call it again before BeginScene, so they don't depend on the view
// an earlier pass left behind.
void SkyLook(NiDX9Renderer& renderer, NiCamera& camera)
{
    renderer.SetViewCamera(camera.GetWorldTranslate(), camera.GetWorldDirection(), camera.GetWorldUpVector(),
                           camera.GetWorldRightVector(), camera.GetViewFrustum(), camera.GetViewPort(), nullptr);
}

// The view camera as the camera system's master, where the sky and the weather look for it.
void MakeMasterCamera(NiCamera* camera)
{
    // The camera is stored through a parent node. A new node has an identity transform, so the
    // camera's place in the world stays the same. The key 1 has to match in SetAt and SetMaster.
    NiRefPtr<NiNode> holder = new NiNode;
    holder->AttachChild(camera);
    CAMERASYSTEM()->m_kCameras.SetAt(1, holder);
    CAMERASYSTEM()->SetMaster(1);
}

// The exterior area around the sample terrain, its weather set and its clouds scrolled for
// the options' seconds (50 ticks a second) under the view camera.
bool StartSky(const Options& options, std::string& error)
{
    // Needs the master camera in place, because the ticks below run under it. The cloud and
    // panorama switches are set before Initialize builds the area.
    CExteriorAreaImpl& area = *EXTERIORAREA();
    area.SetCloudsEnabled(options.clouds);
    area.SetPanoramaEnabled(options.panorama);
    if (!area.Initialize(kSkyColor))
    {
        error = "the sky does not build from " + options.dataFolder;
        return false;
    }
    area.SetWeather(options.weather);
    AITIME()->SetTimeSpeed(1);
    // Rounded to the nearest tick: 2 seconds make 100 ticks, and 1.25 seconds make 62.5, which
    // lround takes to 63. Zero seconds run no tick and leave the sky as it was built.
    const int ticks = int(std::lround(options.seconds * 50.0f));
    for (int i = 0; i < ticks; ++i)
        area.Update(EventData{});
    return true;
}

// The weather system's rain at the options' weather and above freezing, falling for the
// options' seconds (50 ticks a second, seeded, so pictures repeat) around the view camera.
bool StartRain(const Options& options, std::string& error)
{
    CWeatherSystemImpl& weather = *WEATHERSYSTEM();
    weather.Initialize();
    weather.BuildSlots(); // a location would build them when it brings its weather
    if (!weather.m_bInitialized || !weather.m_apSlots[0])
    {
        error = "the weather's rain does not build from " + options.dataFolder;
        return false;
    }
    // Weather, temperature and precipitation go in first, since UpdateEmitterActivation below is
    // what acts on them; values set after it would miss this activation.
    weather.m_fCurrentWeather = options.weather;
    weather.m_fTemperature = 20.0f;
    weather.m_bPrecipitation = true;
    weather.UpdateEmitterActivation();
    AITIME()->SetTimeSpeed(1);
    NiRandom::Seed(1);
    const int ticks = int(std::lround(options.seconds * 50.0f));
    // Counts from 1 because each event carries the time reached so far and not a step: the first
    // tick is at 0.02 seconds, and for 2 seconds the hundredth is at 2.0.
    for (int i = 1; i <= ticks; ++i)
    {
        EventData tick;
        tick.time = float(i) * 0.02f;
        weather.UpdateParticles(tick);
    }
    return true;
}

// Ends whichever singletons this picture brought up. Exists is asked before each accessor is used,
// so systems that took no part are left alone. The effects go before the area and the cameras.
void StopSky()
{
    if (HighlightVisualisation::Exists())
        HIGHLIGHTVISUALISATION()->Destroy();
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->Destroy();
    if (CWeatherSystemImpl::Exists())
        WEATHERSYSTEM()->Destroy();
    if (CLensFlareImpl::Exists())
        LENSFLARE()->Destroy();
    if (GuiGraphicSystemImpl::Exists())
        GUIGRAPHICSYSTEM()->Destroy();
    if (CExteriorAreaImpl::Exists())
        EXTERIORAREA()->Destroy();
    if (CameraSystemImpl::Exists())
        CAMERASYSTEM()->Destroy();
    // Last: the effects above give their graphic objects back to it.
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->Destroy();
}

// The frame's order: dome and clouds, then panorama and ring, before the terrain's ground.
void DrawSky(NiDX9Renderer& renderer, NiCamera& camera, bool ground)
{
    SkyLook(renderer, camera);
    renderer.BeginScene();
    CExteriorAreaImpl& area = *EXTERIORAREA();
    // The two calls pass opposite flags, so one call with false and one with true together draw
    // each of the four parts once.
    if (!ground)
        area.Draw(&camera, true, false, true, false);
    else
        area.Draw(&camera, false, true, false, true);
    renderer.EndScene();
}

// The weather's particles over the frame.
void DrawRain(NiDX9Renderer& renderer, NiCamera& camera)
{
    SkyLook(renderer, camera);
    renderer.BeginScene();
    WEATHERSYSTEM()->Draw(&camera);
    renderer.EndScene();
}

// The flares placed by one tick and drawn by the GUI's screen camera over the picture.
void DrawFlare(NiDX9Renderer& renderer)
{
    // Expects StartSky to have run; Shoot starts the sky for the flares even when the sky itself
    // is not drawn. The view camera is not loaded here, because the GUI draws with its own screen
    // camera.
    GUIGRAPHICSYSTEM()->Initialize();
    LENSFLARE()->Initialize();
    LENSFLARE()->Update(EventData{});
    // The tick moves the flares' nodes; this Update carries those positions into the world
    // transforms that drawing uses.
    if (NiNode* root = GUIGRAPHICSYSTEM()->m_spScreenCamera->GetScreenRoot())
        root->Update(0.0f);
    renderer.BeginScene();
    GUIGRAPHICSYSTEM()->Draw();
    renderer.EndScene();
}

// The node grass over the drawn ground, built from the data's settings and the cast's
// "decals"; seeded, so pictures repeat.
bool DrawGrass(NiDX9Renderer& renderer, NiCamera& camera, std::string& error)
{
    AnimatedGrassLayer grass;
    NiRandom::Seed(1);
    // The layer is sized by the square of the terrain's side, so the terrain must have been
    // started before the grass.
    const int32 side = TERRAINIMPL()->GetSize();
    if (!grass.Initialize(static_cast<uint32>(side * side)) || !grass.Prepare())
    {
        error = "the grass does not build from the data's \"decals\"";
        return false;
    }
    // With animation off and a time of zero, the grass stands still and its picture does not
    // depend on a clock.
    grass.m_bAnimate = false;
    SkyLook(renderer, camera);
    grass.Update(&camera, 0.0f);
    renderer.BeginScene();
    grass.Draw(&camera, false);
    renderer.EndScene();
    grass.Shutdown();
    return true;
}

// A light ray on the target through a sprite page of its own and a billboard batch.
bool DrawLightRay(NiDX9Renderer& renderer, NiCamera& camera, const Options& options, std::string& error)
{
    // The repository is local to this picture and is declared before the batch that points to it,
    // so the batch is destroyed first.
    SpriteRepository repository;
    const uint16 set = repository.AddTextureSet(0, u"", 128, 1024, 1024);
    repository.GetSet(set)->m_bSave = false;
    if (!repository.AddGraphicSprite(set, u"lightray", u"environment"))
    {
        error = "no light ray \"environment\\lightray\" in " + options.dataFolder + "/cast";
        return false;
    }
    // The page is built after its sprite has been added and before the batch asks for that sprite.
    repository.BuildSet(set);
    BillboardBatch batch(&repository);
    // Index 0 stands for no sprite. A batch that could not be created gives 0 as well, so the one
    // test below covers both failures.
    const uint16 ray = batch.Create(nullptr) ? batch.AddSprite(u"environment", u"lightray") : 0;
    if (!ray)
    {
        error = "the light ray has no sprite page";
        return false;
    }
    // The batch is filled anew, then prepared for this camera, then drawn; Prepare has to see the
    // quad that AddQuad put in.
    batch.Clear();
    batch.AddQuad(NiPoint3(options.target[0], options.target[1], options.target[2]), kLightRayWidth, kLightRayHeight,
                  camera.GetWorldTranslate(), NiColorA(1.0f, 1.0f, 1.0f, 1.0f), true, nullptr, ray);
    batch.Prepare(&camera);
    SkyLook(renderer, camera);
    renderer.BeginScene();
    batch.DrawSet(set, &camera);
    renderer.EndScene();
    return true;
}

// The white square, then, when asked, the bloom alone at low quality, with a threshold that
// only the square's white passes, drawn over the frame by the post-process chain.
bool DrawBloom(NiDX9Renderer& renderer, NiCamera& camera, const Options& options, std::string& error)
{
    // BloomSquare counts pixels from the top, while the view rectangle takes fractions from the
    // bottom, hence the 1 minus. At 800 x 600 the square runs from 370 to 430 both ways, which
    // gives left 0.4625, right 0.5375, top 0.383 and bottom 0.283.
    std::uint32_t square[4];
    BloomSquare(options, square);
    const float w = float(options.width), h = float(options.height);
    const NiViewRect rect(float(square[0]) / w, float(square[2]) / w, 1.0f - float(square[1]) / h,
                          1.0f - float(square[3]) / h);
    renderer.SetClearColorA(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    // Clearing a rectangle paints the square without any geometry, and only the colour is touched,
    // so the depth already drawn stays.
    renderer.ClearTarget(&rect, NiRenderer::CLEAR_BACKBUFFER);
    // Zero stops after the square, which gives a picture without bloom to compare with.
    if (options.bloom < 1)
        return true;
    PostProcessSettings& settings = GetPostProcessSettings();
    // The settings are shared by the whole process, so they are copied here and put back below
    // whether or not the targets could be made.
    const PostProcessSettings kept = settings;
    settings.m_iQuality = 0;
    settings.m_afLuminance[0] = 10.0f;
    settings.m_afThreshold[0] = 0.95f;
    settings.m_afColorOffset[0] = 0.2f;
    settings.m_afContrast[0] = 3.5f;
    settings.m_afBrightness[0] = 0.5f;
    PostProcess post;
    const bool made = post.CreateResources(GRAPHICSYSTEM()->GetBlurSize());
    if (made)
    {
        // The other effects of the chain are switched off after its resources exist and before
        // Apply, so what changes the frame is the bloom.
        post.m_bDepthOfField = post.m_bVolumeLight = post.m_bVolumeLightShadow = false;
        post.Apply(&camera);
        post.ReleaseResources();
    }
    settings = kept;
    if (!made)
        error = "the post-process chain's targets cannot be made";
    return made;
}
// The cube on the target as the scene object of game object 2, drawn; when asked, focused
// and outlined from the view camera as the game's frame does after its post effects.
bool DrawOutline(NiDX9Renderer& renderer, NiCamera& camera, const Options& options, std::string& error)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr cube;
    // Objects 1 and 2 are both registered; cube is overwritten on each pass and so ends as object
    // 2. The graphic's object id and the focus id below have to name that same 2.
    for (uint32 id : {1u, 2u})
    {
        GameObjectPtr object(GameObject::New(u"outline", u"outline", false));
        object->SetId(id);
        manager->AddObject(object);
        cube = object;
    }
    // Shoot has normally set the master already; a second holder node is made only when another
    // camera is in place.
    if (CAMERASYSTEM()->GetMasterCamera() != &camera)
        MakeMasterCamera(&camera);
    GraphicSystemImpl& graphics = *GRAPHICSYSTEM();
    // Constructed in place in a slot of the graphic system's scene pool. The memory belongs to the
    // pool, so the pointer must not be deleted here.
    auto* graphic = new (graphics.PoolOfKind(GraphicObject::kKindScene).Allocate())
        ModelGraphicObject(u"outline", u"cube");
    graphic->m_iKind = GraphicObject::kKindScene;
    graphic->m_iShader = 11;
    graphic->m_ulObjectId = 2;
    // The position is raised by half a side so that the cube stands on the target instead of being
    // sunk into it, and m_kDimension holds half extents. With a side of 100 and a target at z = 0,
    // the position is at z = 50 and each extent is 50.
    const float half = 0.5f * kOutlineCubeSide;
    graphic->m_kPosition = NiPoint3(options.target[0], options.target[1], options.target[2] + half);
    graphic->m_kDimension = NiPoint3(half, half, half);
    NiRefPtr<NiNode> root = new NiNode;
    root->AttachChild(scenegen::MakeBox("Cube", kOutlineCubeSide, kOutlineCubeSide, kOutlineCubeSide, false));
    root->SetTranslate(graphic->m_kPosition);
    // The world transforms have to be current before the geometry is collected and the graphic is
    // registered and drawn.
    root->Update(0.0f);
    graphic->m_spRoot = root.Get();
    graphic->CollectGeometry();
    graphics.RegisterSceneObject(graphic, cube);

    SkyLook(renderer, camera);
    renderer.BeginScene();
    graphic->Draw(&camera);
    renderer.EndScene();
    // Zero leaves the cube without focus or outline, the counterpart to the outlined picture.
    if (options.outline < 1)
        return true;
    FOCUSSYSTEM()->m_uiFocusId = 2;
    FOCUSSYSTEM()->m_uiHighlightId = 0;
    if (!HIGHLIGHTVISUALISATION()->Initialize())
    {
        error = "the outline does not start from the data's \"focus\"";
        return false;
    }
    // The masks come first because Composite puts the outline on the frame from them. m_bDrawn
    // then tells whether a silhouette was found, and without one the picture counts as failed.
    HIGHLIGHTVISUALISATION()->DrawMasks();
    HIGHLIGHTVISUALISATION()->Composite();
    if (!HIGHLIGHTVISUALISATION()->m_bDrawn)
        error = "the focused cube left no silhouette";
    return HIGHLIGHTVISUALISATION()->m_bDrawn;
}
} // namespace

// Gives left, top, right and bottom in pixels from the top left. The side is a tenth of the height
// but at least 2, centred across the width and two thirds of the way down. At 800 x 600 the side
// is 60, left is 400 - 30 = 370, top is 400 - 30 = 370, and right and bottom are 430.
void BloomSquare(const Options& options, std::uint32_t square[4])
{
    const std::uint32_t side = std::max<std::uint32_t>(options.height / 10, 2);
    square[0] = options.width / 2 - side / 2;
    square[1] = options.height * 2 / 3 - side / 2;
    square[2] = square[0] + side;
    square[3] = square[1] + side;
}

// Tells which pixel shows a world point, using the same camera as Shoot. When the point does not
// project, it returns false and leaves x and y untouched.
bool Project(const Options& options, const float world[3], std::uint32_t& x, std::uint32_t& y)
{
    float sx = 0.0f, sy = 0.0f;
    if (!ViewCamera(options)->WorldPtToScreenPt(NiPoint3(world[0], world[1], world[2]), sx, sy))
        return false;
    // Screen coordinates run from 0 to 1 with y upwards, so y is turned over for pixel rows. The
    // upper edge is clamped: at a width of 800, sx = 1 would give column 800 and becomes 799.
    x = std::min(std::uint32_t(sx * float(options.width)), options.width - 1);
    y = std::min(std::uint32_t((1.0f - sy) * float(options.height)), options.height - 1);
    return true;
}

bool Shoot(const Options& options, nifshot::Picture& picture, std::string& error)
{
    nifshot::NifShot shot;
    if (!shot.Open(options.width, options.height, error))
        return false;
    NiDX9Renderer* renderer = shot.GetRenderer();
    // Declared after the shot, so the ground is destroyed while the renderer it was started with
    // is still there.
    SampleGround ground;
    if (!ground.Start(options.dataFolder, envgen::BuildSampleTerrain(), options.sun, options.shadows, shot, error))
        return false;

    NiRefPtr<NiCamera> camera = ViewCamera(options);
    camera->SetRenderer(renderer);
    // The shadow map is drawn before the frame is begun; the render target is then set back to the
    // frame buffer and cleared below.
    if (!ground.DrawShadowMap(camera, error))
        return false;
    renderer->SetClearColorA(NiColorA(0.5f, 0.7f, 0.9f, 1.0f));
    if (!renderer->SetRenderTargetTexture(nullptr) ||
        !renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER))
    {
        error = "the frame buffer cannot be cleared";
        return false;
    }
    // Its destructor runs StopSky on every return from here on, including the failing ones. As the
    // last of these locals it goes first, so the singletons are destroyed while camera, ground and
    // device still exist. Moving it above the shot would turn that order round.
    struct SkyStop
    {
        ~SkyStop() { StopSky(); }
    } skyStop;
    if (options.sky || options.flare || options.rain || options.outline >= 0)
        MakeMasterCamera(camera);
    // The flares need a running sky too, so asking for them alone starts it without drawing it.
    if ((options.sky || options.flare) && !StartSky(options, error))
        return false;
    if (options.rain && !StartRain(options, error))
        return false;
    if (options.sky)
    {
        // Dome and clouds first, then panorama and ring; the ground follows and covers what lies
        // behind it.
        DrawSky(*renderer, *camera, false);
        DrawSky(*renderer, *camera, true);
    }
    if (!ground.Draw(camera, error))
        return false;
    if (options.grass && !DrawGrass(*renderer, *camera, error))
        return false;
    if (options.lightRay && !DrawLightRay(*renderer, *camera, options, error))
        return false;
    if (options.rain)
        DrawRain(*renderer, *camera);
    if (options.flare)
        DrawFlare(*renderer);
    if (options.bloom >= 0 && !DrawBloom(*renderer, *camera, options, error))
        return false;
    if (options.outline >= 0 && !DrawOutline(*renderer, *camera, options, error))
        return false;

    // A negative x means no cursor. It is drawn after all other layers so that nothing covers it,
    // and released again before the frame is read.
    if (options.cursor[0] >= 0)
    {
        Cursor* cursor = CreateRenderCursor(
            NiCursor::Rect{0, std::int32_t(options.width), 0, std::int32_t(options.height)}, renderer);
        if (!cursor)
        {
            error = "no cursor sheet \"system\\cursor\" in " + options.dataFolder + "/cast";
            return false;
        }
        cursor->Show(true);
        cursor->SetPosition(0, options.cursor[0], options.cursor[1]);
        cursor->Draw();
        ReleaseRenderCursor();
    }
    // Both ways read the finished frame, so this has to stay behind the last drawing step.
    if (options.writer != Options::Writer::None)
        return WriteThroughScreenshotWriter(options, *renderer, picture, error);
    return shot.Capture(picture, error);
}

namespace
{
// The extra %c catches anything after the third number: "1,2,3" converts three fields and passes,
// "1,2,3x" converts four and "1,2" two, and both are refused. The finite test is needed because %f
// also accepts "nan" and "inf".
bool ReadThree(const char* text, float out[3])
{
    char tail = 0;
    return std::sscanf(text, "%f,%f,%f%c", &out[0], &out[1], &out[2], &tail) == 3 && std::isfinite(out[0]) &&
           std::isfinite(out[1]) && std::isfinite(out[2]);
}
} // namespace

// Returns 0 when the picture is written, 1 when drawing or writing fails, and 2 for a wrong
// command line. A repeated option simply overwrites the earlier value.
int Run(int argc, char** argv)
{
    Options options;
    std::string output;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // An option standing last has no value; it then matches none of the branches below and
        // ends as a bad argument.
        const bool hasValue = i + 1 < argc;
        bool good = true;
        if (argument == "--size" && hasValue)
        {
            unsigned w = 0, h = 0;
            char tail = 0;
            good = std::sscanf(argv[++i], "%ux%u%c", &w, &h, &tail) == 2;
            options.width = w;
            options.height = h;
        }
        else if (argument == "--camera" && hasValue)
            good = ReadThree(argv[++i], options.camera);
        else if (argument == "--target" && hasValue)
            good = ReadThree(argv[++i], options.target);
        else if (argument == "--sun" && hasValue)
            good = ReadThree(argv[++i], options.sun) &&
                   (options.sun[0] != 0.0f || options.sun[1] != 0.0f || options.sun[2] != 0.0f);
        else if (argument == "--data" && hasValue)
            options.dataFolder = argv[++i];
        else if (argument == "--shadows" && hasValue)
        {
            const std::string value = argv[++i];
            good = value == "on" || value == "off";
            options.shadows = value == "on";
        }
        else if ((argument == "--sky" || argument == "--clouds" || argument == "--panorama" ||
                  argument == "--flare" || argument == "--rain" || argument == "--grass" ||
                  argument == "--lightray") &&
                 hasValue)
        {
            const std::string value = argv[++i];
            good = value == "on" || value == "off";
            // The last arm takes whatever is left, so a switch added to the condition above but
            // not to this chain would set the panorama.
            bool& flag = argument == "--sky"      ? options.sky
                         : argument == "--clouds" ? options.clouds
                         : argument == "--flare"  ? options.flare
                         : argument == "--rain"   ? options.rain
                         : argument == "--grass"  ? options.grass
                         : argument == "--lightray" ? options.lightRay
                                                  : options.panorama;
            flag = value == "on";
        }
        else if ((argument == "--weather" || argument == "--time") && hasValue)
        {
            float& number = argument == "--weather" ? options.weather : options.seconds;
            char tail = 0;
            good = std::sscanf(argv[++i], "%f%c", &number, &tail) == 1 && std::isfinite(number) && number >= 0.0f;
        }
        else if (argument == "--bloom" && hasValue)
        {
            const std::string value = argv[++i];
            good = value == "on" || value == "off";
            // "off" is not the same as leaving the option out: 0 still draws the white square,
            // since Shoot tests for zero or more. The outline below works alike, with 0 drawing
            // the plain cube.
            options.bloom = value == "on" ? 1 : 0;
        }
        else if (argument == "--outline" && hasValue)
        {
            const std::string value = argv[++i];
            good = value == "on" || value == "off";
            options.outline = value == "on" ? 1 : 0;
        }
        else if (argument == "--cursor" && hasValue)
        {
            char tail = 0;
            good = std::sscanf(argv[++i], "%d,%d%c", &options.cursor[0], &options.cursor[1], &tail) == 2 &&
                   options.cursor[0] >= 0 && options.cursor[1] >= 0;
        }
        else if (output.empty() && argument.rfind("--", 0) != 0)
            output = argument;
        else
            good = false;
        // The branches with a value have already moved i on, so the message names the value and
        // not the option: "--size 800" reports "800". A second output name ends here as well.
        if (!good)
        {
            std::fprintf(stderr, "envshot: bad argument \"%s\"\n", argv[i]);
            return 2;
        }
    }
    if (output.empty() || options.dataFolder.empty())
    {
        std::fprintf(stderr, "envshot: usage: envshot --data DIR [--size WxH] [--camera X,Y,Z] [--target X,Y,Z] "
                             "[--sun X,Y,Z] [--shadows on|off] [--cursor X,Y] [--sky on|off] [--clouds on|off] "
                             "[--panorama on|off] [--weather W] [--time S] [--flare on|off] [--rain on|off] "
                             "[--grass on|off] [--lightray on|off] [--bloom on|off] [--outline on|off] <output.png>\n");
        return 2;
    }
    nifshot::Picture picture;
    std::string error;
    // The file is written only after Shoot succeeded, so a failed picture leaves an earlier output
    // file as it was.
    if (!Shoot(options, picture, error) || !nifshot::WritePng(output, picture, error))
    {
        std::fprintf(stderr, "envshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace envshot
