/*
 * Passes one of two weather sources, a named file or a plain number, to the AI weather system;
 * m_bUseFile, set while loading, picks the branch Execute takes.
 */
#include "game/quests/SystemWeatherSim.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

SystemWeatherSim::SystemWeatherSim() : Command(kCmdSystemWeatherSim) {}

bool SystemWeatherSim::LoadParameters(XMLFile& reader)
{
    String file;
    // The presence of the key selects the mode, so a missing file name is no failure in itself.
    m_bUseFile = reader.Read("file", &file, true);
    m_sFile = m_bUseFile ? ToWide(file) : WString();
    if (!m_bUseFile && !reader.Read("value", &m_fValue))
        return QuestCommandFailed(u"SystemWeatherSim", __LINE__, u"Could not load value");
    reader.Read("initialize", &m_bInitialize, true);
    return true;
}

bool SystemWeatherSim::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<float>("value", writer, m_fValue))
        return QuestCommandFailed(u"SystemWeatherSim", __LINE__, u"Could not save value");
    return true;
}

bool SystemWeatherSim::Execute()
{
    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    if (m_bUseFile)
        weather->ImportWeatherFile(true, m_sFile);
    else
        weather->HoldWeather(m_fValue);
    // Comes after the import or the fixed value, so that the new setting is what takes effect.
    if (m_bInitialize)
        weather->ApplyWeatherNow();
    return true;
}
