#pragma once
// The text file that keeps the variant catalogue between starts (Settings\airplanes.csv):
// UTF-16LE without byte-order mark, lines ended by a line feed. The first line holds the
// data's modification stamp and the marker "c"; then one line per variant: name, seats,
// range, speed, cost index, worth and the fitted parts, separated by ", ", numbers as %g.
// Range and cost index are the raw figures of the build. The catalogue decides what to do
// with what is read; this file only writes and checks the text.
#include <string_view>
#include <unordered_set>

#include "base/gameobject/WStringHash.h"
#include "game/airline/AirplaneCtrl.h"

class AirplaneVariantCache
{
public:
    using TypeNames = std::unordered_set<WString, WStringHash>;
    using AirplaneVariant = AirplaneCtrl::AirplaneVariant;
    using AirplaneVariantList = AirplaneCtrl::AirplaneVariantList;

    static WString Format(int64 stamp, const AirplaneVariantList& variants);
    // Replaces the file only once it is completely written; false when it cannot.
    static bool Write(const WString& path, int64 stamp, const AirplaneVariantList& variants);

    // The variants of a text with this stamp and the marker, ranges rounded down to 500 km.
    // False, with out empty, for any other stamp or marker, and for a damaged text: a line
    // short of its six fields, a number that does not parse or is not finite, no seats, no
    // positive speed, a negative range, an empty part, a name types does not hold, or text
    // after the last line end.
    static bool Parse(std::u16string_view text, int64 stamp, const TypeNames& types, AirplaneVariantList& out);
    // Parse of the file's content; false when it is missing or unreadable as well.
    static bool Read(const WString& path, int64 stamp, const TypeNames& types, AirplaneVariantList& out);

    // Range rounded down to a multiple of 500 km (negative and not-a-number give 0, beyond
    // 2^24 km it clamps).
    static float RoundRange(float range);
};
