#pragma once
// The quest command "itemgive": the current user's avatar gets a number of new objects of
// a data entry: animals as user objects, other objects into its inventory as far as the
// item rules let it hold them. The first object it does not take is destroyed again and ends
// the run.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class ItemGive : public Command
{
public:
    // The most objects one run gives: many times what a sample location holds (70 objects at
    // most), yet made within one frame (some 40 ms in the optimised build).
    static constexpr int32 kMostObjects = 1000;

    ItemGive();

    // Always true; nothing for an unknown entry, without an avatar, or for an entry of the
    // avatar's own folder when that folder is an avatar folder.
    bool Execute() override;
    // "objectname", "objectfolder" and "objectnumber", all required and all saved; the number
    // is cut into 0..kMostObjects.
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sObjectName;
    WString m_sObjectFolder;
    int32 m_lObjectNumber = 0;
};
