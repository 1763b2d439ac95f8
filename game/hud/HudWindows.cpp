/*
 * Finds HUD windows and their controls by name and opens, closes, raises or voices them. The
 * window functions resolve a class name through FindHudWindow, whose null result for an unknown
 * name they pass over quietly. The speech functions share the audio system's one m_SpeechSound
 * handle, so releasing or querying speech concerns whatever sound that handle holds, whoever
 * started it.
 */
#include "game/hud/HudWindows.h"

#include <cmath>
#include <limits>

#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gui/Button.h"
#include "base/gui/Container.h"
#include "base/gui/GuiIds.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"

gui::Component* FindHudControl(gui::Container* window, const WString& name, int32 typeId)
{
    // A null window gives null without a log entry; only a control missing from an existing window
    // is reported.
    gui::Component* control = window ? window->Find(name, typeId, false, false) : nullptr;
    if (!control && window)
        ErrorAt(u"HudWindows", __LINE__)->DebugFormat(u"Gui problem in Container [#]. Could not get [#]",
                                                     window->GetName(), name);
    return control;
}

int32 HudMatrixRows(gui::Container* window, const WString& firstCopy)
{
    auto* first = FindHudControl<gui::Text>(window, firstCopy);
    int32 columns = -1;
    int32 rows = -1;
    // -1 tells a missing or unindexed control apart from a matrix of 0 rows.
    if (!first || !first->GetVectorSize(columns, rows) || columns < 0 || rows < 0)
        return -1;
    return rows;
}

uint32 HudTicks(float seconds)
{
    const float tick = gui::GuiHost::Get()->GetTickLength();
    const double ticks = static_cast<double>(seconds) / static_cast<double>(tick > 0.0f ? tick : 0.02f);
    // Written as a negation so that NaN gives 0 too, like zero and negative times. Fractions are
    // cut: at 0.02 seconds a tick, 0.03 seconds make 1 tick.
    if (!(ticks > 0.0))
        return 0;
    constexpr double kMost = std::numeric_limits<uint32>::max();
    // Clamped before the cast, since converting a double beyond the range of uint32 is undefined.
    return ticks >= kMost ? std::numeric_limits<uint32>::max() : static_cast<uint32>(ticks);
}

String CurrentHudState()
{
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    return application ? application->GetCurrentState() : String();
}

GuiAppContainer* FindHudWindow(const char* className)
{
    GameWindowAccessor accessor = FindWindowAccessor(className);
    return accessor ? accessor() : nullptr;
}

bool IsHudWindowUp(const gui::Container* window)
{
    // Opening counts as up, so a toggle during the opening closes the window, and one during the
    // closing opens it again.
    return window && (window->IsOpening() || window->IsOpen());
}

void RaiseHudWindow(const char* className)
{
    GuiAppContainer* window = FindHudWindow(className);
    if (IsHudWindowUp(window) && gui::Manager::Exists())
        GUIMANAGER()->BringToFront(window);
}

void ToggleHudWindow(const char* className)
{
    GuiAppContainer* window = FindHudWindow(className);
    if (!window)
        return;
    if (IsHudWindowUp(window))
        window->Close();
    else
        window->Open();
}

uint32 PlayHudSpeech(const WString& audio)
{
    if (audio.empty() || !AudioSystem::Exists())
        return 0;
    MessageSystem::PlayAudioEntry(audio, OneShotSpeech, 1.0f);
    return AUDIOSYSTEM()->m_SpeechSound;
}

void ReleaseHudSpeech()
{
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->ReleaseSound(AUDIOSYSTEM()->m_SpeechSound);
}

uint32 CurrentHudSpeech()
{
    return AudioSystem::Exists() ? AUDIOSYSTEM()->m_SpeechSound : 0;
}

bool IsHudSpeechPlaying()
{
    const AudioSystem* audio = AudioSystem::Exists() ? AUDIOSYSTEM() : nullptr;
    return audio && audio->GetDevice() && audio->IsSoundPlaying(audio->m_SpeechSound);
}

bool InitHudButton(gui::Container* window, const WString& name, gui::Button*& out, Callback<void>* callback)
{
    out = nullptr;
    if (!FindHudControl<gui::Button>(window, name))
    {
        // The callback is given up by the caller in either case: freed here when the button is
        // missing, otherwise handed on to InitButton.
        FreeCallback(callback);
        return false;
    }
    return InitButton(window, name, out, callback, gui::evtClicked, true);
}
