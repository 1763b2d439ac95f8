#pragma once
// The build menu. So far its categories without a layout: those its provider offers, those it
// shows (the offered ones the current location does not hide, "buildcategorieshidden") and its
// shown flag; the grids, items and modes come with the window's layout.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiBuildoptions : public Singleton<GuiBuildoptions>
{
public:
    // Shows the window with its categories filled.
    void Open();
    void Close() { m_bShown = false; }
    bool IsShown() const { return m_bShown; }
    // Refills the shown categories when refillCategories is set; nothing while hidden.
    void Refresh(bool refillCategories);

    STDvector<String> m_offeredCategories;
    STDvector<String> m_shownCategories;

private:
    bool m_bShown = false;
};

GuiBuildoptions* GUIBUILDOPTIONS();
