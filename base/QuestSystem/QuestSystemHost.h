#pragma once
// What the quest engine asks of the game above it: the quest of a folder and name, made
// from the game's quest files. The game installs its host at start-up; tests install
// doubles. Without a host no quest can be loaded.
#include "base/QuestSystem/Quest.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class QuestSystemHost : public HostDoor<QuestSystemHost>
{
public:
    virtual ~QuestSystemHost() = default;

    // Makes the quest of a folder and name for a user, its id not yet set; none when the
    // quest cannot be loaded.
    virtual QuestPtr LoadQuest(const WString& /*folder*/, const WString& /*name*/, const WString& /*userName*/,
                               bool /*runPreCommands*/)
    {
        return nullptr;
    }
};
