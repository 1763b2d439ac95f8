#pragma once
// The quest command "objectcreate": makes objects of a folder and name, optionally marked
// (the marker leaves the objects that carried it), handed to the user and placed at an
// entrance, or put into the user's inventory.
#include "game/quests/AppObjectCommand.h"

class ObjectCreate : public AppObjectCommand
{
public:
    // The most objects one run makes: many times what a sample location holds (70 objects at
    // most), yet made within one frame (some 40 ms in the optimised build).
    static constexpr uint32 kMostObjects = 1000;

    ObjectCreate();

    // False only when an object cannot go into the inventory; an actor the user may not take
    // is destroyed again and ends the run, with true.
    bool Execute() override;
    // The addressing keys' load, the number then cut into 0..kMostObjects (0 makes one).
    bool Load(XMLFile* reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bAddUser = false;
    WString m_sEntranceMarker;
    bool m_bAddToUserInventory = false;

private:
    void UnmarkPrevious() const;
};
