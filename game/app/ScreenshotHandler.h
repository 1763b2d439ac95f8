#pragma once
// Screenshots and level shots: the handler asks for a capture, the next drawn frame takes
// it (Game's Render) and the graphics system's writer saves the file. So far a screenshot
// request with its two names and flags, and the countdown of the thumbnail after it.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiDX9Renderer;
class NiTexture;

class ScreenshotHandler : public Singleton<ScreenshotHandler>
{
public:
    static constexpr int32 kTotalFrames = 8;

    bool Initialize(NiDX9Renderer* renderer);
    // Ignored while the countdown of the previous picture runs.
    void TakeScreenshot();
    // Once per timer event: counts the thumbnail down and clears the request at its end.
    void Tick();
    // The engine objects go; the request stays as it is.
    void Release();

    int32 m_iCountdown = 0;
    // Filled by the capture when the thumbnail flag is set.
    NiRefPtr<NiTexture> m_spThumbnail;
    // The file part and the folder part of the picture's name.
    WString m_sFirstName;
    WString m_sSecondName;
    bool m_bPending = false;
    bool m_bThumbnail = false;
    bool m_bLevelShot = false;
};

ScreenshotHandler* SCREENSHOTHANDLER();
