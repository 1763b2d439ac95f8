/*
 * Plays a list of clips and still pictures one after the other in a window. SetPlaylist turns
 * names into paths, and Play starts the first entry and then runs its own message loop.
 * OnGraphEvent and Skip move on through PlayNext and clear m_bPlaying once it finds nothing more,
 * which ends that loop. Init has to come before Play for clips to be shown, and m_hWindow has to
 * be a live window; Shutdown clears both the window and the list.
 */
#include "base/utils/video/CVideoSystem.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "platform/video/FilterGraph.h"
#include "platform/video/Picture.h"
#include "platform/win32/Win32.h"

using namespace video;

namespace
{
template <class T> void ReleaseInterface(T*& pointer)
{
    if (pointer)
        pointer->Release();
    pointer = nullptr;
}
} // namespace

void VideoClock::StartTimer(win32::HWND window, std::uintptr_t id, uint32 milliseconds)
{
    win32::SetTimer(window, id, milliseconds);
}

void VideoClock::StopTimer(win32::HWND window, std::uintptr_t id)
{
    win32::KillTimer(window, id);
}

void VideoClock::Wait()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

CVideoSystem* CVIDEOSYSTEM()
{
    return CVideoSystem::Instance();
}

CVideoSystem::CVideoSystem() = default;

CVideoSystem::~CVideoSystem()
{
    Shutdown();
}

VideoClock& CVideoSystem::Clock()
{
    static VideoClock s_windowClock;
    return m_pClock ? *m_pClock : s_windowClock;
}

void CVideoSystem::SetClock(VideoClock* clock)
{
    // The clock is not owned: it has to live as long as it is set, and null brings back the window
    // clock.
    m_pClock = clock;
}

bool CVideoSystem::Init()
{
    // A repeated Init would otherwise lose the earlier interfaces unreleased. The chain below
    // stops at the first failure, so m_pGraph is used only once it exists.
    ReleaseGraph();
    if (Failed(CreateFilterGraph(&m_pGraph)) || Failed(m_pGraph->GetMediaControl(&m_pControl)) ||
        Failed(m_pGraph->GetMediaEvent(&m_pEvents)) || Failed(m_pGraph->GetVideoWindow(&m_pVideoWindow)))
    {
        // This also clears the window and the playlist, so both must be set again after a failed
        // Init.
        Shutdown();
        return false;
    }
    return true;
}

void CVideoSystem::ReleaseGraph()
{
    if (m_pVideoWindow)
    {
        m_pVideoWindow->put_MessageDrain(nullptr);
        m_pVideoWindow->put_Owner(nullptr);
        m_pVideoWindow->put_Visible(false);
    }
    ReleaseInterface(m_pVideoWindow);
    ReleaseInterface(m_pEvents);
    ReleaseInterface(m_pControl);
    ReleaseInterface(m_pGraph);
}

void CVideoSystem::Shutdown()
{
    ReleaseGraph();
    if (IsShowingPicture())
    {
        // A quit can end the sequence while a picture is up; its timer must not outlive it.
        Clock().StopTimer(m_hPictureWindow, kTimerId);
        ReleaseSplash();
    }
    m_bPlaying = false;
    m_hWindow = nullptr;
    m_playlist.clear();
    m_uNext = 0;
    m_sCurrent.clear();
}

bool CVideoSystem::FindVideoFile(const WString& name, const WString& folder, WString& path)
{
    const std::size_t cut = name.find_last_of(u"\\/");
    // The folder part moves over: "intro\logo" in "movies" becomes "logo" in "movies\intro". The
    // cut is at the last separator, so the second call finds none.
    if (cut != WString::npos)
        return FindVideoFile(name.substr(cut + 1), folder + u"\\" + name.substr(0, cut), path);

    if (name.empty())
        return false;
    const WString prefix = folder.empty() ? WString() : folder + u"\\";
    std::vector<win32::FindData> entries;
    if (!win32::FindFiles(prefix + u"*.*", entries))
        return false;
    const WString wanted = ToLowerAZ(name);
    for (const win32::FindData& entry : entries)
    {
        if (entry.isFolder)
            continue;
        const WString file = ToWString16(entry.name);
        const std::size_t dot = file.rfind(u'.');
        const WString stem = dot == WString::npos ? file : file.substr(0, dot);
        // Names are given without their extension: "logo" finds "logo.avi", while "logo.avi" does
        // not. The first match in listing order wins.
        if (ToLowerAZ(stem) == wanted)
        {
            path = prefix + file;
            return true;
        }
    }
    return false;
}

void CVideoSystem::SetPlaylist(const WStringList& names, const WString& folder)
{
    m_playlist.clear();
    for (const WString& name : names)
    {
        WString path;
        if (FindVideoFile(name, folder, path))
            m_playlist.push_back(path);
    }
    m_uNext = 0;
}

bool CVideoSystem::Play()
{
    // Without a window nothing could be shown, and no notice could end a clip.
    if (m_playlist.empty() || !m_hWindow || !win32::IsWindow(m_hWindow))
        return true;
    m_uNext = 0;
    if (m_pVideoWindow)
        m_pVideoWindow->SetWindowForeground(true);
    if (!PlayNext())
        return true;

    if (m_pEvents)
        m_pEvents->SetNotifyWindow(m_hWindow, kGraphNotifyMessage, 0);
    m_bPlaying = true;
    bool quit = false;
    int quitCode = 0;
    while (m_bPlaying)
    {
        win32::MSG msg;
        if (!win32::PeekMessage(msg, true))
        {
            // Looked at only when the queue is empty: once the window is gone, no message to it
            // could end the loop.
            if (!win32::IsWindow(m_hWindow))
                break;
            Clock().Wait();
            continue;
        }
        if (msg.message == win32::WM_QUIT)
        {
            quit = true;
            quitCode = int(msg.wParam);
            break;
        }
        win32::TranslateMessage(msg);
        // Handlers run from here may call Skip, OnGraphEvent or even Shutdown, so members such as
        // m_pEvents can have changed when it returns.
        win32::DispatchMessage(msg);
    }
    m_bPlaying = false;
    if (m_pEvents)
        m_pEvents->SetNotifyWindow(nullptr, 0, 0);
    // The quit belongs to the application's own loop as well.
    if (quit)
        win32::PostQuitMessage(quitCode);
    return true;
}

bool CVideoSystem::PlayNext()
{
    while (m_uNext < m_playlist.size())
    {
        // The index advances before the attempt, so an entry that fails is passed over: with three
        // entries and the second unreadable, the second call starts the third and leaves m_uNext
        // at 3, and the next call returns false.
        const WString entry = m_playlist[m_uNext++];
        if (m_pGraph && m_pControl)
        {
            m_pControl->Stop();
            IBaseFilter* source = nullptr;
            IPin* pin = nullptr;
            HRESULT hr = m_pGraph->AddSourceFilter(entry, entry, &source);
            if (Succeeded(hr))
                hr = source->FindPin(u"Output", &pin);
            if (source)
            {
                // What the previous entry left in the graph goes.
                std::vector<IBaseFilter*> filters;
                m_pGraph->EnumFilters(filters);
                for (IBaseFilter* filter : filters)
                {
                    if (filter != source)
                        m_pGraph->RemoveFilter(filter);
                    filter->Release();
                }
            }
            if (Succeeded(hr))
                hr = m_pGraph->Render(pin);
            // The graph keeps its own reference to the source, so these can go before Run.
            ReleaseInterface(pin);
            ReleaseInterface(source);
            if (Succeeded(hr))
            {
                if (m_pVideoWindow)
                {
                    m_pVideoWindow->put_Owner(m_hWindow);
                    m_pVideoWindow->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
                    m_pVideoWindow->put_MessageDrain(m_hWindow);
                    m_pVideoWindow->put_Visible(true);
                    win32::RECT client;
                    if (m_bFixedSize)
                        client = win32::RECT{0, 0, m_iWidth, m_iHeight};
                    else
                        win32::GetClientRect(m_hWindow, client);
                    m_pVideoWindow->SetWindowPosition(0, 0, client.right - client.left,
                                                      client.bottom - client.top);
                }
                m_sCurrent = entry;
                ErrorAt(u"CVideoSystem", __LINE__)->DebugFormat(u"Playing video #", entry);
                m_pControl->Run();
                return true;
            }
            m_pControl->Stop();
        }
        // An entry the graph cannot render is tried as a picture, but only with a fixed size, as
        // the bitmap is loaded for m_iWidth by m_iHeight.
        if (m_bFixedSize && ShowPicture(entry))
        {
            m_sCurrent = entry;
            ErrorAt(u"CVideoSystem", __LINE__)->DebugFormat(u"Showing picture #", entry);
            return true;
        }
    }
    return false;
}

bool CVideoSystem::ShowPicture(const WString& path)
{
    if (IsShowingPicture())
        ReleaseSplash();
    if (!m_hWindow)
        return false;
    auto bitmap = std::make_unique<Bitmap>();
    if (!LoadBitmapFile(path, m_iWidth, m_iHeight, *bitmap))
        return false;
    // Both members are set before painting so that ReleaseSplash can undo them on failure; from
    // here on m_pPictureBrush owns the bitmap.
    m_hPictureWindow = m_hWindow;
    m_pPictureBrush = bitmap.release();
    if (!PaintBitmap(m_hPictureWindow, *m_pPictureBrush))
    {
        ReleaseSplash();
        return false;
    }
    Clock().StartTimer(m_hWindow, kTimerId, kPictureMilliseconds);
    return true;
}

void CVideoSystem::ReleaseSplash()
{
    // Leaves the timer alone: Skip and Shutdown stop it themselves, and ShowPicture starts it anew
    // under the same id.
    delete m_pPictureBrush;
    m_pPictureBrush = nullptr;
    m_hPictureWindow = nullptr;
}

void CVideoSystem::Skip()
{
    if (IsShowingPicture())
    {
        // Kept for StopTimer, because ReleaseSplash clears the member.
        const win32::HWND window = m_hPictureWindow;
        ReleaseSplash();
        Clock().StopTimer(window, kTimerId);
    }
    if (!PlayNext())
        m_bPlaying = false;
}

void CVideoSystem::OnGraphEvent()
{
    if (!m_pEvents)
        return;
    long code = 0;
    std::intptr_t param1 = 0;
    std::intptr_t param2 = 0;
    // One notice can stand for several events, so the queue is emptied; the timeout of 0 makes
    // GetEvent fail at once when none is left.
    while (Succeeded(m_pEvents->GetEvent(code, param1, param2, 0)))
    {
        if (code == EC_COMPLETE && !PlayNext())
        {
            m_bPlaying = false;
            if (m_pVideoWindow)
                m_pVideoWindow->put_Visible(false);
        }
        // Done for each event taken, whatever its code, because the parameters may hold memory or
        // references.
        m_pEvents->FreeEventParams(code, param1, param2);
    }
}
