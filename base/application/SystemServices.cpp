#include "base/application/SystemServices.h"

bool CreateSingleInstanceMutex()
{
    return true;
}

bool ChangeDisplayMode(int, int, bool)
{
    return true;
}

bool InitFonts()
{
    return true;
}

void RemoveFonts() {}
