/*
 * Frees the owned strings when asked and on destruction.
 */
#include "engine/main/NiViewerStringArray.h"

NiViewerStringArray::~NiViewerStringArray()
{
    FreeAll();
}

void NiViewerStringArray::FreeAll()
{
    // Counts down from the end: 3 visits 2, 1, 0, and 0 visits nothing.
    for (std::uint32_t i = GetEndIndex(); i-- > 0;)
        delete[] RemoveAt(i);
}
