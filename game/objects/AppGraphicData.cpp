/*
 * Hooks the game into the loading of graphic data and passes the indication system's marker
 * requests on to AppGameObject. Initialize has to run first: it puts OnActorLoaded and
 * OnSceneLoaded in place as the handlers of the shared GraphicData, and they then work on the
 * entry they are given. The class itself keeps no data between calls.
 */
#include "game/objects/AppGraphicData.h"

#include "base/graphics/GraphicData.h"
#include "base/graphics/SceneWalkers.h"
#include "base/utils/Callback.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiSceneStream.h"
#include "game/objects/AppGameObject.h"

namespace
{
// The jump and the mount and seat transitions, whose root motion becomes a path.
constexpr int32 kJumpSequence = 404;
constexpr int32 kFirstMountSequence = 450;
constexpr int32 kLastMountSequence = 489;
} // namespace

AppGraphicData* APPGRAPHICDATA()
{
    return AppGraphicData::Instance();
}

void AppGraphicData::Initialize()
{
    using Handler = MethodCallback1Param<AppGraphicData, void, GraphicDataEntry*>;
    GraphicData* data = GRAPHICDATA();
    data->ReplaceHandler(GraphicDataEntry::KIND_KFM, NewCallback<Handler>(this, &AppGraphicData::OnActorLoaded));
    data->ReplaceHandler(GraphicDataEntry::KIND_NIF, NewCallback<Handler>(this, &AppGraphicData::OnSceneLoaded));
}

void AppGraphicData::OnActorLoaded(GraphicDataEntry* entry)
{
    if (!entry)
        return;
    NiAVObject* root = entry->GetRoot();
    // The node name is set before the first path is built. A null root takes "Root" too, because
    // the test stops before FindByName.
    entry->m_RootMotionNode = root && root->FindByName("base") ? "base" : "Root";
    entry->BuildRootMotionPath(kJumpSequence);
    // Both ends count, so sequences 450 to 489 make 40 paths besides the jump's.
    for (int32 sequence = kFirstMountSequence; sequence <= kLastMountSequence; ++sequence)
        entry->BuildRootMotionPath(sequence);
    HideNodesByName(root, "ride");
}

void AppGraphicData::OnSceneLoaded(GraphicDataEntry* entry)
{
    if (!entry || !entry->m_Stream || entry->m_Stream->GetTopLevelObjectCount() == 0)
        return;
    NiObject* first = entry->m_Stream->GetTopLevelObject(0);
    // The class check must come before the static_cast below, since a stream's first object need
    // not be a scene node.
    if (!NiIsOfClass(NiAVObject::ms_kClassInfo, first))
        return;
    const float white[3] = {1.0f, 1.0f, 1.0f};
    SetMaterialColorRecursive(static_cast<NiAVObject*>(first), white, 0);
}

void AppGraphicData::CreateIndicationObject(GameObjectPtr* out, const WString& name, const WString& folder,
                                            uint32 id, uint32 linkedId)
{
    // Without a place for the handle no object is made at all.
    if (out)
        AppGameObject::CreateObject(*out, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, true, 0, id, linkedId);
}

void AppGraphicData::DestroyIndicationObject(uint32 id)
{
    AppGameObject::DestroyObject(id, false, 0);
}
