#pragma once
// The record in which every data provider of the build menu (the build catalogue, the
// customization, the trade shop's purchase and sale lists, the inventory) describes one entry
// of its list; the build menu makes an item button of each and builds one again from a chosen
// button to hand it back. A plain value: every copy owns its strings.
#include "base/utils/Types.h"

struct BuildoptionsEntry_t
{
    // Arguments in the providers' order. A string that cannot be copied destroys the ones
    // already copied and the failure propagates: no half-made entry remains.
    BuildoptionsEntry_t(const WString& key, const WString& iconName, const WString& name, const WString& folder,
                        uint32 objectId, bool unavailable, bool hasSection, int32 sex, bool noCopulateNeed,
                        int32 buildIndex, float attractiveness)
        : m_sKey(key), m_sIconName(iconName), m_sName(name), m_sFolder(folder), m_uObjectId(objectId),
          m_iBuildIndex(buildIndex), m_fAttractiveness(attractiveness), m_bUnavailable(unavailable),
          m_bHasSection(hasSection), m_bNoCopulateNeed(noCopulateNeed), m_iSex(sex)
    {
    }

    // The catalogue's "folder\name", or "folder/name:id" for an existing object.
    WString m_sKey;
    // Empty: the item button keeps its own icon.
    WString m_sIconName;
    WString m_sName;
    WString m_sFolder;
    // 0 for a catalogue entry, whose object does not exist yet.
    uint32 m_uObjectId = 0;
    // -1 without one.
    int32 m_iBuildIndex = -1;
    float m_fAttractiveness = 1.0f;
    // The item button is available exactly when this is false.
    bool m_bUnavailable = false;
    // The catalogue holds a non-empty section named by the key.
    bool m_bHasSection = false;
    // The object carries no need variable for "copulate".
    bool m_bNoCopulateNeed = false;
    // 2 when the object has none.
    int32 m_iSex = 2;
};
