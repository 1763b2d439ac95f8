#include "engine/main/NiTextBlock.h"

#include <cstring>
#include <new>

namespace
{
constexpr std::size_t kBlockSize = 16384;
// The block's count of shares is its first word; each text is preceded by its offset
// from the block's start.
constexpr std::size_t kCountBytes = 8;
constexpr std::size_t kOffsetBytes = 4;
// A new block starts with this many shares, all kept by the writer, so that texts are
// handed out without a locked add; Finish gives back the unused ones in one step.
constexpr std::uint32_t kWriterShares = 0x40000000u;

std::uint32_t* SharesOf(char* block)
{
    return reinterpret_cast<std::uint32_t*>(block);
}

void DropShares(char* block, std::uint32_t shares)
{
    if (__atomic_sub_fetch(SharesOf(block), shares, __ATOMIC_ACQ_REL) == 0)
        delete[] block;
}
} // namespace

char* NiTextBlock::Add(std::size_t length)
{
    if (length > kMaxText)
        return nullptr;
    const std::size_t need = kOffsetBytes + length + 1;
    if (!m_pcBlock || m_uiSize - m_uiUsed < need)
    {
        Finish();
        m_pcBlock = new (std::nothrow) char[kBlockSize];
        if (!m_pcBlock)
            return nullptr;
        *SharesOf(m_pcBlock) = kWriterShares;
        m_uiUsed = kCountBytes;
        m_uiSize = kBlockSize;
    }
    const auto offset = static_cast<std::uint32_t>(m_uiUsed + kOffsetBytes);
    std::memcpy(m_pcBlock + m_uiUsed, &offset, kOffsetBytes);
    char* text = m_pcBlock + offset;
    text[length] = '\0';
    m_uiUsed += need;
    ++m_uiTexts;
    return text;
}

void NiTextBlock::Finish()
{
    if (!m_pcBlock)
        return;
    DropShares(m_pcBlock, kWriterShares - m_uiTexts);
    m_pcBlock = nullptr;
    m_uiUsed = m_uiSize = 0;
    m_uiTexts = 0;
}

void NiTextBlock::Release(char* text)
{
    if (!text)
        return;
    std::uint32_t offset = 0;
    std::memcpy(&offset, text - kOffsetBytes, kOffsetBytes);
    DropShares(text - offset, 1);
}
