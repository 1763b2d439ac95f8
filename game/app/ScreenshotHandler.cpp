/*
 * Takes screenshots with a shrinking thumbnail as flash, and level shots that look down on the
 * whole terrain. TakeScreenshot only sets flags and starts the countdown; CapturePending passes
 * the request to the graphics system, and Tick then animates the quad and resets the state. The
 * countdown stands still until the capture is done. A level shot uses the same pending flag, but
 * sets up its camera, renders its frame and puts the scene back within one call. The writer hooks
 * refuse a new screenshot while the writer is busy and let its queued work run once the flash is
 * over.
 */
#include "game/app/ScreenshotHandler.h"

#include <cmath>

#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/ScreenshotWriter.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiZBufferProperty.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
constexpr uint32 kThumbnailEdge = 512;
constexpr float kQuadDepth = 0.1f;
// The standard interface sound of the shutter.
constexpr int32 kShutterSound = 7;
constexpr char16_t kLevelShotFolder[] = u"levelshots";

bool GraphicsWriterIdle()
{
    // No graphics system or no writer counts as idle; otherwise TakeScreenshot would refuse every
    // request.
    if (!GraphicSystemImpl::Exists())
        return true;
    ScreenshotWriter* writer = GRAPHICSYSTEM()->m_pScreenshotWriter.get();
    return !writer || writer->IsIdle();
}

// The graphics system's writer holds its queued worker until the flash has ended.
void GraphicsWriterResume()
{
    if (!GraphicSystemImpl::Exists())
        return;
    if (ScreenshotWriter* writer = GRAPHICSYSTEM()->m_pScreenshotWriter.get())
        writer->Resume();
}

constexpr float kPi = 3.14159265f;

// The scene's switches that a level shot sets for its picture and puts back after it: view
// distances that keep the whole terrain's objects in sight from above, no shadows and no
// highlight.
class LevelShotSwitches
{
public:
    void Apply(NiCamera* camera)
    {
        if (!GraphicSystemImpl::Exists())
            return;
        GraphicSystemImpl* graphics = GRAPHICSYSTEM();
        // The old values have to be read before SetLodFactors replaces them.
        m_fFarFactor = graphics->m_fLodFarFactor;
        m_fHideFactor = graphics->m_fLodHideFactor;
        m_bSkyDisabled = graphics->m_bSkyDisabled;
        graphics->SetLodFactors(100.0f, 80.2f);
        GraphicSettings& settings = GetGraphicSettings();
        if (settings.IsAllowed(kFeatureShadowMapping))
        {
            // Stays false when shadow mapping is not allowed, so Restore then leaves the feature
            // alone.
            m_bShadows = settings.IsEnabled(kFeatureShadowMapping);
            settings.m_uEnabledFeatures &= ~kFeatureShadowMapping;
        }
        if (HighlightVisualisation::Exists())
        {
            m_bHighlight = HIGHLIGHTVISUALISATION()->m_bEnabled;
            HIGHLIGHTVISUALISATION()->SetEnabled(false);
        }
        // The mirror's pass prepares the frame itself when water reflects.
        if (camera && graphics->IsInitialized() && !settings.IsEnabled(kFeatureShaderWater))
            graphics->UpdateFrame(camera, GraphicSystemImpl::GetGameTime(), nullptr);
        // Set last; when Apply left early for want of a graphics system, Restore does nothing.
        m_bApplied = true;
    }

    void Restore()
    {
        if (!m_bApplied)
            return;
        GraphicSystemImpl* graphics = GRAPHICSYSTEM();
        // Only this one bit is put back, so other features keep whatever setting they have by now.
        if (m_bShadows)
            GetGraphicSettings().m_uEnabledFeatures |= kFeatureShadowMapping;
        graphics->SetSkyDisabled(m_bSkyDisabled);
        if (HighlightVisualisation::Exists())
            HIGHLIGHTVISUALISATION()->SetEnabled(m_bHighlight);
        graphics->SetLodFactors(m_fFarFactor, m_fHideFactor);
    }

private:
    float m_fFarFactor = 1.0f;
    float m_fHideFactor = 1.0f;
    bool m_bShadows = false;
    bool m_bHighlight = false;
    bool m_bSkyDisabled = false;
    bool m_bApplied = false;
};

float WrapAngle(float angle)
{
    const float turn = 2.0f * kPi;
    // fmod keeps the sign of the angle, so a negative rest gets one turn added: -pi/2 becomes
    // 3pi/2, about 4.71.
    angle = std::fmod(angle, turn);
    return angle < 0.0f ? angle + turn : angle;
}

void SetPoint(GameObject& object, HashKey key, const NiPoint3& value)
{
    // A variable the object does not have is skipped, not created.
    if (object.HasVariable<NiPoint3>(key))
        object.GetVariable<NiPoint3>(key) = value;
}

ScreenshotHandler::WriterIdle g_writerIdle = &GraphicsWriterIdle;
ScreenshotHandler::WriterResume g_writerResume = &GraphicsWriterResume;
} // namespace

ScreenshotHandler* SCREENSHOTHANDLER()
{
    return ScreenshotHandler::Instance();
}

void ScreenshotHandler::SetWriterHooks(WriterIdle idle, WriterResume resume)
{
    // Null brings back the default hook, so both pointers can be called without a test.
    g_writerIdle = idle ? idle : &GraphicsWriterIdle;
    g_writerResume = resume ? resume : &GraphicsWriterResume;
}

ScreenshotHandler::ScreenshotHandler() = default;

ScreenshotHandler::~ScreenshotHandler()
{
    ReleaseObjects();
}

bool ScreenshotHandler::Initialize(NiRenderer* renderer)
{
    if (!m_spQuad)
    {
        auto* positions = new NiPoint3[4];
        // The corners run bottom left, bottom right, top right, top left, the order SetCorners
        // writes. v is 1 at the bottom and 0 at the top, which keeps the picture upright.
        auto* uvs = new NiFloatPair[4]{{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
        auto* triangles = new std::uint16_t[6]{0, 1, 2, 0, 2, 3};
        m_spQuad = new NiTriShape(4, positions, nullptr, nullptr, uvs, 1, 0, 2, triangles);
        SetCorners(0.25f, 0.75f, 0.25f, 0.75f);
        m_spTexturing = new NiTexturingProperty();
        m_spQuad->AddProperty(m_spTexturing);
        auto* depth = new NiZBufferProperty();
        // Without depth test and write the quad covers what was drawn before it, whatever its
        // depth, and leaves the depth buffer as it was.
        depth->SetZBufferTest(false);
        depth->SetZBufferWrite(false);
        m_spQuad->AddProperty(depth);
        m_spQuad->SetFlags(1 | 4);
    }
    // Outside the block above: a repeated call keeps the quad but makes a new thumbnail with the
    // given renderer. Tick binds it at the next flash.
    NiRefPtr<NiRenderedTexture> target = NiRenderedTexture::Create(kThumbnailEdge, kThumbnailEdge, renderer);
    m_spThumbnail = static_cast<NiTexture*>(static_cast<NiRenderedTexture*>(target));
    return true;
}

void ScreenshotHandler::Release()
{
    ReleaseObjects();
}

void ScreenshotHandler::ReleaseObjects()
{
    // The quad has to leave its parent while the pointer is still set, as ShowQuad does nothing
    // without it.
    ShowQuad(false);
    m_spThumbnail = nullptr;
    m_spTexturing = nullptr;
    m_spQuad = nullptr;
}

void ScreenshotHandler::SetCorners(float left, float right, float bottom, float top)
{
    auto* data = static_cast<NiTriShapeData*>(m_spQuad->GetModelData());
    NiPoint3* corners = data->GetVertices();
    corners[0] = NiPoint3(left, bottom, kQuadDepth);
    corners[1] = NiPoint3(right, bottom, kQuadDepth);
    corners[2] = NiPoint3(right, top, kQuadDepth);
    corners[3] = NiPoint3(left, top, kQuadDepth);
    // Tells the renderer that the positions changed; without it the old corners could go on being
    // drawn.
    data->MarkAsChanged(NiGeometryData::VERTEX_MASK);
}

void ScreenshotHandler::ShowQuad(bool show)
{
    if (show == m_bQuadShown || !m_spQuad)
        return;
    m_bQuadShown = show;
    if (show)
    {
        if (GuiGraphicSystemImpl::Exists())
            GUIGRAPHICSYSTEM()->AttachToScreen(m_spQuad);
    }
    else if (NiNode* parent = m_spQuad->GetParent())
        parent->DetachChild(m_spQuad);
}

void ScreenshotHandler::TakeScreenshot()
{
    // One request at a time: a running flash or a busy writer makes this call do nothing, not even
    // the sound.
    if (m_iCountdown > 0 || !g_writerIdle())
        return;
    m_bPending = true;
    m_bCaptureWithGui = false;
    m_bThumbnail = true;
    m_bLevelShot = false;
    const Game* game = GetGame();
    m_sFirstName = game ? game->m_sName : WString();
    m_sSecondName.clear();
    m_iCountdown = m_iTotal;
    // Holds Tick back until CapturePending clears it, so the flash cannot start before its picture
    // exists.
    m_bAwaitingFrame = true;
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->PlayNamedSound(kShutterSound, false, false, 1.0f);
}

void ScreenshotHandler::Tick()
{
    if (!m_spQuad || !m_bThumbnail)
    {
        // No flash to wait for: a queued write may run at once.
        if (m_iCountdown > 0)
            g_writerResume();
        m_iCountdown = 0;
        return;
    }
    if (m_bAwaitingFrame)
        return;
    // The first tick after the request waits for the capture.
    if (m_iCountdown >= m_iTotal)
    {
        --m_iCountdown;
        return;
    }
    // Reached once per flash, as the countdown drops right after. The quad is attached only now,
    // after the capture, so it is not in its own picture.
    if (m_iCountdown == m_iTotal - 1)
    {
        m_spTexturing->SetBaseMap(m_spThumbnail);
        if (!m_bLevelShot)
            ShowQuad(true);
    }
    const int32 c = m_iCountdown;
    m_iCountdown = c - 1;
    // End of the flash: the quad goes first, then the writer may start on the queued file.
    if (c == 1)
    {
        m_sFirstName.clear();
        m_sSecondName.clear();
        m_bPending = m_bCaptureWithGui = m_bThumbnail = m_bLevelShot = false;
        ShowQuad(false);
        g_writerResume();
        return;
    }
    // Shrinking towards the bottom centre; the last visible frame has no size.
    const float d = std::pow(static_cast<float>(c - 1) / static_cast<float>(m_iTotal), 1.5f);
    // Width and height are both 2e. With m_iTotal at 10 the first visible step has c = 9: d =
    // 0.8^1.5 = 0.716 and e = 0.358, so the quad spans 0.142 to 0.858 across and 0 to 0.716
    // upwards.
    const float e = c == 2 ? 0.0f : d / 2.0f;
    SetCorners(0.5f - e, 0.5f + e, 0.0f, 2.0f * e);
}

bool ScreenshotHandler::CapturePending(bool postEffectPass)
{
    if (!m_bPending)
        return false;
    const bool levelShot = m_bLevelShot;
    if (GraphicSystemImpl::Exists())
    {
        ScreenshotRequest request;
        if (m_bThumbnail && !levelShot)
            request.m_spTarget = m_spThumbnail;
        // A level shot is written during the capture.
        request.m_bSynchronous = levelShot || !postEffectPass;
        GRAPHICSYSTEM()->TakeScreenshot(request, m_sSecondName, m_sFirstName);
    }
    // Cleared even without a graphics system, so that Tick can count down and return to idle.
    m_bPending = false;
    m_bAwaitingFrame = false;
    return levelShot;
}

bool ScreenshotHandler::TakeLevelShot()
{
    Game* game = GetGame();
    if (!game || !game->m_bGameInitialized)
        return false;
    GameObjectPtr camera;
    AppGameObject::CreateObject(camera, u"levelshot", u"camera", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    if (!camera || !camera->GetBoolVariable(CAMERA))
    {
        ErrorAt(u"ScreenshotHandler", __LINE__)
            ->ConsoleFormat(u"game pObj (#,#) is no valid camera object", camera ? camera->GetFolder() : WString(),
                            camera ? camera->GetName() : WString());
        if (camera)
            AppGameObject::DestroyObject(camera->GetId(), false, 0);
        return false;
    }
    // Over the middle of the terrain, looking straight down on all of it.
    const float half = TerrainImpl::Exists() ? 0.5f * TERRAINIMPL()->GetWorldSize() : 0.0f;
    CameraSystemImpl* cameras = CAMERASYSTEM();
    NiCamera* master = cameras->GetMasterCamera();
    const float top = master ? master->GetViewFrustum().m_fTop : 0.0f;
    // The frustum's top is the half height seen at distance 1, so half / top is the height from
    // which the terrain just fits. A world size of 1000 and a top of 0.5 give 500 / 0.5 = 1000.
    // Without a master camera top is 0, and half is used to avoid the division.
    SetPoint(*camera, TRANSLATION, NiPoint3(half, half, top != 0.0f ? half / top : half));
    SetPoint(*camera, ROTATION, NiPoint3(0.0f, 0.0f, WrapAngle(-kPi / 2.0f)));
    // The pitch is stored in degrees and the heading takes radians: 90 becomes about 1.571.
    if (camera->HasVariable<NiPoint3>(HEADING) && camera->HasVariable<float>(DEFAULTPITCH))
        camera->GetVariable<NiPoint3>(HEADING).y = camera->GetVariable<float>(DEFAULTPITCH) * kPi / 180.0f;
    if (camera->HasVariable<NiPoint3>(OFFSET))
    {
        camera->GetVariable<NiPoint3>(OFFSET).x = 0.0f;
        camera->GetVariable<NiPoint3>(OFFSET).z = 0.0f;
    }
    // Read before SetMaster below replaces it; the way back needs it.
    const uint32 previousMaster = cameras->m_uiMasterId;
    cameras->AddCamera(camera);
    cameras->SetMaster(camera->GetId());
    cameras->UpdateCamera(camera);
    LevelShotSwitches switches;
    // Comes after the camera update, so the frame is prepared from the new view and not the
    // player's.
    switches.Apply(cameras->GetMasterCamera());

    WString saveFolder;
    if (USERMANAGER()->GetCurrentUserSaveFolder(saveFolder))
    {
        WString location;
        m_sFirstName = game->GetTestLevelName(location) ? GetFileName(location, true) : WString(u"unknown");
        m_sSecondName = saveFolder;
        m_bPending = true;
        m_bCaptureWithGui = false;
        // No thumbnail means no flash: Tick takes its early way out and never shows the quad.
        m_bThumbnail = false;
        m_bLevelShot = true;
        game->Update();
        game->Render();
    }
    // Undone before the closing Update, so that it already runs with the player's camera and the
    // old view distances.
    switches.Restore();
    cameras->RemoveCamera(camera->GetId());
    cameras->SetMaster(previousMaster);
    cameras->UpdateCameras();
    game->Update();
    // The new picture becomes known to the graphic data.
    if (GraphicData::Exists())
    {
        GRAPHICDATA()->RemoveFolder(kLevelShotFolder);
        GRAPHICDATA()->ScanCastFolders(kLevelShotFolder, false, false);
    }
    // Destroyed last, since its id is still needed to take it out of the camera system.
    AppGameObject::DestroyObject(camera->GetId(), false, 0);
    return true;
}
