/*
 * Gives an avatar its starting finances and the rules and leanings kept as variables on it.
 * Execute finds the avatar either as the current user's or by name, and InitializeAvatar does the
 * part that both share. In free play the finances are left alone and several rules come from the
 * free play selection instead of the quest file.
 */
#include "game/quests/SystemInitializePlayer.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
// The rival quests of a game without sabotage come from their own level.
constexpr uint32 kNoSabotageQuestLevel = 11;

// Overwrites a variable the avatar already has and adds none. T takes part in both the check and
// the access, so it has to fit the stored variable; the call for DIFFICULTYLEVEL therefore names
// uint16 outright instead of having it deduced.
template <class T> void SetRuleWhenPresent(const GameObjectPtr& avatar, HashKey key, const T& value)
{
    if (avatar->HasVariable<T>(key))
        avatar->GetVariable<T>(key) = value;
}

// A negative value counts as not given: 0 is a real setting, while -1 leaves the avatar's own
// value in place.
void SetLeaningWhenGiven(const GameObjectPtr& avatar, HashKey key, float value)
{
    if (value >= 0.0f)
        SetRuleWhenPresent(avatar, key, value);
}
} // namespace

SystemInitializePlayer::SystemInitializePlayer() : Command(kCmdSystemInitializePlayer) {}

bool SystemInitializePlayer::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("deposit", &m_iDeposit))
        return QuestCommandFailed(u"SystemInitializePlayer", __LINE__,
                                  u"SystemInitializePlayer: Could not load deposit parameter.");
    String name;
    if (!reader.Read("name", &name))
        return QuestCommandFailed(u"SystemInitializePlayer", __LINE__,
                                  u"SystemInitializePlayer: Could not load name parameter.");
    m_sName = ToWide(name);
    // From here on the keys are optional; only "deposit" and "name" can make the loading fail.
    reader.Read("addictionaggression", &m_fAddictionAggression, true);
    reader.Read("addictioninvestment", &m_fAddictionInvestment, true);
    reader.Read("addictionquality", &m_fAddictionQuality, true);
    reader.Read("addictionredemption", &m_fAddictionRedemption, true);
    reader.Read("nolocationjump", &m_bNoLocationJump, true);
    reader.Read("nomarketing", &m_bNoMarketing, true);
    reader.Read("noorders", &m_bNoOrders, true);
    reader.Read("noordergeneration", &m_bNoOrderGeneration, true);
    reader.Read("norandomevents", &m_bNoRandomEvents, true);
    reader.Read("nosabotage", &m_bNoSabotage, true);
    reader.Read("questlevel", &m_uQuestLevel, true);
    return true;
}

bool SystemInitializePlayer::Execute()
{
    UserManager* users = USERMANAGER();
    GameObjectPtr avatar;
    // This name stands for the current user, whatever the avatar is called. The leanings are not
    // applied on this path.
    if (m_sName == u"player")
    {
        users->GetCurrentUserAvatar(avatar);
        if (!avatar)
            return false;
        // An avatar without a number is treated as player 0, whose deposit is scaled by difficulty
        // outside free play.
        InitializeAvatar(avatar, avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0);
        return true;
    }
    users->GetAvatarByName(avatar, m_sName);
    if (!avatar)
        return false;
    // An avatar without a number skips the finances and rules but still gets the leanings below.
    if (avatar->HasVariable<int32>(PLAYERNUMBER))
    {
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        // The current user is reached only through "player"; naming its avatar directly changes
        // nothing and returns false.
        if (player == users->GetCurrentUserPlayernumber())
            return false;
        InitializeAvatar(avatar, player);
    }
    SetLeaningWhenGiven(avatar, ADDICTIONAGGRESSION, m_fAddictionAggression);
    SetLeaningWhenGiven(avatar, ADDICTIONINVESTMENT, m_fAddictionInvestment);
    SetLeaningWhenGiven(avatar, ADDICTIONQUALITY, m_fAddictionQuality);
    SetLeaningWhenGiven(avatar, ADDICTIONREDEMPTION, m_fAddictionRedemption);
    return true;
}

void SystemInitializePlayer::InitializeAvatar(const GameObjectPtr& avatar, int32 playerNumber) const
{
    const bool freePlay = UsersHost::Get()->IsFreePlay();
    const GuiMissionSelection* mission = GUIMISSIONSELECTION();
    const GuiFreeplaySelection* free = GUIFREEPLAYSELECTION();
    if (!freePlay)
    {
        int64 deposit = m_iDeposit;
        if (playerNumber == 0)
        {
            // Each level below the maximum adds half of the loaded deposit. With a maximum of 3, a
            // level of 1 and a deposit of 100000, the difference is 2 and the factor 2.0, which
            // gives 200000; at the maximum level the factor is 1.0.
            const double levelsAbove =
                static_cast<double>(mission->m_uMaxDifficultyLevel) - static_cast<double>(mission->m_uDifficultyLevel);
            deposit = static_cast<int64>(static_cast<double>(m_iDeposit) * (levelsAbove * 0.5 + 1.0));
        }
        BALANCE()->ResetPlayerFinances(avatar, playerNumber, deposit);
    }
    SetRuleWhenPresent(avatar, NOLOCATIONJUMP, m_bNoLocationJump);
    SetRuleWhenPresent(avatar, NOMARKETING, m_bNoMarketing);
    SetRuleWhenPresent(avatar, NOORDERS, m_bNoOrders);
    SetRuleWhenPresent(avatar, NOORDERGENERATION, m_bNoOrderGeneration);
    SetRuleWhenPresent<uint16>(avatar, DIFFICULTYLEVEL, freePlay ? free->m_uLevel : mission->m_uDifficultyLevel);
    // The free play selection stores what is switched on and the avatar what is ruled out, hence
    // the negation: events switched on make NORANDOMEVENTS false. The same holds for sabotage
    // below.
    SetRuleWhenPresent(avatar, NORANDOMEVENTS, freePlay ? !free->m_bEvents : m_bNoRandomEvents);
    SetRuleWhenPresent(avatar, NOSABOTAGE, freePlay ? !free->m_bSabotage : m_bNoSabotage);
    // Only free play without sabotage takes the fixed level 11; free play with sabotage and
    // missions both use the loaded quest level.
    SetRuleWhenPresent(avatar, QUESTLEVEL, freePlay && !free->m_bSabotage ? kNoSabotageQuestLevel : m_uQuestLevel);
}
