#include "base/gui/StdValues.h"

gui::StdValues* STDVALUES()
{
    return gui::StdValues::Instance();
}
