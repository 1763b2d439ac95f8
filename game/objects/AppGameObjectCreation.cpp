/*
 * Builds a game object from its data entry and then the objects that belong to it. CreateObject
 * makes the object, gives it its random look, start values and place, loads its object set,
 * activates it if asked, and only then makes the linked object, the attachments and the inventory.
 * Those come back through CreateObject, so creation is recursive. One chain of entries, shared by
 * all calls, records what is being made and stops data that leads back to itself; it has no lock,
 * so creation has to stay on one thread.
 */
#include <algorithm>
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

namespace
{
// Single precision, as the data's degrees are turned into radians.
const float kCreationPi = 4.0f * std::atan(1.0f);

// The start colours and the variables they take their value from.
struct CreationStartColour
{
    HashKey colour;
    const char* initial;
};
// Each row pairs a colour with the variable that holds its start value; an object lacking either
// one is passed over.
const CreationStartColour kCreationStartColours[] = {
    {COLORFORTEXSET0, "initcolorfortexset0"},
    {COLORFORTEXSET1, "initcolorfortexset1"},
    {COLORFORTEXSET2, "initcolorfortexset2"},
    {COLORFORTEXSET3, "initcolorfortexset3"},
    {COLORFUR, "initcolorfur"},
};

bool CreationFlag(const GameObjectPtr& object, HashKey key)
{
    return object->GetBoolVariable(key);
}

template <class T> const STDvector<T>* CreationList(const GameObjectPtr& object, HashKey key)
{
    // The pointer leads into the object's own variable, so it must not be used after something may
    // have changed that list. Null means the object has no such list.
    return object->HasVariable<STDvector<T>>(key) ? &object->GetVariable<STDvector<T>>(key) : nullptr;
}

void DrawRandomTexture(const GameObjectPtr& object)
{
    const STDvector<String>* textures = CreationList<String>(object, TEXTURELIST);
    if (!CreationFlag(object, RANDOMTEXTURE) || !textures || textures->empty() ||
        !object->HasVariable<int32>(TEXTUREINDEX))
        return;
    const uint32 n = static_cast<uint32>(textures->size());
    int32& index = object->GetVariable<int32>(TEXTUREINDEX);
    // Without a default texture the draw is shifted down by one, so a draw of 3 gives index 2.
    // With one, the bound is n - 1 and the draw is the index itself; a single texture then leaves
    // the index as it was.
    if (!object->HasVariable<String>(DEFAULTTEXTURE))
        index = static_cast<int32>(MTRand::Instance()->RandIntMax(n)) - 1;
    else if (n >= 2)
        index = static_cast<int32>(MTRand::Instance()->RandIntMax(n - 1));
}

void DrawRandomMorphState(const GameObjectPtr& object)
{
    const STDvector<String>* graphics = CreationList<String>(object, GRAPHICARRAY);
    if (!CreationFlag(object, RANDOMMORPHSTATE) || !graphics || graphics->empty() ||
        !object->HasVariable<String>(MORPHSTATE))
        return;
    const uint32 n = static_cast<uint32>(graphics->size());
    uint32 i = MTRand::Instance()->RandIntMax(n);
    // A draw equal to n would read past the end of the list, so it counts as entry 0.
    if (i == n)
        i = 0;
    object->GetVariable<String>(MORPHSTATE) = (*graphics)[i];
    // The graphic is set up anew for the chosen state. An object the graphic system already holds
    // is taken out and added again, so that it is registered with the new graphic.
    if (object->InitGraphic() && GRAPHICSYSTEM()->IsObjectAdded(object))
    {
        GRAPHICSYSTEM()->RemoveObject(object->GetId());
        GRAPHICSYSTEM()->AddObject(object);
    }
}

void CreationSetUpCamera(const GameObjectPtr& object)
{
    // The data gives the pitch in degrees, while PITCH and HEADING hold radians. These variables
    // are read without asking whether they exist, so a camera's data must bring them all.
    const float pitch = object->GetVariable<float>(DEFAULTPITCH) * kCreationPi / 180.0f;
    object->GetVariable<float>(PITCH) = pitch;
    const float maxDistance = object->GetVariable<float>(MAXDISTANCE);
    NiPoint3& offset = object->GetVariable<NiPoint3>(OFFSET);
    offset.x = -maxDistance;
    // The height follows from the pitch over the distance range. With a default pitch of -45
    // degrees, distances from 100 to 300 and a view height of 50, x is -300 and z is 1 * 200 + 50
    // = 250.
    offset.z = std::tan(-pitch) * (maxDistance - object->GetVariable<float>(MINDISTANCE)) +
               object->GetVariable<float>(VIEWHEIGHT);
    object->GetVariable<NiPoint3>(HEADING).y = pitch;
    object->GetVariable<float>(ZOOM) = object->GetVariable<float>(DEFAULTZOOM);
    object->GetVariable<float>(ZOOMEGOVIEW) = object->GetVariable<float>(DEFAULTZOOMEGOVIEW);
    object->GetVariable<float>(ZOOMGODVIEW) = object->GetVariable<float>(DEFAULTZOOMGODVIEW);
}

void OpenProvidedItems(const GameObjectPtr& object)
{
    const STDvector<String>* items = CreationList<String>(object, PROVIDEITEMLIST);
    if (!CreationFlag(object, VENDOR) || !items || items->empty())
        return;
    // The items, their fees and their open flags belong together by index. The fee and open lists
    // may be shorter than the item list: they are not extended, and items beyond their end get no
    // value.
    STDvector<int32>& fees = object->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST);
    STDvector<bool>& open = object->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST);
    for (std::size_t i = 0; i < items->size(); ++i)
    {
        int32 fee = 0;
        if (ObjectsHost::Get()->GetItemDefaultFee((*items)[i], fee))
        {
            if (i < fees.size())
                fees[i] = fee;
            if (i < open.size())
                open[i] = false;
        }
        else
        {
            ErrorAt(u"AppGameObjectCreation", __LINE__)
                ->DebugFormat(u"Invalid entry (#) in provideitemlist of #", (*items)[i], object->GetName());
        }
    }
    // The loop closes the slots of the known items, so the first slot is opened afterwards. Three
    // known items with three flags end as open, closed, closed.
    if (!open.empty())
        open[0] = true;
}

void OpenFirstUpgrade(const GameObjectPtr& object)
{
    const STDvector<String>* upgrades = CreationList<String>(object, UPGRADELIST);
    if (!upgrades || upgrades->empty() || !object->HasVariable<STDvector<bool>>(UPGRADEOPENLIST))
        return;
    STDvector<bool>& open = object->GetVariable<STDvector<bool>>(UPGRADEOPENLIST);
    // Only slots that have an upgrade are closed; flags beyond the upgrade list keep their value.
    // The first one is opened after the loop, which has just closed it.
    for (std::size_t i = 0; i < upgrades->size() && i < open.size(); ++i)
        open[i] = false;
    if (!open.empty())
        open[0] = true;
}

void PlaceNewObject(const GameObjectPtr& object, NiPoint3 position, float direction)
{
    // A default height in the data replaces the caller's z; x and y stay as passed.
    if (object->HasVariable<float>(DEFAULTHEIGHT))
        position.z = object->GetVariable<float>(DEFAULTHEIGHT);
    COLLISIONSYSTEM()->MoveObjectTo(object, position);
    // Exactly -1 asks for the data's direction, so it can't be used as an angle. The data holds
    // degrees, so 90 becomes about 1.571; a direction passed by the caller is taken as radians.
    // Without a default the object faces 0.
    if (direction == -1.0f)
        direction = object->HasVariable<float>(DEFAULTDIRECTION)
                        ? object->GetVariable<float>(DEFAULTDIRECTION) * kCreationPi / 180.0f
                        : 0.0f;
    COLLISIONSYSTEM()->SetObjectRotation(object, direction);
}

void CreationSetStartFlags(const GameObjectPtr& object)
{
    if (CreationFlag(object, AUTOSTARTER) && object->HasVariable<bool>(STARTED))
        object->GetVariable<bool>(STARTED) = true;
    if (CreationFlag(object, MOUNTABLE) && object->HasVariable<bool>(SLIDEMODE))
        object->GetVariable<bool>(SLIDEMODE) = true;
    if (object->HasVariable<int32>(DEFAULTMONEY))
    {
        const int32 money = object->GetVariable<int32>(DEFAULTMONEY);
        // MONEY is a 64-bit variable on some objects and a 32-bit one on others, and it has to be
        // accessed with its own type. The default is always read as 32 bits.
        if (object->HasVariable<int64>(MONEY))
            object->GetVariable<int64>(MONEY) = money;
        else
            object->GetVariable<int32>(MONEY) = money;
    }
    // What follows concerns avatars only. The user id is left alone in client and location-service
    // mode; otherwise the avatar gets the current user's.
    if (!CreationFlag(object, AVATAR))
        return;
    if (object->HasVariable<bool>(SLIDEMODE))
        object->GetVariable<bool>(SLIDEMODE) = true;
    if (!HasNetworkMode(BaseApplication::kClient | BaseApplication::kLocationService))
        object->GetVariable<uint32>(USERID) = ObjectsHost::Get()->GetCurrentUser().id;
}

// False when the object's set could not be loaded.
bool LoadObjectSetOf(const GameObjectPtr& object)
{
    // An object without the flag or without a set name has nothing to load, which counts as
    // success.
    if (!CreationFlag(object, OBJECTSET) || !object->HasVariable<String>(OBJECTSETNAME))
        return true;
    const String folder = object->HasVariable<String>(OBJECTSETFOLDER)
                              ? object->GetVariable<String>(OBJECTSETFOLDER)
                              : String();
    STDvector<uint32> ids;
    const bool loaded =
        ObjectsHost::Get()->LoadObjectSet(object->GetVariable<String>(OBJECTSETNAME), folder, ids);
    // The ids are stored only after a successful load, and only on an object that declares the
    // list.
    if (loaded && object->HasVariable<STDvector<uint32>>(OBJECTSETIDLIST))
        object->GetVariable<STDvector<uint32>>(OBJECTSETIDLIST) = ids;
    return loaded;
}

void CreationSetStartColours(const GameObjectPtr& object)
{
    for (const CreationStartColour& entry : kCreationStartColours)
        if (object->HasVariable<NiColorA>(entry.colour) && object->HasVariable<NiColorA>(entry.initial))
            object->GetVariable<NiColorA>(entry.colour) = object->GetVariable<NiColorA>(entry.initial);
}

void CreateLinkedObject(const GameObjectPtr& object, uint32 linkedId)
{
    if (!object->HasVariable<String>(LINKOBJECT))
        return;
    const WString path = ToWide(object->GetVariable<String>(LINKOBJECT));
    GameObjectPtr linked;
    // The caller's linkedId becomes the id of the new object, whose own link gets 0. It takes the
    // position and rotation the first object has now and is made without activation.
    AppGameObject::CreateObject(linked, GetFileName(path, false), GetFolder(path),
                                object->GetVariable<NiPoint3>(TRANSLATION),
                                object->GetVariable<NiPoint3>(ROTATION).z, false, 1, linkedId, 0);
    if (!linked)
        return;
    // Both directions of the link are written here: the child names its parent, and the parent
    // lists the child.
    linked->GetVariable<uint32>(PARENTID) = object->GetId();
    object->GetVariable<STDvector<uint32>>(CHILDIDLIST).push_back(linked->GetId());
}

// folder + "\" + name with every slash a backslash: the form DEFAULTBASEATTACHMENTLIST keeps.
WString CreationAttachmentKey(const WString& folder, const WString& name)
{
    // The letters keep their case, unlike in the chain key: Items/Hats and Cap give Items\Hats\Cap
    // here, but items\hats\cap there.
    WString key = folder + u"\\" + name;
    ToBackslashes(key);
    return key;
}

// The same key lower-cased (A to Z only), made in one pass: it is built for every object made.
WString CreationChainKey(const WString& folder, const WString& name)
{
    // The string is filled with backslashes at its final length, so the separator already stands
    // between the parts. Items/Hats and Cap take 10 + 1 + 3 = 14 characters, with the name copied
    // from index 11.
    WString key(folder.size() + 1 + name.size(), u'\\');
    const auto copy = [](const WString& part, char16_t* to) {
        for (char16_t c : part)
        {
            if (c == u'/')
                c = u'\\';
            else if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            *to++ = c;
        }
    };
    copy(folder, key.data());
    copy(name, key.data() + folder.size() + 1);
    return key;
}

void CreateChosenAttachment(const GameObjectPtr& owner, const STDvector<String>* list, bool activate)
{
    if (!list || list->empty())
        return;
    // The id decides the choice, so the same owner id and list give the same entry without a
    // random draw: id 17 with five entries takes index 2.
    const String& entry = (*list)[owner->GetId() % list->size()];
    ObjectsHost::Get()->CreateAndAttachItem(owner, entry, activate);
}

// The entries being made, outermost first. An entry whose attachments, inventory or linked
// object lead back to one of them would be made again until the stack ran out.
STDvector<WString>& CreationChain()
{
    static STDvector<WString> s_chain;
    return s_chain;
}

// Deeper than any owner the data nests (airplane, part, fitting): a chain past it runs
// through spellings of one entry that the comparison does not see as one.
constexpr std::size_t kMostCreationDepth = 16;

// The entry on the chain while it is made.
class CreationStep
{
public:
    // The step lives as long as the CreateObject call that holds it, so every way out of that call
    // takes the entry off again. Calls nest, so the last entry is the step's own. A copy would
    // remove a second entry, which is why copying is deleted.
    explicit CreationStep(WString key) { CreationChain().push_back(std::move(key)); }
    ~CreationStep() { CreationChain().pop_back(); }
    CreationStep(const CreationStep&) = delete;
    CreationStep& operator=(const CreationStep&) = delete;
};

WString CreationChainText(const WString& key)
{
    // Lists the chain from the outermost entry to the refused one, such as a > b > a.
    WString text;
    for (const WString& entry : CreationChain())
        text += entry + u" > ";
    return text + key;
}

// False, with its record, for an entry the chain already holds or one past the depth.
bool CreationChainAllows(const WString& key)
{
    const STDvector<WString>& chain = CreationChain();
    // Only entries still being made are on the chain, so two equal attachments side by side are
    // allowed; an entry inside itself is not.
    if (std::find(chain.begin(), chain.end(), key) != chain.end())
    {
        ErrorAt(u"AppGameObjectCreation", __LINE__)
            ->ConsoleFormat(u"CreateObject: # leads back to an entry being made (#); made without it", key,
                            CreationChainText(key));
        return false;
    }
    // The test runs before the new entry is added, so sixteen may be nested and the seventeenth is
    // refused.
    if (chain.size() >= kMostCreationDepth)
    {
        ErrorAt(u"AppGameObjectCreation", __LINE__)
            ->ConsoleFormat(u"CreateObject: # lies more than # entries deep (#); made without it", key,
                            uint32(kMostCreationDepth), CreationChainText(key));
        return false;
    }
    return true;
}

// False for a name the data has no entry of: a console record the first time for each entry,
// so that a caller asking again and again does not fill the log.
bool CreationEntryExists(const WString& name, const WString& folder, const WString& key)
{
    if (GameObjectHost::Get()->HasDataEntry(name, folder))
        return true;
    ConsoleOncePerKey(u"AppGameObjectCreation", __LINE__,
                      u"CreateObject: the data has no entry #; no object is made", key);
    return false;
}
} // namespace

// Each early return leaves out empty, since it is cleared first and set only at the end. The name
// and folder are checked against the data before the chain is, so a missing entry gets the record
// about the data.
void AppGameObject::CreateObject(GameObjectPtr& out, const WString& name, const WString& folder,
                                 const NiPoint3& position, float direction, bool activate, int64 lifeCount,
                                 uint32 id, uint32 linkedId)
{
    out = nullptr;
    WString key = CreationChainKey(folder, name);
    if (!CreationEntryExists(name, folder, key) || !CreationChainAllows(key))
        return;
    // The key is not asked for again: the chain takes it.
    const CreationStep step(std::move(key));
    GameObjectPtr object;
    GameObjectManager::GetInstance()->CreateObject(&object, name, folder, id);
    if (!object)
    {
        ErrorAt(u"AppGameObjectCreation", __LINE__)
            ->DebugFormat(u"CreateObject: the object manager made no object # of #", name, folder);
        return;
    }
    DrawRandomTexture(object);
    DrawRandomMorphState(object);
    // Animals and plants take their life count from the caller; for other objects the argument has
    // no effect.
    if (CreationFlag(object, ANIMAL))
        object->GetVariable<int64>(LIFECOUNT) = lifeCount;
    if (CreationFlag(object, PLANT))
        object->GetVariable<int64>(LIFECOUNT) = lifeCount;
    if (CreationFlag(object, CAMERA))
        CreationSetUpCamera(object);
    if (object->HasVariable<int32>(FEE) && object->HasVariable<int32>(DEFAULTFEE))
        object->GetVariable<int32>(FEE) = object->GetVariable<int32>(DEFAULTFEE);
    OpenProvidedItems(object);
    OpenFirstUpgrade(object);
    PlaceNewObject(object, position, direction);
    CreationSetStartFlags(object);
    if (CreationFlag(object, DECORATION))
        ObjectsHost::Get()->RebuildDecorationList();
    // A failed set takes the whole object with it: it is destroyed without being booked, and out
    // stays empty. This comes before the announcement and the activation, so neither happens for
    // such an object.
    if (!LoadObjectSetOf(object))
    {
        DestroyObject(object->GetId(), false, 0);
        return;
    }
    CreationSetStartColours(object);
    if (HasNetworkMode(BaseApplication::kLocationService) && !CreationFlag(object, CAMERA))
        ObjectsHost::Get()->AnnounceObject(object);
    // The recursion can't reach the linked object, attachments and inventory, as they are made
    // afterwards. Attachments get the activate argument themselves; the linked object and the
    // inventory items are made inactive.
    if (activate)
        Activate(object, true);
    CreateLinkedObject(object, linkedId);
    AddDefaultAttachments(object, activate);
    AddDefaultInventory(object);
    // A linked object, attachment or inventory item that could not be made does not undo the
    // object itself.
    out = object;
}

void AppGameObject::AddDefaultAttachments(GameObjectPtr owner, bool activate)
{
    if (!owner || HasNetworkMode(BaseApplication::kClient))
        return;
    // Each entry is made at the owner's place and rotation, with the owner still on the chain when
    // CreateObject calls this.
    if (const STDvector<String>* attachments = CreationList<String>(owner, DEFAULTATTACHMENTLIST))
    {
        const NiPoint3 translation = owner->GetVariable<NiPoint3>(TRANSLATION);
        const float rotation = owner->GetVariable<NiPoint3>(ROTATION).z;
        // A copy: creating an item may change the owner's variables.
        const STDvector<String> entries = *attachments;
        for (const String& entry : entries)
        {
            WString name;
            WString folder;
            SplitPathNarrow(entry, name, folder);
            // An entry without a folder means one in the owner's own folder.
            if (folder.empty())
                folder = owner->GetFolder();
            const WString key = CreationAttachmentKey(folder, name);
            // The list is fetched anew for each entry because the loop adds to it. An entry that
            // appears twice is therefore made once, provided the owner has the list.
            const STDvector<WString>* made = CreationList<WString>(owner, DEFAULTBASEATTACHMENTLIST);
            if (made && std::find(made->begin(), made->end(), key) != made->end())
                continue;
            GameObjectPtr item;
            CreateObject(item, name, folder, translation, rotation, activate, 0, 0, 0);
            if (!item)
            {
                ErrorAt(u"AppGameObjectCreation", __LINE__)
                    ->DebugFormat(u"Invalid entry (#) in defaultattachmentlist of #", entry,
                                  owner->GetName());
                continue;
            }
            // An owner with an inventory receives the piece as an item and wears it; another owner
            // gets it attached as a child through the subordinator.
            if (CreationFlag(owner, INVENTORY))
            {
                ObjectsHost::Get()->AddItemToInventory(owner, item);
                ObjectsHost::Get()->EquipItem(owner, item);
            }
            else
            {
                ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId());
            }
            // The record uses the folder and name the item itself reports, and the comparison
            // above is case-sensitive, so an entry is recognised later only if its spelling
            // matches these.
            if (owner->HasVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST))
                owner->GetVariable<STDvector<WString>>(DEFAULTBASEATTACHMENTLIST)
                    .push_back(CreationAttachmentKey(item->GetFolder(), item->GetName()));
        }
    }
    // The hair and the random attachment are not checked against the list of made attachments, nor
    // entered in it here.
    if (CreationFlag(owner, VISITOR))
        CreateChosenAttachment(owner, CreationList<String>(owner, NEWAVATARHAIR), activate);
    CreateChosenAttachment(owner, CreationList<String>(owner, RANDOMDEFAULTATTACHMENT), activate);
}

void AppGameObject::AddDefaultInventory(GameObjectPtr owner)
{
    if (!owner || !CreationFlag(owner, INVENTORY) ||
        !owner->HasVariable<STDvector<String>>(DEFAULTINVENTORYLIST))
        return;
    const NiPoint3 translation = owner->GetVariable<NiPoint3>(TRANSLATION);
    // The entries are copied because making an item may change the owner's variables. No record of
    // made items is kept here, so a second call for the same owner adds them again.
    const STDvector<String> entries = owner->GetVariable<STDvector<String>>(DEFAULTINVENTORYLIST);
    for (const String& entry : entries)
    {
        WString name;
        WString folder;
        // Unlike for attachments, an empty folder is passed on as it is and not replaced by the
        // owner's.
        SplitPathNarrow(entry, name, folder);
        GameObjectPtr item;
        // The direction -1 leaves the item's rotation to its data. The item is made inactive and
        // is put in the inventory without being equipped.
        CreateObject(item, name, folder, translation, -1.0f, false, 0, 0, 0);
        if (!item)
        {
            ErrorAt(u"AppGameObjectCreation", __LINE__)
                ->DebugFormat(u"Invalid entry (#) in defaultinventorylist of #", entry, owner->GetName());
            continue;
        }
        ObjectsHost::Get()->AddItemToInventory(owner, item);
    }
}
