#pragma once
// The quest command "itemininventorymessage": the advisor reports a new item ("newitem"),
// naming it with its text from a language folder.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class ItemInInventoryMessage : public Command
{
public:
    ItemInInventoryMessage();

    // Always true.
    bool Execute() override;
    // "name" and "folder", both required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sItemName;
    WString m_sLanguageFolder;
};
