#pragma once
// Recording and replaying a game session. So far its start-up, recorded
// ("RecordSystem::Initialize"), and the replay flag, which stays off until replays come.
#include "base/utils/Singleton.h"

class RecordSystem : public Singleton<RecordSystem>
{
public:
    bool Initialize();

    bool m_bReplay = false;
};

RecordSystem* RECORDSYSTEM();
