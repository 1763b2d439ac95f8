#include "game/app/GameStateNames.h"

#include <algorithm>
#include <string_view>

namespace
{
// Some have no state registered (yet); the set is the game's promise all the same.
constexpr std::string_view kGameStateNames[] = {
    "outdoor",  "debug",           "camp",         "client",         "stabling",     "medicroom",
    "loadgame", "replay",          "training",     "dressingroom",   "locationservice", "ombrix3test",
    "stresstest", "airport",       "airport_private", "worldmap",    "airplaneeditor", "cabineditor",
    "cabinviewer", "lounge",       "room",         "empty",          "runway",       "meeting",
    "adagency", "designeragency",  "graveyard",    "airplanevisualisation",
};
} // namespace

bool IsGameStateName(const String& name)
{
    const std::string_view view(name.data(), name.size());
    return std::find(std::begin(kGameStateNames), std::end(kGameStateNames), view) != std::end(kGameStateNames);
}
