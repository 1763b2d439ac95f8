/*
 * Expands compact rows of code ranges into per-code tables and answers questions about animation
 * codes from them: name, kind, fallback, base, transition modes and hash keys. InitializeTables
 * has to run first: it sizes and resets the static tables, fills names and kinds, then derives the
 * keys and flags that read those two. Lookups by code check the code against the table's size, so
 * before that call and after Release they give neutral answers. The water, high and eating
 * questions scan the constant rows directly and need no set-up. Sound keys are also copied into
 * the table that GetAnimationSoundKeys returns.
 */
#include "base/ai/AnimCodes.h"

#include "base/ai/CodeRanges.h"
#include "base/ai/SoundKeys.h"

namespace
{
// clang-format off
const CodeName kAnimationNames[] = {
    {1, "default"}, {103, "startswim"}, {104, "startedwaypoint"}, {105, "finishedwaypoint"},
    {106, "reachwaypoint"}, {107, "goindoor"}, {108, "gooutdoor"}, {109, "stop"}, {110, "stand"},
    {111, "turnleft"}, {112, "turnright"}, {113, "wait"}, {114, "walk"}, {115, "touch"}, {116, "walkback"},
    {117, "fight"}, {118, "hurt"}, {119, "feed"}, {121, "run"}, {122, "crash"}, {123, "sneak"},
    {124, "climb"}, {125, "walkup"}, {126, "walkdown"}, {127, "sidewalkleft"}, {128, "sidewalkright"},
    {129, "sit"}, {130, "wstand"}, {131, "wturnleft"}, {132, "wturnright"}, {133, "swimleft"}, {134, "swim"},
    {135, "swimright"}, {136, "wstop"}, {137, "swimback"}, {138, "wrest"}, {140, "diveleft"}, {141, "dive"},
    {142, "diveright"}, {143, "diveup"}, {144, "divedown"}, {145, "jumphorz"}, {146, "jumpup"},
    {147, "jumpdown"}, {148, "fstand"}, {149, "fturnleft"}, {150, "fturnright"}, {151, "flyleft"},
    {152, "fly"}, {153, "flyright"}, {154, "flyup"}, {155, "flydown"}, {156, "sideflyleft"},
    {157, "sideflyright"}, {158, "flyback"}, {160, "hangleft"}, {161, "hang"}, {162, "hangright"},
    {163, "overhand"}, {165, "stairup"}, {166, "stairdown"}, {167, "higheatflesh"}, {168, "eatmilk"},
    {169, "higheatmilk"}, {170, "eatforage"}, {171, "higheatforage"}, {172, "eatfruit"},
    {173, "higheatfruit"}, {174, "eatvegetable"}, {175, "higheatvegetable"}, {176, "eatgrain"},
    {177, "higheatgrain"}, {178, "eatflesh"}, {179, "weatflesh"}, {180, "eatfish"}, {181, "weatfish"},
    {182, "eatseafood"}, {183, "weatseafood"}, {184, "eatmineral"}, {185, "higheatmineral"},
    {186, "eatinsect"}, {187, "higheatinsect"}, {188, "eatbamboo"}, {189, "higheatbamboo"},
    {190, "eateucalyptus"}, {191, "higheateucalyptus"}, {192, "eatnectar"}, {193, "higheatnectar"},
    {194, "eatdung"}, {195, "higheatdung"}, {198, "eatenergy"}, {199, "higheatenergy"}, {200, "dead"},
    {201, "eat"}, {202, "rest"}, {203, "drink"}, {204, "watering"}, {205, "shit"}, {206, "preen"},
    {208, "cleanother"}, {209, "amused"}, {210, "play"}, {211, "impress"}, {212, "shakebody"},
    {213, "shakehead"}, {214, "shakeears"}, {215, "relax"}, {216, "scrape"}, {217, "wallow"},
    {218, "copulate"}, {219, "fcopulate"}, {220, "higheat"}, {221, "narcotized"}, {222, "wplay"},
    {223, "wcopulate"}, {224, "wfcopulate"}, {225, "wfountain"}, {226, "wdead"}, {227, "weat"},
    {228, "wfight"}, {229, "wrelax"}, {230, "wnarcotized"}, {231, "seat"}, {232, "spreen"}, {233, "spreen1"},
    {234, "sread"}, {235, "samused"}, {236, "sdrink"}, {237, "seatsweetie"}, {238, "swatch"}, {239, "stalk"},
    {240, "eatseagras"}, {241, "weatseagras"}, {242, "eatrider"}, {243, "higheatrider"}, {244, "eatsweetie"},
    {245, "higheatsweetie"}, {246, "highdrink"}, {247, "highwatering"}, {248, "higheatfish"},
    {250, "perform"}, {252, "applaud"}, {253, "somersault"}, {254, "backflip"}, {255, "sideroll"},
    {256, "balance"}, {257, "selfbalance"}, {258, "waveto"}, {259, "courtesy"}, {260, "piaffe"},
    {261, "pesade"}, {262, "reference"}, {263, "compliment"}, {264, "cabriole"}, {265, "courbette"},
    {266, "lifthindleg"}, {267, "liftforeleg"}, {268, "deny"}, {270, "swimtailfin"}, {271, "hitbody"},
    {272, "hittailfin"}, {273, "wsomersault"}, {274, "wbackflip"}, {275, "trainswim"}, {276, "wbalance"},
    {278, "wwaveto"}, {279, "trainswimup"}, {280, "trainswimdown"}, {290, "piaffepirouetteleft"},
    {291, "piaffepirouetteright"}, {292, "canterpirouetteleft"}, {293, "canterpirouetteright"}, {300, "fill"},
    {301, "clean"}, {302, "heal"}, {303, "train"}, {304, "examine"}, {305, "irrigate"}, {306, "cut"},
    {307, "repair"}, {308, "empty"}, {309, "sample"}, {310, "take"}, {311, "work"}, {312, "dig"},
    {313, "harvest"}, {314, "kick"}, {315, "burnout"}, {316, "fireoff"}, {317, "chop"}, {318, "putdown"},
    {319, "bandage"}, {320, "wheal"}, {321, "wtrain"}, {322, "wrepair"}, {323, "wfireoff"}, {330, "plant"},
    {331, "spread"}, {332, "plough"}, {333, "milk"}, {334, "fish"}, {335, "pull"}, {336, "push"},
    {348, "hangmounted"}, {349, "standmounted"}, {350, "relaxbar"}, {351, "lienarcotized"},
    {352, "relaxground"}, {353, "relaxseat"}, {354, "watchground"}, {355, "parent"}, {360, "stagger"},
    {361, "walkhindlegs"}, {362, "walkforelegs"}, {363, "trot"}, {364, "passage"}, {365, "spainstep"},
    {366, "canterleft"}, {367, "canterright"}, {368, "toelt"}, {369, "trainrun"}, {370, "trainwalkhindlegs"},
    {371, "trainrunup"}, {372, "trainrundown"}, {373, "siderun"}, {374, "staggerrun"}, {375, "walkdrunken"},
    {378, "walkride"}, {379, "runride"}, {380, "trotride"}, {381, "passageride"}, {382, "spainstepride"},
    {383, "canterleftride"}, {384, "canterrightride"}, {385, "toeltride"}, {386, "ridefeed"},
    {387, "ridetalk"}, {388, "runridesit"}, {389, "runridefreehand"}, {390, "runrideflag"},
    {391, "runrideinward"}, {392, "runridebackward"}, {393, "runrideoutward"}, {394, "runridestand"},
    {395, "runridecandle"}, {396, "runridefly"}, {397, "runridelift"}, {398, "runridestandtop"},
    {399, "denyride"}, {400, "injured"}, {401, "applause"}, {402, "cheer"}, {403, "shot"}, {404, "jump"},
    {405, "unhappy"}, {406, "toilet"}, {407, "garbage"}, {408, "spite"}, {409, "divewatch"}, {410, "operate"},
    {411, "ride"}, {412, "stroke"}, {413, "drive"}, {414, "watch"}, {415, "money"}, {416, "donation"},
    {417, "shopping"}, {418, "feedforage"}, {419, "feedfruit"}, {420, "vegetable"}, {421, "feedgrain"},
    {422, "feedflesh"}, {423, "feedfish"}, {424, "feedmilk"}, {430, "praise"}, {431, "lowpraise"},
    {432, "highpraise"}, {433, "rouse"}, {434, "talk"}, {435, "throw"}, {436, "read"}, {437, "checkin"},
    {440, "idle1"}, {441, "idle2"}, {442, "idle3"}, {443, "idle4"}, {444, "idle5"}, {445, "idlemounted1"},
    {446, "idlemounted2"}, {447, "idlemounted3"}, {448, "idlemounted4"}, {449, "idlemounted5"},
    {450, "enterhorseleft"}, {451, "enterhorseright"}, {452, "leavehorseright"}, {453, "leavehorseright"},
    {454, "entercarleft"}, {455, "entercarright"}, {456, "leavecarleft"}, {457, "leavecarright"},
    {458, "entertree"}, {459, "leavetree"}, {460, "entertreealt"}, {461, "leavetreealt"},
    {462, "entertrampoline"}, {463, "leavetrampoline"}, {464, "enterclimbingwall"},
    {465, "leaveclimbingwall"}, {466, "enterclimbingkids"}, {467, "leaveclimbingkids"},
    {468, "entercheering"}, {469, "leavecheering"}, {470, "enterlurelight"}, {471, "leavelurelight"},
    {472, "entertrumpets"}, {473, "leavetrumpets"}, {474, "enterbalanceball"}, {475, "leavebalanceball"},
    {476, "enterridinghorse"}, {477, "leaveridinghorse"}, {478, "enterparent"}, {479, "leaveparent"},
    {480, "enterprey"}, {481, "leaveprey"}, {482, "enterstone"}, {483, "leavestone"}, {484, "enterseat"},
    {485, "leaveseat"}, {486, "enterhang"}, {487, "leavehang"}, {488, "enterhangalt"}, {489, "leavehangalt"},
    {490, "drivenarcotized"}, {500, "talksmiling"}, {501, "talklaughing"}, {502, "talkserious"},
    {503, "talkfurious"}, {504, "talkscary"}, {505, "talkcharming"}, {506, "talkblush"}, {507, "talkcanting"},
    {508, "talksicken"}, {510, "stalksmiling"}, {511, "stalklaughing"}, {512, "stalkserious"},
    {513, "stalkfurious"}, {514, "stalkscary"}, {515, "stalkcharming"}, {516, "stalkblush"},
    {517, "stalkcanting"}, {518, "stalksicken"}, {520, "smiling"}, {521, "laughing"}, {522, "serious"},
    {523, "furious"}, {524, "scary"}, {525, "charming"}, {526, "blush"}, {527, "canting"}, {528, "sicken"},
    {530, "ssmiling"}, {531, "slaughing"}, {532, "sserious"}, {533, "sfurious"}, {534, "sscary"},
    {535, "scharming"}, {536, "sblush"}, {537, "scanting"}, {538, "ssicken"}, {550, "startapplyitem"},
    {551, "startmount"}, {552, "startunmount"}, {553, "startstroke"}, {570, "lightstorm"},
    {571, "heavystorm"}, {572, "rumble"}, {573, "takeoff"}, {574, "touchdown"},
};

// Each row holds a first code, a last code, both included, and the kind. A code without a row
// keeps kind 0, as 113 does. The kinds feed more than the kind tests: InitializeTables also uses
// them to choose which codes get run keys and which count as continuous, so changing a row changes
// those as well.
const CodeRange kAnimationKinds[] = {
    {103, 103, 1}, {130, 132, 1}, {136, 136, 1}, {138, 138, 1}, {179, 179, 1}, {181, 181, 1}, {183, 183, 1},
    {222, 230, 1}, {241, 241, 1}, {320, 323, 1}, {114, 116, 2}, {121, 121, 2}, {123, 128, 2}, {163, 163, 2},
    {165, 166, 2}, {253, 253, 2}, {360, 368, 2}, {373, 375, 2}, {133, 135, 3}, {137, 137, 3}, {270, 276, 3},
    {278, 280, 3}, {140, 144, 4}, {148, 158, 5}, {145, 147, 6}, {129, 129, 7}, {231, 231, 7}, {234, 234, 7},
    {236, 239, 7}, {348, 354, 7}, {378, 399, 7}, {409, 409, 7}, {411, 411, 7}, {413, 413, 7}, {445, 490, 7},
    {510, 517, 7}, {530, 538, 7},
};

// Codes between two rows stay out on purpose of the lookup: 160 and 162 turn, while 161 between
// them does not, so the two cannot be merged into one range.
const CodeRange kTurningAnimations[] = {
    {111, 112, 1}, {131, 132, 1}, {149, 150, 1}, {160, 160, 1}, {162, 162, 1}, {290, 293, 1},
};

// Only membership counts here, the third number is not read. 220 is outside these rows and is
// added by hand where the continuous flags are set.
const CodeRange kEatAnimations[] = {
    {167, 199, 1}, {201, 201, 1}, {204, 204, 1}, {240, 245, 1}, {247, 247, 1}, {248, 248, 1},
};

// The third number is the code to try instead, one step at a time: 121 gives 114, and 114, having
// no row, gives the default 110, which gives itself. Some chains run in a circle, such as 130 to
// 134 and back to 130, or 147 to 155 and back, so code that follows fallbacks repeatedly needs a
// limit or a memory of the codes it has tried.
const CodeRange kFallbackAnimations[] = {
    {115, 115, 109}, {116, 116, 114}, {121, 121, 114}, {123, 123, 114}, {125, 128, 114}, {253, 253, 114},
    {360, 365, 114}, {375, 375, 114}, {117, 117, 211}, {250, 250, 211}, {261, 261, 211}, {122, 122, 115},
    {124, 124, 125}, {130, 133, 134}, {135, 136, 134}, {141, 141, 134}, {270, 273, 134}, {275, 275, 134},
    {134, 134, 130}, {137, 138, 130}, {223, 225, 130}, {227, 228, 130}, {274, 274, 130}, {276, 276, 130},
    {278, 278, 130}, {320, 322, 130}, {140, 140, 141}, {142, 144, 141}, {409, 409, 141}, {145, 146, 147},
    {152, 152, 147}, {155, 155, 147}, {147, 147, 155}, {148, 151, 152}, {153, 154, 152}, {156, 158, 152},
    {160, 160, 161}, {162, 163, 161}, {348, 348, 161}, {161, 161, 226}, {230, 230, 226}, {165, 165, 124},
    {166, 166, 126}, {167, 167, 220}, {171, 171, 220}, {173, 173, 220}, {175, 175, 220}, {177, 177, 220},
    {185, 185, 220}, {187, 187, 220}, {189, 189, 220}, {191, 191, 220}, {193, 193, 220}, {195, 195, 220},
    {197, 197, 220}, {199, 199, 220}, {243, 243, 220}, {245, 248, 220}, {168, 168, 204}, {169, 169, 247},
    {170, 170, 201}, {172, 172, 201}, {174, 174, 201}, {176, 176, 201}, {178, 178, 201}, {180, 180, 201},
    {182, 182, 201}, {184, 184, 201}, {186, 186, 201}, {188, 188, 201}, {190, 190, 201}, {192, 192, 201},
    {194, 194, 201}, {196, 196, 201}, {198, 198, 201}, {203, 203, 201}, {220, 220, 201}, {240, 240, 201},
    {242, 242, 201}, {244, 244, 201}, {179, 179, 227}, {181, 181, 227}, {183, 183, 227}, {241, 241, 227},
    {200, 200, 200}, {221, 221, 200}, {226, 226, 200}, {400, 400, 200}, {202, 202, 129}, {231, 231, 129},
    {238, 239, 129}, {350, 350, 129}, {353, 353, 129}, {411, 411, 129}, {413, 413, 129}, {445, 449, 129},
    {530, 538, 129}, {204, 204, 203}, {206, 206, 232}, {207, 207, 233}, {209, 209, 235}, {210, 210, 117},
    {314, 314, 117}, {211, 211, 259}, {262, 263, 259}, {215, 215, 202}, {217, 217, 202}, {222, 222, 228},
    {229, 229, 138}, {236, 237, 231}, {254, 254, 116}, {255, 255, 128}, {259, 259, 258}, {260, 260, 369},
    {371, 372, 369}, {264, 267, 404}, {279, 280, 275}, {290, 290, 111}, {292, 292, 111}, {291, 291, 112},
    {293, 293, 112}, {301, 301, 310}, {351, 351, 221}, {490, 490, 221}, {352, 352, 215}, {354, 354, 414},
    {401, 403, 414}, {366, 366, 367}, {368, 368, 367}, {367, 367, 121}, {369, 369, 121}, {373, 374, 121},
    {370, 370, 361}, {378, 378, 411}, {386, 387, 411}, {399, 399, 411}, {379, 382, 378}, {383, 385, 379},
    {388, 398, 379}, {404, 404, 146}, {412, 412, 208}, {415, 417, 410}, {418, 424, 119}, {431, 432, 430},
    {500, 508, 434}, {510, 518, 239},
};

// A code without a row is its own base, so 114 stays 114. The mapping is a single step and not a
// final answer: 274 gives 254, while 254 itself gives 116. Replacing a target by its own base
// would therefore change what GetBase returns.
const CodeRange kBaseAnimations[] = {
    {123, 126, 114}, {134, 134, 114}, {141, 141, 114}, {143, 144, 114}, {152, 152, 114}, {154, 155, 114},
    {163, 163, 114}, {165, 166, 114}, {253, 253, 114}, {270, 273, 114}, {275, 275, 114}, {279, 280, 114},
    {360, 365, 114}, {370, 370, 114}, {375, 375, 114}, {409, 409, 114}, {413, 413, 114}, {130, 130, 110},
    {148, 148, 110}, {161, 161, 110}, {349, 349, 110}, {440, 444, 110}, {131, 131, 111}, {149, 149, 111},
    {160, 160, 111}, {132, 132, 112}, {150, 150, 112}, {162, 162, 112}, {138, 138, 202}, {350, 350, 202},
    {352, 352, 202}, {156, 156, 127}, {157, 157, 128}, {255, 255, 128}, {158, 158, 116}, {254, 254, 116},
    {167, 167, 178}, {179, 179, 178}, {169, 169, 168}, {171, 171, 170}, {173, 173, 172}, {175, 175, 174},
    {177, 177, 176}, {181, 181, 180}, {248, 248, 180}, {183, 183, 182}, {185, 185, 184}, {187, 187, 186},
    {189, 189, 188}, {191, 191, 190}, {193, 193, 192}, {195, 195, 194}, {197, 197, 196}, {199, 199, 198},
    {207, 207, 206}, {220, 220, 201}, {227, 227, 201}, {222, 222, 210}, {223, 224, 218}, {226, 226, 200},
    {228, 228, 117}, {229, 229, 130}, {230, 230, 221}, {351, 351, 221}, {231, 232, 129}, {234, 239, 129},
    {353, 353, 129}, {445, 449, 129}, {510, 518, 129}, {530, 538, 129}, {241, 241, 240}, {243, 243, 242},
    {245, 245, 244}, {246, 246, 203}, {247, 247, 204}, {274, 274, 254}, {276, 276, 256}, {278, 278, 258},
    {320, 320, 302}, {321, 321, 303}, {322, 322, 307}, {348, 348, 161}, {354, 354, 414}, {366, 369, 121},
    {371, 374, 121}, {378, 399, 411}, {431, 432, 430}, {490, 490, 413}, {500, 508, 434}, {520, 528, 434},
};

// No target code appears among the source codes, so converting a code twice gives the same result
// as converting it once: 121 becomes 134, and 134 has no row.
const CodeRange kWaterAnimations[] = {
    {110, 110, 130}, {111, 111, 131}, {112, 112, 132}, {114, 114, 134}, {121, 121, 134}, {124, 124, 134},
    {125, 125, 134}, {126, 126, 134}, {116, 116, 137}, {117, 117, 228}, {178, 178, 179}, {180, 180, 181},
    {182, 182, 183}, {202, 202, 138}, {215, 215, 229}, {218, 218, 223}, {219, 219, 224}, {240, 240, 241},
};

// As with the water rows, no target is also a source, so a second conversion changes nothing: 178
// becomes 167, and 167 stays.
const CodeRange kHighAnimations[] = {
    {168, 168, 169}, {170, 170, 171}, {172, 172, 173}, {174, 174, 175}, {176, 176, 177}, {178, 178, 167},
    {180, 180, 248}, {184, 184, 185}, {186, 186, 187}, {188, 188, 189}, {190, 190, 191}, {192, 192, 193},
    {194, 194, 195}, {196, 196, 197}, {198, 198, 199}, {203, 203, 246}, {204, 204, 247}, {242, 242, 243},
    {244, 244, 245},
};

// In the mode tables a missing row means the mode's entry in kModeDefaults, which is not 0 for
// every mode. Leaving a code out is therefore not always the same as giving it 0.
const CodeRange kModeFromStandRows[] = {
    {111, 112, 1}, {114, 114, 1}, {116, 116, 1}, {121, 121, 1}, {123, 124, 1}, {127, 128, 1}, {131, 132, 1},
    {134, 134, 1}, {165, 166, 1}, {270, 270, 1}, {290, 293, 1}, {360, 368, 1},
};

const CodeRange kModeFromWaterStandRows[] = {
    {131, 132, 1}, {134, 134, 1}, {270, 270, 1},
};

const CodeRange kModeFromFlyStandRows[] = {
    {149, 150, 1}, {152, 152, 1},
};

const CodeRange kModeFromRunRows[] = {
    {114, 114, 1},
};

// The rows ending in 0 are written out because a row replaces whatever default the table starts
// from: 360 and 363 to 365 read 0, while 361 and 362 between them read 1.
const CodeRange kModeToStandRows[] = {
    {111, 112, 1}, {114, 114, 1}, {116, 116, 1}, {121, 121, 1}, {123, 128, 1}, {131, 132, 1}, {134, 134, 1},
    {137, 137, 1}, {165, 166, 1}, {270, 270, 1}, {290, 293, 1}, {361, 362, 1}, {366, 368, 1}, {360, 360, 0},
    {363, 365, 0},
};

const CodeRange kModeToRunRows[] = {
    {114, 114, 1},
};

const CodeRange kModeToWaterStandRows[] = {
    {131, 132, 1}, {134, 134, 1}, {270, 270, 1},
};
// clang-format on

// Names resolved to these codes besides those of the name table: two riding animations
// share code 386, and the second dismount name goes to 453.
const CodeName kExtraAnimationNames[] = {{386, "ridepraise"}};

// The texts of the variable keys: prefix + name + suffix, in the order of AnimCodes::Key.
struct AnimationKeyText
{
    const char* prefix;
    // Empty text, not null, where nothing follows the name.
    const char* suffix;
};
// For code 114, "walk", the rows give texts such as "movewalk", "timestand2walk" and
// "timewalk2stand". The index of a row is the key's number, so inserting or reordering rows
// without the same change to AnimCodes::Key would file texts under the wrong key.
const AnimationKeyText kAnimationKeyTexts[AnimCodes::kKeyCount] = {
    {"move", ""},          {"offset", ""},       {"heading", ""},         {"interactoroffset", ""},
    {"interactorheading", ""}, {"sound", ""},   {"time", ""},            {"timestand2", ""},
    {"time", "2stand"},    {"timewstand2", ""},  {"time", "2wstand"},     {"timefstand2", ""},
    {"time", "2fstand"},   {"timerun2", ""},     {"time", "2run"},        {"distance", "2stand"},
    {"distance", "2wstand"}, {"trigger", ""},
};

// Defaults of the mode tables before their rows; the others start from 0.
const int32 kModeDefaults[AnimCodes::kModeCount] = {0, 0, 0, 0, 3, 0, 3, 0};

// Scans the rows in order and takes the first whose range holds the code, both ends included; a
// code that no row holds comes back unchanged. Since the code is compared and never used as an
// index, any value may be passed.
template <std::size_t N>
AnimCode MapAnimation(AnimCode code, const CodeRange (&rows)[N])
{
    for (const CodeRange& row : rows)
        if (code >= row.first && code <= row.last)
            return static_cast<AnimCode>(row.value);
    return code;
}

// The same inclusive scan as MapAnimation, but ignoring the row's value.
template <std::size_t N>
bool InAnimationRanges(AnimCode code, const CodeRange (&rows)[N])
{
    for (const CodeRange& row : rows)
        if (code >= row.first && code <= row.last)
            return true;
    return false;
}

// HashKey(0) stands for "no key" throughout these tables, so each slot is set to it explicitly
// before any real key is stored.
AnimCodes::KeySet EmptyAnimationKeys()
{
    AnimCodes::KeySet keys;
    keys.fill(HashKey(0));
    return keys;
}
} // namespace

// Entries point at the literals of kAnimationNames, so clearing the table frees no text. A code
// without a name holds null.
STDvector<const char*> AnimCodes::s_Names;
STDvector<int32> AnimCodes::s_Kinds;
// Flags stored as 0 or 1, indexed by code.
STDvector<uint8> AnimCodes::s_Continuous;
STDvector<uint8> AnimCodes::s_Turning;
STDvector<AnimCode> AnimCodes::s_Fallback;
STDvector<AnimCode> AnimCodes::s_Base;
// One table per Mode, each indexed by code.
std::array<STDvector<int32>, AnimCodes::kModeCount> AnimCodes::s_Modes;
// One full set of keys per code; slots that do not apply hold HashKey(0).
STDvector<AnimCodes::KeySet> AnimCodes::s_Keys;
// The way back from name to code. It holds more names than s_Names does, and where a name is
// shared it knows just one of the codes.
AnimCodes::NameMap AnimCodes::s_NameMap;

// Uses assign and clear, not appending, so that a second initialisation starts from the same state
// as the first. The tables need their full size here because the later steps write to them by
// code.
void AnimCodes::_Initialize()
{
    s_Names.assign(kCount, nullptr);
    s_Kinds.assign(kCount, 0);
    s_Continuous.assign(kCount, 0);
    s_Turning.assign(kCount, 0);
    s_Fallback.assign(kCount, static_cast<AnimCode>(0));
    s_Base.assign(kCount, static_cast<AnimCode>(0));
    for (STDvector<int32>& table : s_Modes)
        table.assign(kCount, 0);
    s_Keys.assign(kCount, EmptyAnimationKeys());
    s_NameMap.clear();
    for (const CodeName& row : kAnimationNames)
    {
        // The code is used as an index without a check, so kCount has to stay above the highest
        // code in the table, 574 at present.
        s_Names[static_cast<std::size_t>(row.code)] = row.name;
        // A name given to two codes resolves to the later.
        s_NameMap[row.name] = static_cast<AnimCode>(row.code);
    }
    // These names enter the map alone. "ridepraise" resolves to 386, but GetName(386) still
    // answers "ridefeed".
    for (const CodeName& row : kExtraAnimationNames)
        s_NameMap[row.name] = static_cast<AnimCode>(row.code);
}

// The order of the steps matters: names and kinds come before the key loop that reads both, and
// each table gets its defaults before its rows. There is no failure path, the result is true every
// time.
bool AnimCodes::InitializeTables()
{
    _Initialize();
    FillCodeRanges(s_Kinds, kAnimationKinds);
    FillCodeRanges(s_Turning, kTurningAnimations);

    // Held by reference, so the loop below writes straight into the shared table. It is indexed by
    // the same codes and needs room for all kCount of them.
    AnimationSoundKeys& soundKeys = GetAnimationSoundKeys();
    for (int32 code = 0; code < kCount; ++code)
    {
        const char* name = s_Names[static_cast<std::size_t>(code)];
        // Without a name the texts would shrink to prefix and suffix alone, and every unnamed code
        // would share the same keys. Such codes keep HashKey(0).
        if (!name || !*name)
            continue;
        KeySet& keys = s_Keys[static_cast<std::size_t>(code)];
        for (int32 key = 0; key < kKeyCount; ++key)
        {
            // The two keys for changing from and to a run are made just for ground movement; for
            // other kinds they stay HashKey(0), which GetKey then returns.
            const bool runKey = key == kKeyTimeFromRun || key == kKeyTimeToRun;
            if (runKey && s_Kinds[static_cast<std::size_t>(code)] != kKindGroundMove)
                continue;
            const AnimationKeyText& text = kAnimationKeyTexts[key];
            keys[static_cast<std::size_t>(key)] = HashKey::Of(text.prefix, name, text.suffix);
        }
        // Repeats the sound key in the shared table, so the two copies agree as long as both are
        // filled here.
        soundKeys[static_cast<std::size_t>(code)] = keys[kKeySound];
    }

    // Replaces the zeros from _Initialize with each mode's own default. Done after the rows, it
    // would wipe them out. A mode that gets no rows below answers its default for every code.
    for (int32 mode = 0; mode < kModeCount; ++mode)
        s_Modes[static_cast<std::size_t>(mode)].assign(kCount, kModeDefaults[mode]);
    FillCodeRanges(s_Modes[kModeFromStand], kModeFromStandRows);
    FillCodeRanges(s_Modes[kModeFromWaterStand], kModeFromWaterStandRows);
    FillCodeRanges(s_Modes[kModeFromFlyStand], kModeFromFlyStandRows);
    FillCodeRanges(s_Modes[kModeFromRun], kModeFromRunRows);
    FillCodeRanges(s_Modes[kModeToStand], kModeToStandRows);
    FillCodeRanges(s_Modes[kModeToRun], kModeToRunRows);
    FillCodeRanges(s_Modes[kModeToWaterStand], kModeToWaterStandRows);

    for (int32 code = 0; code < kCount; ++code)
    {
        const int32 kind = s_Kinds[static_cast<std::size_t>(code)];
        const auto anim = static_cast<AnimCode>(code);
        // 201 already lies in the eating ranges; 220 does not, and would be missed without its own
        // test.
        s_Continuous[static_cast<std::size_t>(code)] =
            kind == kKindGroundMove || kind == kKindSwim || IsEatAnimation(anim) || code == 201 || code == 220;
        // Standing, 110, is the last resort for every code, named or not, until a row says
        // otherwise.
        s_Fallback[static_cast<std::size_t>(code)] = static_cast<AnimCode>(110);
        s_Base[static_cast<std::size_t>(code)] = anim;
    }
    // Has to follow the loop above, whose defaults would otherwise overwrite the rows. The same
    // holds for the base rows.
    FillCodeRanges(s_Fallback, kFallbackAnimations);
    FillCodeRanges(s_Base, kBaseAnimations);
    return true;
}

// Afterwards the tables have size 0, so lookups by code fail their range check and return their
// neutral values. InitializeTables may be called again to rebuild everything.
void AnimCodes::Release()
{
    s_Names.clear();
    s_Kinds.clear();
    s_Continuous.clear();
    s_Turning.clear();
    s_Fallback.clear();
    s_Base.clear();
    for (STDvector<int32>& table : s_Modes)
        table.clear();
    s_Keys.clear();
    s_NameMap.clear();
    // This table has a fixed size and cannot be emptied, so its entries are reset to "no key"
    // instead.
    GetAnimationSoundKeys().fill(HashKey(0));
}

// Returns an empty string for a code out of range and for one without a name. The range test comes
// first, so that the table is not indexed with a bad code.
String AnimCodes::GetName(AnimCode code)
{
    if (!InRange(code, s_Names.size()) || !s_Names[static_cast<std::size_t>(code)])
        return String();
    return String(s_Names[static_cast<std::size_t>(code)]);
}

// Unlike GetCode, this hands out the position in the map, which lets a caller tell a missing name
// from a code. The iterator does not survive InitializeTables or Release, as both clear the map.
AnimCodes::NameMap::const_iterator AnimCodes::FindByName(const String& name)
{
    return s_NameMap.find(name);
}

// 0 means the name is unknown; no row of the name tables uses code 0, so the answer is
// unambiguous. Going from code to name and back may not return the same code: 452 is named
// "leavehorseright", which resolves to 453.
AnimCode AnimCodes::GetCode(const String& name)
{
    const auto found = s_NameMap.find(name);
    return found == s_NameMap.end() ? static_cast<AnimCode>(0) : found->second;
}

// A code without a water form is returned as it is, so the result does not tell whether a
// conversion took place: 121 gives 134, while 129 gives 129.
AnimCode AnimCodes::ToWaterAnimation(AnimCode code)
{
    return MapAnimation(code, kWaterAnimations);
}

// Also returns the code itself when there is no row for it, so callers who need to know have to
// compare.
AnimCode AnimCodes::ToHighAnimation(AnimCode code)
{
    return MapAnimation(code, kHighAnimations);
}

// Goes by the listed codes, not by the names: 227, "weat", and 231, "seat", are not included.
bool AnimCodes::IsEatAnimation(AnimCode code)
{
    return InAnimationRanges(code, kEatAnimations);
}

// The range is tested here as well because GetKind answers 0 for a bad code, which looks the same
// as a valid code without a kind row.
bool AnimCodes::IsWaterAnimation(AnimCode code)
{
    if (!InRange(code, s_Kinds.size()))
        return false;
    const int32 kind = GetKind(code);
    return kind == kKindInWater || kind == kKindSwim || kind == kKindDive;
}

// Not the opposite of IsWaterAnimation. The rows use kinds beyond the six that the two tests name
// between them, and codes of those kinds answer false to both.
bool AnimCodes::IsLandAnimation(AnimCode code)
{
    if (!InRange(code, s_Kinds.size()))
        return false;
    const int32 kind = GetKind(code);
    return kind == kKindOther || kind == kKindGroundMove || kind == kKindAttached;
}

bool AnimCodes::IsAttachedAnimation(AnimCode code)
{
    return GetKind(code) == kKindAttached;
}

// Covers 404 and the enter and leave codes from 450 to 489. The range ends before 490, which
// shares their row in the kind table but is no entering or leaving.
bool AnimCodes::IsTransferAnimation(AnimCode code)
{
    return code == 404 || (code >= 450 && code <= 489);
}

// 0 has two meanings: the code is out of range, or no row gives it a kind.
int32 AnimCodes::GetKind(AnimCode code)
{
    return InRange(code, s_Kinds.size()) ? s_Kinds[static_cast<std::size_t>(code)] : 0;
}

bool AnimCodes::IsContinuous(AnimCode code)
{
    return InRange(code, s_Continuous.size()) && s_Continuous[static_cast<std::size_t>(code)];
}

bool AnimCodes::IsTurning(AnimCode code)
{
    return InRange(code, s_Turning.size()) && s_Turning[static_cast<std::size_t>(code)];
}

// In range there is always an answer, 110 when no row applies; 0 comes back just for a code
// outside the table, which includes every code before initialisation.
AnimCode AnimCodes::GetFallback(AnimCode code)
{
    return InRange(code, s_Fallback.size()) ? s_Fallback[static_cast<std::size_t>(code)] : static_cast<AnimCode>(0);
}

// A code outside the table gives 0, not the code itself, unlike the water and high conversions.
AnimCode AnimCodes::GetBase(AnimCode code)
{
    return InRange(code, s_Base.size()) ? s_Base[static_cast<std::size_t>(code)] : static_cast<AnimCode>(0);
}

// Only the code is checked. The mode indexes the array directly and has to be below kModeCount. A
// code out of range gives 0 even for a mode whose default is 3.
int32 AnimCodes::GetMode(Mode mode, AnimCode code)
{
    const STDvector<int32>& table = s_Modes[static_cast<std::size_t>(mode)];
    return InRange(code, table.size()) ? table[static_cast<std::size_t>(code)] : 0;
}

// The key is not checked and has to be below kKeyCount. HashKey(0) comes back for a code out of
// range, for one without a name, and for a run key of a code that is not ground movement.
HashKey AnimCodes::GetKey(Key key, AnimCode code)
{
    return InRange(code, s_Keys.size()) ? s_Keys[static_cast<std::size_t>(code)][static_cast<std::size_t>(key)]
                                        : HashKey(0);
}
