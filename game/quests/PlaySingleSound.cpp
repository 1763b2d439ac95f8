/*
 * Reads a sound's name and folder from the quest tag and plays it once at run time. Execute
 * returns true whether or not it asks for a sound.
 */
#include "game/quests/PlaySingleSound.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

PlaySingleSound::PlaySingleSound() : Command(kCmdPlaySingleSound) {}

bool PlaySingleSound::LoadParameters(XMLFile& reader)
{
    String text;
    if (!reader.Read("name", &text))
        return QuestCommandFailed(u"PlaySingleSound", __LINE__, u"Could not load name parameter");
    m_sName = ToWide(text);
    if (!reader.Read("folder", &text))
        return QuestCommandFailed(u"PlaySingleSound", __LINE__, u"Could not load folder parameter");
    m_sFolder = ToWide(text);
    reader.Read("uselanguageversion", &m_bUseLanguageVersion, true);
    return true;
}

bool PlaySingleSound::Execute()
{
    // Built at each run, so a language changed after the load counts: with language "english" and
    // folder "tutor" it is "speech\english\tutor".
    const WString folder =
        m_bUseLanguageVersion ? u"speech\\" + LANGUAGE()->GetLanguage() + u"\\" + m_sFolder : m_sFolder;
    AudioSystem* audio = AUDIOSYSTEM();
    // Silent audio skips the sound without failing the command.
    if (!audio->IsInitialized() || SoundVolumePercent == 0)
        return true;
    audio->PlayOneShotSound(m_sName, folder, OneShotSpeech, 1.0f);
    return true;
}
