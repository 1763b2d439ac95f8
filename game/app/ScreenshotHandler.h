#pragma once
// Screenshots of the running game and level shots (a top view of the whole terrain, the
// picture of a saved level). The handler only prepares: Render captures the pending frame,
// the graphics system's writer writes the file. After a screenshot the captured picture
// shrinks away as a thumbnail over a few ticks; only then may the writer's worker run.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiRenderer;
class NiTexture;
class NiTexturingProperty;
class NiTriShape;

class ScreenshotHandler : public Singleton<ScreenshotHandler>
{
public:
    static constexpr int32 kTotalFrames = 8;

    ScreenshotHandler();
    ~ScreenshotHandler() override;

    // The quad once, a new 512 x 512 thumbnail target on every call; true.
    bool Initialize(NiRenderer* renderer);
    void Release();
    // Ignored during the thumbnail's countdown or while the previous picture is written.
    void TakeScreenshot();
    bool TakeLevelShot();
    // Once per timer event.
    void Tick();
    // Render's part, outside the scene: the pending frame into its file (and the thumbnail),
    // written at once unless a post-effect pass ran. True when the frame ends here (a level
    // shot: no GUI, no present).
    bool CapturePending(bool postEffectPass);

    bool IsThumbnailShown() const { return m_bQuadShown; }
    NiTriShape* GetQuad() const { return m_spQuad; }

    // The writer's worker runs only when the thumbnail is gone; the writer answers whether
    // it is idle. Tests put their own in; null restores the graphics system's.
    using WriterIdle = bool (*)();
    using WriterResume = void (*)();
    static void SetWriterHooks(WriterIdle idle, WriterResume resume);

    int32 m_iTotal = kTotalFrames;
    int32 m_iCountdown = 0;
    // The captured picture, 512 x 512; the capture fills it when the thumbnail flag is set.
    NiRefPtr<NiTexture> m_spThumbnail;
    // The file part and the folder part of the picture's name.
    WString m_sFirstName;
    WString m_sSecondName;
    // A capture is wanted in the next frame.
    bool m_bPending = false;
    // No frame has been drawn since the request: the flash waits for it, since one slow frame
    // brings many timer ticks.
    bool m_bAwaitingFrame = false;
    bool m_bCaptureWithGui = false;
    bool m_bThumbnail = false;
    bool m_bLevelShot = false;

private:
    void SetCorners(float left, float right, float bottom, float top);
    void ShowQuad(bool show);
    void ReleaseObjects();

    NiRefPtr<NiTriShape> m_spQuad;
    NiRefPtr<NiTexturingProperty> m_spTexturing;
    bool m_bQuadShown = false;
};

ScreenshotHandler* SCREENSHOTHANDLER();
