/*
 * Answers the GUI's requests by passing them on to the application object and to the event, cursor
 * and audio singletons. Questions to the application test the pointer first and fall back to zero
 * or an empty value. Sound calls first check that the audio system exists, so the GUI also runs
 * without one. Apart from unregistering, the event calls use the event system without such a
 * check, so it must be standing while the GUI works.
 */
#include "base/application/GuiApplicationWin.h"

#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/FileIndex.h"

namespace gui
{
GuiApplicationWin::GuiApplicationWin(Application* application) : m_pApplication(application) {}

GuiApplicationWin::~GuiApplicationWin() = default;

int32 GuiApplicationWin::GetScreenWidth() const
{
    return m_pApplication ? m_pApplication->m_iClientWidth : 0;
}

int32 GuiApplicationWin::GetScreenHeight() const
{
    return m_pApplication ? m_pApplication->m_iClientHeight : 0;
}

const FileIndex& GuiApplicationWin::GetMenuFolders() const
{
    // A reference is returned, so the fallback has to outlive the call; a local object would leave
    // it dangling.
    static const FileIndex s_empty;
    return m_pApplication ? m_pApplication->m_guiLayoutIndex : s_empty;
}

const WStringList& GuiApplicationWin::GetCastFolders() const
{
    static const WStringList s_empty;
    return m_pApplication ? m_pApplication->m_castFolders : s_empty;
}

WString GuiApplicationWin::GetInitDataPath() const
{
    // Takes the first init folder; without an application or any folder the base class answers.
    if (!m_pApplication || m_pApplication->m_initFolders.empty())
        return GuiHostDX::GetInitDataPath();
    return m_pApplication->m_initFolders.front();
}

bool GuiApplicationWin::RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                         int32 modifier, uint16 interval, uint16 level)
{
    // The event system takes over the callback, and frees it when it refuses the type.
    return EVENTSYSTEM()->RegisterCallback(name, callback, type, key, modifier, interval, level);
}

bool GuiApplicationWin::UnregisterCallback(int32 type, const String& name)
{
    // At shutdown the event system may be gone before the GUI.
    return EventSystem::Exists() && EVENTSYSTEM()->UnregisterCallback(type, name);
}

float GuiApplicationWin::GetTickLength() const
{
    return EVENTSYSTEM()->GetTickInterval();
}

float GuiApplicationWin::GetClockSeconds() const
{
    return m_pApplication ? m_pApplication->ReadClock() : 0.0f;
}

void GuiApplicationWin::GetMousePosition(int32& x, int32& y) const
{
    EVENTSYSTEM()->GetMousePosition(x, y);
}

bool GuiApplicationWin::IsKeyHeld(int32 key) const
{
    // With true, a key whose press some handler consumed still counts as held.
    return EVENTSYSTEM()->IsKeyDown(key, true);
}

uint16 GuiApplicationWin::GetDispatchLevel() const
{
    return EVENTSYSTEM()->GetCallbackLevel();
}

void GuiApplicationWin::SetDispatchLevel(uint16 level)
{
    // While the level is above 0, timer and repeat handlers below it are not called, and
    // unregistered handlers wait for their deletion until it is 0 again.
    EVENTSYSTEM()->SetCallbackLevel(level);
}

bool GuiApplicationWin::IsReplaying() const
{
    return EVENTSYSTEM()->IsReplaying();
}

void GuiApplicationWin::SetCursor(int32 number)
{
    CURSORSYSTEM()->SetCursor(number, false);
}

void GuiApplicationWin::ForceCursor(int32 number)
{
    CURSORSYSTEM()->SetCursor(number, true);
}

int32 GuiApplicationWin::PlayMessageSound(const WString& path)
{
    // 0 stands for no sound, also when there is no audio system.
    return AudioSystem::Exists() ? static_cast<int32>(AUDIOSYSTEM()->PlayMessageSound(path)) : 0;
}

int32 GuiApplicationWin::GetMessageSound() const
{
    return AudioSystem::Exists() ? static_cast<int32>(AUDIOSYSTEM()->m_MessageSound) : 0;
}

void GuiApplicationWin::ReleaseMessageSound()
{
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->ReleaseMessageSound();
}
} // namespace gui
