#include "base/ai/SoundKeys.h"

#include <utility>

namespace
{
// HashKey has no default value, so the tables are built element by element.
template <std::size_t N>
std::array<HashKey, N> MakeEmptyTable()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<HashKey, N>{((void)I, HashKey(0))...};
    }(std::make_index_sequence<N>());
}
} // namespace

AnimationSoundKeys& GetAnimationSoundKeys()
{
    static AnimationSoundKeys s_keys = MakeEmptyTable<kAnimationSoundKeyCount>();
    return s_keys;
}

NeedSoundKeys& GetNeedSoundKeys()
{
    static NeedSoundKeys s_keys = MakeEmptyTable<kNeedSoundKeyCount>();
    return s_keys;
}
