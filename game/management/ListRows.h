#pragma once
// What the management lists share about their rows: the rebuild keeps its buffers across the
// timed refreshes, so an unchanged list neither allocates nor lays its rows out again. The
// rows are game windows held by the list window and placed on its scroll list's grid.
#include <algorithm>
#include <vector>

#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/Types.h"
#include "game/management/ListRowsGrid.h"

// Takes the row out of its parent, if it has one.
inline void DetachListRow(gui::Component* row)
{
    if (row->GetParent())
        row->SetParent(nullptr, true, false, false, false);
}

// Puts rows on the list's grid from its first cell at the row size, each row's own children
// keeping their pixel geometry; true when a row came, went or moved. Rows that stay in their
// order stay children: detaching and adding each again would cost the child list's walks on
// every refresh of an unchanged list.
template <class Row>
bool PlaceListRows(gui::ScrollableContainer* list, const std::vector<Row*>& rows, const float firstCell[2],
                   int32 width, int32 height)
{
    const gui::ComponentList& children = list->GetChildren();
    auto isBar = [list](const gui::Component* child)
    { return child == list->GetVerticalScrollBar() || child == list->GetHorizontalScrollBar(); };
    size_t first = 0;
    while (first < children.size() && isBar(children[first]))
        ++first;
    const bool inPlace =
        children.size() - first == rows.size() &&
        std::equal(rows.begin(), rows.end(), children.begin() + static_cast<ptrdiff_t>(first),
                   [](const Row* row, const gui::Component* child) { return row == child; });
    if (!inPlace)
    {
        for (Row* row : rows)
            if (row->GetParent() == list)
                DetachListRow(row);
        // Only the scroll bars may stay.
        if (std::any_of(children.begin(), children.end(), [&](const gui::Component* c) { return !isBar(c); }))
            list->DeleteChildren();
    }
    bool changed = !inPlace;
    list->m_fGridOriginX = firstCell[0];
    list->m_fGridOriginY = firstCell[1];
    list->ResetGrid();
    for (Row* row : rows)
    {
        if (!inPlace)
            list->AddChild(row, true, false);
        list->SkipGridCell();
        const float x = list->GetGridCursorX();
        const float y = list->GetGridCursorY();
        if (!inPlace || row->GetRelX() != x || row->GetRelY() != y)
        {
            row->SetRelPos(x, y, true);
            changed = true;
        }
        if (row->GetPixelWidth() == width && row->GetPixelHeight() == height)
            continue;
        changed = true;
        for (gui::Component* child : row->GetChildren())
            child->m_bRelativePosRules = false;
        row->SetPixelSize(width, height, true);
        for (gui::Component* child : row->GetChildren())
            child->m_bRelativePosRules = true;
    }
    return changed;
}

// A stable bottom-up merge through a kept buffer (std::stable_sort takes a fresh one each
// time); nothing when the rows are in order already.
template <class Row, class Before>
void SortListRows(std::vector<Row*>& rows, std::vector<Row*>& scratch, Before before)
{
    if (rows.size() < 2 || std::is_sorted(rows.begin(), rows.end(), before))
        return;
    const size_t count = rows.size();
    scratch.resize(count);
    for (size_t width = 1; width < count; width *= 2)
    {
        for (size_t low = 0; low < count; low += 2 * width)
        {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            std::merge(rows.begin() + static_cast<ptrdiff_t>(low), rows.begin() + static_cast<ptrdiff_t>(middle),
                       rows.begin() + static_cast<ptrdiff_t>(middle), rows.begin() + static_cast<ptrdiff_t>(high),
                       scratch.begin() + static_cast<ptrdiff_t>(low), before);
        }
        rows.swap(scratch);
    }
}
