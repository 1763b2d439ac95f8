#pragma once
// The game's handlers of freshly loaded graphic data: actors get their root-motion paths
// for the mount, seat and jump animations and lose their "ride" nodes; models get white
// ambient material colours. The indication system's object hooks come with the game objects.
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
};

AppGraphicData* APPGRAPHICDATA();
