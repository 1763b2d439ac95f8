/*
 * Turns the avatar to the target and starts the talk animation; for a target that carries
 * KONTOR_KEY it then replaces the notices with a greeting and opens the shop.
 */
#include "game/objectwindows/GuiCommandTalk.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MathFunctions.h"
#include "game/actors/ActorController.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiShop.h"
#include "game/hud/NoticeData.h"
#include "game/objectwindows/CommandPanelActions.h"
#include "game/objectwindows/GuiCommand.h"

namespace
{
constexpr int32 kTalkDifference = 30;
} // namespace

bool GuiCommandTalk::IsApplicable(GameObjectPtr target)
{
    const GameObjectPtr avatar = GuiCommand::GetAvatar();
    return avatar && !GuiCommand::IsBusy(avatar) && target && GuiCommand::IsInReach(target, avatar);
}

void GuiCommandTalk::Execute()
{
    const GameObjectPtr avatar = GuiCommand::GetAvatar();
    if (!avatar)
        return;
    GameObjectPtr target;
    FreshCommandTarget(target);
    if (!target || !IsApplicable(target))
        return;
    // The heading runs from avatar to target and is set before the animation starts, so the talk
    // plays facing the target.
    const float heading = HeadingBetweenPoints(avatar->GetVariable<NiPoint3>(TRANSLATION),
                                               target->GetVariable<NiPoint3>(TRANSLATION));
    ActorController::SetRotation(avatar, heading);
    ActorController::StartAnimation(avatar, GuiCommand::kAnimTalk, target, kTalkDifference, String());
    ActorController::SetAIStateTarget(avatar, GuiCommand::kStateAnimating);
    // Only the presence of the list counts here, not its contents; without it the command ends
    // with the animation.
    if (!target->HasVariable<STDvector<String>>(KONTOR_KEY))
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"message");
    WString greeting = language->GetEntry(target->GetName()).textual;
    const WString name =
        target->HasVariable<WString>(OBJECTNAME) ? target->GetVariable<WString>(OBJECTNAME) : WString();
    // The first # becomes the object's name, or nothing without OBJECTNAME: "Welcome to #" with
    // "Kiosk" gives "Welcome to Kiosk".
    ReplaceFirst(greeting, u"#", name);
    GuiNotice* notices = GUINOTICE();
    notices->ClearNotices();
    notices->AddNotice(NoticeData("npc"), greeting);
    GUISHOP()->OpenShop(target->GetId(), avatar->GetId());
}
