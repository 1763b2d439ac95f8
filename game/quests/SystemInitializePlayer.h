#pragma once
// The quest command "initializeplayer": an airline's start money and mission rules. "player"
// names the user's own airline; any other name a rival's avatar, which also takes its leanings.
#include "base/QuestSystem/Command.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class SystemInitializePlayer : public Command
{
public:
    SystemInitializePlayer();

    // False without a current avatar, for an unknown name, and for the user's own avatar
    // named by its name; nothing changes then.
    bool Execute() override;
    // "deposit" and "name" are required, the leanings and rules optional; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int64 m_iDeposit = 0;
    WString m_sName;
    // Below 0 leaves the avatar's leaning as it is.
    float m_fAddictionAggression = -1.0f;
    float m_fAddictionInvestment = -1.0f;
    float m_fAddictionQuality = -1.0f;
    float m_fAddictionRedemption = -1.0f;
    bool m_bNoLocationJump = false;
    bool m_bNoMarketing = false;
    bool m_bNoOrders = false;
    bool m_bNoOrderGeneration = false;
    bool m_bNoRandomEvents = false;
    bool m_bNoSabotage = false;
    uint32 m_uQuestLevel = 0;

private:
    // Money (outside free play) and the rule variables the avatar carries.
    void InitializeAvatar(const GameObjectPtr& avatar, int32 playerNumber) const;
};
