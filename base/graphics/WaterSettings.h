#pragma once
// The water's shader parameters, held twice: defaults (built in, then the "water" object of
// the "environment" folder over them) and the active values that a location's environment
// block, the water surface, the mirror and the ground read. Plain process-wide data.
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"

namespace WaterSettings
{
enum Parameter : int32
{
    kAlpha,
    kPower,
    kGloss,
    kIndependentPower,
    kIndependentGloss,
    kBumpSpeed,
    kBumpRadius,
    kWaterHeight,
    kNorm1TexScale,
    kNorm1Mix,
    kNorm2TexScale,
    kNorm2Mix,
    kBumpStrength,
    kReflectScale,
    kRefractScale,
    kReflectZero,
    kReflectOne,
    kParameterCount
};

struct Motion
{
    float x = 0.0f;
    float y = 0.0f;
};

// The key of a parameter in the "water" object; null outside the table.
const char* GetParameterName(int32 index);

// Built-in defaults into the default table and motions; active values stay.
void ResetDefaults();
// The "water" object's values over the defaults; nothing without the object.
void ReadDefaults();
// Defaults into the active table and motions; the colour stays.
void ApplyDefaults();
// The active colour becomes (r, g, b, 1).
void SetWaterColor(float r, float g, float b);

// Tables by index; a bad index reads 0 and writes nothing.
float GetDefault(int32 index);
float GetActive(int32 index);
void SetActive(int32 index, float value);
// Motion 0 or 1 of the two normal maps.
Motion& ActiveMotion(int32 which);
const Motion& DefaultMotion(int32 which);
NiColorA& ActiveColor();
// The colour the active one had at program start.
const NiColorA& DefaultColor();
} // namespace WaterSettings
