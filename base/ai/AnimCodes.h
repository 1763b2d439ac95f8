#pragma once
// The animation codes: per code its name, kind, flags, the code-to-code tables, the
// transition modes and the hash keys through which data tunes the animation per object;
// the name lookups and conversions the actor controllers use. Built once at start-up
// (before the need codes), released at shutdown; what the modes mean is the actor
// animation's business. Lookups take any code: one outside 0..699 gives 0, empty or false.
#include <array>
#include <map>

#include "base/gameobject/AnimCode.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class AnimCodes
{
public:
    static constexpr int32 kCount = 700;

    // The kinds of animation.
    enum Kind : int32
    {
        kKindOther = 0,
        kKindInWater = 1,
        kKindGroundMove = 2,
        kKindSwim = 3,
        kKindDive = 4,
        kKindFly = 5,
        kKindJump = 6,
        kKindAttached = 7,
    };

    // The variable keys of a named code, in building order.
    enum Key : int32
    {
        kKeyMove,
        kKeyOffset,
        kKeyHeading,
        kKeyInteractorOffset,
        kKeyInteractorHeading,
        kKeySound,
        kKeyTime,
        kKeyTimeFromStand,
        kKeyTimeToStand,
        kKeyTimeFromWaterStand,
        kKeyTimeToWaterStand,
        kKeyTimeFromFlyStand,
        kKeyTimeToFlyStand,
        kKeyTimeFromRun,
        kKeyTimeToRun,
        kKeyDistanceToStand,
        kKeyDistanceToWaterStand,
        kKeyTrigger,
        kKeyCount,
    };

    // The transition-mode tables.
    enum Mode : int32
    {
        kModeFromStand,
        kModeFromWaterStand,
        kModeFromFlyStand,
        kModeFromRun,
        kModeToStand,
        kModeToRun,
        kModeToWaterStand,
        kModeToFlyStand,
        kModeCount,
    };

    using NameMap = std::map<String, AnimCode>;
    using KeySet = std::array<HashKey, kKeyCount>;

    // Sizes every table to 700 empty entries; fills the names and the name map.
    static void _Initialize();
    static bool InitializeTables();
    static void Release();

    static String GetName(AnimCode code);
    static NameMap::const_iterator FindByName(const String& name);
    static AnimCode GetCode(const String& name);
    static AnimCode ToWaterAnimation(AnimCode code);
    static AnimCode ToHighAnimation(AnimCode code);
    static bool IsEatAnimation(AnimCode code);
    static bool IsWaterAnimation(AnimCode code);
    static bool IsLandAnimation(AnimCode code);
    static bool IsAttachedAnimation(AnimCode code);
    static bool IsTransferAnimation(AnimCode code);

    // Table reads with the range check; key 0 for unnamed codes and codes outside.
    static int32 GetKind(AnimCode code);
    static bool IsContinuous(AnimCode code);
    static bool IsTurning(AnimCode code);
    static AnimCode GetFallback(AnimCode code);
    static AnimCode GetBase(AnimCode code);
    static int32 GetMode(Mode mode, AnimCode code);
    static HashKey GetKey(Key key, AnimCode code);

    static STDvector<const char*> s_Names;
    static STDvector<int32> s_Kinds;
    static STDvector<uint8> s_Continuous;
    static STDvector<uint8> s_Turning;
    static STDvector<AnimCode> s_Fallback;
    static STDvector<AnimCode> s_Base;
    static std::array<STDvector<int32>, kModeCount> s_Modes;
    static STDvector<KeySet> s_Keys;
    static NameMap s_NameMap;

private:
    static bool InRange(AnimCode code, std::size_t size)
    {
        return code >= 0 && static_cast<std::size_t>(code) < size;
    }
};
