#pragma once
// One shared allocation that the objects of a NIF group carve their arrays from: the
// block of size bytes, a fill pointer and a use count. The block goes when the last
// array is given back, or with the group.
#include <cstdint>

#include "engine/main/NiRefObject.h"

class NiObjectGroup : public NiRefObject
{
public:
    explicit NiObjectGroup(std::uint32_t size);
    ~NiObjectGroup() override;

    std::uint32_t GetSize() const { return m_uiSize; }
    // Used while saving, when the size is recomputed from the objects' needs.
    void SetSize(std::uint32_t size) { m_uiSize = size; }
    std::uint32_t GetUseCount() const { return m_uiUseCount; }

    // The next bytes of the block, starting at a multiple of alignment (a power of two),
    // or null when they do not fit.
    void* Allocate(std::uint32_t bytes, std::uint32_t alignment = 1);
    // Gives one array back; the block is freed when none is left.
    void Release();

private:
    std::uint32_t m_uiSize;
    char* m_pcBlock;
    char* m_pcFill;
    std::uint32_t m_uiBlockSize;
    std::uint32_t m_uiUseCount = 0;
};
