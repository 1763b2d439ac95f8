/*
 * Allocates, frees and counts key arrays as one heap block: a header holding the count, then the
 * zeroed records, so that a key pointer alone leads back to both its count and its block.
 */
#include "engine/animation/NiAnimationKey.h"

#include <cstring>
#include <new>

namespace
{
// The header keeps the keys as aligned as any allocation.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t);
} // namespace

NiAnimationKey* NiAnimationKey::AllocateArray(std::uint32_t count, std::uint8_t keySize)
{
    // With a 16-byte header, 10 keys of 8 bytes take 96 bytes.
    const std::size_t bytes = kHeaderSize + std::size_t{count} * keySize;
    auto* block = static_cast<char*>(::operator new(bytes));
    std::memset(block, 0, bytes);
    std::memcpy(block, &count, sizeof(count));
    return reinterpret_cast<NiAnimationKey*>(block + kHeaderSize);
}

void NiAnimationKey::FreeArray(NiAnimationKey* keys)
{
    if (keys)
        ::operator delete(reinterpret_cast<char*>(keys) - kHeaderSize);
}

std::uint32_t NiAnimationKey::GetArrayCount(const NiAnimationKey* keys)
{
    std::uint32_t count = 0;
    if (keys)
        std::memcpy(&count, reinterpret_cast<const char*>(keys) - kHeaderSize, sizeof(count));
    return count;
}
