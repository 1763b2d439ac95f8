/*
 * Binds the controls of an info panel to rows and then fills or hides those rows.
 * BuildPartInfoControls has to run first: it sizes the vector from the layout and marks a row
 * complete once its five controls are found. HidePartInfoRow and SetPartInfoRow test that mark
 * before they use a pointer, so a half-found row is passed over.
 */
#include "game/airplanewindows/PartInfoRow.h"

#include "base/gui/Container.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"

namespace
{
template <class T>
T* FindPartInfoControl(gui::Container* panel, const WString& name)
{
    return static_cast<T*>(panel->Find(name, T::TYPE, true, true));
}

// Row i of a row vector. The layout loader names the lone copy of a 1 x 1 vector without the
// suffix: that copy is row 0 of a one-row panel.
template <class T>
T* FindPartInfoCell(gui::Container* panel, const WString& base, uint32 i)
{
    // The bare name counts only when the control reports a 1 x 1 vector; otherwise the search goes
    // on with the suffixed name, such as "textentry_0_0" for row 0.
    if (i == 0)
    {
        int32 columns = 0, rows = 0;
        auto* lone = dynamic_cast<T*>(panel->Find(base, T::TYPE, false, false));
        if (lone && lone->GetVectorSize(columns, rows) && columns == 1 && rows == 1)
            return lone;
    }
    return FindPartInfoControl<T>(panel, base + u"_0_" + ToWString(static_cast<int32>(i)));
}
} // namespace

bool BuildPartInfoControls(gui::Container* panel, gui::Text*& caption, STDvector<PartInfoRow>& rows)
{
    if (!(caption = FindPartInfoControl<gui::Text>(panel, u"caption")))
        return false;
    caption->m_bRelativeSizeRules = false;
    auto* first = FindPartInfoCell<gui::Text>(panel, u"textentry", 0);
    // A negative size must stop here, before the cast to size_t below makes it a huge row count.
    if (!first || first->m_iVectorSizeX < 0 || first->m_iVectorSizeY < 0)
        return false;
    rows.assign(static_cast<size_t>(first->m_iVectorSizeY), PartInfoRow());
    for (uint32 i = 0; i < rows.size(); ++i)
    {
        PartInfoRow& row = rows[i];
        // The first missing control ends the build with this row's complete still false, and later
        // rows stay empty.
        if (!(row.label = FindPartInfoCell<gui::Text>(panel, u"textentry", i)) ||
            !(row.fullLabel = FindPartInfoCell<gui::Text>(panel, u"textentryfull", i)) ||
            !(row.value = FindPartInfoCell<gui::Text>(panel, u"valueentry", i)) ||
            !(row.valueBack = FindPartInfoCell<gui::Picture>(panel, u"valueback", i)) ||
            !(row.headerBack = FindPartInfoCell<gui::Picture>(panel, u"headerback", i)))
            return false;
        // The texts read over their backgrounds.
        panel->BringToFront(row.label);
        panel->BringToFront(row.value);
        row.complete = true;
    }
    return true;
}

void HidePartInfoRow(const PartInfoRow& row)
{
    if (!row.complete)
        return;
    row.label->SetVisible(false);
    row.fullLabel->SetVisible(false);
    row.value->SetVisible(false);
    row.headerBack->SetVisible(false);
    row.valueBack->SetVisible(false);
}

void SetPartInfoRow(const STDvector<PartInfoRow>& rows, uint32 row, const WString& label, const WString& value)
{
    if (row >= rows.size() || !rows[row].complete)
        return;
    const PartInfoRow& parts = rows[row];
    // Hiding all five first clears the full-width label and the header background, which are not
    // turned on again here.
    HidePartInfoRow(parts);
    parts.label->SetVisible(true);
    parts.label->SetText(label, true);
    parts.valueBack->SetVisible(true);
    parts.value->SetVisible(true);
    parts.value->SetText(value, true);
}
