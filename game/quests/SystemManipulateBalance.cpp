/*
 * Changes an airline's money in one of two ways, picked by the loaded "initialize" flag.
 * LoadParameters fills the fields and stops at the first key it can't read. Execute then passes
 * the value on as a change, or looks up the avatar and has its finances reset with it.
 */
#include "game/quests/SystemManipulateBalance.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

SystemManipulateBalance::SystemManipulateBalance() : Command(kCmdSystemManipulateBalance) {}

bool SystemManipulateBalance::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_iValue))
        return QuestCommandFailed(u"SystemManipulateBalance", __LINE__, u"Could not load value parameter");
    if (!reader.Read("playernumber", &m_iPlayerNumber))
        return QuestCommandFailed(u"SystemManipulateBalance", __LINE__, u"Could not load playernumber parameter");
    if (!reader.Read("initialize", &m_bInitialize))
        return QuestCommandFailed(u"SystemManipulateBalance", __LINE__, u"Could not load reset parameter");
    return true;
}

bool SystemManipulateBalance::Execute()
{
    // A change needs just the player number, so this path looks up no avatar.
    if (!m_bInitialize)
    {
        BALANCE()->ChangeDeposit(m_iPlayerNumber, m_iValue);
        return false;
    }
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, m_iPlayerNumber);
    // The reset works on the avatar itself, so an unknown number is reported and the balance stays
    // untouched.
    if (!avatar)
        QuestCommandFailed(u"SystemManipulateBalance", __LINE__,
                           u"ManipulateBalance - No player object for player number found");
    else
        BALANCE()->ResetPlayerFinances(avatar, m_iPlayerNumber, m_iValue);
    // The result is false on both paths and does not tell whether money moved.
    return false;
}
