/*
 * Keeps a progress bar and one line of text in step with a time span written beforehand.
 * BuildControls binds the two widgets, Open makes sure they are loaded, and Show sets the bar back
 * to zero and puts the stored message on screen. After that each SetProgress call turns a game
 * time into a share of the span and replaces the message with a clock line.
 */
#include "game/frontend/GuiDayChange.h"

#include <cmath>

#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/frontend/GuiGlobals.h"

GuiDayChange* GUIDAYCHANGE()
{
    return GuiDayChange::Instance();
}

GuiDayChange::GuiDayChange() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"daychange") {}

bool GuiDayChange::BuildControls()
{
    if (m_bInitialised)
        return true;
    auto* bar = static_cast<gui::Picture*>(Find(u"daychangebar", gui::Picture::TYPE, true, true));
    if (bar)
        m_pProgressBar = InitLifeBar(this, u"daychangebarback", bar, true);
    if (!m_pProgressBar)
        return false;
    ResetBar();
    if (!GetGuiComponent(u"daychangetext", this, m_pText))
        return false;
    // A message set before the controls existed was only stored, so it reaches the text here.
    m_pText->SetText(m_sMessage, true);
    return true;
}

void GuiDayChange::Open()
{
    if (!m_bInitialised && !IsDeferred())
        LoadGuiLayer(true);
    GuiAppContainer::Open();
}

void GuiDayChange::Show()
{
    GuiAppContainer::Show();
    if (m_pText)
        m_pText->SetText(m_sMessage, true);
    ResetBar();
}

void GuiDayChange::ResetBar()
{
    if (!m_pProgressBar)
        return;
    m_pProgressBar->SetValue(0.0f);
    m_pProgressBar->UpdateBars();
    m_pProgressBar->UpdateTooltip();
}

float GuiDayChange::GetProgress() const
{
    return m_pProgressBar ? m_pProgressBar->GetValue() : 0.0f;
}

void GuiDayChange::SetProgress(int64 now)
{
    if (m_pProgressBar)
    {
        // An empty span past its start counts as gone; a damaged (reversed or NaN) one as not begun.
        const double span = static_cast<double>(m_iEndTime) - static_cast<double>(m_iStartTime);
        // Times are subtracted as doubles, so distant int64 values cannot overflow. Start 1000,
        // end 5000 and now 2000 give 1000 / 4000 = 0.25.
        const double gone = static_cast<double>(now) - static_cast<double>(m_iStartTime);
        double fraction = span < 0.0 ? 0.0 : span == 0.0 ? (gone > 0.0 ? 1.0 : 0.0) : gone / span;
        // The negated comparison is also true for NaN, and it brings times before the start to
        // zero.
        if (!(fraction > 0.0))
            fraction = 0.0;
        m_pProgressBar->SetValue(static_cast<float>(std::min(fraction, 1.0)));
        m_pProgressBar->UpdateBars();
        m_pProgressBar->UpdateTooltip();
    }
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"daychange");
    WString text = language->GetEntry(u"daychange").textual;
    ReplaceFirst(text, u"#", ClockText());
    // Only the widget gets the clock line; m_sMessage is untouched, so the next Show brings the
    // message back.
    if (m_pText)
        m_pText->SetText(text, true);
}

void GuiDayChange::SetMessage(const WString& key, const WString& folder)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    m_sMessage = language->GetEntry(key).textual;
    if (m_pText)
        m_pText->SetText(m_sMessage, true);
}
