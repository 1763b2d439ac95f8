#pragma once
// Joins game objects and the data service: an object made from data gets its variables
// from its entry's parameters, and each data entry keeps its prototype as a game object.
#include "base/utils/UtilsHost.h"

class GameObject;

// The data service's host whose prototypes are game objects; once it is installed
// (Application::InstallHosts), objects made from data are filled from it (GameObjectHost's
// default). The one host for the process: installing it again changes nothing.
UtilsHost* DataObjectFillHost();
bool IsDataObjectFillInstalled();

// Fills object's variables from the parameter entry of its name and folder; false when
// the entry has no parameter file (the first time it is asked for).
bool FillObjectFromData(GameObject* object);
