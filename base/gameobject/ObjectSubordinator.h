#pragma once
// Parent and child links: limbs, children hung at a parent's nodes and texture layers.
// A link is nothing but variables of the two objects (PARENTID on the child, an id list
// on the parent), so links are saved, loaded and replicated with the objects. The
// subordinator makes and breaks them, places node children at their parent's nodes and
// decides whether an item of a folder and name may hang on a parent.
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Config;

class ObjectSubordinator : public Singleton<ObjectSubordinator>
{
public:
    // Told (parent id, child id) after every attach, and after every detach that found
    // the child in its parent's list.
    using Observer = Callback2Param<bool, uint32, uint32>;

    ObjectSubordinator() = default;
    ~ObjectSubordinator() override;

    static ObjectSubordinator* GetInstance() { return Instance(); }

    // Takes ownership of a callback made with NewCallback.
    void AddAttachObserver(Observer* observer);
    void AddDetachObserver(Observer* observer);
    // Whether an equal callback is in the attach list already.
    bool HasAttachObserver(const Observer& observer) const;

    // Refused without changing anything when the child has a parent already, either
    // object is unknown, the parent lacks the list of the child's kind or lists it,
    // a layer of the same name and folder hangs there, or the child is the parent or
    // one of its ancestors.
    bool Attach(uint32 parentId, uint32 childId);
    // True when the child was found in its parent's list.
    bool Detach(uint32 childId);
    bool IsAttached(uint32 parentId, uint32 childId);

    uint32 GetParentId(uint32 id);
    // The ids of limbs, node children and layers; true when there is any.
    bool GetChildIds(const GameObjectPtr& parent, std::set<uint32>& ids);
    bool GetChildIds(uint32 parentId, std::set<uint32>& ids);
    // The same ids, ascending and each once, into a list the caller keeps between calls.
    bool GetChildIds(GameObject& parent, STDvector<uint32>& ids);
    // The first child occupying slot: limbs first, then node children, then layers.
    uint32 GetChildInSlot(uint32 parentId, const String& slot);
    // SOURCENODENAME, else PARENTNODENAME, else empty.
    const String& GetNodeName(uint32 id);
    const STDvector<String>& GetParentSlotList(uint32 id);

    // Puts the node children at their parent's nodes after the parent moved.
    void UpdateChildTransforms(const GameObjectPtr& parent);
    // Whether the object hangs at a node (limb or node child); a texture layer does not.
    bool IsNodeAttachment(const GameObjectPtr& object);

    // Whether an item of that folder and name may hang on parent; on success config
    // holds the item's definition.
    bool CheckAttachment(const WString& itemFolder, const GameObjectPtr& parent, Config& config,
                         const WString& itemName);
    // The name rule of CheckAttachment alone.
    bool MatchesAttachmentNode(const GameObjectPtr& parent, const WString& itemName);
    // The parent's name, shortened for the fence family.
    WString GetAttachmentBaseName(const GameObjectPtr& parent);

private:
    void Notify(const STDvector<Observer*>& observers, uint32 parentId, uint32 childId);

    STDvector<Observer*> m_AttachObservers;
    STDvector<Observer*> m_DetachObservers;
};
