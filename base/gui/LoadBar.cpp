#include "base/gui/LoadBar.h"

#include <algorithm>

#include "base/gui/ContainerLoad.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"

namespace gui
{
const int32 LoadBar::TYPE = NextComponentTypeId();

namespace
{
constexpr int32 kLoadBarFadeTicks = 20;

// Found in the layout (a blank one made and reported when missing), then moved on top.
template <class T>
T* TakeLoadBarPart(Container* bar, Container* layout, const char16_t* name)
{
    auto* part = static_cast<T*>(layout->Find(name, T::TYPE, true, true));
    if (part)
        bar->AddChild(part, true, true);
    return part;
}
} // namespace

LoadBar::LoadBar() : Container(nullptr, TYPE) {}

LoadBar::~LoadBar()
{
    if (m_pUpdate)
        FreeCallback(m_pUpdate);
    if (m_pRender)
        FreeCallback(m_pRender);
}

bool LoadBar::Build()
{
    if (m_bInitialised)
        return true;
    Manager* manager = GUIMANAGER();
    manager->AddChild(this, true, true);
    SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    m_pLayout = LoadContainer(nullptr, u"loadscreen", true);
    if (!m_pLayout)
    {
        ErrorAt(u"LoadBar", 56)->Debug(u"Could not load the container");
        return false;
    }
    AddChild(m_pLayout, true, true);

    // Later parts lie on top of earlier ones.
    m_pBar = TakeLoadBarPart<Picture>(this, m_pLayout, u"loadscreenbar");
    Picture* right = TakeLoadBarPart<Picture>(this, m_pLayout, u"initial_right");
    Picture* left = TakeLoadBarPart<Picture>(this, m_pLayout, u"initial_left");
    TakeLoadBarPart<Picture>(this, m_pLayout, u"loadingtext");
    TakeLoadBarPart<Picture>(this, m_pLayout, u"versiontext");
    m_pLoadingText = TakeLoadBarPart<Text>(this, m_pLayout, u"loadingtext");
    m_pVersionText = TakeLoadBarPart<Text>(this, m_pLayout, u"versiontext");
    if (!m_pBar || !right || !left || !m_pLoadingText || !m_pVersionText)
        return false;
    for (Text* text : {m_pLoadingText, m_pVersionText})
        text->SetColor(1.0f, 1.0f, 1.0f, 1.0f, true);

    m_iBarX = m_pBar->GetPixelX();
    m_iBarY = m_pBar->GetPixelY();
    m_iBarWidth = m_pBar->GetPixelWidth();
    m_iBarHeight = m_pBar->GetPixelHeight();
    if (const GuiRect* source = m_pBar->GetTextureRect())
        m_kBarTextureRect = *source;
    m_iBarTextureWidth = m_kBarTextureRect.right - m_kBarTextureRect.left;

    AddFadeController(this, 1.0f, kLoadBarFadeTicks, kLoadBarFadeTicks);
    UpdateBar();
    m_bInitialised = true;
    return true;
}

void LoadBar::SetVersionText(const WString& text)
{
    if (m_pVersionText)
        m_pVersionText->SetText(text, true);
}

const WString& LoadBar::GetLoadingText() const
{
    static const WString s_empty;
    return m_pLoadingText ? m_pLoadingText->GetText() : s_empty;
}

void LoadBar::SetUpdateCallback(Callback<void>* callback)
{
    if (m_pUpdate)
        FreeCallback(m_pUpdate);
    m_pUpdate = callback;
}

void LoadBar::SetRenderCallback(Callback<bool>* callback)
{
    if (m_pRender)
        FreeCallback(m_pRender);
    m_pRender = callback;
}

void LoadBar::RunFrame()
{
    if (m_pUpdate)
        m_pUpdate->Invoke();
    if (m_pRender)
        m_pRender->Invoke();
}

void LoadBar::UpdateBar()
{
    if (!m_pBar)
        return;
    // More steps than announced keep the bar full rather than running past its end.
    const int32 done = std::clamp(m_iDone, 0, std::max(m_iSteps, 0));
    const auto share = [&](int32 full) {
        return m_iSteps > 0 ? static_cast<int32>(static_cast<float>(full) / static_cast<float>(m_iSteps) *
                                                 static_cast<float>(done))
                            : 0;
    };
    m_pBar->SetPixelRect(m_iBarX, m_iBarY, share(m_iBarWidth), m_iBarHeight, true);
    GuiRect source = m_kBarTextureRect;
    source.right = source.left + share(m_iBarTextureWidth);
    m_pBar->SetTextureRect(source);
}

void LoadBar::Begin(int32 steps)
{
    m_iSteps = steps;
    m_iDone = 0;
    if (!m_bInitialised)
        return;
    m_pLoadingText->SetText(WString(), true);
    // A state change begins again right after the last one closed the bar, with no tick
    // between: one step lets the finished fade-in see the closing and start afresh.
    if (!m_bClosed)
        UpdateControllers();
    Open();
    UpdateControllers();
    UpdateBar();
    GuiHost& host = *GuiHost::Get();
    m_fFadeClock = host.GetClockSeconds();
    m_fFadeCredit = 0.0f;
    if (!m_bFadeSkipped)
        RunFrame();
    host.ForceCursor(cursorLoad);
    // Returns only once the fade-in has ended; a fade that cannot run must not hang the
    // program.
    for (int32 round = 0; m_bOpening; ++round)
    {
        if (round > 4 * kLoadBarFadeTicks)
        {
            OnOpened();
            break;
        }
        host.ForceCursor(cursorLoad);
        StepFadeIn();
        // The frame after the last step is left to what follows the fade: drawn here, a
        // slow one would make the fade wait for it.
        if (m_bOpening)
            RunFrame();
    }
    host.SetCursor(cursorLoad);
}

void LoadBar::StepFadeIn()
{
    const GuiHost& host = *GuiHost::Get();
    const float now = host.GetClockSeconds();
    const float tick = host.GetTickLength();
    m_fFadeCredit += now - m_fFadeClock;
    m_fFadeClock = now;
    // Every frame steps once at least, so a fast frame rate still shows every step.
    int32 due = 1;
    if (m_bFadeSkipped)
        due = kLoadBarFadeTicks;
    else if (tick > 0.0f && m_fFadeCredit >= tick)
        due = static_cast<int32>(std::min(m_fFadeCredit / tick, static_cast<float>(kLoadBarFadeTicks)));
    m_fFadeCredit = std::max(0.0f, m_fFadeCredit - static_cast<float>(due) * tick);
    for (; due > 0 && m_bOpening; --due)
        UpdateControllers();
}

void LoadBar::Step(const WString& label, const WString& parameter)
{
    GuiHost& host = *GuiHost::Get();
    host.SetCursor(cursorLoad);
    if (m_pLoadingText)
    {
        LanguageImpl* language = LANGUAGE();
        language->SetFolder(u"loadscreen");
        WString text = language->GetEntry(label).textual;
        ReplaceFirst(text, u"#", parameter);
        m_pLoadingText->SetText(text, true);
    }
    RunFrame();
    host.ForceCursor(cursorLoad);
    ++m_iDone;
    UpdateBar();
    UpdateControllers();
    RunFrame();
}

void LoadBar::Close()
{
    if (Manager::Exists())
        GUIMANAGER()->RefreshHover();
    // A bar never opened stays closed rather than waiting for a fade that never runs.
    if (m_bClosed || m_bClosing)
        return;
    Container::Close();
}
} // namespace gui
