#include "base/application/audio/AudioSound.h"

#include "base/utils/StringConversion.h"

SoundType GetSoundType(const WString& path)
{
    const std::size_t dot = path.rfind(u'.');
    if (dot == WString::npos)
        return SoundTypeNone;
    const WString extension = ToLowerAZ(std::u16string_view(path).substr(dot + 1));
    if (extension == u"wav")
        return SoundTypeWav;
    if (extension == u"ogg")
        return SoundTypeOgg;
    if (extension == u"mp3")
        return SoundTypeMp3;
    return SoundTypeNone;
}

AudioSound::~AudioSound()
{
    SetNotifyCallback(nullptr);
}

void AudioSound::UpdateStream()
{
    if (IsStreamed())
        Send(SoundCommandUpdateStream);
}

void AudioSound::UpdateRolloff()
{
    Send(SoundCommandApplyRolloff);
}

void AudioSound::SetNotifyCallback(NotifyCallback* callback)
{
    if (m_pNotify)
        FreeCallback(m_pNotify);
    m_pNotify = callback;
}

void AudioSound::Send(SoundCommand command)
{
    if (m_pNotify)
        (*m_pNotify)(command, m_iHandle);
}
