#pragma once
// The quest command "objectcreate": makes objects of a folder and name, optionally marked
// (the marker leaves the objects that carried it), handed to the user and placed at an
// entrance, or put into the user's inventory.
#include "game/quests/AppObjectCommand.h"

class ObjectCreate : public AppObjectCommand
{
public:
    ObjectCreate();

    // False only when an object cannot go into the inventory; an actor the user may not take
    // is destroyed again and ends the run, with true.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bAddUser = false;
    WString m_sEntranceMarker;
    bool m_bAddToUserInventory = false;

private:
    void UnmarkPrevious() const;
};
