#include "base/gameobject/HashKeyVocabulary.h"

#include <cstddef>

namespace
{
constexpr std::size_t kLongestName = 38;

struct LowerCaseNames
{
    char text[kHashKeyVocabularySize][kLongestName + 1];
};

// The names as the registry holds them: the constants' spelling in lower case. Made while
// compiling, so the table is ready before any static object registers a key.
constexpr LowerCaseNames MakeLowerCaseNames()
{
#define SKYROUTE_HASH_KEY_LITERAL(name) #name,
    const char* const literals[] = {SKYROUTE_HASH_KEY_VOCABULARY(SKYROUTE_HASH_KEY_LITERAL)};
#undef SKYROUTE_HASH_KEY_LITERAL
    LowerCaseNames names{};
    for (std::size_t i = 0; i < kHashKeyVocabularySize; ++i)
        for (std::size_t j = 0; literals[i][j] != 0; ++j)
        {
            if (j == kLongestName)
                throw "a vocabulary name is longer than kLongestName";
            const char c = literals[i][j];
            names.text[i][j] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    return names;
}

constexpr LowerCaseNames kNames = MakeLowerCaseNames();
} // namespace

#define SKYROUTE_HASH_KEY_NAME(name) kNames.text[hashkeyindex::name],
const char* const g_hashKeyVocabulary[kHashKeyVocabularySize] = {
    SKYROUTE_HASH_KEY_VOCABULARY(SKYROUTE_HASH_KEY_NAME)};
#undef SKYROUTE_HASH_KEY_NAME
