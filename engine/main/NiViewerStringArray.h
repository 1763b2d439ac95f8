#pragma once
// The strings of an object's debug description; the array owns (deletes[]) them.
#include "engine/main/NiPtrArray.h"

class NiViewerStringArray : public NiPtrArray<char>
{
public:
    explicit NiViewerStringArray(std::uint32_t capacity = 0, std::uint32_t growBy = 16)
        : NiPtrArray<char>(capacity, growBy)
    {
    }
    ~NiViewerStringArray() override;

    // Frees every string.
    void FreeAll();
};
