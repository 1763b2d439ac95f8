#pragma once
// The quest command "multiplechoicedialog": a dialog defined in its tag (its entries under
// "dialog", numbered "dialogentry0", "dialogentry1", ...) opens in the multiple-choice dialog
// window. A dialog the window still shows gives its quest on close first. The command and the
// window share the entry objects; the last of them frees them.
#include <memory>

#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class DialogEntry;

class OpenMultipleChoiceDialog : public Command
{
public:
    OpenMultipleChoiceDialog();

    bool Execute() override;
    // "text", "caption", "folder" and "dialog" are required; nothing is saved, since quests
    // come back from their files.
    bool LoadParameters(XMLFile& reader) override;
    // False, with the reader's record, for a missing "size" or entry and for an entry type
    // missing a key it needs; unknown types leave their slot empty.
    bool ReadDialog(XMLFile& reader);
    // The ids of "children"; false (ids untouched) when the list or one of its elements is missing.
    static bool ReadIdList(XMLFile& reader, STDvector<uint32>& ids);

    WString m_sText;
    WString m_sCaption;
    WString m_sFolder;
    bool m_bForceOpen = false;
    WString m_sQuestOnClose;
    // By index; a slot of an unknown type stays empty.
    STDvector<std::shared_ptr<DialogEntry>> m_Entries;
};
