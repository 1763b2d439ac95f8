#pragma once
// The GUI's standard values: default font and the like.
#include "base/gui/GuiTypes.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

namespace gui
{
class StdValues : public Singleton<StdValues>
{
public:
    bool Initialize() { return true; }

    WString m_sDefaultFontName = u"Verdana";
    uint16 m_uDefaultFontSize = 12;
    // The pulse of a highlighted control; containers copy both when built.
    GuiColor m_kBlinkColor{0.0f, 0.0f, 0.0f, 1.0f};
    uint32 m_uBlinkInterval = 50;
};
} // namespace gui

gui::StdValues* STDVALUES();
