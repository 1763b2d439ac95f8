#include "base/graphics/GraphicSettings.h"

GraphicSettings::GraphicSettings()
{
    m_uAllowedFeatures = kFeatureIcons | kFeaturePlants | kFeaturePlantAnimation | kFeatureBillboards;
    m_uEnabledFeatures = m_uAllowedFeatures;
    m_uAllowedFeatures |= kFeatureBit9;
    m_uEnabledFeatures |= kFeatureBit9;
}

void GraphicSettings::Disallow(uint32 bits)
{
    m_uAllowedFeatures &= ~bits;
    m_uEnabledFeatures &= ~bits;
}

GraphicSettings& GetGraphicSettings()
{
    static GraphicSettings s_settings;
    return s_settings;
}
