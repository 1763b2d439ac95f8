#pragma once
// The airports' registry: airport name -> its object with the codes of its climate and
// continent, the names behind those codes appended as they are met. So far what the
// location looks need: an airport is registered the first time it is asked for, from the
// airport objects ("port") of the location; the airports' own controller comes with the
// route network.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class PortController
{
public:
    static constexpr uint16 kNone = 0xffff;

    struct Port
    {
        uint32 m_uId = 0;
        uint16 m_uClimate = kNone;
        uint16 m_uContinent = kNone;
    };

    // Enters the airport object under its name (lower case); false for none.
    static bool RegisterPort(const GameObjectPtr& port);
    // 1 when an airport of that name is registered (or is found in the location and
    // registered now), else 0.
    static uint32 HasPort(const String& name);
    // The object of the airport; empty when no airport of that name is known.
    static GameObjectPtr GetPortObject(const String& name);
    static GameObjectPtr GetPort(const String& name) { return GetPortObject(name); }
    // Great-circle distance in km between the airports' globe positions (longitude and
    // latitude in degrees); 0 when either is unknown or its position is missing or not a
    // number.
    static float GetDistance(const String& start, const String& target);
    // The same between airport objects already at hand (no lookup by name); 0 for an empty one.
    static float GetDistance(const GameObjectPtr& start, const GameObjectPtr& target);
    // The start airport's curve amplitude towards the target (its
    // targetportcurveamplitudelist, parallel to targetportnamelist); 0 when the pair has
    // none or the value is not a number.
    static float GetCurveAmplitude(const String& start, const String& target);
    static float GetCurveAmplitude(const GameObjectPtr& start, const String& target);
    // Empty when the airport is not registered or has no climate.
    static void GetClimateName(String& out, const String& name);
    // Forgets every airport and name (a new game, tests).
    static void Clear();
};
