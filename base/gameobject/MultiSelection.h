#pragma once
// The editing tools' selection of several objects at once: a process-wide set of object
// ids. A selected object shows the marker in its indication-layer variable, so that the
// indication layer draws it as selected.
#include <set>

#include "base/utils/Types.h"

class MultiSelection
{
public:
    // False when the id is selected already or names no registered object.
    static bool Add(uint32 id);
    // Unmarks the object when it still exists; the id leaves the selection either way.
    static void Remove(uint32 id);
    // Unmarks every selected object that still exists and empties the selection.
    static void Clear();
    static bool Contains(uint32 id);
    // The selected ids in ascending order.
    static const std::set<uint32>& GetIds();

    // The value of a selected object's INDICATIONLAYERGEOMVISUALISATION.
    static const WString& GetMarker();
};
