/*
 * Decides which commands fit a clicked object and carries them out on it. IsApplicable reads the
 * target's variables and the state of the game's systems; a click does not rely on that earlier
 * answer but goes through ClickTarget, which fetches the target again and repeats the command's
 * own test. The worker commands share one path: HasWorkerFor looks for staff during the test, and
 * SendWorker looks again and starts the job. The rest act through the build system, the camera,
 * the terrain, a message box or a window found by class name. Nothing is remembered here between
 * calls.
 */
#include "game/objectwindows/GuiPieMenuItems.h"

#include <algorithm>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "game/people/AnimalAIController.h"
#include "game/users/LevelSettings.h"

namespace
{
// The jobs a worker is sent for, as animation codes.
constexpr int32 kJobFill = 300;
constexpr int32 kJobClean = 301;
constexpr int32 kJobHeal = 302;
constexpr int32 kJobIrrigate = 305;
constexpr int32 kJobEmpty = 308;
constexpr int32 kJobFeedMilk = 424;

// Message box button codes.
constexpr int32 kBoxYes = 3;
constexpr int32 kBoxNo = 4;
constexpr int32 kBoxOk = 0;
constexpr int32 kBoxNone = 11;

// A work area never shrinks below this many cells.
constexpr float kLeastAreaCells = 5.0f;

// What the sell command is offered for.
const HashKey kSellableKinds[] = {ANIMAL, ANIMALDEVICE, PLANT, SERVICE, DECORATION, GATE, RAIL, SHIT, FENCE};

// The build system is placing or carrying the target.
bool IsInHand(const GameObjectPtr& target)
{
    // Without a build system nothing can be in hand, so the target counts as free.
    if (!BuildSystemImpl::Exists())
        return false;
    const BuildSystemImpl& build = *BUILDSYSTEM();
    const uint32 id = target->GetId();
    // Id 0 stands for an empty hand, so each field is compared only when it is non-zero; otherwise
    // a target whose id is 0 would seem to be held.
    return (build.m_uiHeldActorId != 0 && build.m_uiHeldActorId == id) ||
           (build.m_uiBuildObjectId != 0 && build.m_uiBuildObjectId == id);
}

// The null test must come first because IsInHand dereferences the target. Callers lean on it too:
// whatever follows "IsFree(target) &&" may read variables without its own null test.
bool IsFree(const GameObjectPtr& target)
{
    return target && !IsInHand(target);
}

// Runs the same staff search as the click and drops the worker it finds, since only its existence
// matters here. The answer may be stale by the time of the click, which is why no worker is kept.
bool HasWorkerFor(const GameObjectPtr& target, int32 job)
{
    GameObjectPtr worker;
    ObjectAction::FindStaffForJob(worker, target, job);
    return bool(worker);
}

// The target found again and tested again; null when the command no longer applies.
GameObjectPtr ClickTarget(GuiCommandItem& item)
{
    GameObjectPtr target;
    item.GetTarget(target);
    // The call is virtual, so the helper applies the test of whichever command was clicked, and a
    // command that changes its IsApplicable changes its click as well.
    if (!target || !item.IsApplicable(target))
        return GameObjectPtr();
    return target;
}

// A worker found again at the click (none now: nothing) starts the job.
void SendWorker(GuiCommandItem& item, int32 job)
{
    const GameObjectPtr target = ClickTarget(item);
    if (!target)
        return;
    // For commands whose test includes HasWorkerFor this is the second search in one click: the
    // first, inside ClickTarget, only said that a worker exists, and this one yields the worker to
    // send.
    GameObjectPtr worker;
    ObjectAction::FindStaffForJob(worker, target, job);
    if (worker)
        ObjectAction::StartActorOperation(worker, target, job);
}

bool IsDisposalEnabled()
{
    // One level setting governs both laying off staff and selling; with it off, neither command
    // applies.
    return LevelSettings::s_Flags.disposalEnabled;
}

// The distance between two terrain points; 0 without a terrain.
float TerrainCellSize()
{
    // Fewer than two points have no gap between them and would make the divisor below zero or
    // negative. The area commands take the 0 as a sign to do nothing.
    if (!TerrainImpl::Exists() || TERRAINIMPL()->GetSize() < 2)
        return 0.0f;
    // A side of n points has n - 1 gaps: 257 points across 1024 units give 1024 / 256 = 4 units
    // per cell.
    return TERRAINIMPL()->GetWorldSize() / static_cast<float>(TERRAINIMPL()->GetSize() - 1);
}

void EndCameraChase()
{
    if (!DirectCameraControllerImpl::Exists() || !DIRECTCAMERACONTROLLER()->GetChaseMode())
        return;
    DIRECTCAMERACONTROLLER()->SetChaseMode(false);
    DIRECTCAMERACONTROLLER()->SetInteractor(0);
}

// A window the frame reaches by class name; a class without its accessor yet opens nothing.
void OpenWindowOfClass(const char* className)
{
    // The accessor is called only if the class name was found, and the window it returns may still
    // be null; in both cases the click ends quietly.
    if (GameWindowAccessor accessor = FindWindowAccessor(className))
        if (GuiAppContainer* window = accessor())
            window->Open();
}

// Blocks for an answer. Without a gui manager the result is kBoxNone, which counts as a refusal
// because the questions go ahead only on kBoxYes.
int32 AskPieMenuQuestion(const char16_t* caption, const char16_t* text, int32 a, int32 b, int32 c)
{
    if (!gui::Manager::Exists())
        return kBoxNone;
    return GUIMANAGER()->ShowMessageBox(caption, text, a, b, c);
}
} // namespace

bool GuiCommandPickupAnimal::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->GetBoolVariable(ACTOR) && target->GetBoolVariable(GRAVITYMODE);
}

void GuiCommandPickupAnimal::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    if (!target || !BuildSystemImpl::Exists())
        return;
    EndCameraChase();
    BUILDSYSTEM()->HoldActor(target->GetId());
}

bool GuiCommandCleanShitIndirect::IsApplicable(GameObjectPtr target)
{
    // The null test is written out because the variables are read before IsFree is reached. The
    // worker search stands last, so it runs only for a target that has passed the other tests.
    return target && (target->GetBoolVariable(SHIT) || target->GetBoolVariable(WASTE)) && IsFree(target) &&
           HasWorkerFor(target, kJobClean);
}

void GuiCommandCleanShitIndirect::Execute()
{
    SendWorker(*this, kJobClean);
}

bool GuiPieMenuObserve::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->GetBoolVariable(ACTOR);
}

void GuiPieMenuObserve::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    if (!target)
        return;
    // ClickTarget has already turned down a target that is itself in hand, so the actor put down
    // here is another one. It is put down even if the click then only ends a chase.
    if (BuildSystemImpl::Exists())
        BUILDSYSTEM()->DropHeldActor(true);
    if (!DirectCameraControllerImpl::Exists())
        return;
    // A second click ends the chase the first began, as does a click during another chase.
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    if (camera->GetChaseMode())
    {
        camera->SetInteractor(0);
        camera->SetChaseMode(false);
        return;
    }
    // The actor to follow is set before the mode is switched on, so the chase begins with its
    // subject known.
    camera->SetInteractor(target->GetId());
    camera->SetChaseMode(true);
}

bool GuiPieMenuOpen::IsApplicable(GameObjectPtr target)
{
    // The variable's presence is tested as well as its value: an object that cannot be opened at
    // all has no OPEN, which is not the same as being closed.
    return IsFree(target) && target->HasVariable<bool>(OPEN) && !target->GetVariable<bool>(OPEN);
}

bool GuiPieMenuOpen::IsExecutable(GameObjectPtr target)
{
    if (!target)
        return false;
    // An object without an account type, or a game without the economy simulation, has nothing
    // that could block it, so the command stays enabled.
    const String* account = FindVariable<String>(*target, ACCOUNTTYPE);
    if (!account || !EcoSimImpl::Exists())
        return true;
    return !ECOSIM()->IsAccountBlocked(*account);
}

void GuiPieMenuOpen::Execute()
{
    if (const GameObjectPtr target = ClickTarget(*this))
        AppGameObject::SetOpen(target, true);
}

bool GuiPieMenuClose::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->GetBoolVariable(OPEN);
}

void GuiPieMenuClose::Execute()
{
    if (const GameObjectPtr target = ClickTarget(*this))
        AppGameObject::SetOpen(target, false);
}

bool GuiPieMenuSpread::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->GetBoolVariable(PLANT);
}

void GuiPieMenuSpread::Execute()
{
    ClickTarget(*this);
}

bool GuiPieMenuEmptyGarbage::IsApplicable(GameObjectPtr target)
{
    // No variable of the target is read here; whether the job suits it rests wholly on what the
    // staff search returns. Irrigation is decided in the same way.
    return IsFree(target) && HasWorkerFor(target, kJobEmpty);
}

void GuiPieMenuEmptyGarbage::Execute()
{
    SendWorker(*this, kJobEmpty);
}

bool GuiPieMenuIrrigate::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && HasWorkerFor(target, kJobIrrigate);
}

void GuiPieMenuIrrigate::Execute()
{
    SendWorker(*this, kJobIrrigate);
}

bool GuiCommandFeedMilkIndirect::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->GetBoolVariable(ANIMAL) && target->GetBoolVariable(GRAVITYMODE) &&
           HasWorkerFor(target, kJobFeedMilk);
}

void GuiCommandFeedMilkIndirect::Execute()
{
    SendWorker(*this, kJobFeedMilk);
}

bool GuiCommandFillFeederIndirect::IsApplicable(GameObjectPtr target)
{
    return target && target->GetBoolVariable(FEEDER) && IsFree(target) && HasWorkerFor(target, kJobFill);
}

void GuiCommandFillFeederIndirect::Execute()
{
    SendWorker(*this, kJobFill);
}

bool GuiPieMenuStaffLayOff::IsApplicable(GameObjectPtr target)
{
    return IsDisposalEnabled() && target && target->GetBoolVariable(STAFF);
}

void GuiPieMenuStaffLayOff::Execute()
{
    if (const GameObjectPtr target = ClickTarget(*this))
        AppGameObject::DestroyObject(target->GetId(), true, 0);
}

bool GuiPieMenuEqualizePrices::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->HasVariable<int32>(FEE) && !target->GetBoolVariable(WASTE);
}

void GuiPieMenuEqualizePrices::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    if (!target || !GameObjectManager::Exists())
        return;
    // Copied by value, so the loop compares and writes one fixed fee while it changes other
    // objects.
    const int32 fee = target->GetVariable<int32>(FEE);
    STDvector<uint32> ids;
    // Only ids are gathered; each is resolved again in the loop, and one that no longer leads to
    // an object is passed over.
    GameObjectManager::GetInstance()->FindObjectIds(ids, target->GetFolder(), target->GetName());
    for (uint32 id : ids)
    {
        GameObjectPtr other;
        if (!GameObjectManager::GetInstance()->GetObject(id, &other) || !other)
            continue;
        // Objects of the same name without a fee are left alone.
        int32* otherFee = FindVariable<int32>(*other, FEE);
        // Equal fees are skipped, which also covers the target itself if its id is in the list.
        // With a target fee of 30 and others at 20, 30 and none, only the 20 is rewritten and only
        // that object reaches ClearBlog.
        if (!otherFee || *otherFee == fee)
            continue;
        *otherFee = fee;
        AppAI::ClearBlog(other);
    }
}

bool GuiCommandHealIndirect::IsApplicable(GameObjectPtr target)
{
    if (!IsFree(target))
        return false;
    const bool walkingAnimal = target->GetBoolVariable(ANIMAL) && target->GetBoolVariable(GRAVITYMODE);
    const bool groundedPlant = target->GetBoolVariable(PLANT) && BuildSystemImpl::IsObjectRegistered(target);
    // Either kind will do, but both need a worker for the job; without the parentheses a walking
    // animal would pass with no healer at hand.
    return (walkingAnimal || groundedPlant) && HasWorkerFor(target, kJobHeal);
}

void GuiCommandHealIndirect::Execute()
{
    SendWorker(*this, kJobHeal);
}

bool GuiPieMenuIncreaseArea::IsApplicable(GameObjectPtr target)
{
    return target && target->GetBoolVariable(STAFF);
}

void GuiPieMenuIncreaseArea::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    const float cell = TerrainCellSize();
    // Written as a negated "greater than" so that a cell size that is not a number is refused
    // along with 0.
    if (!target || !(cell > 0.0f))
        return;
    // The cap is applied after the step: with a cell of 4, a radius of 30 and a maximum of 32, the
    // sum 34 is cut to 32, and further clicks leave it there.
    target->SetInfluenceRadius(
        std::min(target->GetInfluenceRadius() + cell, target->GetMaxInfluenceRadius()));
}

bool GuiPieMenuGoods::IsApplicable(GameObjectPtr target)
{
    // Presence decides, not content: an empty item list still qualifies, and a MAXFEE of 0 still
    // rules the object out.
    return target && target->HasVariable<STDvector<String>>(PROVIDEITEMLIST) &&
           !target->HasVariable<int32>(MAXFEE);
}

void GuiPieMenuGoods::Execute()
{
    if (ClickTarget(*this))
        OpenWindowOfClass("GuiGoods");
}

bool GuiPieMenuSterilize::IsApplicable(GameObjectPtr target)
{
    return IsFree(target) && target->HasVariable<bool>(STERILE) && !target->GetVariable<bool>(STERILE);
}

void GuiPieMenuSterilize::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    if (!target)
        return;
    // Tested before the question, so the player is not asked to confirm something that will be
    // refused. This box only informs; its answer is ignored.
    if (AnimalAIController::IsPregnant(target))
    {
        AskPieMenuQuestion(u"captionsterilizeimpossible", u"textsterilizeimpossible", kBoxNone, kBoxOk,
                           kBoxNone);
        return;
    }
    if (AskPieMenuQuestion(u"captionsterilize", u"textsterilize", kBoxYes, kBoxNone, kBoxNo) != kBoxYes)
        return;
    // The answer waited: the animal may have gone meanwhile.
    GameObjectPtr still;
    if (!GameObjectManager::GetInstance()->GetObject(target->GetId(), &still) || !still)
        return;
    still->GetVariable<bool>(STERILE) = true;
    if (MessageSystem::Exists())
    {
        // The name given to the object is preferred; one without OBJECTNAME is reported under its
        // GetName.
        const WString* name = FindVariable<WString>(*still, OBJECTNAME);
        MESSAGESYSTEM()->AddMessage(u"reporter", u"sterilized", {name ? *name : still->GetName()},
                                    still->GetId());
    }
}

bool GuiPieMenuUpgrade::IsApplicable(GameObjectPtr target)
{
    return target && target->HasVariable<STDvector<String>>(UPGRADELIST);
}

void GuiPieMenuUpgrade::Execute()
{
    if (ClickTarget(*this))
        OpenWindowOfClass("GuiUpgrades");
}

bool GuiPieMenuDecreaseArea::IsApplicable(GameObjectPtr target)
{
    return target && target->GetBoolVariable(STAFF);
}

void GuiPieMenuDecreaseArea::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    const float cell = TerrainCellSize();
    if (!target || !(cell > 0.0f))
        return;
    // The floor scales with the terrain: a cell of 4 gives 5 * 4 = 20, so a radius of 22 becomes
    // 20 and not 18.
    target->SetInfluenceRadius(std::max(target->GetInfluenceRadius() - cell, kLeastAreaCells * cell));
}

bool GuiPieMenuEducade::IsApplicable(GameObjectPtr target)
{
    return target && target->GetBoolVariable(STAFF) && target->HasVariable<STDvector<String>>(SKILLLIST);
}

void GuiPieMenuEducade::Execute()
{
    if (ClickTarget(*this))
        OpenWindowOfClass("GuiSkills");
}

bool GuiPieMenuSell::IsApplicable(GameObjectPtr target)
{
    if (!IsDisposalEnabled() || !target)
        return false;
    // Without a cell partition system no cell counts as blocked, and the decision falls to the
    // kinds below.
    if (CCellPartitionSystemImpl::Exists() && CELLPARTITIONSYSTEM()->IsObjectCellBlocked(target))
        return false;
    // One matching kind is enough, so a new sellable kind needs only an entry in kSellableKinds.
    return std::any_of(std::begin(kSellableKinds), std::end(kSellableKinds),
                       [&](HashKey kind) { return target->GetBoolVariable(kind); });
}

void GuiPieMenuSell::Execute()
{
    const GameObjectPtr target = ClickTarget(*this);
    if (!target)
        return;
    // The build system removes the focused object: a target that stands for another (an
    // indoor object's interactor, a home's member) is not the one that would go.
    if (!CFocusSystemImpl::Exists() || FOCUSSYSTEM()->m_uiFocusId != target->GetId())
    {
        ErrorAt(u"GuiPieMenuSell", __LINE__)
            ->Console(u"Nothing sold: the menu's object is not the selected one");
        return;
    }
    if (target->GetBoolVariable(ANIMAL))
    {
        // The marketplace is looked up only after a yes, and a null one means that nothing is
        // sold.
        if (AskPieMenuQuestion(u"captionsellselectedanimal", u"textsellselectedanimal", kBoxYes, kBoxNone,
                               kBoxNo) == kBoxYes &&
            MARKETPLACE())
            MARKETPLACE()->SellToMarket(target);
        // Leaves on a refusal too, so an animal does not fall through to the build system's
        // deletion below.
        return;
    }
    if (BuildSystemImpl::Exists())
    {
        BUILDSYSTEM()->DeleteFocusedObject();
        BUILDSYSTEM()->DeleteSelectedObjects();
    }
    // Comes last because the deletions above work from the focus and the selection, which must
    // still be in place for them.
    ObjectAction::DeselectObject(false);
}
