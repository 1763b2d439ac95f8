/*
 * Holds the post-process values in one record and fills it from a table. Each row of the table
 * ties a config key to a member array and carries two defaults: one for the constructor and one
 * for ReadDefaults. GetPostProcessSettings hands out the single shared record.
 */
#include "base/graphics/PostProcessSettings.h"

#include "base/gameobject/Config.h"

namespace
{
// Exactly one of field and flag is set in a row; the loops test field and otherwise use flag
// without a check. Flags keep their defaults as floats, where anything but 0 means true.
struct PostProcessKey
{
    const char* name;
    float (PostProcessSettings::*field)[PostProcessSettings::kLevels];
    bool (PostProcessSettings::*flag)[PostProcessSettings::kLevels];
    float start;
    float fileDefault;
};

// In reading order.
const PostProcessKey kPostProcessKeys[] = {
    {"contrast", &PostProcessSettings::m_afContrast, nullptr, 1.47f, 1.02f},
    {"brightness", &PostProcessSettings::m_afBrightness, nullptr, 0.09f, 0.38f},
    {"luminance", &PostProcessSettings::m_afLuminance, nullptr, 20.0f, 11.41f},
    {"threshold", &PostProcessSettings::m_afThreshold, nullptr, 1.19f, 0.3f},
    {"coloroffset", &PostProcessSettings::m_afColorOffset, nullptr, 0.52f, 0.41f},
    {"dof_focusdistance", &PostProcessSettings::m_afDofFocusDistance, nullptr, 1500.0f, 1502.0f},
    {"dof_focusarea", &PostProcessSettings::m_afDofFocusArea, nullptr, 1000.0f, 1000.0f},
    {"dof_nearfade", &PostProcessSettings::m_afDofNearFade, nullptr, 1000.0f, 1000.0f},
    {"dof_farfade", &PostProcessSettings::m_afDofFarFade, nullptr, 2000.0f, 2000.0f},
    {"dof_maxblur", &PostProcessSettings::m_afDofMaxBlur, nullptr, 1.0f, 1.0f},
    {"dof_doubleblur", nullptr, &PostProcessSettings::m_abDofDoubleBlur, 1.0f, 1.0f},
    {"gr_density", &PostProcessSettings::m_afGrDensity, nullptr, 0.95f, 0.95f},
    {"gr_weight", &PostProcessSettings::m_afGrWeight, nullptr, 0.85f, 0.85f},
    {"gr_decay", &PostProcessSettings::m_afGrDecay, nullptr, 0.95f, 0.95f},
    {"gr_exposure", &PostProcessSettings::m_afGrExposure, nullptr, 0.05f, 0.05f},
};

float* LevelsOf(PostProcessSettings& record, const PostProcessKey& key)
{
    return record.*key.field;
}

bool* FlagsOf(PostProcessSettings& record, const PostProcessKey& key)
{
    return record.*key.flag;
}
} // namespace

// Sets the arrays only through the table, so a new array member needs a row or it is left unset
// here. The remaining members have initialisers in the class.
PostProcessSettings::PostProcessSettings()
{
    for (const PostProcessKey& key : kPostProcessKeys)
        for (int32 level = 0; level < kLevels; ++level)
        {
            if (key.field)
                LevelsOf(*this, key)[level] = key.start;
            else
                FlagsOf(*this, key)[level] = key.start != 0.0f;
        }
}

void PostProcessSettings::ReadDefaults(PostProcessSettings& record)
{
    if (!Config::Exists(u"postprocess", u"."))
        return;
    Config config(u"postprocess", u".");
    for (int32 level = 0; level < kLevels; ++level)
        for (const PostProcessKey& key : kPostProcessKeys)
        {
            bool found = false;
            if (key.field)
                LevelsOf(record, key)[level] = config.GetValue<float>(key.name, &found, key.fileDefault);
            else
                FlagsOf(record, key)[level] = config.GetValue<bool>(key.name, &found, key.fileDefault != 0.0f);
            // Stops everything, not just this level: if the threshold is not found at level 0,
            // contrast, brightness and luminance of level 0 are already replaced, while levels 1
            // and 2 and the auto focus keep their old values.
            if (!found)
                return;
        }
    record.m_bDofAutoFocus = config.GetValue<bool>("dof_autofocus", nullptr, true);
}

PostProcessSettings& GetPostProcessSettings()
{
    // Constructed on the first call; callers share it by reference, so a change is seen by all of
    // them.
    static PostProcessSettings s_record;
    return s_record;
}
