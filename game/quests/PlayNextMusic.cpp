#include "game/quests/PlayNextMusic.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/application/audio/AudioSystem.h"

PlayNextMusic::PlayNextMusic() : Command(kCmdPlayNextMusic) {}

bool PlayNextMusic::Execute()
{
    AudioSystem* audio = AUDIOSYSTEM();
    WStringList titles;
    audio->GetMusicList(titles);
    const int32 state = audio->m_MusicState;
    const bool knownState = state == MusicStateIdle || state == MusicStatePlayingShuffled ||
                            state == MusicStatePlayingInOrder || state == MusicStateFadingOut;
    if (titles.empty() || !audio->IsInitialized() || !knownState)
        return true;
    // In list order: a playing title fades out and the audio system's update starts the next
    // one; a fade already running is left alone; stopped music starts at the first title.
    if (state == MusicStateIdle)
        audio->RewindMusicList();
    audio->PlayMusic(true, 0, true);
    return true;
}
