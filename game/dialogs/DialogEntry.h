#pragma once
// One entry of a multiple-choice dialog: what every entry has (its id, texts, buttons, the
// quests it gives and the ids of the entries that follow it). The classes of the entry types
// derive from it. Entries are shared between the command that defined them and the dialog
// window that shows them: the last holder frees them, so a window may go on showing the
// entries of a quest that is gone.
#include <memory>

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

    void SetId(uint32 id) { m_uId = id; }
    void SetText(const WString& text) { m_sText = text; }
    void SetButtonText(const WString& text) { m_sButtonText = text; }
    void SetRestart(bool restart) { m_bRestart = restart; }
    void SetChildren(const STDvector<uint32>& children) { m_Children = children; }

    uint32 GetId() const { return m_uId; }
    const WString& GetText() const { return m_sText; }
    const WString& GetButtonText() const { return m_sButtonText; }
    bool GetRestart() const { return m_bRestart; }
    const STDvector<uint32>& GetChildren() const { return m_Children; }

    bool m_bBuyButton = false;
    bool m_bSellButton = false;
    bool m_bContinueButton = true;
    WString m_sQuest;
    WString m_sQuestOnSetEntries;

private:
    uint32 m_uId = 0;
    WString m_sText;
    WString m_sButtonText;
    bool m_bRestart = false;
    STDvector<uint32> m_Children;
};

// A dialog's entries by index; a slot may be empty.
using DialogEntryList = STDvector<std::shared_ptr<DialogEntry>>;
