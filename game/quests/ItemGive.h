#pragma once
// The quest command "itemgive": the current user's avatar gets a number of new objects of
// a data entry: animals as user objects, other objects into its inventory as far as the
// item rules let it hold them. Objects it does not take are destroyed again.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class ItemGive : public Command
{
public:
    ItemGive();

    // Always true; nothing for an unknown entry, without an avatar, or for an entry of the
    // avatar's own folder when that folder is an avatar folder.
    bool Execute() override;
    // "objectname", "objectfolder" and "objectnumber", all required and all saved.
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sObjectName;
    WString m_sObjectFolder;
    int32 m_lObjectNumber = 0;
};
