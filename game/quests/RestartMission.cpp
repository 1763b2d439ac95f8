/*
 * Asks the player through a message box whether to restart the level or return to the main menu,
 * and acts on the answer at once. The level is not named by the quest: RestartLevel takes its name
 * and flags from the level settings in force at that moment.
 */
#include "game/quests/RestartMission.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/quests/QuestsHost.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"

namespace
{
// "mainmenu" left, nothing in the middle, "restart" right.
constexpr int32 kRestartMenuButton = 8;
constexpr int32 kRestartNoButton = 11;
// These codes go into the message box and come back as its answer.
constexpr int32 kRestartLevelButton = 9;

// The level the location came from, as a campaign mission when it is one, else as a map.
void RestartLevel()
{
    const String level = LevelSettings::GetLevelName();
    if (level.empty())
        return;
    // The current flags are copied, so the level starts again under the same ones.
    NewGameSettings settings;
    LevelSettings::GetFlags(settings.flags);
    // The map is tried only when no mission starts, and the record is written only when both fail.
    if (!LevelAccess::StartMission(level, settings, true) && !LevelAccess::StartMap(level, settings, true))
        ErrorAt(u"RestartMission", __LINE__)->Debug(u"unknown freeplay map or mission, can't restart");
}
} // namespace

RestartMission::RestartMission() : Command(kCmdRestartMission) {}

bool RestartMission::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("text", &text))
        return QuestCommandFailed(u"RestartMission", __LINE__, u"Could not load text parameter");
    m_sText = ToWide(text);
    if (!reader.Read("caption", &text))
        return QuestCommandFailed(u"RestartMission", __LINE__, u"Could not load caption parameter");
    m_sCaption = ToWide(text);
    return true;
}

bool RestartMission::Execute()
{
    LANGUAGE()->SetFolder(m_sTextFolder);
    const int32 answer = GUIMANAGER()->ShowMessageBox(m_sCaption, m_sText, kRestartMenuButton, kRestartNoButton,
                                                      kRestartLevelButton, u"mainmenu", u"restart");
    // Any other answer changes nothing.
    if (answer == kRestartLevelButton)
        RestartLevel();
    else if (answer == kRestartMenuButton)
        QuestsHost::Get()->ReturnToMainMenu();
    return true;
}
