#pragma once
// Everything the object model asks of the rooms above it: the game's standard variables on a
// new object, the controller of a name, the navigation mesh's text of a path, placing and
// re-dressing a parent's children, and the news that an object leaves the manager. The game
// installs its host at start-up (Game::SetupGameCallbacks); tests install doubles. Without a
// host a new object declares nothing, an object made from data is filled from the data
// service once its host is installed (DataObjectFillHost; and only a name the running data
// service has is an entry), no name has a controller, paths are neither saved nor restored, a
// move or turn writes the object's variables, no model has nodes, no object is in a scene and
// a removal tells nobody.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class GameObject;
class GameObjectController;
class GameObjectPtr;
class NiPlacement;
class NiPoint3;
class PathEnginePath;

class GameObjectHost : public HostDoor<GameObjectHost>
{
public:
    virtual ~GameObjectHost() = default;

    // Declares the game's standard variables on a new object; answers whether all went in.
    virtual bool DeclareNewObject(GameObject& object);
    // Fills a new object's variables from the parameter entry of its name and folder.
    virtual bool FillFromData(GameObject& object);
    // Whether the data has the entry of name and folder that FillFromData would read; every
    // name has one until the data is joined to objects (DataObjectFillHost) and while no data
    // service runs.
    virtual bool HasDataEntry(const WString& name, const WString& folder);
    // The controller registered under a controller name, or null.
    virtual GameObjectController* FindController(const String& controllerName);
    // The navigation mesh's byte form of a path (false when there is none), and a path
    // rebuilt from it (null when the bytes make none).
    virtual bool WritePath(const PathEnginePath* path, String& bytes);
    virtual PathEnginePath* ReadPath(const String& bytes);

    // Placing a node child at its parent: move and turn it, and the local transform of node
    // in the model of that name and folder (false without one).
    virtual bool MoveObjectTo(GameObjectPtr object, const NiPoint3& position);
    virtual void SetObjectRotation(GameObjectPtr object, float heading);
    virtual bool GetNodeTransform(const WString& model, const WString& folder, NiPlacement& transform,
                                  const String& node);
    // Called after a parent's graphic was rebuilt: an object in the scene is taken out and
    // added again so that the scene shows the new graphic.
    virtual void RefreshInScene(GameObjectPtr object);

    // Called with an object's id before the object leaves the manager.
    virtual void OnObjectRemoved(uint32 id);
};
