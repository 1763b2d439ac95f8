/*
 * Builds and answers lookup tables indexed by need code, plus one indexed by animation code, from
 * the constant rows below. InitializeTables first calls _Initialize to size every table with
 * neutral entries, then spreads the range rows over them and hashes the keys, with the list flags
 * filled before the loop that reads them. Lookups check the code against the current table size,
 * so they give their neutral answer both before the build and after Release. All state is static
 * and shared, without locking here.
 */
#include "base/ai/NeedCodes.h"

#include <initializer_list>

#include "base/ai/CodeRanges.h"
#include "base/ai/SoundKeys.h"

namespace
{
// clang-format off
const CodeName kNeedNames[] = {
    {1, "run"}, {2, "jump"}, {3, "fly"}, {4, "overhand"}, {5, "climb"}, {6, "swim"}, {7, "dive"}, {8, "play"},
    {9, "perform"}, {10, "rest"}, {11, "preen"}, {12, "scrape"}, {13, "shit"}, {14, "wallow"}, {15, "dry"},
    {16, "water"}, {17, "forage"}, {18, "fruit"}, {19, "vegetable"}, {20, "grain"}, {21, "flesh"},
    {22, "fish"}, {23, "seafood"}, {24, "mineral"}, {25, "insect"}, {26, "bamboo"}, {27, "eucalyptus"},
    {28, "nectar"}, {29, "dung"}, {30, "foliage"}, {31, "energy"}, {32, "gene"}, {33, "cleanother"},
    {34, "copulate"}, {35, "toilet"}, {36, "eat"}, {37, "drink"}, {38, "relax"}, {39, "ride"}, {40, "watch"},
    {41, "stroke"}, {42, "shopping"}, {43, "money"}, {44, "feedforage"}, {45, "feedfruit"},
    {46, "feedvegetable"}, {47, "feedgrain"}, {51, "garbage"}, {52, "info"}, {53, "work"}, {54, "milk"},
    {55, "seagras"}, {56, "flour"}, {57, "wood"}, {58, "wool"}, {59, "honey"}, {60, "bread"}, {61, "butter"},
    {62, "cheese"}, {63, "cloth"}, {64, "juice"}, {65, "wine"}, {66, "flower"}, {67, "egg"}, {68, "sweetie"},
    {200, "cleanhooves"}, {201, "cleanfur"}, {202, "cleanmane"}, {203, "cleantail"}, {204, "cleanteeth"},
    {205, "careskin"}, {250, "pesade"}, {251, "reference"}, {252, "compliment"}, {253, "cabriole"},
    {254, "courbette"}, {255, "piaffe"}, {256, "toelt"}, {257, "passage"}, {258, "canterleft"},
    {259, "canterright"}, {260, "spainstep"}, {261, "piaffepirouetteleft"}, {262, "piaffepirouetteright"},
    {263, "canterpirouetteleft"}, {264, "canterpirouetteright"}, {265, "liftforeleg"}, {266, "walkhindlegs"},
    {267, "walkforelegs"}, {268, "sneak"}, {269, "fight"}, {270, "courtesy"}, {271, "trainrun"},
    {272, "trainswim"}, {273, "trainclimb"}, {274, "trainfly"}, {300, "ridefreehand"}, {301, "rideflag"},
    {302, "ridemill"}, {303, "ridestand"}, {304, "ridecandle"}, {305, "ridefly"}, {306, "ridelift"},
    {307, "ridestandtop"}, {400, "sympathy"}, {401, "endurance"}, {402, "discipline"}, {403, "parent"},
    {425, "emergency"}, {426, "train"}, {427, "care"}, {500, "cure"}, {501, "examine"},
};

// Rows are first code, last code, value, both ends included. These flags also decide which codes
// get the three list keys: codes 48 to 50 are flagged without having a name, while 10 (rest) has a
// name but no flag.
const CodeRange kListNeeds[] = {
    {1, 9, 1}, {12, 12, 1}, {14, 14, 1}, {16, 68, 1}, {400, 400, 1}, {403, 403, 1},
};

// Neither flag table contains the other: 1 (run) is a list need but not pressing, and 10 (rest) is
// pressing but not a list need.
const CodeRange kPressingNeeds[] = {
    {2, 6, 1}, {8, 10, 1}, {12, 12, 1}, {14, 14, 1}, {16, 32, 1}, {34, 38, 1}, {40, 40, 1}, {42, 68, 1},
    {400, 400, 1},
};

// Several needs may share one animation: 42 and 56 to 67 all give 417. Codes without a row, such
// as 53, keep animation 0.
const CodeRange kNeedAnimations[] = {
    {1, 1, 121}, {2, 2, 404}, {3, 3, 152}, {4, 4, 163}, {5, 5, 124}, {6, 6, 134}, {7, 7, 141}, {8, 8, 210},
    {9, 9, 250}, {10, 10, 202}, {11, 11, 206}, {12, 12, 216}, {13, 13, 205}, {14, 14, 217}, {15, 15, 212},
    {16, 16, 204}, {17, 17, 170}, {18, 18, 172}, {19, 19, 174}, {20, 20, 176}, {21, 21, 178}, {22, 22, 180},
    {23, 23, 182}, {24, 24, 184}, {25, 25, 186}, {26, 26, 188}, {27, 27, 190}, {28, 28, 192}, {29, 29, 194},
    {30, 30, 196}, {31, 31, 198}, {33, 33, 208}, {34, 34, 218}, {35, 35, 406}, {36, 36, 201}, {37, 37, 203},
    {38, 38, 215}, {39, 39, 411}, {40, 40, 414}, {41, 41, 412}, {42, 42, 417}, {43, 43, 415}, {44, 44, 418},
    {45, 45, 419}, {46, 46, 420}, {47, 47, 421}, {48, 48, 422}, {49, 49, 423}, {50, 50, 424}, {51, 51, 407},
    {52, 52, 436}, {54, 54, 168}, {55, 55, 240}, {56, 67, 417}, {68, 68, 244}, {250, 250, 261},
    {251, 251, 262}, {252, 252, 263}, {253, 253, 264}, {254, 254, 265}, {255, 255, 260}, {256, 256, 368},
    {257, 257, 364}, {258, 258, 366}, {259, 259, 367}, {260, 260, 365}, {261, 261, 290}, {262, 262, 291},
    {263, 263, 292}, {264, 264, 293}, {265, 265, 267}, {266, 266, 370}, {267, 267, 362}, {268, 268, 123},
    {269, 269, 117}, {270, 270, 259}, {300, 300, 389}, {301, 301, 390}, {303, 303, 394}, {304, 304, 395},
    {305, 305, 396}, {306, 306, 397}, {307, 307, 398}, {403, 403, 355},
};

// The other direction, animation to need, kept as its own table because it is no plain inverse of
// the one above. Needs 56 to 67 lead to animation 417, yet 417 leads back to 42 alone; in turn
// both 244 and 245 lead to need 68, which itself names only 244.
const CodeRange kAnimationNeeds[] = {
    {121, 121, 1}, {369, 369, 1}, {371, 374, 1}, {145, 147, 2}, {253, 254, 2}, {274, 274, 2}, {404, 404, 2},
    {463, 463, 2}, {148, 150, 3}, {152, 152, 3}, {154, 158, 3}, {160, 160, 4}, {162, 163, 4}, {348, 348, 4},
    {124, 124, 5}, {165, 166, 5}, {450, 451, 5}, {458, 458, 5}, {460, 460, 5}, {464, 464, 5}, {466, 466, 5},
    {486, 486, 5}, {488, 488, 5}, {131, 135, 6}, {270, 270, 6}, {275, 275, 6}, {279, 280, 6}, {140, 144, 7},
    {210, 211, 8}, {222, 222, 8}, {228, 228, 8}, {250, 250, 9}, {138, 138, 10}, {202, 202, 10},
    {206, 207, 11}, {232, 233, 11}, {216, 216, 12}, {205, 205, 13}, {217, 217, 14}, {212, 212, 15},
    {204, 204, 16}, {247, 247, 16}, {170, 171, 17}, {172, 173, 18}, {174, 175, 19}, {176, 177, 20},
    {167, 167, 21}, {178, 179, 21}, {180, 181, 22}, {248, 248, 22}, {182, 183, 23}, {184, 185, 24},
    {186, 187, 25}, {188, 189, 26}, {190, 191, 27}, {192, 193, 28}, {194, 195, 29}, {196, 197, 30},
    {198, 199, 31}, {208, 208, 33}, {218, 219, 34}, {223, 224, 34}, {406, 406, 35}, {201, 201, 36},
    {220, 220, 36}, {231, 231, 36}, {242, 243, 36}, {203, 203, 37}, {236, 236, 37}, {246, 246, 37},
    {215, 215, 38}, {229, 229, 38}, {350, 350, 38}, {352, 353, 38}, {411, 411, 39}, {413, 413, 39},
    {238, 238, 40}, {354, 354, 40}, {401, 403, 40}, {414, 414, 40}, {412, 412, 41}, {417, 417, 42},
    {415, 415, 43}, {418, 418, 44}, {419, 419, 45}, {420, 420, 46}, {421, 421, 47}, {422, 422, 48},
    {423, 423, 49}, {424, 424, 50}, {407, 407, 51}, {234, 234, 52}, {436, 436, 52}, {168, 169, 54},
    {240, 241, 55}, {237, 237, 68}, {244, 245, 68}, {261, 261, 250}, {262, 262, 251}, {263, 263, 252},
    {264, 264, 253}, {265, 265, 254}, {260, 260, 255}, {368, 368, 256}, {364, 364, 257}, {366, 366, 258},
    {367, 367, 259}, {365, 365, 260}, {290, 290, 261}, {291, 291, 262}, {292, 292, 263}, {293, 293, 264},
    {267, 267, 265}, {361, 361, 266}, {362, 362, 267}, {123, 123, 268}, {117, 117, 269}, {259, 259, 270},
    {389, 389, 300}, {390, 390, 301}, {394, 394, 303}, {395, 395, 304}, {396, 396, 305}, {397, 397, 306},
    {398, 398, 307}, {209, 209, 400}, {235, 235, 400}, {355, 355, 403}, {478, 478, 403},
};

// Rows are grouped by value rather than sorted by code. Every named code has a row, so a 0 read
// from the table belongs to an unnamed code such as 69, while groups like 200 to 205 hold -1.
const CodeRangeF kSatisfiedThresholds[] = {
    {1, 1, 0.8f}, {2, 8, 0.75f}, {11, 12, 0.75f}, {14, 28, 0.75f}, {30, 33, 0.75f}, {38, 38, 0.75f},
    {43, 50, 0.75f}, {52, 52, 0.75f}, {54, 68, 0.75f}, {403, 403, 0.75f}, {9, 9, 0.499f}, {10, 10, 0.5f},
    {13, 13, 0.5f}, {29, 29, 0.5f}, {34, 34, 0.5f}, {35, 35, 0.85f}, {37, 37, 0.85f}, {39, 39, 0.85f},
    {41, 41, 0.85f}, {36, 36, 0.9f}, {40, 40, 0.9f}, {42, 42, 0.9f}, {51, 51, 0.95f}, {53, 53, 1.0f},
    {200, 205, -1.0f}, {250, 274, -1.0f}, {300, 307, -1.0f}, {400, 402, -1.0f}, {425, 427, -1.0f},
    {500, 501, -1.0f},
};

// Codes without a row start at 0: code 53 starts at 0 against a threshold of 1.0, and so do all
// codes from 250 up.
const CodeRangeF kInitialSatisfactions[] = {
    {2, 2, 0.5f}, {12, 12, 0.5f}, {14, 14, 0.5f}, {17, 23, 0.5f}, {25, 32, 0.5f}, {54, 55, 0.5f},
    {4, 6, 0.6f}, {8, 8, 0.6f}, {11, 11, 0.6f}, {16, 16, 0.6f}, {3, 3, 0.7f}, {33, 33, 0.7f}, {1, 1, 0.8f},
    {7, 7, 0.8f}, {15, 15, 0.8f}, {40, 40, 0.8f}, {9, 10, 1.0f}, {13, 13, 1.0f}, {24, 24, 1.0f},
    {34, 39, 1.0f}, {41, 52, 1.0f}, {56, 68, 1.0f}, {200, 205, 1.0f},
};
// clang-format on

// The texts of the keys, prefix + name + suffix, in the order of NeedCodes::Key.
struct NeedKeyText
{
    // Goes before the need's name; on its own it is the whole text for an unnamed code, unless
    // there is a suffix.
    const char* prefix;
    // Goes after the name, and is an empty string rather than null where nothing follows.
    const char* suffix;
};
// The row number is the Key value, so a new key needs its row at the same position. kKeyListValue
// is 8 and picks the ninth row, which turns code 1 into "listrunvalue". A missing row would leave
// null pointers here.
const NeedKeyText kNeedKeyTexts[NeedCodes::kKeyCount] = {
    {"need", ""},           {"sat", ""},       {"use", ""},     {"speed", ""},
    {"offer", ""},          {"prod", ""},      {"pos", ""},     {"list", ""},
    {"list", "value"},      {"list", "pos"},   {"soundsatisfied", ""},
    {"indicationsatisfied", ""}, {"indicationsatisfactionincrease", ""},
};

// Takes the size from the caller so that one test serves the 502 entry tables, the 700 entry
// animation table and emptied tables, where every code fails.
bool NeedInRange(int32 code, std::size_t size)
{
    return code >= 0 && static_cast<std::size_t>(code) < size;
}

// Joins the same three parts that BuildNeedKey hashes, so both must change together. The text is
// made even where no key was built: code 10 gives "listrest" for kKeyList although its stored list
// key is HashKey(0).
String BuildNeedKeyText(NeedCodes::Key key, NeedCode code)
{
    const NeedKeyText& text = kNeedKeyTexts[key];
    return String(text.prefix) + NeedCodes::GetName(code) + text.suffix;
}

// Sets each slot explicitly, so a key that is never built reads HashKey(0), the same answer GetKey
// gives for a code out of range.
NeedCodes::KeySet EmptyNeedKeys()
{
    NeedCodes::KeySet keys;
    keys.fill(HashKey(0));
    return keys;
}
} // namespace

// Points at the string literals of kNeedNames and owns nothing; a code without a name holds null.
STDvector<const char*> NeedCodes::s_Names;
STDvector<uint8> NeedCodes::s_ListNeed;
STDvector<uint8> NeedCodes::s_PressingNeed;
// Not every slot is built: list keys exist for list needs only, sound and indication keys for
// named codes only.
STDvector<NeedCodes::KeySet> NeedCodes::s_Keys;
STDvector<AnimCode> NeedCodes::s_Animations;
STDvector<float> NeedCodes::s_SatisfiedThresholds;
STDvector<float> NeedCodes::s_InitialSatisfactions;
// Indexed by animation code, unlike the tables above.
STDvector<NeedCode> NeedCodes::s_AnimationNeeds;
NeedCodes::NameMap NeedCodes::s_NameMap;
// Cleared neither by Release nor by _Initialize; a rebuild assigns over the entries already there.
std::map<HashKey, NeedCode> NeedCodes::s_SatisfactionKeyMap;

// Since assign replaces old contents, a repeated call starts again from neutral entries rather
// than adding to the last build.
void NeedCodes::_Initialize()
{
    // Sizing comes before the name loop, which writes by index without a check; a row's code must
    // therefore stay below kCount, and the highest now is 501.
    s_Names.assign(kCount, nullptr);
    s_ListNeed.assign(kCount, 0);
    s_PressingNeed.assign(kCount, 0);
    s_Keys.assign(kCount, EmptyNeedKeys());
    s_Animations.assign(kCount, static_cast<AnimCode>(0));
    s_SatisfiedThresholds.assign(kCount, 0.0f);
    s_InitialSatisfactions.assign(kCount, 0.0f);
    s_AnimationNeeds.assign(kAnimationCount, static_cast<NeedCode>(0));
    s_NameMap.clear();
    for (const CodeName& row : kNeedNames)
    {
        s_Names[static_cast<std::size_t>(row.code)] = row.name;
        // Were two rows to carry the same name, the later one would win here, while s_Names would
        // keep the name for both codes.
        s_NameMap[row.name] = static_cast<NeedCode>(row.code);
    }
}

// Runs as a fixed sequence, has no failure path and so returns true each time.
bool NeedCodes::InitializeTables()
{
    _Initialize();
    // The list flags must be in place before the list keys are built further down; with them still
    // 0, no list key would be made.
    FillCodeRanges(s_ListNeed, kListNeeds);
    FillCodeRanges(s_PressingNeed, kPressingNeeds);

    // Keys are registered in this order (per kind of key, then per code), so that the key
    // numbers come out the same in every run. Unnamed codes share the bare prefix keys; the
    // satisfaction map keeps the last code of a shared key.
    const Key everyCode[] = {kKeyNeed, kKeySatisfaction, kKeyUse, kKeySpeed, kKeyOffer, kKeyProduction};
    // Makes all six keys of code 0, then all six of code 1, and so on, 3012 calls in total.
    // Swapping the two loops would change the order of registration.
    for (int32 index = 0; index < kCount; ++index)
        for (const Key key : everyCode)
            BuildNeedKey(key, static_cast<NeedCode>(index));
    // Runs upwards once all satisfaction keys exist. The unnamed codes share the key of plain
    // "sat", each overwriting the one before, so that key ends at 499, the highest code without a
    // name.
    for (int32 index = 0; index < kCount; ++index)
        s_SatisfactionKeyMap[s_Keys[static_cast<std::size_t>(index)][kKeySatisfaction]] = static_cast<NeedCode>(index);
    // Codes that are not list needs keep HashKey(0) in these three slots. The unnamed list needs
    // 48 to 50 share the keys of "list", "listvalue" and "listpos".
    for (int32 index = 0; index < kCount; ++index)
        if (s_ListNeed[static_cast<std::size_t>(index)])
            for (const Key key : {kKeyList, kKeyListValue, kKeyListPosition})
                BuildNeedKey(key, static_cast<NeedCode>(index));
    // Position keys have a pass of their own after the list keys, although they too are built for
    // every code, because moving them into the first loop would alter the order of registration.
    for (int32 index = 0; index < kCount; ++index)
        BuildNeedKey(kKeyPosition, static_cast<NeedCode>(index));

    // These four fills depend on the sizes set by _Initialize but not on the keys; entries no row
    // covers keep their 0.
    FillCodeRanges(s_AnimationNeeds, kAnimationNeeds);
    FillCodeRanges(s_Animations, kNeedAnimations);
    FillCodeRanges(s_SatisfiedThresholds, kSatisfiedThresholds);
    FillCodeRanges(s_InitialSatisfactions, kInitialSatisfactions);

    // Held by reference so that the writes below reach the shared table, which needs room for
    // index 501.
    NeedSoundKeys& soundKeys = GetNeedSoundKeys();
    for (int32 index = 0; index < kCount; ++index)
    {
        // The null test has to come before the look at the first character. Without this skip,
        // every unnamed code would share one "soundsatisfied" key instead of keeping HashKey(0).
        if (!s_Names[static_cast<std::size_t>(index)] || !*s_Names[static_cast<std::size_t>(index)])
            continue;
        for (const Key key : {kKeySoundSatisfied, kKeyIndicationSatisfied, kKeyIndicationIncrease})
            BuildNeedKey(key, static_cast<NeedCode>(index));
        // Copied only after the loop above has built the key; earlier it would still be
        // HashKey(0).
        soundKeys[static_cast<std::size_t>(index)] = s_Keys[static_cast<std::size_t>(index)][kKeySoundSatisfied];
    }
    return true;
}

// Requires a code from 0 to 501 and a sized s_Keys, as the write below is unchecked. The callers
// here pass loop indices below kCount.
void NeedCodes::BuildNeedKey(Key key, NeedCode code)
{
    const NeedKeyText& text = kNeedKeyTexts[key];
    // The range test covers the name table only. A null name is passed on as an empty string, so
    // an unnamed code hashes just prefix and suffix.
    const char* name = NeedInRange(code, s_Names.size()) ? s_Names[static_cast<std::size_t>(code)] : nullptr;
    s_Keys[static_cast<std::size_t>(code)][static_cast<std::size_t>(key)] =
        HashKey::Of(text.prefix, name ? name : "", text.suffix);
}

// Clearing brings the sizes to 0, which makes the range-checked lookups fall back to 0, empty or
// false instead of reading old entries.
void NeedCodes::Release()
{
    s_Names.clear();
    s_ListNeed.clear();
    s_PressingNeed.clear();
    s_Keys.clear();
    s_Animations.clear();
    s_SatisfiedThresholds.clear();
    s_InitialSatisfactions.clear();
    s_AnimationNeeds.clear();
    s_NameMap.clear();
    // This table is overwritten instead of emptied, so it can still be indexed afterwards.
    GetNeedSoundKeys().fill(HashKey(0));
}

// Returns its own String, not the stored pointer. An unnamed code and one out of range both give
// an empty text, so callers cannot tell them apart.
String NeedCodes::GetName(NeedCode code)
{
    if (!NeedInRange(code, s_Names.size()) || !s_Names[static_cast<std::size_t>(code)])
        return String();
    return String(s_Names[static_cast<std::size_t>(code)]);
}

// A miss gives s_NameMap.end(), not code 0, so compare against that before dereferencing. Clearing
// the map, in Release or _Initialize, invalidates iterators obtained here.
NeedCodes::NameMap::const_iterator NeedCodes::Find(const String& name)
{
    return s_NameMap.find(name);
}

// After the build, 0 stands for an unknown key: code 0 has no name, and the plain "sat" key it
// shares resolves to 499. Answers remain available after Release.
NeedCode NeedCodes::CodeOfSatisfactionKey(HashKey key)
{
    const auto found = s_SatisfactionKeyMap.find(key);
    return found == s_SatisfactionKeyMap.end() ? static_cast<NeedCode>(0) : found->second;
}

// The range test stands first, so the short circuit keeps a bad code from indexing the table.
bool NeedCodes::IsListNeed(NeedCode code)
{
    return NeedInRange(code, s_ListNeed.size()) && s_ListNeed[static_cast<std::size_t>(code)];
}

bool NeedCodes::IsPressingNeed(NeedCode code)
{
    return NeedInRange(code, s_PressingNeed.size()) && s_PressingNeed[static_cast<std::size_t>(code)];
}

// This and the functions below assemble their text anew on each call; GetKey reads the hash made
// during the build. Code 36 gives "needeat" here.
String NeedCodes::NeedKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyNeed, code);
}

String NeedCodes::UseKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyUse, code);
}

String NeedCodes::SpeedKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeySpeed, code);
}

String NeedCodes::ProductionKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyProduction, code);
}

String NeedCodes::OfferKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyOffer, code);
}

String NeedCodes::SatisfactionKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeySatisfaction, code);
}

// Puts "pos" in front, "poseat" for code 36, whereas ListPositionKeyName puts it behind,
// "listeatpos".
String NeedCodes::PositionKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyPosition, code);
}

String NeedCodes::ListKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyList, code);
}

String NeedCodes::ListValueKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyListValue, code);
}

String NeedCodes::ListPositionKeyName(NeedCode code)
{
    return BuildNeedKeyText(kKeyListPosition, code);
}

// Only the code is checked; key must be a real slot below kKeyCount. HashKey(0) can mean a code
// out of range or a key that was not built for it.
HashKey NeedCodes::GetKey(Key key, NeedCode code)
{
    return NeedInRange(code, s_Keys.size()) ? s_Keys[static_cast<std::size_t>(code)][static_cast<std::size_t>(key)]
                                            : HashKey(0);
}

// An answer of 0 covers both a code out of range and a need without an animation row, such as 53.
AnimCode NeedCodes::GetAnimation(NeedCode code)
{
    return NeedInRange(code, s_Animations.size()) ? s_Animations[static_cast<std::size_t>(code)]
                                                  : static_cast<AnimCode>(0);
}

// Can be negative: code 200 gives -1, while a code out of range gives 0.
float NeedCodes::GetSatisfiedThreshold(NeedCode code)
{
    return NeedInRange(code, s_SatisfiedThresholds.size()) ? s_SatisfiedThresholds[static_cast<std::size_t>(code)]
                                                           : 0.0f;
}

float NeedCodes::GetInitialSatisfaction(NeedCode code)
{
    return NeedInRange(code, s_InitialSatisfactions.size())
        ? s_InitialSatisfactions[static_cast<std::size_t>(code)]
        : 0.0f;
}

// Checked against the 700 animation entries, not the 502 needs: animation 245 gives need 68, while
// 700 is out of range and gives 0.
NeedCode NeedCodes::GetNeedOfAnimation(AnimCode code)
{
    return NeedInRange(code, s_AnimationNeeds.size()) ? s_AnimationNeeds[static_cast<std::size_t>(code)]
                                                      : static_cast<NeedCode>(0);
}
