/*
 * Asks the player whether to end the day and, on agreement, starts the night and opens the window
 * that shows it passing. LoadParameters supplies the box's two texts; Execute runs from the
 * mission check through the question to the night, and leaves at the first step that stops it.
 */
#include "game/quests/SystemQuittingTime.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AITime.h"
#include "base/gui/Manager.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/MissionAccess.h"
#include "game/quests/QuestCommandTags.h"

namespace
{
// "Ok" left, nothing in the middle, "Cancel" right.
constexpr int32 kQuitOkButton = 0;
constexpr int32 kQuitNoButton = 11;
constexpr int32 kQuitCancelButton = 2;
} // namespace

SystemQuittingTime::SystemQuittingTime() : Command(kCmdSystemQuittingTime) {}

bool SystemQuittingTime::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("text", &text))
        return QuestCommandFailed(u"SystemQuittingTime", __LINE__, u"Could not load text parameter");
    // Converted at once, because the next read reuses the same buffer.
    m_sText = ToWide(text);
    if (!reader.Read("caption", &text))
        return QuestCommandFailed(u"SystemQuittingTime", __LINE__, u"Could not load caption parameter");
    m_sCaption = ToWide(text);
    return true;
}

bool SystemQuittingTime::Execute()
{
    if (MissionAccess::IsNoDayChange())
        return false;
    // The folder is shared state of the language object, so it is set right before the box is
    // shown.
    LANGUAGE()->SetFolder(u"global");
    if (GUIMANAGER()->ShowMessageBox(m_sCaption, m_sText, kQuitOkButton, kQuitNoButton, kQuitCancelButton) !=
        kQuitOkButton)
        return true;
    APPAI()->StartNight();
    GuiDayChange* window = GUIDAYCHANGE();
    // A window already on screen keeps the time span it was given.
    if (window->IsShown())
        return true;
    window->SetTimeSpan(AITIME()->GetCount(), AppAI::GetNightEnd());
    window->Open();
    return true;
}
