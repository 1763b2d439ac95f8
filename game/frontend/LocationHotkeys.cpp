/*
 * Holds the fixed table of places that can be reached by a letter, and the search that turns a
 * typed letter into a row number. The caller uses that number to read the row's state, location
 * and target object from the table.
 */
#include "game/frontend/LocationHotkeys.h"

// Several letters lead to the same location and differ in the target object alone: c, k, f and t
// all enter airport_public, each with its own sign, while n enters it with none. The closing row
// has key 0 and fills the table up to its declared count.
const LocationHotkey kLocationHotkeys[kLocationHotkeyCount] = {
    {u'c', u"bar", "airport", u"airport_public", u"airport_bar_sign"},
    {u'x', u"sabotage", "room", u"sabotage", nullptr},
    {u'g', u"graveyard", "graveyard", u"graveyard", nullptr},
    {u'h', u"airplane_configurator", "airplaneeditor", u"airplaneconfigurator", nullptr},
    {u'q', u"designeragency", "designeragency", u"designeragency", nullptr},
    {u'k', u"bank", "airport", u"airport_public", u"airport_bank_sign"},
    {u'l', u"lounge", "lounge", u"lounge", nullptr},
    {u'm', u"worldmap", "worldmap", u"worldmap", nullptr},
    {u'p', u"personneloffice", "room", u"personneloffice", nullptr},
    {u'b', u"office", "room", u"office", nullptr},
    {u'n', u"airport_public", "airport", u"airport_public", nullptr},
    {u'f', u"shop", "airport", u"airport_public", u"airport_shop_sign"},
    {u't', u"travelagency", "airport", u"airport_public", u"airport_travelagency_sign"},
    {u'u', u"meetingroom", "room", u"meetingroom", nullptr},
    {u'v', u"airport_private", "airport_private", u"airport_private", nullptr},
    {u'e', u"securitycenter", "room", u"securitycenter", nullptr},
    {u'i', u"adagency", "adagency", u"adagency", nullptr},
    {u'r', u"routeplanning", "worldmap", u"worldmap_routeplanning", nullptr},
    {u'o', u"home", "office_quittingtime", u"home", nullptr},
    {0, u"", "", u"", nullptr},
};

// The comparison is exact, so 'k' finds row 5 but 'K' finds nothing. Without a match the index
// keeps the caller's value, so it may be read only after true. Key 0 finds nothing, because rows
// without a key are skipped.
bool FindLocationHotkey(char16_t key, int32* index)
{
    for (int32 row = 0; row < kLocationHotkeyCount; ++row)
    {
        const LocationHotkey& hotkey = kLocationHotkeys[row];
        if (hotkey.key != 0 && *hotkey.state && hotkey.key == key)
        {
            if (index)
                *index = row;
            return true;
        }
    }
    return false;
}
