/*
 * Wears airplanes down in flight and makes the wear visible. DecayStep lowers the condition and
 * hands the new and the old value to UpdateWearLook. If the change stays on one side of the dirt
 * and damage thresholds, only the dirt's opacity is set; if it passes one, UpdateObjectLook also
 * adds or removes the dirt layer and swaps the damage model, for the object and its direct
 * children. Crossings are found only by comparing the two values, so a caller must report each
 * change once, with the true old condition.
 */
#include "game/airline/AirplaneDecayController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColor.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirlineObjects.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"

namespace
{
// The SCHEDULESTATE value in which DecayStep takes condition away; in other states the airplane
// does not wear.
constexpr int32 kScheduleFly = 4;

bool CrossedDownwards(float newCondition, float oldCondition, float threshold)
{
    return newCondition < threshold && !(oldCondition < threshold);
}

// The counterpart: reaching the threshold is enough, so 0.49 to 0.5 crosses. No single change can
// cross the same threshold both ways.
bool CrossedUpwards(float newCondition, float oldCondition, float threshold)
{
    return newCondition >= threshold && oldCondition < threshold;
}

// The dirt entry of the object: "pattern\dirt_<name>", or what its DIRTLAYER names (a folder
// before the last "\" or "/").
void DirtEntry(const GameObjectPtr& object, WString& folder, WString& name)
{
    folder = u"pattern";
    name = u"dirt_" + object->GetName();
    if (!object->HasVariable<String>(DIRTLAYER))
        return;
    name = ToWide(object->GetVariable<String>(DIRTLAYER));
    // "pattern\special\dirt_a" is split into folder "pattern\special" and name "dirt_a". A name
    // without a separator stays in the folder "pattern" set above.
    const std::size_t split = name.find_last_of(u"\\/");
    if (split == WString::npos)
        return;
    folder = name.substr(0, split);
    name = name.substr(split + 1);
}

// The opacity is the reverse of the condition: 0.3 gives an alpha of 0.7. DIRTLAYERINDEX chooses
// which texture set's colour carries it; without one, or with an undefined one, set 0 is used.
void SetDirtOpacity(GameObject& object, float newCondition)
{
    HashKey colour = COLORFORTEXSET0;
    if (const uint16* layer = FindVariable<uint16>(object, DIRTLAYERINDEX))
    {
        const uint16 index = *layer;
        if (index == 1)
            colour = COLORFORTEXSET1;
        else if (index == 2)
            colour = COLORFORTEXSET2;
        else if (index != 0)
            ErrorAt(u"AirplaneDecayController", __LINE__)
                ->Console(u"undefined DIRTLAYERINDEX, use value range from 0 to 2");
    }
    NiColorA* value = FindVariable<NiColorA>(object, colour);
    if (!value)
        return;
    // Conditions outside 0 to 1 are limited to full or no dirt. A value that is not a number would
    // slip through both comparisons into the alpha, so the callers have to keep it out.
    float alpha = 1.0f - newCondition;
    if (newCondition < 0.0f)
        alpha = 1.0f;
    else if (newCondition >= 1.0f)
        alpha = 0.0f;
    value->a = alpha;
}

// Whether the change passes the dirt or the damage threshold, either way.
bool CrossesAThreshold(float newCondition, float oldCondition)
{
    for (const float threshold : {AirplaneDecayController::kDirtThreshold, AirplaneDecayController::kDamageThreshold})
        if (CrossedDownwards(newCondition, oldCondition, threshold) ||
            CrossedUpwards(newCondition, oldCondition, threshold))
            return true;
    return false;
}

// The dirt's opacity of the object and its direct children, all that a change within the
// thresholds alters: done at every flight step of every airplane, so without handles.
void SetDirtOpacities(GameObject& object, float newCondition)
{
    if (object.GetBoolVariable(GRAPHIC))
        SetDirtOpacity(object, newCondition);
    // Kept between calls: the step runs for every airplane in the air.
    static STDvector<uint32> s_children;
    // One buffer serves all calls, so nothing in the loop below may lead back into this function.
    ObjectSubordinator::GetInstance()->GetChildIds(object, s_children);
    GameObjectManager* manager = GameObjectManager::Exists() ? GameObjectManager::GetInstance() : nullptr;
    // An id of 0, or one the manager no longer knows, is skipped.
    for (const uint32 id : s_children)
        if (GameObject* child = id && manager ? manager->PeekObject(id) : nullptr)
            SetDirtOpacity(*child, newCondition);
}

// Attaches the dirt layer when the condition falls below the threshold and destroys it when the
// condition is back at or above it.
void UpdateDirtLayer(const GameObjectPtr& object, float newCondition, float oldCondition)
{
    const float threshold = AirplaneDecayController::kDirtThreshold;
    const bool down = CrossedDownwards(newCondition, oldCondition, threshold);
    if (!down && !CrossedUpwards(newCondition, oldCondition, threshold))
        return;
    WString folder, name;
    DirtEntry(object, folder, name);
    if (down)
    {
        // Objects without a dirt entry in the data get no layer, and one that already has a child
        // of this name does not get a second.
        if (!DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)) ||
            AirplaneCtrl::HasChildNamed(object, name))
            return;
        GameObjectPtr layer;
        Customization::AttachItem(&layer, object->GetId(), name, folder, Customization::kReplace);
        return;
    }
    // The layer is recognised by its name alone, so DirtEntry must give the same name here as it
    // did when the layer was attached.
    for (uint32 id : DirectChildIds(object))
        if (const GameObjectPtr child = AirlineObject(id); child && child->GetName() == name)
            AppGameObject::DestroyObject(id, false, 0);
}

// The new model made visible: a part hanging at a node hangs there again, anything else the
// graphics system shows is added again.
void ShowNewModel(const GameObjectPtr& object)
{
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    // Read before the detach, since the part has to go back to this same parent.
    const uint32 parentId = subordinator->GetParentId(object->GetId());
    if (subordinator->IsNodeAttachment(object) && parentId != 0)
    {
        if (!subordinator->Detach(object->GetId()))
            ErrorAt(u"AirplaneDecayController", __LINE__)
                ->DebugFormat(u"failed to detach attachment #.", object->GetName());
        else if (!subordinator->Attach(parentId, object->GetId()))
            ErrorAt(u"AirplaneDecayController", __LINE__)
                ->DebugFormat(u"failed to attach attachment #.", object->GetName());
        return;
    }
    // An object that is not being shown stays that way; only one already added is removed and
    // added again.
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->IsObjectAdded(object))
        return;
    GRAPHICSYSTEM()->RemoveObject(object->GetId());
    if (!GRAPHICSYSTEM()->AddObject(object))
        ErrorAt(u"AirplaneDecayController", __LINE__)->DebugFormat(u"failed to readd graphic #.", object->GetName());
}

// Applies only to objects that list their models in GRAPHICARRAY. Between crossings it returns
// without touching the model.
void UpdateDamageModel(const GameObjectPtr& object, float newCondition, float oldCondition)
{
    if (!object->HasVariable<STDvector<String>>(GRAPHICARRAY))
        return;
    const float threshold = AirplaneDecayController::kDamageThreshold;
    String target;
    if (CrossedDownwards(newCondition, oldCondition, threshold))
        target = "damaged";
    else if (CrossedUpwards(newCondition, oldCondition, threshold))
        target = "undamaged";
    else
        return;
    const STDvector<String>& models = object->GetVariable<STDvector<String>>(GRAPHICARRAY);
    // The wanted model must be listed and the object must have MORPHSTATE; otherwise it keeps its
    // present look.
    if (std::find(models.begin(), models.end(), target) == models.end() || !object->HasVariable<String>(MORPHSTATE))
        return;
    // A reference into the object: the comparison has to come before the assignment, and the
    // assignment before InitGraphic, so that the graphic is set up with the new state. If the
    // state was already right, nothing is rebuilt.
    String& shown = object->GetVariable<String>(MORPHSTATE);
    const bool changed = shown != target;
    shown = target;
    if (changed && object->InitGraphic())
        ShowNewModel(object);
}
} // namespace

void AirplaneDecayController::DecayStep(const GameObjectPtr& airplane, int32 dt)
{
    if (!airplane || ActorHost::Get()->FollowsOthers() || !airplane->GetBoolVariable(AIRPLANE) ||
        !airplane->HasVariable<float>(MAINTENANCECONDITION))
        return;
    // Also a reference, so the assignments below change the airplane itself; old keeps the value
    // from before the step for the comparison.
    float& condition = airplane->GetVariable<float>(MAINTENANCECONDITION);
    const float old = condition;
    const int64 ticksPerHour = 60 * CALENDARLOGIC()->GetTicksPerMinute();
    if (airplane->HasVariable<int32>(SCHEDULESTATE) && airplane->GetVariable<int32>(SCHEDULESTATE) == kScheduleFly &&
        ticksPerHour > 0)
    {
        const float speed = AirlineHost::Get()->GetMaintenanceDecaySpeed(airplane);
        // The decay speed is the loss per calendar hour and dt is in ticks. With 100 ticks per
        // minute an hour has 6000, so dt 1500 at speed 0.02 costs 0.005.
        condition = old - speed * (float(dt) * (1.0f / float(ticksPerHour)));
        if (condition <= 0.0f)
            condition = 0.0f;
    }
    // An airplane already at 0 stays there, and its look is not touched again.
    if (condition != old)
        UpdateWearLook(airplane, condition, old);
}

// Chooses between the cheap path, taken at almost every flight step, and the full update when a
// threshold is passed.
void AirplaneDecayController::UpdateWearLook(const GameObjectPtr& object, float newCondition, float oldCondition)
{
    if (!object)
        return;
    // A condition that is no number crosses nothing and changes no look.
    if (!CrossesAThreshold(newCondition, oldCondition))
    {
        if (!std::isnan(newCondition))
            SetDirtOpacities(*object, newCondition);
        return;
    }
    if (object->GetBoolVariable(GRAPHIC))
        UpdateObjectLook(object, newCondition, oldCondition);
    // The children are asked for after the object's own update, so a dirt layer attached just now
    // is among them and gets its opacity here.
    for (uint32 id : DirectChildIds(object))
        if (const GameObjectPtr child = AirlineObject(id))
            UpdateObjectLook(child, newCondition, oldCondition);
}

// Handles this one object and not its children; UpdateWearLook goes through those.
void AirplaneDecayController::UpdateObjectLook(const GameObjectPtr& object, float newCondition, float oldCondition)
{
    // A condition that is no number (a damaged save) would make the dirt's opacity none either.
    if (!object || std::isnan(newCondition))
        return;
    SetDirtOpacity(*object, newCondition);
    UpdateDirtLayer(object, newCondition, oldCondition);
    UpdateDamageModel(object, newCondition, oldCondition);
}
