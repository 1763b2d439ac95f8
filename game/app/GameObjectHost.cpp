/*
 * Passes climate changes to the terrain, and the loading and destroying of object sets to the
 * object set manager, building the set's file path on the way.
 */
#include "game/app/GameObjectHost.h"

#include "base/utils/StringConversion.h"
#include "game/objects/AppGameObjectHost.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/ObjectSetManager.h"

namespace
{
class GameObjectHost : public AppGameObjectHost
{
public:
    void UpdateClimateInfluence(GameObjectPtr object, bool remove) override
    {
        TERRAIN()->UpdateClimateInfluence(object, remove);
    }

    // The set file lies in the container's folder under the set's name.
    bool LoadObjectSet(const String& name, const String& folder, STDvector<uint32>& ids) override
    {
        WString path = ToWide(folder);
        // Adds the separator only where it is missing: "sets" and "sets\" both lead to "sets\name"
        // for a set called "name". An empty folder gets none, since a leading backslash would
        // point to the root of the drive.
        if (!path.empty() && path.back() != u'\\')
            path += u'\\';
        return OBJECTSETMANAGER()->LoadObjectSet(ids, name, path + ToWide(name));
    }

    void DestroyObjectSet(const STDvector<uint32>& ids) override { ObjectSetManager::DestroyMembers(ids); }
};
} // namespace

AppGameObjectHost* GetGameObjectHost()
{
    static GameObjectHost s_host;
    return &s_host;
}
