#pragma once
// The cabin editor's room, the base of the cabin viewer: one cabin object (its seat rows,
// racks and other parts in its inventory) stands at the room's "cabin" marker while the cabin
// windows edit it. Entering shows the cabin of the airplane list's first airplane, keeps a
// cabin already in the location, or makes a new one; leaving puts the cabin away. Quest
// holders may be selected, and everything while the texture or cabin part list is up.
#include "game/app/StateRoom.h"

class StateCabinEditor : public StateRoom
{
public:
    StateCabinEditor() : StateRoom("cabineditor", u"cabineditor") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override;
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

    // Shows another cabin in the room; keepIfSame leaves the shown one alone.
    void SetCabinObject(uint32 cabinId, bool keepIfSame);
    // The shown cabin leaves the state and the scene; the id goes back to 0.
    void ReleaseCabinObject();
    // Run after the room's entering: the list's cabin, the location's, or a new one.
    void EnsureCabinObject();

    uint32 m_uCabinObjectId = 0;

protected:
    StateCabinEditor(const String& name, const WString& location) : StateRoom(name, location) {}

    // To the first object marked "cabin", at its place and turned as it is.
    static void PlaceAtCabinMarker(const GameObjectPtr& cabin);
};
