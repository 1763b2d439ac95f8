/*
 * Builds one row of a choice list from its layout and turns presses on it into calls on the
 * dialog. BuildControls fails only without the text or the background; the highlight and both
 * buttons are optional, so the later methods check the pointers they use. The selection is kept in
 * no flag: IsHighlighted reads it back from the highlight's visibility.
 */
#include "game/dialogs/GuiMultipleChoiceEntry.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"

GuiMultipleChoiceEntry::GuiMultipleChoiceEntry()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"dialogentry")
{
}

bool GuiMultipleChoiceEntry::BuildControls()
{
    using Click = MethodCallback<GuiMultipleChoiceEntry>;
    m_pTextField = FindHudControl<gui::Text>(this, u"dialogtext");
    m_pBackground = FindHudControl<gui::Picture>(this, u"dialogentry");
    if (!m_pTextField || !m_pBackground)
        return false;
    // The row's controls follow the row, which the dialog places over its template.
    BringToFront(m_pTextField);
    // Without a highlight the row offers nothing to press.
    m_pHighlight = static_cast<gui::Picture*>(Find(u"selectedentry", gui::Picture::TYPE, false, false));
    if (!m_pHighlight)
        return true;
    m_pHighlight->SetVisible(false);
    m_pButton = new gui::Button(this, gui::Button::TYPE);
    // The button takes the background's rectangle, so a press anywhere on the row counts.
    m_pButton->CopyRect(m_pBackground, true);
    BringToFront(m_pButton);
    m_pButton->AddEventCallback(gui::evtPressed, NewCallback<Click>(this, &GuiMultipleChoiceEntry::OnRowPressed));
    m_pButton->AddEventCallback(gui::evtDoubleClick,
                                NewCallback<Click>(this, &GuiMultipleChoiceEntry::OnRowConfirmed));
    // Looked up first, so that a layout without a continue button still builds a complete row,
    // confirmed by the double click alone.
    if (Find(u"continue", gui::Button::TYPE, false, false) &&
        InitButton(this, u"continue", m_pContinueButton,
                   NewCallback<Click>(this, &GuiMultipleChoiceEntry::OnRowConfirmed), gui::evtClicked, false) &&
        m_pContinueButton)
    {
        m_pContinueButton->SetEnabled(true);
        m_pContinueButton->SetVisible(false);
        // Raised after the row's button, which spans the whole row and would otherwise lie over
        // it.
        BringToFront(m_pContinueButton);
    }
    return true;
}

void GuiMultipleChoiceEntry::FillRow(const WString& text, bool visible, uint32 entryId)
{
    m_uEntryId = entryId;
    if (m_pTextField)
        m_pTextField->SetText(text, true);
    SetVisible(visible);
    // A row filled again must not keep the selection of the entry it offered before.
    DeselectRow();
}

void GuiMultipleChoiceEntry::DeselectRow()
{
    if (m_pHighlight)
        m_pHighlight->SetVisible(false);
    if (m_pContinueButton)
        m_pContinueButton->SetVisible(false);
}

void GuiMultipleChoiceEntry::OnRowPressed()
{
    if (m_pHighlight)
        m_pHighlight->SetVisible(true);
    if (m_pContinueButton)
        m_pContinueButton->SetVisible(true);
    // The row lights only itself; the dialog hears of it last, when the highlight already shows.
    GUIMULTIPLECHOICEDIALOG()->SelectRow(this);
}

void GuiMultipleChoiceEntry::OnRowConfirmed()
{
    GUIMULTIPLECHOICEDIALOG()->ChooseRow(this);
}

const WString& GuiMultipleChoiceEntry::GetRowText() const
{
    // The result is a reference, so the empty text has to outlive the call.
    static const WString s_none;
    return m_pTextField ? m_pTextField->GetText() : s_none;
}

bool GuiMultipleChoiceEntry::IsHighlighted() const
{
    return m_pHighlight && m_pHighlight->IsVisible();
}
