/*
 * Loads narrow title strings and widens them one by one, in their order, for the audio system's
 * wide list.
 */
#include "game/quests/SetMusicList.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

SetMusicList::SetMusicList() : Command(kCmdSetMusicList) {}

bool SetMusicList::LoadParameters(XMLFile& reader)
{
    if (!ReadQuestStringList(reader, "musiclist", m_vTitles))
        return QuestCommandFailed(u"SetMusicList", __LINE__, u"Could not load MusicList parameter");
    return true;
}

bool SetMusicList::Execute()
{
    // Built anew on each run; m_vTitles stays as loaded, so a repeated run hands over the same
    // titles.
    WStringList titles;
    for (const String& title : m_vTitles)
        titles.push_back(ToWide(title));
    AUDIOSYSTEM()->SetMusicList(titles);
    return true;
}
