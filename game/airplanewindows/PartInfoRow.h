#pragma once
// One value row of a part info panel (the airplane part's and the cabin part's): a label and a
// value on its background, from the layout's row vectors. The full-width label and the header
// background are found so that a row can hide them, never shown. Both panels build their
// caption and rows, and set a row, through the functions below.
#include "base/utils/Types.h"

namespace gui
{
class Container;
class Picture;
class Text;
} // namespace gui

struct PartInfoRow
{
    gui::Text* label = nullptr;
    gui::Text* fullLabel = nullptr;
    gui::Text* value = nullptr;
    gui::Picture* headerBack = nullptr;
    gui::Picture* valueBack = nullptr;
    // All five were found.
    bool complete = false;
};

// The panel's "caption" and one row per row of the "textentry_0_0" vector; false when any part
// is missing (the rows found so far stay).
bool BuildPartInfoControls(gui::Container* panel, gui::Text*& caption, STDvector<PartInfoRow>& rows);
// Hides the five parts of a complete row.
void HidePartInfoRow(const PartInfoRow& row);
// The row's label and value shown with these texts; nothing for a row past the layout's or one
// not complete.
void SetPartInfoRow(const STDvector<PartInfoRow>& rows, uint32 row, const WString& label, const WString& value);
