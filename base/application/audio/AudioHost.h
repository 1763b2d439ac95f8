#pragma once
// What the audio asks of the rooms around it: the master camera's placement, which the
// listener follows, and the free-running clock the music fade is timed with. The
// application answers from its camera system and its clock (ApplicationAudioHost); tests
// install doubles. Without a host there is no master camera (the listener keeps its place
// and looks along the world's y axis) and the clock is the system's steady clock.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class NiPoint3;

class AudioHost : public HostDoor<AudioHost>
{
public:
    virtual ~AudioHost() = default;

    // The master camera's world placement; false when there is no master camera.
    virtual bool GetMasterCamera(NiPoint3& /*position*/, NiPoint3& /*direction*/, NiPoint3& /*up*/)
    {
        return false;
    }
    // Milliseconds of the clock (wrapping).
    virtual uint32 GetMilliseconds();
};
