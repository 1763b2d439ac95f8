// Crossing a tunnel, bridge or catwalk piece by piece: the pieces hang on the jambs at the
// passage's ends, so the actor goes on from the jamb on its own side.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/StaffAIController.h"
#include "platform/pathengine/cPosition.h"

namespace
{
// The first flag set wins, in the order tunnel, bridge, catwalk. The key returned also selects the
// jamb's links to pieces of the same kind; an empty key means that the passage is none of these.
HashKey PassageKind(const GameObject& passage)
{
    for (const HashKey key : {TUNNEL, BRIDGE, CATWALK})
        if (FindValueOr<bool>(passage, key, false))
            return key;
    return HashKey();
}
} // namespace

// Sends the actor on to the next piece hanging on its jamb. Crossed is true only when that walk
// was started. A true result with crossed false means that no piece could be reached and the jamb
// became the interactor.
bool StaffAIController::CrossPassage(const GameObjectPtr& actor, const GameObjectPtr& passage, bool& crossed)
{
    crossed = false;
    if (!actor || !passage || !ObjectLinkManager::Exists())
        return false;
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    const HashKey kind = PassageKind(*passage);

    // The jamb on the actor's side of the piece.
    const bool actorInFront = AppGameObject::IsFacing(passage, actor);
    GameObjectPtr jamb = actormotion::ObjectOfId(links->FindLinkedObject(passage, JAMB, 0));
    // Two links are tried at most. If the second jamb is on the wrong side too, the call fails; if
    // there is no second, it goes on without a jamb.
    if (jamb && AppGameObject::IsFacing(passage, jamb) != actorInFront)
    {
        jamb = actormotion::ObjectOfId(links->FindLinkedObject(passage, JAMB, 1));
        if (jamb && AppGameObject::IsFacing(passage, jamb) != actorInFront)
            return false;
    }

    if (jamb && kind != HashKey())
    {
        const uint32 count = links->CountLinkedObjects(jamb, kind);
        for (uint32 n = 0; n < count; ++n)
        {
            const uint32 id = links->FindLinkedObject(jamb, kind, n);
            // The passage hangs on the jamb as well, so it is skipped; otherwise the actor could
            // be sent back to the piece it is on.
            const GameObjectPtr next = id == passage->GetId() ? GameObjectPtr() : actormotion::ObjectOfId(id);
            cPosition place;
            float heading = -1.0f;
            // The order matters: the place and heading must be found before GoTo uses them. A
            // piece failing any step is passed over for the next.
            if (!next || !FindPlaceAlongActor(actor, place, next, heading) ||
                !GoTo(actor, place, heading, kAnimStand, next, 0, true))
                continue;
            // Sets the actor's height from the bridge piece it is on, not from the next one: a
            // height of 2 with an ENTRANCEHEIGHT of 1.5 gives 3.5.
            if (kind == BRIDGE)
                if (NiPoint3* translation = FindVariable<NiPoint3>(*actor, TRANSLATION))
                    translation->z = FindValueOr<NiPoint3>(*passage, TRANSLATION, NiPoint3::ZERO).z +
                                     FindValueOr<float>(*passage, ENTRANCEHEIGHT, 0.0f);
            crossed = true;
            return true;
        }
    }
    // Reached when no next piece worked; without a jamb the interactor is cleared to 0.
    SetInteractorId(actor, jamb ? jamb->GetId() : 0);
    return true;
}
