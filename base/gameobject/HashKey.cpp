#include "base/gameobject/HashKey.h"

#include <type_traits>

#include "base/gameobject/HashKeyCache.h"
#include "base/utils/StringConversion.h"

// Keys travel as plain 32-bit numbers in messages and record files.
static_assert(sizeof(HashKey) == sizeof(uint32));
static_assert(std::is_trivially_copyable_v<HashKey>);

namespace
{
void LowerAZInPlace(char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] - 'A' + 'a');
}
} // namespace

// The name is ours by value: it is lowered where it stands, with no second string. It ends
// at its first zero byte, as a C string does.
HashKey::HashKey(String name)
{
    LowerAZInPlace(name.data(), name.size());
    m_uKey = HashKeyCache::GetKey(name.c_str()).GetKey();
}

HashKey HashKey::Of(std::string_view first, std::string_view second, std::string_view third)
{
    // Most names fit the stack; a longer one takes a string once.
    char local[256];
    const std::size_t size = first.size() + second.size() + third.size();
    String spill;
    char* text = local;
    if (size > sizeof local)
    {
        spill.resize(size);
        text = spill.data();
    }
    first.copy(text, first.size());
    second.copy(text + first.size(), second.size());
    third.copy(text + first.size() + second.size(), third.size());
    LowerAZInPlace(text, size);
    return HashKeyCache::GetKey(std::string_view(text, size));
}
