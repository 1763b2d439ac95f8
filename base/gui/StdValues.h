#pragma once
// The GUI's standard values: default font and the like.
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
};
} // namespace gui

gui::StdValues* STDVALUES();
