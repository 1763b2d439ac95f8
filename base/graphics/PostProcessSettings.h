#pragma once
// The post-process values (contrast and bloom, depth of field, light rays) for the three
// quality levels. One process-wide record that the effect chain applies; a location's
// environment block and the new-map start fill it from the "postprocess" object first.
#include "base/utils/Types.h"

struct PostProcessSettings
{
    static constexpr int32 kLevels = 3;

    // The start values, which differ from the file defaults of ReadDefaults.
    PostProcessSettings();

    // The "postprocess" object of the root folder into record, the same values for every
    // level; keys it lacks are added with their defaults. Nothing without the object; a
    // read that fails stops the reading, keeping its own value.
    static void ReadDefaults(PostProcessSettings& record);

    float m_afContrast[kLevels];
    float m_afBrightness[kLevels];
    float m_afLuminance[kLevels];
    float m_afThreshold[kLevels];
    float m_afColorOffset[kLevels];
    float m_afDofFocusDistance[kLevels];
    float m_afDofFocusArea[kLevels];
    float m_afDofNearFade[kLevels];
    float m_afDofFarFade[kLevels];
    float m_afDofMaxBlur[kLevels];
    bool m_abDofDoubleBlur[kLevels];
    bool m_bDofAutoFocus = false;
    float m_afGrDensity[kLevels];
    float m_afGrWeight[kLevels];
    float m_afGrDecay[kLevels];
    float m_afGrExposure[kLevels];
    int32 m_iQuality = 0;
    bool m_bPending = false;
};

PostProcessSettings& GetPostProcessSettings();
