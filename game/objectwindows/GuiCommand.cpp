/*
 * Chooses the object the avatar's commands act on and lets each command judge whether it applies.
 * A timer set up by Show calls UpdateCommands, which first stores a target id through
 * SelectTarget, then resolves it to an object and passes that to every item. The items ask for the
 * same target through GetTargetObject, so the id is the state they all share. Timer registration
 * and m_bRegistered change together in Show and Hide.
 */
#include "game/objectwindows/GuiCommand.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirlineObjects.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/GuiCommandItem.h"
#include "game/objectwindows/GuiCommandOperate.h"
#include "game/objectwindows/GuiCommandTake.h"
#include "game/objectwindows/GuiCommandTalk.h"
#include "game/objectwindows/GuiQV2CommandBuyPlane.h"
#include "game/objectwindows/GuiQV2CommandModifyAttachments.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

namespace
{
constexpr const char* kCommandUpdateHandler = "GuiCommand::Update";
constexpr float kCommandStartBelow = 1.5f;

template <class Item>
bool AddCommand(GuiCommand* panel, STDvector<GuiCommandItem*>& items, gui::Button* slot, const WString& control)
{
    return AddCommandItem<Item>(panel, panel, items, slot, control, true);
}
} // namespace

GuiCommand* GUICOMMAND()
{
    return GuiCommand::Instance();
}

GuiCommand::GuiCommand() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"command")
{
    m_afStartPos[1] = kCommandStartBelow;
}

GuiCommand::~GuiCommand()
{
    // The timer's callback holds a pointer to this panel, so it must not outlive it.
    if (m_bRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kCommandUpdateHandler);
}

bool GuiCommand::BuildControls()
{
    if (m_bInitialised)
        return true;
    m_pBackground = static_cast<gui::Picture*>(Find(u"commandback", gui::Picture::TYPE, true, true));
    if (!m_pBackground)
        return false;
    for (int32 i = 0; i < 5; ++i)
    {
        // The names count from 1 and the array from 0: i = 0 finds "button1", i = 4 finds
        // "button5". The slots themselves stay hidden, as they only mark where the commands' own
        // controls go.
        m_apSlots[i] = dynamic_cast<gui::Button*>(Find(u"button" + ToWString(i + 1), gui::Button::TYPE, true, true));
        if (!m_apSlots[i])
            return false;
        m_apSlots[i]->SetVisible(false);
    }
    LANGUAGE()->SetFolder(u"command");
    // Slots are shared: take and buy both use m_apSlots[1] ("button2"), talk and upgrade both use
    // m_apSlots[4] ("button5"). The chain ends at the first command that can't be added, and the
    // panel's build fails with it.
    return AddCommand<GuiCommandTake>(this, m_items, m_apSlots[1], u"take") &&
           AddCommand<GuiQV2CommandBuyPlane>(this, m_items, m_apSlots[1], u"buy") &&
           AddCommand<GuiCommandOperate>(this, m_items, m_apSlots[2], u"operate") &&
           AddCommand<GuiCommandTalk>(this, m_items, m_apSlots[4], u"talk") &&
           AddCommand<GuiQV2CommandModifyAttachments>(this, m_items, m_apSlots[4], u"upgrade");
}

bool GuiCommand::ReadStyle(Config& style)
{
    // A value the record lacks would be made with its default, so presence is asked first.
    if (!style.HasValue<float>("guiscanrange"))
        return false;
    m_fScanRange = style.GetValue<float>("guiscanrange", nullptr, m_fScanRange);
    if (!style.HasValue<float>("guiscanwidth"))
        return false;
    m_fScanWidth = style.GetValue<float>("guiscanwidth", nullptr, m_fScanWidth);
    return true;
}

void GuiCommand::GetTargetObject(GameObjectPtr& out)
{
    // Only the id is stored between updates, and the object is looked up afresh on each call, so
    // no reference to the target is held here.
    out = AirlineObject(m_uTargetId);
}

GameObjectPtr GuiCommand::GetAvatar()
{
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}

bool GuiCommand::IsBusy(const GameObjectPtr& avatar)
{
    // Both parts are needed, because standing is itself an animation: in state 5 with kAnimTake
    // the avatar is busy, in state 5 with kAnimStand it is not.
    return ActorController::GetAIStateTarget(avatar) == kStateAnimating &&
           ActorController::GetTargetAnimation(avatar) != kAnimStand;
}

bool GuiCommand::IsInReach(const GameObjectPtr& target, const GameObjectPtr& avatar)
{
    // An object without a position counts as out of reach.
    if (!target || !avatar || !target->HasVariable<NiPoint3>(TRANSLATION) || !avatar->HasVariable<NiPoint3>(TRANSLATION))
        return false;
    // The larger axis distance against the avatar's influence radius.
    const NiPoint3 a = avatar->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 b = target->GetVariable<NiPoint3>(TRANSLATION);
    // Height is ignored and the reach is a square, not a circle. With a radius of 50, offsets of
    // 40 and 45 give d = 45 and are in reach, although the straight distance is about 60.
    const float d = std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
    const float radius = avatar->GetInfluenceRadius();
    return d * d <= radius * radius;
}

void GuiCommand::SelectTarget()
{
    // The focused object takes precedence; the scan in front of the avatar runs only when this id
    // is 0.
    m_uTargetId = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    if (const GameObjectPtr focused = AirlineObject(m_uTargetId))
        if (focused->GetBoolVariable(INDOOR))
            if (const GameObjectPtr interactor = ActorController::GetInteractor(focused))
                m_uTargetId = interactor->GetId();
    if (m_uTargetId != 0)
        return;
    const GameObjectPtr avatar = GetAvatar();
    if (!avatar)
        return;
    GameObjectPtr guide;
    AppGameObject::GetWayGuide(&guide, avatar);
    GameObjectPtr front;
    // The first scan passes an empty name; the second, with "standard", runs only when the first
    // found nothing.
    ObjectAction::GetFrontObject(front, String(), guide, m_fScanWidth, m_fScanRange, m_uScanTries, true);
    if (!front)
        ObjectAction::GetFrontObject(front, "standard", guide, m_fScanWidth, m_fScanRange, m_uScanTries, true);
    if (front)
        m_uTargetId = front->GetId();
}

bool GuiCommand::UpdateCommands()
{
    if (!m_bInitialised || !IsVisible() || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled())
        return false;
    // Must precede GetTargetObject, which reads the id set here. The target may be null, and the
    // items are updated even then, so that commands can withdraw when nothing is targeted.
    SelectTarget();
    GameObjectPtr target;
    GetTargetObject(target);
    for (GuiCommandItem* item : m_items)
        item->Update(target);
    return false;
}

bool GuiCommand::OnUpdateEvent(const EventData&)
{
    UpdateCommands();
    return false;
}

void GuiCommand::Show()
{
    UpdateItems();
    if (!m_bRegistered)
    {
        const float tick = gui::GuiHost::Get()->GetTickLength();
        // Converts one second into a number of ticks: a tick length of 0.25 gives an interval of
        // 4. A length of zero or less falls back to 1 and avoids the division.
        const auto interval = static_cast<uint16>(tick > 0.0f ? 1.0f / tick : 1.0f);
        using Handler = MethodCallback1Param<GuiCommand, bool, const EventData&>;
        m_bRegistered = gui::GuiHost::Get()->RegisterCallback(
            kCommandUpdateHandler, NewCallback<Handler>(this, &GuiCommand::OnUpdateEvent), evtTimer, 0, 0, interval, 1);
    }
    GuiAppContainer::Show();
}

void GuiCommand::Hide()
{
    if (m_bRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kCommandUpdateHandler);
    // Cleared so that the next Show registers the handler again.
    m_bRegistered = false;
    GuiAppContainer::Hide();
}
