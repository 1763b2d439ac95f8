#pragma once
// Short texts written together (the names of a loaded scene) kept one after another in
// shared blocks instead of one allocation each. Every text holds one share of its block,
// and the block is freed with its last text, on whichever thread drops it. A holder
// keeps a flag beside its pointer that tells a block text from its own new[] copy, and
// frees either kind with Free.
#include <cstddef>
#include <cstdint>

class NiTextBlock
{
public:
    // Longer texts get an allocation of their own.
    static constexpr std::size_t kMaxText = 1024;

    NiTextBlock() = default;
    ~NiTextBlock() { Finish(); }
    NiTextBlock(const NiTextBlock&) = delete;
    NiTextBlock& operator=(const NiTextBlock&) = delete;

    // Room for length bytes and a terminator (already written), holding one share of its
    // block; null when length is over kMaxText or no memory is left.
    char* Add(std::size_t length);
    // Stops writing into the current block and gives back the shares it kept for texts
    // not written; the texts written stay valid.
    void Finish();

    // Drops the share of a text Add returned.
    static void Release(char* text);
    // Frees a holder's text of either kind; null is ignored.
    static void Free(char* text, bool inBlock)
    {
        if (inBlock)
            Release(text);
        else
            delete[] text;
    }

private:
    char* m_pcBlock = nullptr;
    std::size_t m_uiUsed = 0;
    std::size_t m_uiSize = 0;
    std::uint32_t m_uiTexts = 0;
};
