/*
 * Runs a spoken dialog entry: it hides the rows, closes the previous text, then shows the new one
 * with its placeholders filled from one of three sources. Without a text it ends or restarts the
 * dialog at once. It can also move the conversation on by itself, through the text window or the
 * first visible row. The shown flag lives across runs until a reset and decides whether the rows
 * wait for the text.
 */
#include "game/dialogs/DialogEntryText.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableText.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/DialogEntryTargets.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/dialogs/GuiMultipleChoiceEntry.h"
#include "game/objectwindows/ObjectAction.h"

void DialogEntryText::Advance()
{
    GuiDialogText* text = GUIDIALOGTEXT();
    if (text->IsOpen())
        return text->OnContinuePressed();
    // Returning from the loop limits this to one press; further visible rows are not touched.
    for (GuiMultipleChoiceEntry* row : GUIMULTIPLECHOICEDIALOG()->GetRows())
        if (row->IsVisible())
            return row->OnRowPressed();
}

void DialogEntryText::OnShow()
{
    StartQuest(m_sQuestOnSetEntries);
}

void DialogEntryText::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // This closes the text window, so it has to precede showing the new text, which opens it
    // again.
    DialogEntryTargets::HideRowsUntilText(m_bShown);
    // With nothing to say there is no continue to wait for, so the restart or the close happens
    // immediately.
    if (GetText().empty())
    {
        if (GetRestart())
            dialog->RestartDialog();
        else
        {
            dialog->Close();
            ObjectAction::DeselectObject(false);
        }
        return;
    }
    // Buy takes precedence if both flags are set.
    if (m_bBuyButton)
        ShowInPlaceOfContinue(u"buy");
    else if (m_bSellButton)
        ShowInPlaceOfContinue(u"sell");
    ShowWithValues();
    // With a text on screen the restart is only marked as pending, unlike the immediate one above.
    if (GetRestart())
    {
        dialog->m_bRestartPending = true;
        dialog->HideAllRows();
    }
}

void DialogEntryText::ShowWithValues()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    GuiDialogText* text = GUIDIALOGTEXT();
    // The sources exclude each other in this order: object variable, pending value, inserted
    // values. A pending value stays stored when the object variable is used.
    if (!m_sParameterHashKeyString.empty())
        return ShowObjectValue();
    if (!dialog->m_sPendingValue.empty())
    {
        // Copied and cleared before showing, so the value serves one text only.
        const WString value = dialog->m_sPendingValue;
        dialog->m_sPendingValue.clear();
        return text->ShowTextWithValues(GetText(), value, WString(), WString(), dialog->m_sTextFolder);
    }
    if (m_Values.empty())
        return text->ShowText(GetText(), dialog->m_sTextFolder);
    // The text window takes exactly three values. A longer list is logged and no text is shown.
    if (m_Values.size() > 3)
    {
        ErrorAt(u"DialogEntryText", __LINE__)->Console(false, u"Text entry has invalid number of values!");
        return;
    }
    // Pads short lists with empty strings: two values a and b are passed as a, b and an empty
    // third.
    const auto value = [this](std::size_t i) { return i < m_Values.size() ? m_Values[i] : WString(); };
    text->ShowTextWithValues(GetText(), value(0), value(1), value(2), dialog->m_sTextFolder);
}

void DialogEntryText::ShowObjectValue()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (m_ValueKey == HashKey())
        m_ValueKey = HashKeyCache::GetKey(m_sParameterHashKeyString);
    const STDvector<uint32> ids = DialogEntryTargets::Find(m_Object);
    // Number 2 with 5 ids visits the two lowest; number 0 visits all 5.
    const std::size_t visits = m_Object.m_uNumber > 0 ? std::min<std::size_t>(m_Object.m_uNumber, ids.size()) : ids.size();
    WString name;
    WString value;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    for (std::size_t i = 0; i < visits; ++i)
    {
        GameObjectPtr object;
        if (!objects->GetObject(ids[i], &object) || !object)
            continue;
        // Name and value are overwritten on each pass, so both come from the last object fetched.
        // With none fetched they stay empty.
        name = object->HasVariable<WString>(OBJECTNAME) ? object->GetVariable<WString>(OBJECTNAME) : WString();
        // Cleared so that a conversion that writes nothing cannot leave the previous object's
        // value beside this object's name.
        value.clear();
        DialogEntryTargets::VisitType(m_sParameterDatatype, [&]<class T>(DialogValueType<T>) {
            GetVariableAsWString<T>(m_ValueKey, value, object);
        });
    }
    const WString variable = LANGUAGE()->GetEntry(ToWide(m_sParameterHashKeyString)).textual;
    // The marks are filled in this order: variable, object name, value.
    GUIDIALOGTEXT()->ShowTextWithValues(GetText(), variable, name, value, dialog->m_sTextFolder);
}
