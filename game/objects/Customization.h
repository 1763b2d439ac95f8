#pragma once
// Items hanging on holders: hats and tools on people, parts and decorations on airplanes,
// cabins and animals, parts on fences and jambs. Attaching replaces what occupies the
// item's slots (as the mode asks), removing restores the holder's base attachments, and a
// customization is copied from one part to its siblings. The links themselves are the
// object subordinator's; what belongs to the current user comes from the user manager
// through the objects' host (ObjectsHost): without one there is no current user, no user
// actors and no achievements earned.
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class Customization
{
public:
    // Modes of attaching: keep what occupies the item's slots, replace it (a user actor
    // keeps its base attachments), or always replace it.
    enum Mode : int32
    {
        kKeep = 0,
        kReplace = 1,
        kReplaceAll = 2,
    };
    // What a copy takes along.
    enum CopyFlag : int32
    {
        kLimbs = 1,
        kChildren = 2,
        kLayers = 4,
        kTexture = 8,
        kKeepTargetTextures = 16,
        kMatchTextureSuffix = 32,
    };

    // Creates the item of name and folder and hangs it on the parent; out is the item, or
    // empty (an item that cannot hang is destroyed again).
    static void AttachItem(GameObjectPtr* out, uint32 parentId, const WString& name, const WString& folder,
                           int32 mode);
    static bool EquipOrAttachItem(uint32 itemId, uint32 ownerId, int32 mode);
    // Takes the item off its holder and destroys it; the holder's base attachments that it
    // displaced come back. A user actor's item goes back into the avatar's inventory.
    static bool RemoveItem(uint32 itemId);
    static bool RestoreBaseAttachments(uint32 parentId);
    // Appends folder + "\" + name of every data entry that may hang on the object.
    static void CollectAttachableItems(GameObjectPtr object, WStringList& out);
    // Makes every target but the source carry the source's attachments of the chosen kinds
    // and its texture.
    static void CopyCustomization(const std::set<uint32>& targets, GameObjectPtr source, int32 flags);
    static void StripCustomization(GameObjectPtr target, int32 flags);
    // Destroys what occupies one of the slots in the chosen lists.
    static void ClearSlots(GameObjectPtr target, const STDvector<String>& slots, int32 flags);
};
