/*
 * Answers whether a state's name belongs to one of three fixed sets by searching a small table for
 * an exact match. Both the world map's and the airport's names are also in the game's set, and a
 * new name should keep to that. The two overlap: "lounge" is in both, "graveyard" only in the
 * world map's and "empty" only in the airport's.
 */
#include "game/app/GameStateNames.h"

#include <algorithm>
#include <span>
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
constexpr std::string_view kWorldMapStateNames[] = {
    "worldmap", "airplaneeditor", "cabineditor", "cabinviewer", "lounge",
    "room",     "meeting",        "adagency",    "designeragency", "graveyard",
};
constexpr std::string_view kAirportStateNames[] = {
    "airport", "airport_private", "lounge",         "room", "empty", "meeting",
    "adagency", "designeragency", "airplanevisualisation",
};

// The span lets tables of different lengths share one search, and the view compares the name
// without copying it.
bool IsInNameSet(std::span<const std::string_view> set, const String& name)
{
    const std::string_view view(name.data(), name.size());
    return std::find(set.begin(), set.end(), view) != set.end();
}
} // namespace

bool IsGameStateName(const String& name)
{
    // Names such as "mainmenu" are not in the table, which is how Game::AllowStateChange knows
    // that the player leaves the game world.
    return IsInNameSet(kGameStateNames, name);
}

bool IsWorldMapStateName(const String& name)
{
    return IsInNameSet(kWorldMapStateNames, name);
}

bool IsAirportStateName(const String& name)
{
    return IsInNameSet(kAirportStateNames, name);
}
