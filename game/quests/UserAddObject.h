#pragma once
// The quest command "useraddobject": the first active object of the folder carrying the
// marker leaves the scene for the current user's inventory.
#include "game/quests/AppObjectCommand.h"

class UserAddObject : public AppObjectCommand
{
public:
    UserAddObject();

    // False without an avatar, without such an object, or when the inventory refuses it;
    // true when there is nothing to do (no inventory, no marker, an inactive object).
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    // The marker when it is empty, which the addressing keys leave out: it is required.
    bool SaveParameters(XMLFile& writer) const override;
};
