#pragma once
// Joins game objects and the data service: an object made from data gets its variables
// from its entry's parameters, and each data entry keeps its prototype as a game object.
class GameObject;

// Installs the data service's host whose prototypes are game objects; from then on objects
// made from data are filled from it (GameObjectHost's default). Repeated calls change nothing.
void InstallDataObjectFill();
bool IsDataObjectFillInstalled();

// Fills object's variables from the parameter entry of its name and folder; false when
// the entry has no parameter file (the first time it is asked for).
bool FillObjectFromData(GameObject* object);
