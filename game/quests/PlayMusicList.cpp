#include "game/quests/PlayMusicList.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/application/audio/AudioSystem.h"

PlayMusicList::PlayMusicList() : Command(kCmdPlayMusicList) {}

bool PlayMusicList::Execute()
{
    // The list's first title, in order, as the next title starts from stopped music; the
    // audio system does nothing while audio is off or the list is empty.
    AudioSystem* audio = AUDIOSYSTEM();
    WStringList titles;
    audio->GetMusicList(titles);
    if (titles.empty())
        return true;
    // The list goes on in order from the title it starts with.
    audio->RewindMusicList();
    audio->PlayMusic(false, 0, true);
    return true;
}
