/*
 * Carries out the steps the entry classes build their Execute from. Selecting a row speaks its
 * button text through PlayAudio, while confirming it leads to Execute, which begins with
 * RunBaseStep, directly or inside RunOpening. The steps hand their results on through fields of
 * the dialog window: m_uCurrentEntry names the entry ShowCurrentEntry works from, while
 * m_bRowsWaitForText and m_bRestartPending put off what happens next. RunOpening therefore has to
 * come before anything that shows the current entry.
 */
#include "game/dialogs/DialogEntry.h"

#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Button.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/users/UserManager.h"

namespace
{
// The player's speech: the file of the audio path, from the folder beside the path's own
// folder that is named after the avatar (the folder two levels up without one).
void SplitPlayerSpeech(const WString& audio, const WString& avatar, WString& file, WString& folder)
{
    // For a\b\c.ogg and the avatar Tom, file becomes c.ogg, folder is cut to a and ends as a\Tom.
    // For b\c.ogg there is no second backslash, so folder is Tom alone, or a single dot without an
    // avatar.
    const std::size_t last = audio.rfind(u'\\');
    file = last == WString::npos ? audio : audio.substr(last + 1);
    folder.clear();
    // At last == 0 the search start last - 1 would wrap around to the largest size and cover the
    // whole string again.
    if (last != WString::npos && last > 0)
    {
        const std::size_t parent = audio.rfind(u'\\', last - 1);
        if (parent != WString::npos)
            folder = audio.substr(0, parent);
    }
    if (!avatar.empty())
        folder = folder.empty() ? avatar : folder + u"\\" + avatar;
    if (folder.empty())
        folder.assign(1, u'.'); // the audio folders' own files
}
} // namespace

void DialogEntry::PlayAudio()
{
    m_bPlayed = false;
    if (m_sButtonText.empty())
    {
        m_bPlayed = true;
        return;
    }
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    LanguageImpl* language = LANGUAGE();
    // GetLocalizedButtonText may have left an entry's own folder in the language object, so the
    // window's folder is set again right before the lookup.
    language->SetFolder(dialog->m_sTextFolder);
    const WString context = u"audio";
    const WString audio = language->GetEntry(m_sButtonText, &context).audio;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!audio.empty() && AudioSystem::Exists())
    {
        WString file, folder;
        SplitPlayerSpeech(audio, avatar ? avatar->GetName() : WString(), file, folder);
        AUDIOSYSTEM()->PlayOneShotSound(file, folder, OneShotSpeech, 1.0f);
    }
    // Reached with or without a sound: an entry lacking an audio path, or a run without an audio
    // system, still animates and counts as played.
    dialog->StartTalkAnimation(false);
    m_bPlayed = true;
}

void DialogEntry::OnSelect(bool /*again*/)
{
    PlayAudio();
}

void DialogEntry::OnChoose()
{
    Execute();
}

void DialogEntry::Execute()
{
    RunBaseStep();
}

WString DialogEntry::GetLocalizedButtonText() const
{
    if (m_sButtonText.empty())
        return WString();
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder.empty() ? GUIMULTIPLECHOICEDIALOG()->m_sTextFolder : m_sTextFolder);
    return language->GetEntry(m_sButtonText).textual;
}

void DialogEntry::RunBaseStep()
{
    DialogsHost* host = DialogsHost::Get();
    if (GUIMULTIPLECHOICEDIALOG()->IsMeetingDialog())
        host->SetMeetingUpdateCount(0);
    GuiDialogText* text = GUIDIALOGTEXT();
    text->EnsureLoaded();
    text->SetContinueVisible(m_bContinueButton);
    // Only ever releases: an entry without the flag leaves a pending report as it is.
    if (m_bUnlocksClose)
        host->SetReportPending(false);
}

void DialogEntry::RunOpening(bool showText)
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = m_uId;
    StartQuest(m_sQuest);
    if (showText && !m_sText.empty())
        GUIDIALOGTEXT()->ShowText(m_sText, dialog->m_sTextFolder);
}

void DialogEntry::RunEnding(bool* shown)
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Tested before the children, so an entry that restarts and has none does not close the
    // dialog. Both early returns leave *shown untouched.
    if (m_bRestart)
    {
        dialog->m_bRestartPending = true;
        dialog->HideAllRows();
        return;
    }
    if (m_Children.empty())
    {
        dialog->Close();
        return;
    }
    dialog->HideAllRows();
    // The old value is read before the flag is set. With *shown false, the first run sets it and
    // lets the rows wait; the next run finds it true and goes on to offer them at once.
    const bool again = shown && *shown;
    if (shown)
        *shown = true;
    if (!again)
    {
        dialog->m_bRowsWaitForText = true;
        return;
    }
    // Reached again without a restart: nothing would bring the rows back after the text
    // window closes, so they are offered at once.
    GUIDIALOGTEXT()->Close();
    dialog->m_bRowsWaitForText = false;
    dialog->ShowCurrentEntry();
}

void DialogEntry::StartQuest(const WString& quest)
{
    if (quest.empty())
        return;
    const WString& folder = GUIMULTIPLECHOICEDIALOG()->m_sQuestFolder;
    if (!USERMANAGER()->CreateQuestForActiveUser(DataFolderName(folder), DataEntryName(quest)))
        ErrorAt(u"DialogEntry", __LINE__);
}

void DialogEntry::ShowInPlaceOfContinue(const WString& name)
{
    GuiDialogText* text = GUIDIALOGTEXT();
    gui::Button* button = text->GetButton(name);
    gui::Button* continueButton = text->GetButton(u"continue");
    // Both buttons are looked up before either changes, so a missing one cannot cost the window
    // its continue.
    if (!button || !continueButton)
        return;
    continueButton->SetVisible(false);
    button->SetVisible(true);
}

GameObjectPtr DialogEntry::LookupObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::GetInstance()->GetObject(id, &object))
        return object;
    return GameObjectPtr();
}
