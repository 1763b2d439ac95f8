#pragma once
// Finding the copies a layout's vector row made. A layout row declared as a vector becomes a
// matrix of copies named "<name>_<x>_<y>", each knowing the matrix's column and row counts;
// windows never hard-code those sizes but read them from the first copy through these helpers.
// Every lookup has create and report on: a name the layout lacks is reported by the GUI library
// and stands in as a blank component, whose counts (-1) make the helper give false. The lone
// copy of a 1 x 1 vector, which the loader names without the suffix, counts as the first.
#include "base/utils/Types.h"

namespace gui
{
class Button;
class Container;
class Picture;
class Text;
} // namespace gui

// Column x of the matrix holds the copies of that column in row order.
using GuiControlMatrix = STDvector<STDvector<gui::Picture*>>;

// The copies of a one-row (alongX) or one-column vector in index order, not owned; each is
// brought to the front of the container when asked. Made for gui::Picture and gui::Text; the
// button vector below is always a row and keeps its order. False when the vector is missing,
// not a vector or not one-dimensional along the asked direction; elements is then unusable.
template <class T>
bool InitGuiVector(const WString& name, STDvector<T*>& elements, gui::Container* container, bool alongX,
                   bool bringToFront);
bool InitGuiVector(const WString& name, STDvector<gui::Button*>& elements, gui::Container* container);

// The first placeholder "<prefix>0_0" of a grid and its column and row counts; null, with a
// record when the vector is empty both ways, when it is missing or not a usable vector.
gui::Picture* FindGridPrototype(const WString& prefix, gui::Container* window, int32& columns, int32& rows);

// Measures the grid of a scrolling list from the placeholder pictures "<prefix><x>_<y>" in
// window and sets it as gridContainer's grid layout (origin, cell size, spacing, columns), all
// relative to the container's size; the placeholders are destroyed. False, grid untouched, when
// the placeholders are missing or the container has no size.
bool InitGuiGrid(const WString& prefix, gui::Container* gridContainer, gui::Container* window);
