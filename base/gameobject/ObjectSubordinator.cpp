/*
 * Builds and takes apart the tree of attached game objects by editing id lists on the parent and
 * PARENTID on the child. Marker variables on the child decide which list it goes into:
 * SOURCENODENAME, PARENTNODENAME or TEXTURELAYER, and a layer may carry one of the other marks
 * too. Attach checks everything, places node children, records both sides and then tells the
 * observers; Detach reverses the records by the same markers. Queries read these variables afresh
 * on each call, so no link is cached here. CheckAttachment and its name helpers work on item names
 * and definitions before any child object is involved.
 */
#include "base/gameobject/ObjectSubordinator.h"

#include <algorithm>
#include <unordered_set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/StartsWith.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPlacement.h"

namespace
{
using IdList = STDvector<uint32>;
using StringList = STDvector<String>;

// Id 0 stands for no object and is never looked up. The result may be null, so callers test it
// before use.
GameObjectPtr LookupObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The variable of key, or null without a record.
template <class T> T* Find(GameObject& object, HashKey key)
{
    // The address points into the object's own table, so a write through it changes the object,
    // and it must not be kept once the record may have been replaced.
    auto& table = object.GetTable<VariableTypeOf<T>()>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}

bool ContainsId(const IdList& list, uint32 id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool ContainsText(const StringList& list, const String& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A child hangs as a limb, at a node, or (as far as these two lists go) not at all.
HashKey ListOfKind(GameObject& child)
{
    // SOURCENODENAME is tested first, so a child with both marks counts as a limb. The table in
    // Detach keeps the same order.
    if (child.HasVariable<String>(SOURCENODENAME))
        return LIMBIDLIST;
    if (child.HasVariable<String>(PARENTNODENAME))
        return CHILDIDLIST;
    // The default key means neither kind; callers compare against HashKey() before using the
    // result as a list.
    return HashKey();
}

// Layers are compared by name and folder, not by id, so a second object of the same item counts as
// a duplicate. Ids that no longer resolve are passed over.
bool HasLayerLike(const IdList& layers, const GameObject& child)
{
    for (const uint32 id : layers)
    {
        GameObjectPtr layer = LookupObject(id);
        if (layer && layer->GetName() == child.GetName() && layer->GetFolder() == child.GetFolder())
            return true;
    }
    return false;
}

// A child that never had PARENTID gets it, so that the link is recorded on both sides.
void SetParent(GameObject& child, uint32 parentId)
{
    if (uint32* parent = Find<uint32>(child, PARENTID))
        *parent = parentId;
    else
        child.AddVariable<uint32>("parentid", parentId);
    child.SetVariableChanged<uint32>(PARENTID);
}

// Without the list nothing is appended and nothing is reported; Attach makes sure of the list
// before its first change.
void Append(GameObject& parent, HashKey list, uint32 childId)
{
    // Looked up again: rebuilding the parent's graphic may have replaced its variables.
    if (IdList* ids = Find<IdList>(parent, list))
    {
        ids->push_back(childId);
        parent.SetVariableChanged<IdList>(list);
    }
}

// Getters that return a reference need an empty value that outlives the call, hence the static.
const String& EmptyText()
{
    static const String s_empty;
    return s_empty;
}

const StringList& EmptyList()
{
    static const StringList s_empty;
    return s_empty;
}

// Puts a child at its node of the parent's model, or at the parent when the model has
// no such node.
void PlaceAtNode(GameObject& parent, const GameObjectPtr& child)
{
    const NiPoint3* parentTranslation = Find<NiPoint3>(parent, TRANSLATION);
    const NiPoint3* parentRotation = Find<NiPoint3>(parent, ROTATION);
    NiPoint3 position = parentTranslation ? *parentTranslation : NiPoint3();
    const NiPoint3 angles = parentRotation ? *parentRotation : NiPoint3();
    float heading = angles.z;
    GameObjectHost* host = GameObjectHost::Get();

    if (const String* node = Find<String>(*child, PARENTNODENAME))
    {
        // CAST names the model to search. Whichever half it leaves empty, folder or name, is
        // filled from the parent itself.
        const String* cast = Find<String>(parent, CAST);
        WString model;
        WString folder;
        SplitPathNarrow(cast ? *cast : String(), model, folder);
        if (folder.empty())
            folder = parent.GetFolder();
        if (model.empty())
            model = parent.GetName();
        NiPlacement transform;
        if (host->GetNodeTransform(model, folder, transform, *node))
        {
            // The node's offset is relative to the model, so it is turned by the parent's rotation
            // before the parent's position is added. With the parent at (10, 5, 0) turned half way
            // round about z, a node at (2, 0, 0) puts the child at (8, 5, 0).
            NiRotMatrix rotate;
            rotate.FromAnglesZYX(angles.z, angles.y, angles.x);
            position = position + rotate * transform.m_kTranslate;
            float z = 0.0f;
            float y = 0.0f;
            float x = 0.0f;
            (rotate * transform.m_kRotate).ToAnglesZYX(z, y, x);
            // The host call below takes a heading alone, so the full rotation is stored here. The
            // matrix yields z, y, x, while the variable holds x, y, z.
            if (NiPoint3* rotation = Find<NiPoint3>(*child, ROTATION))
                *rotation = NiPoint3(x, y, z);
            heading = z;
        }
    }
    // Reached without a node as well: the child then gets the parent's position and its z angle as
    // heading.
    host->MoveObjectTo(child, position);
    host->SetObjectRotation(child, heading);
}
} // namespace

// The lists own their callbacks, so a pointer may be added only once and to one list.
ObjectSubordinator::~ObjectSubordinator()
{
    for (Observer* observer : m_AttachObservers)
        FreeCallback(observer);
    for (Observer* observer : m_DetachObservers)
        FreeCallback(observer);
}

void ObjectSubordinator::AddAttachObserver(Observer* observer)
{
    m_AttachObservers.push_back(observer);
}

// Compares by Equals rather than by address, so a newly made callback can be checked against those
// installed. The add methods do not look for duplicates themselves.
bool ObjectSubordinator::HasAttachObserver(const Observer& observer) const
{
    for (const Observer* installed : m_AttachObservers)
        if (installed->Equals(observer))
            return true;
    return false;
}

void ObjectSubordinator::AddDetachObserver(Observer* observer)
{
    m_DetachObservers.push_back(observer);
}

void ObjectSubordinator::Notify(const STDvector<Observer*>& observers, uint32 parentId, uint32 childId)
{
    // A copy: an observer may add another.
    for (Observer* observer : STDvector<Observer*>(observers))
    {
        // Null entries are skipped, and nothing an observer returns stops the others. One added
        // during this loop is first called at the next event.
        if (observer)
            observer->Invoke(parentId, childId);
    }
}

bool ObjectSubordinator::Attach(uint32 parentId, uint32 childId)
{
    // A child must be detached before it can move to another parent. GetParentId also gives 0 for
    // an unknown child, which the lookups below catch.
    if (parentId == 0 || childId == 0 || GetParentId(childId) != 0)
        return false;
    GameObjectPtr parent = LookupObject(parentId);
    GameObjectPtr child = LookupObject(childId);
    if (!parent || !child)
        return false;

    // Every refusal comes before the first change, so a refused attach changes nothing.
    // The child may not be the parent nor one of its ancestors: the links stay a tree.
    std::unordered_set<uint32> seen;
    // Walks up from the new parent. If 7 hangs on 3 and 3 on 5, attaching 5 to 7 visits 7, 3, 5
    // and is refused. The seen set ends the walk should the recorded parents already form a ring.
    for (uint32 id = parentId; id != 0 && seen.insert(id).second; id = GetParentId(id))
    {
        if (id == childId)
            return false;
    }
    const HashKey kindList = ListOfKind(*child);
    if (kindList != HashKey())
    {
        // The parent has to own the list already; an empty one is enough, a missing one means it
        // does not take this kind of child.
        const IdList* list = Find<IdList>(*parent, kindList);
        if (!list || ContainsId(*list, childId))
            return false;
    }
    // Independent of the kind above: a limb or node child that is also a layer must pass both
    // checks and is then entered in both lists.
    const bool layer = child->HasVariable<String>(TEXTURELAYER);
    if (layer)
    {
        const IdList* layers = Find<IdList>(*parent, LAYERIDLIST);
        if (!layers || HasLayerLike(*layers, *child))
            return false;
    }

    // Limbs and pure layers get no position here; only node children are placed.
    if (kindList == CHILDIDLIST)
        PlaceAtNode(*parent, child);
    if (kindList != HashKey())
    {
        SetParent(*child, parentId);
        Append(*parent, kindList, childId);
    }
    // The parent takes over the child's morph state before its graphic is rebuilt, and the scene
    // is refreshed only when InitGraphic reports success.
    if (const String* morph = Find<String>(*child, PARENTMORPHSTATE))
    {
        parent->GetVariable<String>(MORPHSTATE) = *morph;
        if (parent->InitGraphic())
            GameObjectHost::Get()->RefreshInScene(parent);
    }
    if (layer)
    {
        SetParent(*child, parentId);
        Append(*parent, LAYERIDLIST, childId);
    }

    // Comes after the records are written, so observers that query the link find it in place.
    Notify(m_AttachObservers, parentId, childId);

    // Only a warning; the attachment stands and the call still returns true.
    if (!parent->GetBoolVariable(USERSAVE) && child->GetBoolVariable(USERSAVE))
        ErrorAt(u"ObjectSubordinator", 344)
            ->DebugFormat(
                u"usersave child # attached to non usersave object #. Danger of lost childs when leaving the "
                u"location!",
                child->GetFolder() + u"\\" + child->GetName(),
                parent->GetFolder() + u"\\" + parent->GetName());
    return true;
}

bool ObjectSubordinator::Detach(uint32 childId)
{
    const uint32 parentId = GetParentId(childId);
    if (parentId == 0 || childId == 0)
        return false;
    GameObjectPtr parent = LookupObject(parentId);
    GameObjectPtr child = LookupObject(childId);
    if (!parent || !child)
        return false;

    // The first list that applies: limbs, node children, layers.
    static constexpr std::pair<HashKey, HashKey> kLists[] = {
        {LIMBIDLIST, SOURCENODENAME}, {CHILDIDLIST, PARENTNODENAME}, {LAYERIDLIST, TEXTURELAYER}};
    // Points at the parent's list that holds the child's kind. An empty list is passed over even
    // if the child has its mark, so a later kind may be chosen.
    HashKey key;
    IdList* list = nullptr;
    for (const auto& [listKey, mark] : kLists)
    {
        IdList* candidate = Find<IdList>(*parent, listKey);
        if (candidate && !candidate->empty() && child->HasVariable<String>(mark))
        {
            key = listKey;
            list = candidate;
            break;
        }
    }
    // Up to here nothing has been changed.
    if (!list)
        return false;

    // Removing one occurrence suffices, since Attach refuses an id that the list already holds.
    const auto at = std::find(list->begin(), list->end(), childId);
    const bool found = at != list->end();
    if (found)
        list->erase(at);
    // A layer that also hangs as a limb or at a node was recorded in both lists.
    if (key != LAYERIDLIST && child->HasVariable<String>(TEXTURELAYER))
    {
        IdList* layers = Find<IdList>(*parent, LAYERIDLIST);
        if (layers && ContainsId(*layers, childId))
        {
            layers->erase(std::find(layers->begin(), layers->end(), childId));
            parent->SetVariableChanged<IdList>(LAYERIDLIST);
        }
    }

    // Cleared even when the list did not contain the child, so a one-sided link ends too. A false
    // result therefore does not prove that nothing changed.
    uint32& recorded = child->GetVariable<uint32>(PARENTID);
    if (recorded == parentId)
        recorded = 0;
    child->SetVariableChanged<uint32>(PARENTID);
    parent->SetVariableChanged<IdList>(key);

    if (found)
        Notify(m_DetachObservers, parentId, childId);
    return found;
}

// The parent's list decides; PARENTID is not consulted. For a layer that is also a limb or node
// child, the limb or node list is the one searched.
bool ObjectSubordinator::IsAttached(uint32 parentId, uint32 childId)
{
    GameObjectPtr parent = LookupObject(parentId);
    GameObjectPtr child = LookupObject(childId);
    if (!parent || !child)
        return false;
    HashKey key = ListOfKind(*child);
    if (key == HashKey())
    {
        if (!child->HasVariable<String>(TEXTURELAYER))
            return false;
        key = LAYERIDLIST;
    }
    const IdList* list = Find<IdList>(*parent, key);
    return list && ContainsId(*list, childId);
}

// 0 covers an unknown id, a missing record and a child without parent alike.
uint32 ObjectSubordinator::GetParentId(uint32 id)
{
    GameObjectPtr object = LookupObject(id);
    const uint32* parent = object ? Find<uint32>(*object, PARENTID) : nullptr;
    return parent ? *parent : 0;
}

// The output is cleared first, so a null parent leaves it empty. The set absorbs an id that stands
// in two lists.
bool ObjectSubordinator::GetChildIds(const GameObjectPtr& parent, std::set<uint32>& ids)
{
    ids.clear();
    if (!parent)
        return false;
    for (const uint32 id : parent->GetVariable<IdList>(LIMBIDLIST))
        ids.insert(id);
    for (const uint32 id : parent->GetVariable<IdList>(CHILDIDLIST))
        ids.insert(id);
    if (const IdList* layers = Find<IdList>(*parent, LAYERIDLIST))
        ids.insert(layers->begin(), layers->end());
    return !ids.empty();
}

bool ObjectSubordinator::GetChildIds(GameObject& object, STDvector<uint32>& ids)
{
    ids.clear();
    const IdList& limbs = object.GetVariable<IdList>(LIMBIDLIST);
    ids.insert(ids.end(), limbs.begin(), limbs.end());
    const IdList& children = object.GetVariable<IdList>(CHILDIDLIST);
    ids.insert(ids.end(), children.begin(), children.end());
    if (const IdList* layers = Find<IdList>(object, LAYERIDLIST))
        ids.insert(ids.end(), layers->begin(), layers->end());
    // unique drops only neighbouring duplicates, so the sort must come first: limbs 7, 3 and layer
    // 7 give 7, 3, 7, then 3, 7, 7, then 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return !ids.empty();
}

bool ObjectSubordinator::GetChildIds(uint32 parentId, std::set<uint32>& ids)
{
    return GetChildIds(LookupObject(parentId), ids);
}

uint32 ObjectSubordinator::GetChildInSlot(uint32 parentId, const String& slot)
{
    GameObjectPtr parent = LookupObject(parentId);
    if (!parent)
        return 0;
    const auto occupies = [&slot](uint32 id, bool layer)
    {
        GameObjectPtr child = LookupObject(id);
        // A layer fills a slot only if it also has TEXTURESETINDEX; limbs and node children need
        // just the slot in their PARENTSLOTLIST.
        if (!child || (layer && !child->HasVariable<uint32>(TEXTURESETINDEX)))
            return false;
        const StringList* slots = Find<StringList>(*child, PARENTSLOTLIST);
        return slots && ContainsText(*slots, slot);
    };
    // Walks a copy, so the loop does not depend on the parent's list staying put while children
    // are looked up.
    for (const uint32 id : IdList(parent->GetVariable<IdList>(LIMBIDLIST)))
    {
        if (occupies(id, false))
            return id;
    }
    for (const uint32 id : IdList(parent->GetVariable<IdList>(CHILDIDLIST)))
    {
        if (occupies(id, false))
            return id;
    }
    if (const IdList* layers = Find<IdList>(*parent, LAYERIDLIST))
    {
        for (const uint32 id : IdList(*layers))
        {
            if (occupies(id, true))
                return id;
        }
    }
    return 0;
}

// The result refers to the object's own variable and lasts no longer than that record; copy it to
// keep it.
const String& ObjectSubordinator::GetNodeName(uint32 id)
{
    GameObjectPtr object = LookupObject(id);
    if (!object)
        return EmptyText();
    if (const String* source = Find<String>(*object, SOURCENODENAME))
        return *source;
    if (const String* node = Find<String>(*object, PARENTNODENAME))
        return *node;
    return EmptyText();
}

const STDvector<String>& ObjectSubordinator::GetParentSlotList(uint32 id)
{
    GameObjectPtr object = LookupObject(id);
    const StringList* slots = object ? Find<StringList>(*object, PARENTSLOTLIST) : nullptr;
    return slots ? *slots : EmptyList();
}

void ObjectSubordinator::UpdateChildTransforms(const GameObjectPtr& parent)
{
    if (!parent)
        return;
    // Covers direct node children only; this loop does not descend to their children, and ids
    // without an object are skipped.
    for (const uint32 id : IdList(parent->GetVariable<IdList>(CHILDIDLIST)))
    {
        if (GameObjectPtr child = LookupObject(id))
            PlaceAtNode(*parent, child);
    }
}

bool ObjectSubordinator::IsNodeAttachment(const GameObjectPtr& object)
{
    return object &&
           (object->HasVariable<String>(SOURCENODENAME) || object->HasVariable<String>(PARENTNODENAME));
}

// Folder and name are tested before the definition is loaded. config is set as soon as the item is
// known to exist, so a refusal after that point leaves it changed.
bool ObjectSubordinator::CheckAttachment(const WString& itemFolder, const GameObjectPtr& parent,
                                         Config& config, const WString& itemName)
{
    if (!parent || itemName.empty())
        return false;
    if (itemFolder != parent->GetFolder())
    {
        // An item from a foreign folder passes only if the parent lists exactly that folder.
        const StringList* folders = Find<StringList>(*parent, ADDITIONALATTACHMENTFOLDERLIST);
        if (!folders || !ContainsText(*folders, ToNarrow(itemFolder)))
            return false;
    }
    const bool nameFits = MatchesAttachmentNode(parent, itemName);
    bool fenceFits = false;
    const bool jamb = parent->GetBoolVariable(JAMB);
    if (jamb || parent->GetBoolVariable(FENCE))
    {
        // For a fence named oak_f the base is oak_, so oak_moss fits and oak_jmoss does not; for a
        // jamb with the same base, names starting with oak_f are the ones refused.
        const WString base = GetAttachmentBaseName(parent) + u"_";
        // A jamb takes no fence items, the rest of the family no jamb items.
        fenceFits = StartsWith(base, itemName) && !StartsWith(base + (jamb ? u"f" : u"j"), itemName);
    }
    if (!nameFits && !fenceFits)
        return false;
    if (!Config::Exists(itemName, itemFolder))
        return false;
    config.Set(itemName, itemFolder);
    // The definition must carry at least one of the marks by which Attach later picks the list.
    const bool layer = config.HasValue<String>("texturelayer");
    if (!layer && !config.HasValue<String>("sourcenodename") && !config.HasValue<String>("parentnodename"))
        return false;
    // The wider fence rule admits texture layers only; limbs and node items must satisfy the name
    // rule itself.
    return nameFits || (fenceFits && layer);
}

bool ObjectSubordinator::MatchesAttachmentNode(const GameObjectPtr& parent, const WString& itemName)
{
    if (!parent || itemName.empty())
        return false;
    // When this list exists it replaces the rule below entirely, even if it is empty. The
    // underscore keeps whole names apart: reference oak admits oak_lamp but not oaken_lamp.
    if (const StringList* references = Find<StringList>(*parent, ATTACHMENTCASTREFERENCE))
    {
        for (const String& reference : *references)
        {
            if (StartsWith(ToWide(reference) + u"_", itemName))
                return true;
        }
        return false;
    }
    const String* cast = Find<String>(*parent, CAST);
    // CAST outranks the object's name. It can include a folder, which item names do not, so only
    // its file name is compared.
    WString base = cast && !cast->empty() ? ToWide(*cast) : parent->GetName();
    base += u"_";
    return StartsWith(GetFileName(base, true), itemName);
}

WString ObjectSubordinator::GetAttachmentBaseName(const GameObjectPtr& parent)
{
    if (!parent)
        return WString();
    const WString& name = parent->GetName();
    const bool jamb = parent->GetBoolVariable(JAMB);
    const bool gate = parent->GetBoolVariable(GATE);
    if (!jamb && !gate && !parent->GetBoolVariable(FENCE) && !parent->GetBoolVariable(RAIL))
        return name;
    // Jamb is tested before gate, and both before the _f ending. A gate name of 8 characters keeps
    // its first 3, a rail name of 10 its first 6, or 8 if it ends in _f.
    std::size_t cut = 4;
    if (jamb)
        cut = 2;
    else if (gate)
        cut = 5;
    else if (name.ends_with(u"_f"))
        cut = 2;
    // A name shorter than the cut is returned whole, because the unsigned subtraction would wrap;
    // one of exactly that length becomes empty.
    return name.size() < cut ? name : name.substr(0, name.size() - cut);
}
