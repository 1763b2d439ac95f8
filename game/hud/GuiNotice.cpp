/*
 * Queues short texts and shows them one after another in a single window. The AddNotice forms
 * build the text and hand it to QueueNotice, which drops repeats and starts ShowNext when nothing
 * shows. ShowNext and Close call each other: Close moves on to the next waiting notice and really
 * closes only with an empty queue, and ShowNext calls Close only when the queue has run out. An
 * empty m_sCurrentKey means that no notice shows, so each path that ends one has to clear or
 * replace it.
 */
#include "game/hud/GuiNotice.h"

#include <algorithm>
#include <cmath>

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/events/NoticeSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

namespace
{
float NoticeColour(float value)
{
    // The finite test comes first because clamp would let NaN through. So 1.7 becomes 1, -0.2
    // becomes 0 and NaN becomes 0.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}
} // namespace

GuiNotice* GUINOTICE()
{
    return GuiNotice::Instance();
}

GuiNotice::GuiNotice() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"notice") {}

bool GuiNotice::EnsureLayout()
{
    return EnsureLoaded();
}

void GuiNotice::AddNotice(NoticeData notice)
{
    AddNoticeFilled(std::move(notice), {});
}

void GuiNotice::AddNotice(NoticeData notice, const WString& value)
{
    // The list holds pointers, not copies, so the strings have to live until AddNoticeFilled
    // returns. The number forms below keep theirs in local variables for that reason.
    AddNoticeFilled(std::move(notice), {&value});
}

void GuiNotice::AddNotice(NoticeData notice, const WString& first, const WString& second)
{
    AddNoticeFilled(std::move(notice), {&first, &second});
}

void GuiNotice::AddNotice(NoticeData notice, int64 value)
{
    const WString text = ToWString(static_cast<long long>(value));
    AddNoticeFilled(std::move(notice), {&text});
}

void GuiNotice::AddNotice(NoticeData notice, int64 first, int64 second)
{
    const WString texts[2] = {ToWString(static_cast<long long>(first)), ToWString(static_cast<long long>(second))};
    AddNoticeFilled(std::move(notice), {&texts[0], &texts[1]});
}

void GuiNotice::AddNoticeFilled(NoticeData notice, std::initializer_list<const WString*> values)
{
    if (!EnsureLayout())
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"message");
    // Text already set in the notice is overwritten here; a notice with finished text goes
    // straight to QueueNotice.
    notice.m_sText = language->GetEntry(ToWide(notice.m_sKey)).textual;
    // Each value takes the first "#" still left: "# of #" with 3 and 10 becomes "3 of 10".
    for (const WString* value : values)
        ReplaceFirst(notice.m_sText, u"#", *value);
    QueueNotice(notice);
}

void GuiNotice::QueueNotice(NoticeData& notice)
{
    if (!EnsureLayout())
        return;
    // The load screen of the online client loses its notices.
    if (HasNetworkMode(BaseApplication::kClient) && gui::Manager::Exists())
        if (const gui::LoadBar* bar = GUIMANAGER()->GetLoadBar(); bar && (bar->IsOpening() || bar->IsOpen()))
            return;
    if (!m_pText)
        return;
    if (!m_sCurrentKey.empty() && notice.m_sKey == m_sCurrentKey)
    {
        // The new text is not shown even if it differs, since the comparison is by key alone. Only
        // the count towards the fade-out starts again.
        m_uTickCount = 0;
        return;
    }
    // Waiting notices are compared by text, not by key, so two of the same key with different
    // numbers can both wait.
    if (std::any_of(m_queue.begin(), m_queue.end(),
                    [&](const NoticeData& queued) { return queued.m_sText == notice.m_sText; }))
        return;
    m_queue.push_back(notice);
    // While another notice shows, the new one just waits; Close will bring it up.
    if (m_sCurrentKey.empty())
        ShowNext();
}

void GuiNotice::ShowNext()
{
    if (!m_bInitialised)
        return;
    // The loop runs on only past keys without settings. The first notice that can be shown leaves
    // the method.
    while (!m_queue.empty())
    {
        const NoticeData notice = m_queue.front();
        m_queue.pop_front();
        m_sCurrentKey = notice.m_sKey;
        const NoticeSettings* settings = NOTICESYSTEM()->GetSettings(m_sCurrentKey);
        if (!settings)
        {
            // A key the settings lack would hold every later notice back: it is passed over.
            ErrorAt(u"GuiNotice", __LINE__)->ConsoleFormat(u"No notice settings for #", ToWide(m_sCurrentKey));
            m_sCurrentKey.clear();
            continue;
        }
        // A time of zero or less means no fade-out: the notice then stays until it is clicked away
        // or cleared.
        m_bAutoFade = settings->m_fAutoFadeOut > 0.0f;
        m_uTickCount = 0;
        m_uTickLimit = m_bAutoFade ? HudTicks(settings->m_fAutoFadeOut) : 0;
        m_pText->SetColor(NoticeColour(settings->m_afFontColor[0]), NoticeColour(settings->m_afFontColor[1]),
                          NoticeColour(settings->m_afFontColor[2]), NoticeColour(settings->m_afFontColor[3]), true);
        m_pText->SetFont(settings->m_sFontName, settings->m_iFontSize);
        m_pText->SetText(notice.m_sText, true);
        // The speech is looked up by m_sCurrentKey, which therefore has to be set before this
        // call.
        SpeakShownNotice();
        GuiAppContainer::Open();
        RaiseHudWindow("GuiCommand");
        return;
    }
    // The queue is empty here, so Close cannot come back to this method.
    Close();
}

void GuiNotice::SpeakShownNotice()
{
    LanguageImpl* language = LANGUAGE();
    const WString key = ToWide(m_sCurrentKey);
    // A speech still playing is not cut off: the notice then shows silently.
    if (language->FindEntry(key).audio.empty() || IsHudSpeechPlaying())
        return;
    const WString context = u"audio";
    const WString audio = language->GetEntry(key, &context).audio;
    // An audio entry equal to the key itself counts as no speech. The handle 0 stands for none,
    // which Close relies on.
    m_uSpeech = audio.empty() || audio == key ? 0 : PlayHudSpeech(audio);
}

void GuiNotice::Update()
{
    if (!m_bInitialised || IsClosed())
        return;
    GuiAppContainer::Update();
    if (!m_bAutoFade)
        return;
    // The count goes up before the test, so a limit of 30 closes the notice on the 30th update
    // after it was shown or repeated.
    if (++m_uTickCount >= m_uTickLimit)
    {
        m_sCurrentKey.clear();
        Close();
    }
}

void GuiNotice::Close()
{
    if (!m_bInitialised)
        return;
    if (!m_queue.empty())
    {
        // When another notice follows, the running speech is forgotten but not stopped.
        // SpeakShownNotice then finds it still playing and leaves the next notice silent.
        m_uSpeech = 0;
        ShowNext();
        return;
    }
    m_sCurrentKey.clear();
    m_bAutoFade = false;
    // Speech is released only if it is still the one this notice started; a later speech from
    // elsewhere plays on.
    if (m_uSpeech != 0 && m_uSpeech == CurrentHudSpeech())
        ReleaseHudSpeech();
    m_uSpeech = 0;
    if (!IsClosed() && !IsClosing())
        GuiAppContainer::Close();
}

void GuiNotice::ClearNotices()
{
    // The queue is emptied before Close, which would otherwise show the next waiting notice.
    m_queue.clear();
    m_sCurrentKey.clear();
    Close();
}

bool GuiNotice::IsShowing(const String& key) const
{
    // A window that is fading out counts as showing nothing.
    if (!IsOpening() && !IsOpen())
        return false;
    return key.empty() ? !m_sCurrentKey.empty() : key == m_sCurrentKey;
}

void GuiNotice::OnClicked()
{
    Close();
}

bool GuiNotice::BuildControls()
{
    using Click = MethodCallback<GuiNotice>;
    m_pBack = FindHudControl<gui::Picture>(this, u"noticeback");
    if (m_pBack)
        m_pBack->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiNotice::OnClicked));
    m_pText = FindHudControl<gui::Text>(this, u"notice");
    if (m_pText)
        m_pText->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiNotice::OnClicked));
    // The background, the text and the exit button share one handler, so a click on any of them
    // removes the notice.
    const bool exit = InitButton(this, u"exit", m_pExit, NewCallback<Click>(this, &GuiNotice::OnClicked),
                                 gui::evtClicked, true);
    if (m_pText)
        BringToFront(m_pText);
    // All three parts are looked up before the result is judged; a single missing one fails the
    // build.
    return m_pBack && m_pText && exit;
}

void GuiNotice::CreateMoveControllers()
{
    gui::AddFadeController(this, 1.0f, static_cast<int32>(m_uTimeMovingIn), static_cast<int32>(m_uTimeMovingOut));
}
