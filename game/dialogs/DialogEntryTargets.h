#pragma once
// What the entry classes share: the objects an entry names (by folder and name, by kind, or
// by marker), the value types its "datatype" names, and the box that tells the player why a
// choice or a check cannot go on.
#include "base/gameobject/ValueConversion.h"
#include "base/utils/Types.h"
#include "game/dialogs/DialogEntry.h"

template <class T> struct DialogValueType
{
    using type = T;
};

class DialogEntryTargets
{
public:
    // Both empty: the folder's objects of that name; a kind: the folder's objects whose
    // string KIND is that kind; else the objects of the folder (of all for an empty one)
    // with that marker. Ascending ids.
    static STDvector<uint32> Find(const DialogEntryObject& object);

    // The start of a text's ending: the rows hidden, waiting for the text's continue only on
    // the first run since a reset, the text window closed; shown becomes true.
    static void HideRowsUntilText(bool& shown);

    // A box that does not wait (the dialog goes on, and the meeting's tick would stack a
    // waiting one per tick), one button; translate looks the two labels up.
    static void ShowBox(const WString& caption, const WString& text, bool translate);

    // Calls visit(DialogValueType<T>{}) for the first of the twelve text types whose name is
    // name (compared exactly, in the order float, ulong, bool, long, ushort, short, double,
    // char, uchar, __int64, string, wstring); false when none is.
    template <class Visit> static bool VisitType(const String& name, Visit&& visit)
    {
        return VisitOf<float, uint32, bool, int32, uint16, int16, double, int8, uint8, int64, String, WString>(
            name, visit);
    }

private:
    template <class... T, class Visit> static bool VisitOf(const String& name, Visit& visit)
    {
        return ((name == TypeName<T>() ? (visit(DialogValueType<T>{}), true) : false) || ...);
    }
};
