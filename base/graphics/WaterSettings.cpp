/*
 * Keeps two copies of the water parameters and of the two normal map motions, defaults and active
 * values, in file-level arrays shared by the whole process. Values flow one way: ResetDefaults
 * fills the defaults from the built-in tables, ReadDefaults lays the configured values over them,
 * and ApplyDefaults copies the result into the active set. The three must run in that order,
 * because ReadDefaults falls back on whatever the defaults hold at that moment. The colour stands
 * apart: it has no configured value and none of these steps touches it.
 */
#include "base/graphics/WaterSettings.h"

#include "base/gameobject/Config.h"

namespace
{
// The table is indexed by WaterSettings::Parameter, so entry i must describe enumerator i: entry
// 7, "waterheight", is kWaterHeight. A new parameter needs its place in both lists.
struct WaterParameter
{
    const char* name;
    float builtIn;
};

// The built-in "reflect_zero" and "reflect_one" add up to 1.
constexpr WaterParameter kWaterParameters[WaterSettings::kParameterCount] = {
    {"alpha", 0.5f},          {"power", 256.0f},         {"gloss", 1.0f},          {"independent_power", 10000.0f},
    {"independent_gloss", 0.36f}, {"bump_speed", 3.0f},  {"bump_radius", 0.01f},   {"waterheight", -200.0f},
    {"norm1_texscale", 2.3f}, {"norm1_mix", 0.74f},      {"norm2_texscale", 4.3f}, {"norm2_mix", 0.5f},
    {"bumpstrength", 2.0f},   {"reflectscale", 0.075f},  {"refractscale", 0.03f},  {"reflect_zero", 0.12037f},
    {"reflect_one", 0.87963f},
};

struct MotionKey
{
    const char* name;
    WaterSettings::Motion builtIn;
};
constexpr MotionKey kMotionKeys[2] = {{"norm1_movement", {0.01f, 0.04f}}, {"norm2_movement", {0.021f, 0.09f}}};

float s_afDefault[WaterSettings::kParameterCount] = {};
float s_afActive[WaterSettings::kParameterCount] = {};
WaterSettings::Motion s_akDefaultMotion[2];
WaterSettings::Motion s_akActiveMotion[2];
NiColorA s_kWaterColor(60.0f / 255.0f, 160.0f / 255.0f, 200.0f / 255.0f, 1.0f);
// Copied from s_kWaterColor during start-up, which works because that variable is defined above it
// in the same file and so is initialised first.
const NiColorA s_kDefaultWaterColor = s_kWaterColor;

bool IsParameter(int32 index)
{
    return index >= 0 && index < WaterSettings::kParameterCount;
}
} // namespace

namespace WaterSettings
{
const char* GetParameterName(int32 index)
{
    return IsParameter(index) ? kWaterParameters[index].name : nullptr;
}

void ResetDefaults()
{
    for (int32 i = 0; i < kParameterCount; ++i)
        s_afDefault[i] = kWaterParameters[i].builtIn;
    for (int32 i = 0; i < 2; ++i)
        s_akDefaultMotion[i] = kMotionKeys[i].builtIn;
}

// Values already in the default table serve as fallbacks. With "reflect_sum_one" set, the second
// reflection factor is derived from the first, so a "reflect_zero" of 0.2 gives 0.8 whatever
// "reflect_one" says; that is why it is settled after the parameter loop.
void ReadDefaults()
{
    if (!Config::Exists(u"water", u"environment"))
        return;
    Config config(u"water", u"environment");
    // Only parameters the object has are read: none is added to the file.
    for (int32 i = 0; i < kParameterCount; ++i)
        if (config.HasValue<float>(kWaterParameters[i].name))
            s_afDefault[i] = config.GetValue<float>(kWaterParameters[i].name, nullptr, s_afDefault[i]);
    // This one is read like every setting, so a missing key joins the file.
    if (config.GetValue<bool>("reflect_sum_one", nullptr, false))
        s_afDefault[kReflectOne] = 1.0f - s_afDefault[kReflectZero];
    else
        s_afDefault[kReflectOne] = config.GetValue<float>("reflect_one", nullptr, s_afDefault[kReflectOne]);
    for (int32 i = 0; i < 2; ++i)
    {
        if (!config.HasValue<NiPoint3>(kMotionKeys[i].name))
            continue;
        Motion& motion = s_akDefaultMotion[i];
        // A motion is stored as a three-part point of which only x and y are used; the fallback's
        // z of 0 is just filler.
        const NiPoint3 value = config.GetValue<NiPoint3>(kMotionKeys[i].name, nullptr, NiPoint3(motion.x, motion.y, 0.0f));
        motion = {value.x, value.y};
    }
}

void ApplyDefaults()
{
    for (int32 i = 0; i < kParameterCount; ++i)
        s_afActive[i] = s_afDefault[i];
    for (int32 i = 0; i < 2; ++i)
        s_akActiveMotion[i] = s_akDefaultMotion[i];
}

void SetWaterColor(float r, float g, float b)
{
    s_kWaterColor = NiColorA(r, g, b, 1.0f);
}

float GetDefault(int32 index)
{
    return IsParameter(index) ? s_afDefault[index] : 0.0f;
}

float GetActive(int32 index)
{
    return IsParameter(index) ? s_afActive[index] : 0.0f;
}

void SetActive(int32 index, float value)
{
    if (IsParameter(index))
        s_afActive[index] = value;
}

Motion& ActiveMotion(int32 which)
{
    // Every value other than 1 selects motion 0, so the index can't leave the array. The caller
    // gets a reference and writes straight into the active set.
    return s_akActiveMotion[which == 1 ? 1 : 0];
}

const Motion& DefaultMotion(int32 which)
{
    return s_akDefaultMotion[which == 1 ? 1 : 0];
}

NiColorA& ActiveColor()
{
    return s_kWaterColor;
}

const NiColorA& DefaultColor()
{
    return s_kDefaultWaterColor;
}
} // namespace WaterSettings
