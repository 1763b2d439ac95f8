/*
 * Shows a list of texts one after another, each fading in, holding, fading out and pausing. Start
 * turns the seconds into ticks and opens the window; Update counts the ticks and moves the index;
 * GetAlpha and Draw derive the picture from those two numbers. After the last text it loops, or
 * fires its finished event and closes.
 */
#include "base/gui/Countdown.h"

#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiRenderer.h"
#include "base/gui/StdControllers.h"

namespace gui
{
const int32 Countdown::TYPE = NextComponentTypeId();

namespace
{
// Text alignment bits: fit and centred in a text's own rectangle, also vertically in the
// shared one.
constexpr uint32 kOwnRectAlignment = 64 | 2;
constexpr uint32 kDefaultRectAlignment = 64 | 4 | 2;
constexpr float kCountdownFadeSeconds = 0.5f;

int32 SecondsToTicks(float seconds)
{
    const float tick = GuiHost::Get()->GetTickLength();
    // Fractions are cut: 0.5 seconds at a tick of 0.2 give 2.
    return tick > 0.0f ? static_cast<int32>(seconds / tick) : 0;
}
} // namespace

Countdown::Countdown() : Container(nullptr, TYPE) {}

Countdown::~Countdown() = default;

void Countdown::Start(const WStringList& texts, float fadeIn, float hold, float fadeOut, float pause,
                      const STDvector<GuiRect>& rects, const GuiColor& colour, int32 font, bool modal)
{
    m_kColor = colour;
    m_iFont = font;
    m_rects = rects;
    m_texts = texts;
    m_iFadeIn = SecondsToTicks(fadeIn);
    m_iHold = SecondsToTicks(hold);
    m_iFadeOut = SecondsToTicks(fadeOut);
    m_iPause = SecondsToTicks(pause);
    m_iTicksPerText = m_iFadeIn + m_iHold + m_iFadeOut + m_iPause;
    m_iTicks = 0;
    m_iIndex = 0;
    m_bModal = modal;
    m_iTextCount = static_cast<int32>(m_texts.size());
    m_bStopped = false;
    Open();
}

void Countdown::StartSimple(const WStringList& texts, float fadeIn, float hold, float fadeOut, float pause,
                            const GuiRect& rect, const GuiColor& colour, int32 font, bool modal)
{
    // Stored before Start opens the window; the empty rectangle list sends every text to it.
    m_kDefaultRect = rect;
    Start(texts, fadeIn, hold, fadeOut, pause, {}, colour, font, modal);
}

void Countdown::Update()
{
    if (m_bClosed)
        return;
    // A stopped countdown still updates as a container; only its text clock stands still.
    Container::Update();
    if (m_bStopped)
        return;
    // The counter runs from 0 to m_iTicksPerText inclusive, so a total of 8 lasts 9 updates.
    if (++m_iTicks <= m_iTicksPerText)
        return;
    m_iTicks = 0;
    if (++m_iIndex < m_iTextCount)
        return;
    if (m_bLoop)
    {
        m_iIndex = 0;
        return;
    }
    FireEvent(evtCountdownFinished);
    Close();
}

float Countdown::GetAlpha() const
{
    // With 2 ticks in, 3 hold and 2 out, ticks 0 to 7 give 0, 0.5, 1, 1, 1, 1, 0.5, 0. A zero fade
    // length is never divided by, as its branch is not reached.
    const int32 n = m_iTicks;
    if (n < m_iFadeIn)
        return static_cast<float>(n) / static_cast<float>(m_iFadeIn);
    if (n < m_iFadeIn + m_iHold)
        return 1.0f;
    if (n >= m_iFadeIn + m_iHold + m_iFadeOut)
        return 0.0f;
    return static_cast<float>(m_iFadeIn + m_iHold + m_iFadeOut - n) / static_cast<float>(m_iFadeOut);
}

void Countdown::Draw()
{
    if (!m_bVisible || m_iIndex >= m_iTextCount || m_iIndex < 0)
        return;
    IGuiRenderer* renderer = GuiHost::Get()->GetRenderer();
    if (!renderer)
        return;
    GuiColor colour = m_kColor;
    // The alpha of the colour given to Start is overwritten.
    colour.a = GetAlpha();
    renderer->SelectFont(m_iFont);
    const WString& text = m_texts[static_cast<size_t>(m_iIndex)];
    // Texts beyond the end of the rectangle list use the shared rectangle.
    const bool own = !m_rects.empty() && static_cast<size_t>(m_iIndex) < m_rects.size();
    renderer->DrawText(own ? m_rects[static_cast<size_t>(m_iIndex)] : m_kDefaultRect, colour,
                       own ? kOwnRectAlignment : kDefaultRectAlignment, text.c_str(), static_cast<int32>(text.size()));
}

bool Countdown::InitFade()
{
    m_bInitialised = false;
    const int32 ticks = SecondsToTicks(kCountdownFadeSeconds);
    AddFadeController(this, 1.0f, ticks, ticks);
    m_bInitialised = true;
    return true;
}
} // namespace gui
