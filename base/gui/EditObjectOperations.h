#pragma once
// What the object editor does per value type: list an object's variables of one kind as
// rows of text, write a row's text back into the object's variable, and save a row's text
// as the object's parameter in the data store. One template per operation over the kinds;
// the window runs each family over its fixed table of kinds, where only the member of the
// row's own type acts. The 3x3 matrices are never listed.
#include "base/gameobject/VariableTypes.h"
#include "base/gui/EditObjectRow.h"

class DataImpl;
class GameObject;

namespace gui
{
// Adds or updates the rows of every variable of kind V of object. A list's text is its
// elements joined by "," (by ";" for positions, whose own text holds ",").
template <VariableType V> void ListVariables(EditObjectRows& rows, const GameObject& object);
// Writes the row's text into the object's variable of kind V; false, and nothing written,
// when the row is of another type or the variable no longer exists.
template <VariableType V> bool ApplyRow(const EditObjectRow& row, GameObject& object);
// Stores the row's text as the object's parameter of kind V (memory only); false when the
// row is of another type or the parameter is declared with another type.
template <VariableType V> bool SaveRow(const EditObjectRow& row, const GameObject& object, DataImpl& data);

// The families in the window's order: 19 scalar then 16 list kinds.
void ListAllVariables(EditObjectRows& rows, const GameObject& object);
// The 16 list or the 19 scalar members by the row's isVector; whether one of them wrote.
bool ApplyEditRow(const EditObjectRow& row, GameObject& object);
// The 15 list or the 17 scalar members (no 64-bit integers, no NiColorA); whether stored.
bool SaveEditRow(const EditObjectRow& row, const GameObject& object, DataImpl& data);

// The tag of a kind's rows: the name of its element type; a list's rows also carry isVector.
String RowTypeTag(VariableType kind);
} // namespace gui
