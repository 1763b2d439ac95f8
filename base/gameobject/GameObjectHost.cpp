#include "base/gameobject/GameObjectHost.h"

#include <cmath>
#include <numbers>

#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"

namespace
{
// The object's point variable of key, or null without one.
NiPoint3* HostPoint(const GameObjectPtr& object, HashKey key)
{
    if (!object)
        return nullptr;
    auto& table = object->GetTable<VariableTypeOf<NiPoint3>()>();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second.m_Value;
}
} // namespace

bool GameObjectHost::DeclareNewObject(GameObject&)
{
    return true;
}

bool GameObjectHost::FillFromData(GameObject& object)
{
    // Until the data service is joined to objects there is no parameter entry to apply.
    return IsDataObjectFillInstalled() ? FillObjectFromData(&object) : true;
}

bool GameObjectHost::HasDataEntry(const WString& name, const WString& folder)
{
    // Without the data joined to objects, or without a data service, there is nothing to ask.
    if (!IsDataObjectFillInstalled() || !DataImpl::Exists())
        return true;
    // Asked for every object made: the names are looked up as they are, not copied.
    return DATA()->SelectEntry(DataFolderNameView(folder), DataEntryNameView(name));
}

GameObjectController* GameObjectHost::FindController(const String&)
{
    return nullptr;
}

bool GameObjectHost::WritePath(const PathEnginePath*, String&)
{
    return false;
}

PathEnginePath* GameObjectHost::ReadPath(const String&)
{
    return nullptr;
}

bool GameObjectHost::MoveObjectTo(GameObjectPtr object, const NiPoint3& position)
{
    NiPoint3* translation = HostPoint(object, TRANSLATION);
    if (!translation)
        return false;
    *translation = position;
    return true;
}

void GameObjectHost::SetObjectRotation(GameObjectPtr object, float heading)
{
    NiPoint3* rotation = HostPoint(object, ROTATION);
    if (!rotation)
        return;
    constexpr float turn = 2.0f * std::numbers::pi_v<float>;
    float wrapped = std::fmod(heading, turn);
    if (wrapped < 0.0f)
        wrapped += turn;
    rotation->z = wrapped;
}

bool GameObjectHost::GetNodeTransform(const WString&, const WString&, NiPlacement&, const String&)
{
    return false;
}

void GameObjectHost::RefreshInScene(GameObjectPtr) {}

void GameObjectHost::OnObjectRemoved(uint32) {}
