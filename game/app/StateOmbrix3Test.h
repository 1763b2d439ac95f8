#pragma once
// Loads a level by file name (a ".loc", an older ".ombrix" or a saved file) and behaves
// like an in-game location with the standard in-game windows. Its entering and leaving
// are leaner than the base's; it finds its location file itself.
#include "game/app/LocationState.h"

class StateOmbrix3Test : public LocationState
{
public:
    StateOmbrix3Test() : LocationState("ombrix3test", u"") {}

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    // Plants, actors and buildings may be picked.
    bool IsObjectSelectable(const GameObjectPtr& object) override;
    // No extension: the level folders, the name with ".loc"; ".loc" or ".ombrix": the level
    // folders; any other: the save folders. A name with an extension gives the location
    // its lower-case title. A path with a folder that opens is taken as it is.
    void SetLocation(const WString& location) override;

    // The folder and file the location loads from: a path without a folder from the first
    // level folder, else split into its lower-case folder and file.
    static void SplitLocationPath(const WString& path, const WString& firstLevelFolder, WString& folder,
                                  WString& file);
    // Where the entry quest's location quests are written: the user's save folder.
    static WString GetLocationQuestFile(const WString& saveFolder, const WString& location);
};
