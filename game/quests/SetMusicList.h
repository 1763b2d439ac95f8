#pragma once
// The quest command "setmusiclist": the audio system's music list becomes the titles given; an
// empty list stops the music.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SetMusicList : public Command
{
public:
    SetMusicList();

    bool Execute() override;
    // "musiclist" is required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    STDvector<String> m_vTitles;
};
