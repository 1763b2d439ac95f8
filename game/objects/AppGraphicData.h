#pragma once
// The game's handlers of freshly loaded graphic data: actors get their root-motion paths
// for the mount, seat and jump animations and lose their "ride" nodes; models get white
// ambient material colours. The indication system makes and removes its marker objects
// through the two hooks below, as game objects.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GraphicDataEntry;

class AppGraphicData : public Singleton<AppGraphicData>
{
public:
    // Replaces the graphic data's handlers of actors (kind 6) and models (kind 5).
    void Initialize();
    void OnActorLoaded(GraphicDataEntry* entry);
    void OnSceneLoaded(GraphicDataEntry* entry);

    // A marker object of name and folder, active at once, with the data's direction.
    void CreateIndicationObject(GameObjectPtr* out, const WString& name, const WString& folder, uint32 id,
                                uint32 linkedId);
    void DestroyIndicationObject(uint32 id);
};

AppGraphicData* APPGRAPHICDATA();
