#pragma once
// The quest command "itemequip": the current user's avatar puts on the first item of a
// data entry it holds, or, with "equip" clear, takes off the first such item it wears.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class ItemEquip : public Command
{
public:
    ItemEquip();

    // False only when the avatar is to put on an item it does not hold; true for an
    // unknown entry, without an avatar, and when nothing of the entry is worn.
    bool Execute() override;
    // "objectname" and "objectfolder" are required and saved; "equip" is optional.
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sObjectName;
    WString m_sObjectFolder;
    bool m_bEquip = true;
};
