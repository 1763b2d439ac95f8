/*
 * Shows a date and a time text and refreshes them from the calendar on tick events while the
 * window is shown. BuildControls must find both texts before any other method has an effect. Show
 * registers the tick handler, and Hide and the destructor remove it, all passing the same
 * m_bUpdateRegistered flag.
 */
#include "game/frontend/GuiDate.h"

#include "base/ai/CalendarLogic.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiGlobals.h"

GuiDate* GUIDATE()
{
    return GuiDate::Instance();
}

GuiDate::GuiDate() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"date") {}

// The handler's callback holds a pointer to this object, so it must not outlive it.
GuiDate::~GuiDate()
{
    UnregisterTickHandler(kUpdateHandler, m_bUpdateRegistered);
}

bool GuiDate::BuildControls()
{
    if (m_bInitialised)
        return true;
    m_pDateText = static_cast<gui::Text*>(Find(u"date", gui::Text::TYPE, true, true));
    m_pTimeText = static_cast<gui::Text*>(Find(u"time", gui::Text::TYPE, true, true));
    if (!m_pDateText || !m_pTimeText)
        return false;
    // Loading marks the window loaded only after this: the texts are set here directly.
    m_bInitialised = true;
    UpdateTexts();
    return true;
}

// Puts in the language file's own entries, which stand until the first tick replaces them.
void GuiDate::UpdateTexts()
{
    if (!m_bInitialised)
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"date");
    m_pTimeText->SetText(language->GetEntry(u"time").textual, true);
    m_pDateText->SetText(language->GetEntry(u"date").textual, true);
}

void GuiDate::Show()
{
    if (!m_bInitialised)
        return;
    using Handler = MethodCallback1Param<GuiDate, bool, const EventData&>;
    RegisterTickHandler(kUpdateHandler, NewCallback<Handler>(this, &GuiDate::OnUpdateEvent), 0,
                        m_bUpdateRegistered);
    UpdateTexts();
    GuiAppContainer::Show();
}

void GuiDate::Hide()
{
    if (!m_bInitialised)
        return;
    // The handler goes last, after the window is hidden.
    SetVisible(false);
    GuiAppContainer::Hide();
    UnregisterTickHandler(kUpdateHandler, m_bUpdateRegistered);
}

bool GuiDate::OnUpdateEvent(const EventData&)
{
    if (!m_bInitialised)
        return false;
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    LanguageImpl* language = LANGUAGE();
    // The folder is state of the shared language object, and UpdateTexts selects another one, so
    // it is set again before each lookup.
    language->SetFolder(u"global");
    WString time = language->GetEntry(CalendarLogic::GetWeekdayName(date.m_uWeekday)).textual;
    time += u"  ";
    time += ClockText();
    m_pTimeText->SetText(time, true);
    // Day, month and year are joined by dots: 12, 10 and 2009 give "12.10.2009".
    WString text;
    AppendTwoDigits(text, date.m_uDay);
    text += u'.';
    AppendTwoDigits(text, date.m_uMonth);
    text += u'.';
    text += ToWString(static_cast<unsigned long long>(date.m_uYear));
    m_pDateText->SetText(text, true);
    return true;
}
