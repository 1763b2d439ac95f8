/*
 * Shows a message box with a text entry and writes the entered text back into the caller's record.
 * Init builds the controls and has to succeed before ShowEdit does anything. An empty entry blocks
 * answering in two ways: OnTextChanged disables the buttons, and the OnButton methods check again
 * before passing a press to MessageBoxW.
 */
#include "base/gui/TextEditDialog.h"

#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/EditText.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 TextEditDialog::TYPE = NextComponentTypeId();

TextEditDialog::TextEditDialog() : MessageBoxW(nullptr, TYPE) {}

TextEditDialog::TextEditDialog(Container* parent) : MessageBoxW(parent, TYPE) {}

TextEditDialog::~TextEditDialog() = default;

bool TextEditDialog::Init()
{
    // Cleared first and set again only at the very end, so that an Init that fails at any step
    // leaves ShowEdit answering codeCancel.
    m_bInitialised = false;
    m_bBuildFailed = false;
    if (!ReadStyle() || !LoadContainer(this, u"texteditdialog", false))
        return false;
    BuildControls(u"texteditdialogback", true);
    m_pEntry = static_cast<EditText*>(Find(u"texteditbox", EditText::TYPE, false, false));
    if (!m_pEntry)
    {
        // Reported like every missing element; an entry cannot be made blank.
        Find(u"texteditbox", EditText::TYPE, true, true);
        return false;
    }
    m_pEntry->AddEventCallback(evtTextChanged,
                               NewCallback<MethodCallback<TextEditDialog>>(this, &TextEditDialog::OnTextChanged));
    if (m_bBuildFailed)
        return false;
    // Applied after BuildControls and the entry lookup, when the controls that take the style
    // exist.
    SetTextColors(m_kTextColor, m_kTextShadowColor);
    SetFont(m_sFont, m_iFontSize);
    SetTextAlignment(m_sAlignmentHor, m_sAlignmentVer, m_sAlignment);
    Update();
    m_bInitialised = true;
    return true;
}

bool TextEditDialog::HasEntryText() const
{
    return m_pEntry && !m_pEntry->GetText().empty();
}

void TextEditDialog::OnButton1()
{
    if (HasEntryText())
        MessageBoxW::OnButton1();
}

void TextEditDialog::OnButton2()
{
    if (HasEntryText())
        MessageBoxW::OnButton2();
}

void TextEditDialog::OnButton3()
{
    if (HasEntryText())
        MessageBoxW::OnButton3();
}

// Applies to each existing button, whatever its code, so an empty entry disables a cancel button
// as well.
void TextEditDialog::OnTextChanged()
{
    const bool enabled = HasEntryText();
    for (Button* button : m_apButtons)
        if (button)
            button->SetEnabled(enabled);
}

int32 TextEditDialog::ShowEdit(EditRecord& record)
{
    if (!m_bInitialised)
        return codeCancel;
    m_bModal = record.modal;
    m_iChosen = -1;
    TranslateTexts(record.captionKey, record.textKey, record.folder);
    m_pEntry->SetLineLimit(record.lineLimit);
    m_pEntry->SetText(record.text);
    // Puts the cursor behind the given text, so typing continues it.
    m_pEntry->SetCursor(m_pEntry->GetLength());
    m_pEntry->m_iCharLimit = record.charLimit;
    m_pEntry->SetLineLimit(record.lineLimit);
    ShowButtons(record.codes, record.folder, false);
    // Enter in the entry confirms a dialog of one button wherever it stands (the user-name
    // dialog's Ok is its middle one), as it confirms with the first.
    int32 shown = 0;
    // Only buttons that have a code and also exist are counted. With codes only in the middle
    // place, shown is 1 and only is 1, so Return goes to the middle button. With two or more
    // buttons no key is added here.
    int32 only = -1;
    for (int32 i = 0; i < 3; ++i)
        if (record.codes[i] != codeNone && m_apButtons[i])
            ++shown, only = i;
    // The HasHotKey test keeps repeated calls from adding the same key again.
    if (shown == 1 && !m_apButtons[only]->HasHotKey(kKeyReturn))
        AddHotKey(kKeyReturn, m_apButtons[only]);
    m_pEntry->Activate();
    Open();
    // The text is stored whatever the answer was, so the caller has to look at the returned code
    // before using it.
    record.text = m_pEntry->GetText();
    return Answer(record.codes, record.modal);
}
} // namespace gui
