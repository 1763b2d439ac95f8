#pragma once
// Looks at a flight's cabin and its booked seats.
#include "game/app/StateCabinEditor.h"

class StateCabinViewer : public StateCabinEditor
{
public:
    StateCabinViewer() : StateCabinEditor("cabinviewer", u"cabineditor") {}
};
