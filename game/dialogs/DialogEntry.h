#pragma once
// One entry of a multiple-choice dialog: what every entry has (its id, texts, buttons, the
// quests it gives and the ids of the entries that follow it) and the run every entry class
// shares: the player's voice on its row, the step every execution begins with, and the
// common opening and ending the classes compose their Execute of. The classes of the entry
// types derive from it. Entries are shared between the command that defined them and the
// dialog window that shows them: the last holder frees them, so a window may go on showing
// the entries of a quest that is gone, and an entry that runs stays alive while the window
// drops its table.
#include <memory>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

// The object an entry is about: by marker, else by name, folder, kind and number.
struct DialogEntryObject
{
    WString m_sMarker;
    WString m_sName;
    WString m_sFolder;
    String m_sKind;
    uint32 m_uNumber = 0;
};

class DialogEntry
{
public:
    virtual ~DialogEntry() = default;

    // Once for every entry when the window takes the list, before any entry runs.
    virtual void Initialize() {}
    // Speaks the button text in the player's voice; played ends true.
    virtual void PlayAudio();
    // The row offering this entry was pressed; again when it was the selected row already.
    virtual void OnSelect(bool again);
    // The row offering this entry was confirmed.
    virtual void OnChoose();
    // The entry's action; here the step every execution begins with (RunBaseStep).
    virtual void Execute();
    // The window is about to fill its rows with this entry's children.
    virtual void OnShow() {}
    // The dialog restarts: back to the state after reading.
    virtual void Reset() {}
    // The meeting's tick (or the closed comparison window) asks the entry to go on.
    virtual void OnContinue() {}
    // The text of the button label in the entry's language folder, else the window's;
    // empty for an empty label.
    virtual WString GetLocalizedButtonText() const;
    // The object of that id; empty for 0 and for an id no live object has.
    static GameObjectPtr LookupObject(uint32 id);

    void SetId(uint32 id) { m_uId = id; }
    void SetText(const WString& text) { m_sText = text; }
    void SetButtonText(const WString& text) { m_sButtonText = text; }
    void SetRestart(bool restart) { m_bRestart = restart; }
    // Copies.
    void SetChildren(const STDvector<uint32>& children) { m_Children = children; }

    uint32 GetId() const { return m_uId; }
    const WString& GetText() const { return m_sText; }
    const WString& GetButtonText() const { return m_sButtonText; }
    bool GetRestart() const { return m_bRestart; }
    // The entry's own vector; the insertion operations rewrite it in place.
    const STDvector<uint32>& GetChildren() const { return m_Children; }
    STDvector<uint32>& GetChildren() { return m_Children; }

    bool m_bPlayed = false;
    bool m_bBuyButton = false;
    bool m_bSellButton = false;
    bool m_bContinueButton = true;
    // The language folder of this entry's labels; empty for the window's.
    WString m_sTextFolder;
    // Executing this entry releases the meeting's close lock (only generated entries).
    bool m_bUnlocksClose = false;
    WString m_sQuest;
    WString m_sQuestOnSetEntries;

protected:
    // The step every execution begins with: the meeting counts anew, the text window is
    // loaded with this entry's continue button, and the close lock goes when asked.
    void RunBaseStep();
    // The common opening: the base step, this entry becomes current, its quest starts and
    // its text shows (spoken by the speaker); the classes that show their text themselves
    // leave it out.
    void RunOpening(bool showText = true);
    // The common ending: a restart waits for the text window's continue, no children close
    // the dialog, else the children are offered. shown is the class's own already-shown
    // flag, set here; a class without one passes null and offers the rows as a first run.
    void RunEnding(bool* shown);
    // Starts the quest for the active user in the window's quest folder; a failure is
    // recorded and the entry goes on. Nothing for an empty name.
    static void StartQuest(const WString& quest);
    // An entry that sells or buys shows that button of the text window in place of its
    // continue; nothing changes unless the window has both.
    static void ShowInPlaceOfContinue(const WString& name);

private:
    uint32 m_uId = 0;
    WString m_sText;
    WString m_sButtonText;
    bool m_bRestart = false;
    STDvector<uint32> m_Children;
};

// A dialog's entries by index; a slot may be empty.
using DialogEntryList = STDvector<std::shared_ptr<DialogEntry>>;
