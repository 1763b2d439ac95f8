/*
 * Marks the level just played as solved, then shows a message box whose answer can start another
 * mission. Execute picks one of three constant boxes from the two button flags and compares the
 * answer with that box's nextCode and homeCode. Both starts go through StartChosenMission, which
 * offers a save before it asks LevelAccess for the mission. LoadParameters has to run first, since
 * both flags are false by default and Execute then shows no box.
 */
#include "game/quests/NextMission.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/devtools/TestImpl.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"

namespace
{
constexpr int32 kNextNoButton = 11;
// No answer is this code, not even a box closed without a choice (11).
constexpr int32 kNoLevel = -1;

// The box of one combination of the button flags, and the codes that start a level (none
// for a level it does not offer).
struct NextMissionBox
{
    int32 codes[3];
    const char16_t* labels[3];
    int32 nextCode;
    int32 homeCode;
};
const NextMissionBox kBothBox = {{8, 9, 10}, {u"nextmission", u"backtobase", u"cancel"}, 8, 9};
const NextMissionBox kNextBox = {{8, kNextNoButton, 9}, {u"nextmission", u"cancel", u""}, 8, kNoLevel};
const NextMissionBox kHomeBox = {{kNextNoButton, 8, 9}, {u"backtobase", u"cancel", u""}, kNoLevel, 8};

// The save offered first; false, recorded, when the mission cannot be started.
bool StartChosenMission(const String& name, const char16_t* failure)
{
    // The offer must come before the start, while the level being left is still the current one.
    // It is made even when the mission then turns out to be locked.
    TestImpl::Instance()->OfferSaveGame();
    if (LevelAccess::StartMissionIfUnlocked(name))
        return true;
    ErrorAt(u"NextMission", __LINE__)->Debug(failure);
    return false;
}
} // namespace

NextMission::NextMission() : Command(kCmdNextMission) {}

bool NextMission::LoadParameters(XMLFile& reader)
{
    // One narrow buffer serves both wide texts, so each is converted before the next read
    // overwrites it.
    String text;
    if (!reader.Read("text", &text))
        return QuestCommandFailed(u"NextMission", __LINE__, u"Could not load text parameter");
    m_sText = ToWide(text);
    if (!reader.Read("caption", &text))
        return QuestCommandFailed(u"NextMission", __LINE__, u"Could not load caption parameter");
    m_sCaption = ToWide(text);
    if (!reader.Read("name", &m_sName))
        return QuestCommandFailed(u"NextMission", __LINE__, u"Could not load name parameter");
    if (!reader.Read("homepark", &m_sHomePark))
        return QuestCommandFailed(u"NextMission", __LINE__, u"Could not load homepark parameter");
    if (!reader.Read("nextmissionbutton", &m_bNextMissionButton))
        return QuestCommandFailed(u"NextMission", __LINE__, u"Could not load nextmission button parameter");
    if (!reader.Read("homeparkbutton", &m_bHomeParkButton))
        return QuestCommandFailed(u"NextMission", __LINE__, u"Could not load homepark button parameter");
    return true;
}

bool NextMission::Execute()
{
    LANGUAGE()->SetFolder(m_sTextFolder);
    const String played = LevelSettings::GetLevelName();
    if (!played.empty())
        LevelAccess::MarkMissionSolved(played);
    // With neither button there is nothing to ask, but the played level has already been marked.
    if (!m_bNextMissionButton && !m_bHomeParkButton)
        return true;

    // The test above leaves at least one flag set, so a missing home button implies that the next
    // button is there.
    const NextMissionBox& box = !m_bHomeParkButton ? kNextBox : !m_bNextMissionButton ? kHomeBox : kBothBox;
    const int32 answer = GUIMANAGER()->ShowMessageBox(m_sCaption, m_sText, box.codes[0], box.codes[1], box.codes[2],
                                                      box.labels[0], box.labels[1], box.labels[2]);
    // nextCode and homeCode differ in each box, so at most one of the two starts is tried. A
    // failed start leaves two records, the helper's and the one here.
    if (answer == box.nextCode && !StartChosenMission(m_sName, u"Could not start next mission"))
    {
        ErrorAt(u"NextMission", __LINE__)->Debug(u"Could not start next mission");
        return false;
    }
    if (answer == box.homeCode && !StartChosenMission(m_sHomePark, u"Could not start homepark mission"))
    {
        ErrorAt(u"NextMission", __LINE__)->Debug(u"Could not load homepark");
        return false;
    }
    return true;
}
