#pragma once
// Base of the rectangles that may be turned about the vertical axis.
#include "base/utils/TAARct.h"

class TORct : public TAARct
{
public:
    using TAARct::TAARct;
};
