/*
 * Lets visitors into the game through a home, at most one per update. SpawnVisitor picks the
 * campaign whose turn it is, compares the visitors present with that campaign's limit, draws a
 * kind, asks the economy for admission, and only then creates, prepares, charges and dresses the
 * visitor. Each test that fails ends the attempt with an empty pointer, before any object exists.
 * The homes share no state of their own: the turn comes from the game's tick count and the limit
 * from the campaign's variables.
 */
#include "game/people/VisitorHomeController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/airline/PortController.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketingSystem.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"

namespace
{
// The visitors in the game: the object manager's index under VISITOR.
std::size_t CountVisitors()
{
    // Counted afresh on each call, so there is no tally to keep in step when visitors are
    // destroyed elsewhere.
    std::size_t count = 0;
    GameObjectManager::GetInstance()->VisitFlaggedObjects(VISITOR, [&count](GameObject&) { ++count; });
    return count;
}

// An entry of the list chosen uniformly; the list must not be empty.
const String& DrawEntry(const STDvector<String>& list)
{
    // On an empty list size() - 1 would wrap round to a huge bound, which is why both callers test
    // for empty first.
    return list[MTRAND()->RandIntMax(static_cast<uint32>(list.size() - 1))];
}

// Half the time, when the player's home port has a culture, one of its kinds; else empty.
String DrawCultureKind()
{
    const GameObjectPtr avatar = PeopleHost::Get()->GetCurrentUserAvatar();
    const String* homePort = avatar ? FindVariable<String>(*avatar, HOMEPORTNAME) : nullptr;
    // The random draw comes second, so no number is used up when there is no home port.
    if (!homePort || !(MTRAND()->Rand() > 0.5))
        return String();
    GameObjectPtr port;
    // An id of 0 is taken as no such port. That, a missing port and a port without cultures all
    // give the empty string, on which SpawnVisitor falls back to the campaign's targets.
    const uint32 id = PortController::GetPortId(*homePort);
    if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &port) || !port)
        return String();
    const auto* culture = FindVariable<STDvector<String>>(*port, CULTURELIST);
    return culture && !culture->empty() ? DrawEntry(*culture) : String();
}

// A visitor of a kind the data lists; a kind it lacks would make an object without its
// variables, so it makes none.
GameObjectPtr CreateVisitorAt(const GameObjectPtr& home, const String& path)
{
    WString name, folder;
    SplitPathNarrow(path, name, folder);
    // A path without a folder names an entry of the visitor folder.
    if (folder.empty())
        folder = u"visitor";
    const NiPoint3 at = FindValueOr(*home, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    // The visitor is turned a quarter circle back from the home: a home at rotation 0 gives about
    // -1.571 radians.
    const float turn = FindValueOr(*home, ROTATION, NiPoint3(0.0f, 0.0f, 0.0f)).z - std::numbers::pi_v<float> / 2.0f;
    GameObjectPtr visitor;
    // Position and turn come from the home's variables, and one NaN or infinity among them stops
    // the creation, as does a name the data does not know.
    if (name.empty() || !std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) || !std::isfinite(turn) ||
        !DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)))
        return visitor;
    AppGameObject::CreateObject(visitor, name, folder, at, turn, true, 0, 0, 0);
    return visitor;
}

void PrepareVisitor(const GameObjectPtr& visitor, const GameObjectPtr& home)
{
    // Expects a visitor and a home that both exist; SpawnVisitor has checked them. It runs before
    // the fee and the dressing, so those meet a visitor already placed in the public airport.
    ActorController::SetGravityMode(visitor, true);
    ActorController::SetSmoothMode(visitor, 2);
    AppGameObject::MoveToLocation(visitor, "airport", u"airport_public");
    // Written only where the kind carries them: the store's shared default must stay.
    if (String* port = FindVariable<String>(*visitor, LASTPORTNAME))
        *port = ToNarrow(FindValueOr(*home, OBJECTNAME, WString()));
    AppGameObject::SetDisplayName(visitor, true);
    PassengerAIController::ChooseTexture(visitor);
    // VisitorAIController::IsVisitorBusy counts a visitor as busy while this flag is set.
    if (bool* indoor = FindVariable<bool>(*visitor, INDOOR))
        *indoor = true;
    ActorController::SetInteractorId(visitor, home->GetId());
}
} // namespace

void VisitorHomeController::OnUpdate(GameObjectPtr home)
{
    SpawnVisitor(home);
}

uint32 VisitorHomeController::GetCampaignLimit(const GameObjectPtr& campaign)
{
    // Without a duration or a calendar the progress stays 0 and the campaign keeps its full range.
    double progress = 0.0;
    const uint32 months = FindValueOr<uint32>(*campaign, MARKETINGDURATION, 0);
    const double ticks = double(months) * 30.0 * double(CDateImpl::Exists() ? GLOBALDATE()->GetTicksPerDay() : 0);
    // LIFECOUNT is measured in ticks, with a month taken as 30 days. For 2 months at 24 ticks a
    // day the span is 1440 ticks, so a count of 720 gives 0.5; the clamp holds campaigns that have
    // outlived their span at 1.
    if (months != 0 && ticks > 0.0)
        progress = std::clamp(double(FindValueOr<int64>(*campaign, LIFECOUNT, 0)) / ticks, 0.0, 1.0);
    const double range = double(FindValueOr<uint32>(*campaign, MARKETINGRANGE, 0));
    // The cast drops the fraction: a range of 5 at progress 0.5 gives 2.5 and so 2.
    const uint32 limit = static_cast<uint32>((1.0 - progress) * range);
    return std::max<uint32>(limit, 1);
}

GameObjectPtr VisitorHomeController::GetCampaignInTurn() const
{
    if (!MarketingSystem::Exists())
        return GameObjectPtr();
    const MarketingSystem::CampaignList& campaigns = MARKETING()->GetCampaigns();
    if (campaigns.empty())
        return GameObjectPtr();
    // The turn depends on the tick count and the interval alone, so homes with equal intervals
    // agree on the campaign. At an interval of 100, tick 250 is turn 2. The lower bound of 1
    // prevents a division by zero.
    const int64 turn = AITIME()->GetCount() / std::max<int32>(m_iInterval, 1);
    const int64 size = static_cast<int64>(campaigns.size());
    // Adding size before the second remainder keeps the index in range even for a negative turn:
    // with 3 campaigns turn -1 gives 2, and turn 3 wraps to 0.
    return campaigns[static_cast<std::size_t>((turn % size + size) % size)];
}

GameObjectPtr VisitorHomeController::SpawnVisitor(const GameObjectPtr& home) const
{
    // Visitors made here would come twice: once made, once replicated or recorded.
    if (!home || PeopleFrame::IsBehaviourOff() || !AppGameObject::IsOpen(home) || !home->GetBoolVariable(OPEN))
        return GameObjectPtr();
    const GameObjectPtr campaign = GetCampaignInTurn();
    if (!campaign || CountVisitors() >= GetCampaignLimit(campaign))
        return GameObjectPtr();
    // A campaign without targets brings nobody, even when the home port's culture could have
    // supplied a kind.
    const auto* targets = FindVariable<STDvector<String>>(*campaign, MARKETINGTARGET);
    if (!targets || targets->empty())
        return GameObjectPtr();
    String path = DrawCultureKind();
    if (path.empty())
        path = DrawEntry(*targets);
    // Asked before the visitor is made, so a refusal leaves no object to remove.
    if (!ECOSIM()->CanEnter(campaign, home, true))
        return GameObjectPtr();
    const GameObjectPtr visitor = CreateVisitorAt(home, path);
    // Creation can still fail on a kind the data lacks; returning here means no fee is booked for
    // it.
    if (!visitor)
        return visitor;
    PrepareVisitor(visitor, home);
    ECOSIM()->PayEntranceFee(visitor, home);
    PassengerAIController::DressPassenger(visitor, home);
    return visitor;
}
