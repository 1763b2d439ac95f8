#pragma once
// Joins game objects and the data service: an object made from data gets its variables
// from its entry's parameters, and each data entry keeps its prototype as a game object.
class GameObject;

// Installs the data fill of GameObject and the data service's prototype hooks; repeated
// calls change nothing.
void InstallDataObjectFill();

// Fills object's variables from the parameter entry of its name and folder; false when
// the entry has no parameter file (the first time it is asked for).
bool FillObjectFromData(GameObject* object);
