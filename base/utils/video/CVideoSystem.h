#pragma once
// The intro and outro player: plays a list of clips and still pictures in the main window.
// Clips run in the filter graph's video window; an entry that is no playable clip is shown as
// a picture for three seconds instead (only at a fixed size). A key or mouse-button release
// skips to the next entry. Play runs its own message loop until the list is used up, so the
// window procedure must route the player's messages here meanwhile: key and button releases
// and the picture timer to Skip, kGraphNotifyMessage to OnGraphEvent.
#include <cstdint>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/win32/Window32.h"

namespace video
{
class IGraphBuilder;
class IMediaControl;
class IMediaEventEx;
class IVideoWindow;
struct Bitmap;
} // namespace video

// How the player times its pictures and waits for messages. The default runs on the window
// layer's timers and sleeps a little while nothing is pending; tests install their own.
class VideoClock
{
public:
    virtual ~VideoClock() = default;
    virtual void StartTimer(win32::HWND window, std::uintptr_t id, uint32 milliseconds);
    virtual void StopTimer(win32::HWND window, std::uintptr_t id);
    // The player's message loop found nothing to do.
    virtual void Wait();
};

class CVideoSystem : public Singleton<CVideoSystem>
{
public:
    // The message the graph posts to the window for its notifications.
    static constexpr win32::UINT kGraphNotifyMessage = win32::WM_APP + 2;
    static constexpr uint32 kPictureMilliseconds = 3000;
    // The id of the picture timer.
    static constexpr std::uintptr_t kTimerId = 1;

    CVideoSystem();
    ~CVideoSystem() override;

    // Creates the filter graph and its control, notification and video-window faces; on
    // failure releases what it has and answers false.
    bool Init();
    // Replaces the list with the files found for names in folder (names without a file are
    // skipped); playing starts again at the first.
    void SetPlaylist(const WStringList& names, const WString& folder);
    // Plays the whole list and returns when it is done; true, also for an empty list.
    bool Play();
    // Ends the current entry and starts the next; ends the sequence after the last.
    void Skip();
    // Starts the next entry that can be shown; false when the list is used up.
    bool PlayNext();
    // Drains the graph's pending notifications; a finished clip starts the next entry.
    void OnGraphEvent();
    // Releases the shown picture.
    void ReleaseSplash();
    // Releases the graph and the picture, forgets the window and empties the list.
    void Shutdown();

    // Finds the file of name (any extension, letters A to Z in any case) in folder; a name
    // with a folder part is looked for in that folder below folder.
    static bool FindVideoFile(const WString& name, const WString& folder, WString& path);

    // Null restores the default clock. Not owned.
    void SetClock(VideoClock* clock);

    bool IsShowingPicture() const { return m_pPictureBrush != nullptr; }
    bool IsPlaying() const { return m_bPlaying; }
    const WStringList& GetPlaylist() const { return m_playlist; }
    // The entry started last, or empty.
    const WString& GetCurrentEntry() const { return m_sCurrent; }

    // The window the videos show in and the size they take, set before Init; see
    // m_bFixedSize.
    void SetWindow(win32::HWND window, int32 width, int32 height, bool fixedSize)
    {
        m_hWindow = window;
        m_iWidth = width;
        m_iHeight = height;
        m_bFixedSize = fixedSize;
    }

    win32::HWND m_hWindow = nullptr;
    int32 m_iWidth = 0;
    int32 m_iHeight = 0;
    // True: clips and pictures take width x height from the window's corner; false: clips
    // fill the client area and pictures are not shown.
    bool m_bFixedSize = false;

private:
    bool ShowPicture(const WString& path);
    void ReleaseGraph();
    VideoClock& Clock();

    video::IGraphBuilder* m_pGraph = nullptr;
    video::IMediaControl* m_pControl = nullptr;
    video::IMediaEventEx* m_pEvents = nullptr;
    video::IVideoWindow* m_pVideoWindow = nullptr;
    WStringList m_playlist;
    uint32 m_uNext = 0;
    WString m_sCurrent;
    // The window the picture was painted into, and the picture itself.
    win32::HWND m_hPictureWindow = nullptr;
    video::Bitmap* m_pPictureBrush = nullptr;
    bool m_bPlaying = false;
    VideoClock* m_pClock = nullptr;
};

CVideoSystem* CVIDEOSYSTEM();
