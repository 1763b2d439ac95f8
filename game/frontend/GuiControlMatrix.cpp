/*
 * Turns the numbered copies of a layout vector into lists of pointers, and measures a scrolling
 * list's grid from such copies. The entry points first find the copy at 0, 0, read the column and
 * row counts from it, and only then build the names of the remaining copies. The pointers handed
 * out stay owned by the container, whereas InitGuiGrid destroys its placeholders once it has
 * measured them. Callers must check for false or null before they use the outputs.
 */
#include "game/frontend/GuiControlMatrix.h"

#include "base/gui/Button.h"
#include "base/gui/Container.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

namespace
{
// The column comes before the row: prefix "slot_" with x 2 and y 0 looks up "slot_2_0". A
// component of another class becomes null through the cast and counts as missing.
template <class T>
T* FindCopy(gui::Container* container, const WString& prefix, int32 x, int32 y)
{
    const WString name = prefix + ToWString(x) + u"_" + ToWString(y);
    return dynamic_cast<T*>(container->Find(name, T::TYPE, true, true));
}

// The first copy. The layout loader names the lone copy of a 1 x 1 vector without the
// suffix, so that copy stands for "_0_0" before a missing one is reported.
template <class T>
T* FindFirstCopy(gui::Container* container, const WString& prefix)
{
    if (auto* first = dynamic_cast<T*>(container->Find(prefix + u"0_0", T::TYPE, false, false)))
        return first;
    int32 columns = 0;
    int32 rows = 0;
    auto* lone = dynamic_cast<T*>(container->Find(prefix.substr(0, prefix.size() - 1), T::TYPE, false, false));
    if (lone && lone->GetVectorSize(columns, rows) && columns == 1 && rows == 1)
        return lone;
    return FindCopy<T>(container, prefix, 0, 0);
}

// The counts of the first copy; false when it is missing or not a vector, and with a record
// when the vector is empty both ways.
bool ReadMatrixSize(const gui::Component* first, int32& columns, int32& rows)
{
    columns = -1;
    rows = -1;
    if (!first || !first->GetVectorSize(columns, rows))
        return false;
    // One count below 1 still passes, such as 3 columns by 0 rows, so a caller that needs both has
    // to test them again.
    if (columns < 1 && rows < 1)
    {
        ErrorAt(u"GuiControlMatrix", __LINE__)->Console(u"dim in both directions smaller than 1");
        return false;
    }
    return true;
}

template <class T>
bool FindVector(const WString& name, STDvector<T*>& elements, gui::Container* container, bool alongX,
                bool bringToFront)
{
    if (!container)
        return false;
    const WString prefix = name + u"_";
    T* first = FindFirstCopy<T>(container, prefix);
    int32 columns = 0;
    int32 rows = 0;
    if (!ReadMatrixSize(first, columns, rows))
        return false;
    // Only the count across the asked direction is tested: 5 columns by 1 row pass along x and are
    // refused along y.
    if (alongX && rows >= 2)
    {
        ErrorAt(u"GuiControlMatrix", __LINE__)->Console(u"only vectors with 1 row are allowed here!");
        return false;
    }
    if (!alongX && columns >= 2)
    {
        ErrorAt(u"GuiControlMatrix", __LINE__)->Console(u"only vectors with 1 colum are allowed here!");
        return false;
    }
    const int32 count = alongX ? columns : rows;
    // A negative count cast to size_t would ask for a huge list, so it is clamped to 0; the caller
    // then gets true with an empty list.
    elements.assign(static_cast<size_t>(count > 0 ? count : 0), nullptr);
    for (int32 i = 0; i < count; ++i)
    {
        // The first copy is reused, since a lone one cannot be found under the suffixed name.
        T* element = i == 0 ? first : FindCopy<T>(container, prefix, alongX ? i : 0, alongX ? 0 : i);
        if (!element)
            return false;
        elements[static_cast<size_t>(i)] = element;
        if (bringToFront)
            container->BringToFront(element);
    }
    return true;
}
} // namespace

template <class T>
bool InitGuiVector(const WString& name, STDvector<T*>& elements, gui::Container* container, bool alongX,
                   bool bringToFront)
{
    return FindVector(name, elements, container, alongX, bringToFront);
}
// The template's body is visible only in this file, so a further element type needs its own line
// here or its callers will not link.
template bool InitGuiVector<gui::Picture>(const WString&, STDvector<gui::Picture*>&, gui::Container*, bool, bool);
template bool InitGuiVector<gui::Text>(const WString&, STDvector<gui::Text*>&, gui::Container*, bool, bool);

bool InitGuiVector(const WString& name, STDvector<gui::Button*>& elements, gui::Container* container)
{
    return FindVector(name, elements, container, true, false);
}

// The prefix already carries its trailing underscore, unlike the name given to InitGuiVector. A
// zero in one direction is accepted, so callers must not assume that both counts are positive.
gui::Picture* FindGridPrototype(const WString& prefix, gui::Container* window, int32& columns, int32& rows)
{
    columns = rows = -1;
    if (!window)
        return nullptr;
    gui::Picture* first = FindFirstCopy<gui::Picture>(window, prefix);
    if (!ReadMatrixSize(first, columns, rows) || columns < 0 || rows < 0)
        return nullptr;
    return first;
}

// After success, pointers from an earlier FindGridPrototype call on the same prefix dangle, so its
// counts and measures must be taken before this call.
bool InitGuiGrid(const WString& prefix, gui::Container* gridContainer, gui::Container* window)
{
    if (!gridContainer || !window)
        return false;
    gui::Picture* first = FindFirstCopy<gui::Picture>(window, prefix);
    int32 columns = 0;
    int32 rows = 0;
    if (!ReadMatrixSize(first, columns, rows) || columns < 1 || rows < 1)
        return false;
    // Relative measures of a container without a size would be divisions by zero.
    const int32 width = gridContainer->GetPixelWidth();
    const int32 height = gridContainer->GetPixelHeight();
    if (width <= 0 || height <= 0)
        return false;

    // All cells are collected before anything is written or deleted, so a missing one leaves the
    // grid and the placeholders as they were.
    GuiControlMatrix cells(static_cast<size_t>(columns));
    for (int32 x = 0; x < columns; ++x)
    {
        STDvector<gui::Picture*>& column = cells[static_cast<size_t>(x)];
        column.reserve(static_cast<size_t>(rows));
        for (int32 y = 0; y < rows; ++y)
        {
            gui::Picture* cell = x == 0 && y == 0 ? first : FindCopy<gui::Picture>(window, prefix, x, y);
            if (!cell)
                return false;
            column.push_back(cell);
        }
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const int32 firstX = first->GetPixelX();
    const int32 firstY = first->GetPixelY();
    const int32 cellWidth = first->GetPixelWidth();
    const int32 cellHeight = first->GetPixelHeight();
    // With a container at x 100 and 400 pixels wide, a first cell at x 120 and 50 wide, and a
    // second at x 180, the origin is 20 / 400 = 0.05, the column width 0.125 and the gap 10 / 400
    // = 0.025.
    gridContainer->m_fGridOriginX = static_cast<float>(firstX - gridContainer->GetPixelX()) / w;
    gridContainer->m_fGridOriginY = static_cast<float>(firstY - gridContainer->GetPixelY()) / h;
    gridContainer->m_fRowHeight = static_cast<float>(cellHeight) / h;
    // The gap needs a second cell to measure against, so a single column or row gets 0.
    gridContainer->m_fColumnGap =
        columns >= 2 ? static_cast<float>(cells[1][0]->GetPixelX() - firstX - cellWidth) / w : 0.0f;
    gridContainer->m_fRowGap = rows >= 2 ? static_cast<float>(cells[0][1]->GetPixelY() - firstY - cellHeight) / h : 0.0f;
    gridContainer->SetColumns(columns);
    for (int32 column = 0; column < columns; ++column)
        gridContainer->SetColumnWidth(column, static_cast<float>(cellWidth) / w);
    gridContainer->ResetGrid();
    // The placeholders only measured the grid; the list places its own entries on it.
    for (STDvector<gui::Picture*>& column : cells)
        for (gui::Picture* cell : column)
            delete cell;
    return true;
}
