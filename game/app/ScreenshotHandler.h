#pragma once
// Screenshots of the running game and level shots (a top view of the whole terrain, the
// picture of a saved level). The handler only prepares: Render captures the pending frame,
// the graphics system's writer writes the file. After a screenshot the captured picture
// shrinks away as a thumbnail over a few ticks; only then may the writer's worker run.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiRenderer;
class NiRenderedTexture;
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
    // Render's part: the pending frame into its file (and the thumbnail). True when the
    // frame ends here (a level shot: no GUI, no present).
    bool CapturePending();

    bool IsPending() const { return m_bPending; }
    bool IsLevelShot() const { return m_bLevelShot; }
    bool IsThumbnailShown() const { return m_bQuadShown; }
    int32 GetCountdown() const { return m_iCountdown; }
    const WString& GetFirstName() const { return m_sFirstName; }
    const WString& GetSecondName() const { return m_sSecondName; }
    NiTriShape* GetQuad() const { return m_spQuad; }
    NiRenderedTexture* GetThumbnail() const { return m_spThumbnail; }

    // The writer's worker runs only when the thumbnail is gone; the writer answers whether
    // it is idle. Tests put their own in; null restores the graphics system's.
    using WriterIdle = bool (*)();
    using WriterResume = void (*)();
    static void SetWriterHooks(WriterIdle idle, WriterResume resume);

private:
    void SetCorners(float left, float right, float bottom, float top);
    void ShowQuad(bool show);

    int32 m_iTotal = kTotalFrames;
    int32 m_iCountdown = 0;
    NiRefPtr<NiTriShape> m_spQuad;
    NiRefPtr<NiTexturingProperty> m_spTexturing;
    NiRefPtr<NiRenderedTexture> m_spThumbnail;
    WString m_sFirstName;
    WString m_sSecondName;
    bool m_bPending = false;
    bool m_bCaptureWithGui = false;
    bool m_bThumbnail = false;
    bool m_bLevelShot = false;
    bool m_bQuadShown = false;
};

ScreenshotHandler* SCREENSHOTHANDLER();
