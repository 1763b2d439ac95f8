#pragma once
// The receiving side of the typed parameter conversion. The data service turns the text
// of a parameter into one of these values; the object layer, which owns the variable
// stores, installs a sink that puts it into an object. Keeping the conversion here lets
// it be used and checked without game objects.
#include <memory>
#include <variant>

#include "base/utils/Types.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"

// One alternative per value store a parameter can fill ("long" is int32, "char" int8).
using DataValue = std::variant<int32, int16, int8, float, double, String, bool, uint32, uint16, uint8,
                               NiPoint3, NiColor, NiColorA, STDvector<int32>, STDvector<int16>,
                               STDvector<int8>, STDvector<float>, STDvector<double>, STDvector<String>,
                               STDvector<bool>, STDvector<uint32>, STDvector<uint16>, STDvector<uint8>>;

// What a sink keeps of one entry's whole fill, held with the entry's converted values and
// dropped with them: the entry's next objects copy it instead of taking value after value.
class DataFillCopy
{
public:
    virtual ~DataFillCopy() = default;
};

class DataVariableSink
{
public:
    virtual ~DataVariableSink() = default;
    // Replaces the variable name in the store of the value's type with value.
    virtual void Replace(const String& name, DataValue&& value) = 0;
    // The same for a value the data keeps. slot is a number kept with the entry's parameter
    // for this kind of sink, 0 the first time: a sink that fills many objects keeps what it
    // looked up for the name there (the object layer its key).
    virtual void Fill(const String& name, const DataValue& value, uint32& slot)
    {
        (void)slot;
        Replace(name, DataValue(value));
    }
    // Removes the variable name from the store of kind's type; only the alternative
    // that kind holds matters (a point or colour with the wrong number of items).
    virtual void Remove(const String& name, const DataValue& kind) = 0;

    // The whole fill from a copy kept of an earlier one; false when the copy is not this
    // sink's to use, and the values then come one by one.
    virtual bool FillFromCopy(const DataFillCopy& copy)
    {
        (void)copy;
        return false;
    }
    // What to keep of the fill just made, which every value of the entry went into; null
    // keeps nothing.
    virtual std::unique_ptr<DataFillCopy> KeepFill() { return nullptr; }
};
