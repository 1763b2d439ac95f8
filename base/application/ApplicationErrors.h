#pragma once
// The source of the application frame's records: At(__LINE__)->Error(...).
#include "base/utils/ErrorImpl.h"

inline ErrorImpl* At(int32 line)
{
    return ErrorAt(u"Application", line);
}
