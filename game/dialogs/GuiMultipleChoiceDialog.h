#pragma once
// The multiple-choice dialog window (the meeting's report among others). So far what the
// quests and the meeting room ask of it: the entries it is given and the folder, quest on
// close and force-open flag that come with them, opening, going on with the current entry as
// a click on "continue" does (counted), the labels of the messages it has shown, the player
// chosen in it and the object its current entry is about. Until its layout is loaded,
// continuing does nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/dialogs/DialogEntry.h"

class GuiMultipleChoiceDialog : public Singleton<GuiMultipleChoiceDialog>
{
public:
    // The window holds the same entry objects as the list it is given.
    void SetEntries(const DialogEntryList& entries) { m_Entries = entries; }
    const DialogEntryList& GetEntries() const { return m_Entries; }
    void Open() { m_bVisible = true; }
    // A quest's dialog opens: its entries, the one folder of its texts and quests, the quest
    // it gives when it closes, and its force-open flag.
    void OpenForQuest(const WString& folder, const DialogEntryList& entries, const WString& questOnClose,
                      bool forceOpen)
    {
        m_sTextFolder = folder;
        m_sQuestFolder = folder;
        SetEntries(entries);
        m_sQuestOnClose = questOnClose;
        m_bForceOpen = forceOpen;
        Open();
    }
    void ContinueCurrentEntry();

    bool m_bLayoutLoaded = false;
    // How often the dialog went on from its current entry.
    uint32 m_uContinueCount = 0;
    STDvector<String> m_ShownLabels;
    // Whether the dialog shows, and the object its current entry is about (0 for none).
    bool m_bVisible = false;
    uint32 m_uShownObjectId = 0;
    // The dialog's texts come from the one folder, its quests from the other; a quest sets both.
    WString m_sTextFolder;
    WString m_sQuestFolder;
    // The quest the dialog gives when it closes.
    WString m_sQuestOnClose;
    bool m_bForceOpen = false;
    // The airline chosen in the dialog, -1 for none.
    int32 m_iPlayerNumber = -1;

private:
    DialogEntryList m_Entries;
};

GuiMultipleChoiceDialog* GUIMULTIPLECHOICEDIALOG();
