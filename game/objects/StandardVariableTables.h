#pragma once
// The standard variables of game objects written as data: steps in declaration order, each
// with a condition and rows of (name, type, default, condition). AddStandardVariables walks
// them; the few steps that compute (fence parts, textures, needs, production, influence,
// display name, mouse key) are named here and done in code.
#include <cstddef>

#include "base/gameobject/HashKey.h"
#include "base/gameobject/VariableTypes.h"
#include "base/utils/Types.h"

namespace standardvariables
{
// The boolean kind flags of object data that the steps ask for, each with the key of its
// variable; bit positions in Kinds.
// clang-format off
#define SKYROUTE_STANDARD_KIND_FLAGS(X) \
    X(kActor, ACTOR) \
    X(kActorOwner, ACTOROWNER) \
    X(kAirplane, AIRPLANE) \
    X(kAnimal, ANIMAL) \
    X(kAvatar, AVATAR) \
    X(kBlog, BLOG) \
    X(kBlossom, BLOSSOM) \
    X(kBridge, BRIDGE) \
    X(kBridgeWay, BRIDGEWAY) \
    X(kBuilding, BUILDING) \
    X(kCabin, CABIN) \
    X(kCamera, CAMERA) \
    X(kCatwalk, CATWALK) \
    X(kCellWater, CELLWATER) \
    X(kDoor, DOOR) \
    X(kEnvironmentAnimal, ENVIRONMENTANIMAL) \
    X(kFence, FENCE) \
    X(kFlightPath, FLIGHTPATH) \
    X(kFoodProduction, FOODPRODUCTION) \
    X(kFruit, FRUIT) \
    X(kGround, GROUND) \
    X(kJamblessRail, JAMBLESSRAIL) \
    X(kLocationEntrance, LOCATIONENTRANCE) \
    X(kMale, MALE) \
    X(kMarket, MARKET) \
    X(kMultiTargetPortal, MULTITARGETPORTAL) \
    X(kObjectSet, OBJECTSET) \
    X(kPassenger, PASSENGER) \
    X(kPathIndicator, PATHINDICATOR) \
    X(kPlant, PLANT) \
    X(kPort, PORT) \
    X(kPortal, PORTAL) \
    X(kRailVehicle, RAILVEHICLE) \
    X(kRioter, RIOTER) \
    X(kStaff, STAFF) \
    X(kVehicle, VEHICLE) \
    X(kVendor, VENDOR) \
    X(kVisitor, VISITOR) \
    X(kWasteContainer, WASTECONTAINER) \
    X(kWaterNavigator, WATERNAVIGATOR) \
    X(kWay, WAY) \
    X(kWayGuide, WAYGUIDE) \
    X(kWaypoint, WAYPOINT)
// clang-format on

#define SKYROUTE_STANDARD_KIND_FLAG(flag, key) flag,
enum KindFlag : uint32
{
    SKYROUTE_STANDARD_KIND_FLAGS(SKYROUTE_STANDARD_KIND_FLAG) kFlagCount
};
#undef SKYROUTE_STANDARD_KIND_FLAG

using Kinds = uint64;
static_assert(kFlagCount <= 64, "every kind flag needs a bit of Kinds");
constexpr Kinds Bit(KindFlag flag)
{
    return Kinds(1) << flag;
}
// The key of each flag, by bit position.
extern const HashKey kFlagKeys[kFlagCount];

// A test of the object's data beyond its flags.
enum class Test : uint8
{
    None,
    Has,      // a variable of the type exists under the key
    Lacks,    // none does
    Positive, // the ushort under the key exists and is above 0
    HasNeed,  // the float under the need key of the code exists
};

struct Clause
{
    Test test = Test::None;
    VariableType type = VAR_BOOL;
    HashKey key{};
    int32 need = 0;
};

// Holds when a flag of orAny is set; otherwise when any (if given), all and none hold for
// the flags and both clauses hold.
struct Condition
{
    Kinds any = 0;
    Kinds all = 0;
    Kinds none = 0;
    Kinds orAny = 0;
    Clause clause[2];
};

constexpr Condition AnyOf(Kinds flags)
{
    Condition c;
    c.any = flags;
    return c;
}
constexpr Condition AllOf(Kinds flags)
{
    Condition c;
    c.all = flags;
    return c;
}
constexpr Condition NoneOf(Kinds flags)
{
    Condition c;
    c.none = flags;
    return c;
}
constexpr Condition Tested(Test test, VariableType type, HashKey key, int32 need = 0)
{
    Condition c;
    c.clause[0] = Clause{test, type, key, need};
    return c;
}
constexpr Condition Has(VariableType type, HashKey key)
{
    return Tested(Test::Has, type, key);
}
constexpr Condition Lacks(VariableType type, HashKey key)
{
    return Tested(Test::Lacks, type, key);
}
constexpr Condition HasNeed(int32 need)
{
    return Tested(Test::HasNeed, VAR_FLOAT, HashKey(), need);
}
// Both conditions; a second clause goes into the free slot.
constexpr Condition operator&(Condition a, const Condition& b)
{
    a.any |= b.any;
    a.all |= b.all;
    a.none |= b.none;
    a.orAny |= b.orAny;
    if (b.clause[0].test != Test::None)
        a.clause[a.clause[0].test == Test::None ? 0 : 1] = b.clause[0];
    return a;
}
// The condition, or any of the flags.
constexpr Condition OrAnyOf(Condition c, Kinds flags)
{
    c.orAny = flags;
    return c;
}

// Where a row's default comes from.
enum class Source : uint8
{
    Literal,
    Param,    // the variable of the row's type under source, else the literal
    PerEntry, // one literal element per entry of the list under source (of sourceType)
    First,    // the first text of the string list under source; nothing when it is empty
    Year,     // the calendar's current year
    Flag,     // the literal when flag is set, else otherwise
};

struct Row
{
    const char* name = nullptr;
    VariableType type = VAR_BOOL;
    double number = 0.0;            // numbers, flags and codes; the element of a list
    float vector[4] = {0, 0, 0, 0}; // points and colours
    const char* text = nullptr;     // texts
    uint16 count = 0;               // lists: elements made
    uint16 capacity = 0;            // lists: room reserved
    Source from = Source::Literal;
    HashKey source{};
    const char* sourceName = nullptr; // a source outside the key vocabulary
    VariableType sourceType = VAR_BOOL;
    KindFlag flag = kFlagCount;
    double otherwise = 0.0;
    Condition when;

    constexpr Row If(Condition condition) const
    {
        Row row = *this;
        row.when = condition;
        return row;
    }
    constexpr Row FromParam(HashKey key) const
    {
        Row row = *this;
        row.from = Source::Param;
        row.source = key;
        return row;
    }
    constexpr Row FromParamNamed(const char* parameter) const
    {
        Row row = *this;
        row.from = Source::Param;
        row.sourceName = parameter;
        return row;
    }
    constexpr Row PerEntryOf(HashKey key, VariableType listType) const
    {
        Row row = *this;
        row.from = Source::PerEntry;
        row.source = key;
        row.sourceType = listType;
        return row;
    }
    constexpr Row FirstOf(HashKey key) const
    {
        Row row = *this;
        row.from = Source::First;
        row.source = key;
        return row;
    }
    constexpr Row CurrentYear() const
    {
        Row row = *this;
        row.from = Source::Year;
        return row;
    }
    constexpr Row WhenFlag(KindFlag kind, double value) const
    {
        Row row = *this;
        row.from = Source::Flag;
        row.flag = kind;
        row.otherwise = value;
        return row;
    }
    constexpr Row Reserve(uint16 room) const
    {
        Row row = *this;
        row.capacity = room;
        return row;
    }
    constexpr Row Elements(uint16 elements) const
    {
        Row row = *this;
        row.count = elements;
        return row;
    }
};

constexpr Row Number(const char* name, VariableType type, double value)
{
    Row row;
    row.name = name;
    row.type = type;
    row.number = value;
    return row;
}
constexpr Row Bool(const char* name, bool value)
{
    return Number(name, VAR_BOOL, value ? 1.0 : 0.0);
}
constexpr Row Short(const char* name, double value)
{
    return Number(name, VAR_SHORT, value);
}
constexpr Row UShort(const char* name, double value)
{
    return Number(name, VAR_USHORT, value);
}
constexpr Row Int(const char* name, double value)
{
    return Number(name, VAR_INT, value);
}
constexpr Row Long(const char* name, double value)
{
    return Number(name, VAR_LONG, value);
}
constexpr Row ULong(const char* name, double value)
{
    return Number(name, VAR_ULONG, value);
}
constexpr Row Int64(const char* name, double value)
{
    return Number(name, VAR_INT64, value);
}
constexpr Row Float(const char* name, double value)
{
    return Number(name, VAR_FLOAT, value);
}
constexpr Row Anim(const char* name, double code)
{
    return Number(name, VAR_ANIMCODE, code);
}
constexpr Row Text(const char* name, const char* value = nullptr)
{
    Row row = Number(name, VAR_STRING, 0);
    row.text = value;
    return row;
}
constexpr Row WText(const char* name)
{
    return Number(name, VAR_WSTRING, 0);
}
constexpr Row Point(const char* name, float x = 0, float y = 0, float z = 0)
{
    Row row = Number(name, VAR_POINT3, 0);
    row.vector[0] = x;
    row.vector[1] = y;
    row.vector[2] = z;
    return row;
}
// Colours start white and opaque.
constexpr Row Color(const char* name)
{
    Row row = Number(name, VAR_COLORA, 0);
    row.vector[0] = row.vector[1] = row.vector[2] = row.vector[3] = 1.0f;
    return row;
}
// Off the mesh (cell -1).
constexpr Row Cell(const char* name)
{
    return Number(name, VAR_POSITION, 0);
}
// An empty list of the given list type (its elements take number when made).
constexpr Row List(const char* name, VariableType listType, double element = 0)
{
    return Number(name, listType, element);
}

// The steps that compute rather than list.
enum class Special : uint8
{
    None,
    FenceParts,
    Textures,
    Needs,
    Production,
    Influence,
    DisplayName,
    MouseKey,
};

struct Step
{
    Condition when;
    const Row* rows = nullptr;
    std::size_t count = 0;
    Special special = Special::None;
};

// The steps in declaration order.
extern const Step* const kSteps;
extern const std::size_t kStepCount;

// The extra list triples of some needs: the list, its "value" floats and its "pos", unless
// a ulong list under unless exists (when given).
struct NeedTriple
{
    int32 need = 0;
    const char* list = nullptr;
    VariableType type = VAR_ULONG_VECTOR;
    uint16 capacity = 0;
    HashKey unless{};
};
extern const NeedTriple* const kNeedTriples;
extern const std::size_t kNeedTripleCount;
// The scalar extras of needs (need code, row).
struct NeedExtra
{
    int32 need = 0;
    Row row;
};
extern const NeedExtra* const kNeedExtras;
extern const std::size_t kNeedExtraCount;

// The food products, in declaration order, with the key of their PROD parameter.
struct Product
{
    const char* name = nullptr;
    HashKey key{};
};
extern const Product* const kProducts;
extern const std::size_t kProductCount;
} // namespace standardvariables
