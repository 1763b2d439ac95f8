#pragma once
// The cabin editor's room; the base of the cabin viewer.
#include "game/app/StateRoom.h"

class StateCabinEditor : public StateRoom
{
public:
    StateCabinEditor() : StateRoom("cabineditor", u"cabineditor") {}

protected:
    StateCabinEditor(const String& name, const WString& location) : StateRoom(name, location) {}
};
