#pragma once
// The need codes: per code its name, the two flags, the hash keys of the variables that hold
// a need's state on an object, the animation that satisfies it and its threshold and start
// satisfaction; per animation code the need it serves. Built once at start-up (after the
// animation codes), released at shutdown. Lookups take any code: one outside 0..501 (or
// 0..699 for animations) gives 0, empty or false.
#include <array>
#include <map>

#include "base/gameobject/AnimCode.h"
#include "base/gameobject/HashKey.h"
#include "base/gameobject/NeedCode.h"
#include "base/utils/Types.h"

class NeedCodes
{
public:
    static constexpr int32 kCount = 502;
    static constexpr int32 kAnimationCount = 700;

    // The hash keys of a code.
    enum Key : int32
    {
        kKeyNeed,
        kKeySatisfaction,
        kKeyUse,
        kKeySpeed,
        kKeyOffer,
        kKeyProduction,
        kKeyPosition,
        kKeyList,
        kKeyListValue,
        kKeyListPosition,
        kKeySoundSatisfied,
        kKeyIndicationSatisfied,
        kKeyIndicationIncrease,
        kKeyCount,
    };

    using NameMap = std::map<String, NeedCode>;
    using KeySet = std::array<HashKey, kKeyCount>;

    // Sizes every table with empty entries; fills the names and the name map.
    static void _Initialize();
    static bool InitializeTables();
    // Empties the tables and the name map; the satisfaction-key map keeps its entries.
    static void Release();

    static String GetName(NeedCode code);
    static NameMap::const_iterator Find(const String& name);
    static NeedCode CodeOfSatisfactionKey(HashKey key);
    static bool IsListNeed(NeedCode code);
    static bool IsPressingNeed(NeedCode code);

    // The texts of the keys.
    static String NeedKeyName(NeedCode code);
    static String UseKeyName(NeedCode code);
    static String SpeedKeyName(NeedCode code);
    static String ProductionKeyName(NeedCode code);
    static String OfferKeyName(NeedCode code);
    static String SatisfactionKeyName(NeedCode code);
    static String PositionKeyName(NeedCode code);
    static String ListKeyName(NeedCode code);
    static String ListValueKeyName(NeedCode code);
    static String ListPositionKeyName(NeedCode code);

    // Table reads with the range check.
    static HashKey GetKey(Key key, NeedCode code);
    static AnimCode GetAnimation(NeedCode code);
    static float GetSatisfiedThreshold(NeedCode code);
    static float GetInitialSatisfaction(NeedCode code);
    static NeedCode GetNeedOfAnimation(AnimCode code);

    static STDvector<const char*> s_Names;
    static STDvector<uint8> s_ListNeed;
    static STDvector<uint8> s_PressingNeed;
    static STDvector<KeySet> s_Keys;
    static STDvector<AnimCode> s_Animations;
    static STDvector<float> s_SatisfiedThresholds;
    static STDvector<float> s_InitialSatisfactions;
    static STDvector<NeedCode> s_AnimationNeeds;
    static NameMap s_NameMap;
    static std::map<HashKey, NeedCode> s_SatisfactionKeyMap;

private:
    static void BuildNeedKey(Key key, NeedCode code);
};
