/*
 * Plays the videos that one key of the version definition lists, and returns without a record when
 * the definition, its items, the window or the video system is not available.
 */
#include "base/application/Application.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "base/utils/video/CVideoSystem.h"

void Application::PlayVideos(const WString& key, int32 width, int32 height, bool fullscreen)
{
    if (!m_pVersionDef || !m_pVersionDef->IsLoaded())
        return;
    const String name = ToNarrow(key);
    const int count = m_pVersionDef->GetItemCount(name);
    // SetKey selects the key whose items GetItem reads by index below, so it has to succeed before
    // the loop.
    if (count <= 0 || !m_pVersionDef->SetKey(name))
        return;

    CVideoSystem* videos = CVIDEOSYSTEM();
    if (!m_hWnd)
        return;
    videos->SetWindow(m_hWnd, width, height, fullscreen);
    if (!videos->Init())
        return;

    WStringList names;
    for (int i = 0; i < count; ++i)
        names.push_back(ToWide(m_pVersionDef->GetItem(uint32(i))));
    videos->SetPlaylist(names, u"introextro");

    // Meanwhile the window procedure hands the window to the video system.
    m_bPlayingVideo = true;
    // The flag covers Play alone and is cleared before Shutdown.
    videos->Play();
    m_bPlayingVideo = false;
    videos->Shutdown();
}
