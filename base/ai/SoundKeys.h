#pragma once
// The sound keys of the animation and need codes: per animation code the key of "sound"
// followed by the animation's name, per need code the key of "soundsatisfied" followed by
// the need's name. They are filled when the animation and need codes are set up; until
// then, and for a code without a name, the entry is key 0, which callers skip.
#include <array>

#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

constexpr int32 kAnimationSoundKeyCount = 700;
constexpr int32 kNeedSoundKeyCount = 502;

using AnimationSoundKeys = std::array<HashKey, kAnimationSoundKeyCount>;
using NeedSoundKeys = std::array<HashKey, kNeedSoundKeyCount>;

AnimationSoundKeys& GetAnimationSoundKeys();
NeedSoundKeys& GetNeedSoundKeys();
