#pragma once
// The quest command "systemweathersim": imports a weather file, announced, or fixes the
// weather value; with "initialize" the weather takes effect at once.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemWeatherSim : public Command
{
public:
    SystemWeatherSim();

    bool Execute() override;
    // Without "file", "value" is required.
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bUseFile = false;
    bool m_bInitialize = false;
    WString m_sFile;
    float m_fValue = 0.0f;
};
