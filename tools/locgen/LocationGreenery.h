#pragma once
// The trees and bushes the sample locations are dressed with, in their source's layout (about
// its origin): a handful each, where a player sees them and nobody walks. The public airport's
// stand on the landside verge before the hall's front, either side of the entrance's doors, and
// at the hall's airside corner beyond the right stand's wing tip, where the hall camera's view
// shows them; the private airport's at both airside corners, the same way clear of the stands;
// the debug location's trees on the hill's lower slope beyond the lake from the pen, clear of
// the lake's shore and the marker (no bushes there: the level editor's object browser lists
// the level's scenery by name, and its tests find the first crate fifth, after the airliners,
// the airport and the clock). Scenery only (drawn, never picked, no obstacle), so they change
// no one's way.

namespace locgen
{
struct GreeneryPlace
{
    const char16_t* location;
    // The scenery entry: "tree", "tree_small", "tree_large" or "bush".
    const char16_t* name;
    float at[2];
    // Turned so that a row of the same model does not show the same facets.
    float heading;
};

// On a slope the ground under the foot's downhill side lies lower than at its middle: the foot
// goes this far into the ground, so that it shows no gap under it.
inline constexpr float kGreenerySink = 1.0f;

inline constexpr GreeneryPlace kGreeneryPlaces[] = {
    {u"airport_public.loc", u"tree", {-62.0f, -58.0f}, 0.3f},
    {u"airport_public.loc", u"bush", {-52.0f, -40.0f}, 0.0f},
    {u"airport_public.loc", u"tree_small", {-60.0f, 46.0f}, 1.9f},
    {u"airport_public.loc", u"bush", {-52.0f, 60.0f}, 1.2f},
    {u"airport_public.loc", u"tree", {100.0f, -86.0f}, 2.6f},
    {u"airport_public.loc", u"bush", {88.0f, -74.0f}, 0.8f},
    {u"airport_private.loc", u"tree", {100.0f, -86.0f}, 0.7f},
    {u"airport_private.loc", u"tree_small", {124.0f, -98.0f}, 1.4f},
    {u"airport_private.loc", u"bush", {88.0f, -74.0f}, 2.2f},
    {u"airport_private.loc", u"tree", {100.0f, 86.0f}, 2.0f},
    {u"airport_private.loc", u"tree_small", {124.0f, 98.0f}, 2.9f},
    {u"airport_private.loc", u"bush", {88.0f, 74.0f}, 0.5f},
    {u"perftest.loc", u"tree_large", {691.0f, 737.0f}, 0.2f},
    {u"perftest.loc", u"tree_large", {744.0f, 698.0f}, 1.7f},
    {u"perftest.loc", u"tree_large", {679.0f, 803.0f}, 0.9f},
    {u"perftest.loc", u"tree", {706.0f, 770.0f}, 2.4f},
    {u"perftest.loc", u"tree", {676.0f, 724.0f}, 0.4f},
    {u"perftest.loc", u"tree_small", {709.0f, 705.0f}, 2.8f},
};
} // namespace locgen
