#pragma once
// The people and animals the benchmarks set walking on the fixture ground (FixtureWorld.h):
// what the movement step and the state machines read of a walking person, a visitor, a sheep
// and its candidate lists, and the animals' environment entry.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/NeedCode.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"

namespace bench
{
constexpr NeedCode kDrinkNeed = NeedCode(37);
constexpr NeedCode kRelaxNeed = NeedCode(38);
constexpr NeedCode kGarbageNeed = NeedCode(51);

// What the movement step and the state machines read of a walking person beside the needy
// walker's own, standing outdoors (state 2) with gravity on in the public hall.
inline void AddPersonVariables(GameObject& o)
{
    for (const char* name : {"movetranslation", "moverotation", "lastmovetranslation", "lastmoverotation",
                             "basetranslation", "baserotation", "targettranslation", "targetrotation",
                             "pivotrotation", "targetmovetranslation", "targetmoverotation"})
        o.AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    for (const char* name : {"animtime", "movetime", "blendtime"})
        o.AddVariable<float>(name, 0.0f);
    o.AddVariable<AnimCode>("onactionanim", AnimCode(0));
    // The walker's moves per update, ten times as far: a tick's walks get somewhere.
    o.AddVariable<NiPoint3>("movewalk", NiPoint3(3.0f, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("moverun", NiPoint3(6.0f, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, -0.08f));
    o.AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, 0.08f));
    o.AddVariable<int16>("moveinterpolation", 0);
    o.AddVariable<uint32>("walkanimation", 114u);
    for (const char* flag : {"slidemode", "forceanimupdate", "setanimdirect", "camera", "colliding", "waymode"})
        o.AddVariable<bool>(flag, false);
    o.AddVariable<bool>("active", true);
    o.GetVariable<bool>(GRAVITYMODE) = true;
    o.AddVariable<int32>("aistate", 2);
    o.AddVariable<int32>("aistatetarget", 2);
    o.AddVariable<bool>("aistatechange", false);
    o.AddVariable<String>("appstate", String("airport"));
    o.AddVariable<WString>("applocation", WString(u"airport_public"));
    o.AddVariable<float>("satisfaction", 1.0f);
    o.AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
}

// A person with an hour to spend, wanting a drink, a seat and a bin.
inline void AddVisitorVariables(GameObject& o)
{
    AddPersonVariables(o);
    o.AddVariable<bool>("visitor", true);
    o.AddVariable<STDvector<float>>("listsatisfaction", STDvector<float>());
    o.AddVariable<int32>("durationvisit", 1);
    o.AddVariable<int64>("visittime", 0);
    o.AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>{kDrinkNeed, kRelaxNeed, kGarbageNeed});
    for (const NeedCode need : {kRelaxNeed, kGarbageNeed})
    {
        o.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.01f);
        o.AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), 0.1f);
    }
    o.m_sActorControllerName = "visitorai";
}

// The need's candidate list of the ids, none rated yet.
inline void AddNeedList(GameObject& o, NeedCode need, const STDvector<uint32>& ids)
{
    o.AddVariable<STDvector<uint32>>(NeedCodes::ListKeyName(need).c_str(), ids);
    o.AddVariable<STDvector<float>>(NeedCodes::ListValueKeyName(need).c_str(), STDvector<float>(ids.size(), 0.0f));
    o.AddVariable<uint32>(NeedCodes::ListPositionKeyName(need).c_str(), 0u);
}

// A sheep with what the movement step, the animals' controller and the environment read:
// rested, watered and fed, judging its surroundings, in the collision world.
inline GameObjectPtr MakeSheep(uint32 id, const NiPoint3& at, int32 state)
{
    GameObjectPtr object = NewCommandWalker(id, at, 0);
    GameObject& o = *object;
    o.GetVariable<bool>(GRAVITYMODE) = true;
    o.AddVariable<AnimCode>("onactionanim", AnimCode(0));
    for (const char* name : {"animtime", "movetime", "blendtime", "interactordir"})
        o.AddVariable<float>(name, 0.0f);
    o.AddVariable<int16>("moveinterpolation", 1);
    for (const char* name : {"moverotation", "lastmovetranslation", "lastmoverotation", "basetranslation",
                             "baserotation", "standspace"})
        o.AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    o.AddVariable<NiPoint3>("movetranslation", NiPoint3(5.0f, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
    o.AddVariable<uint32>("walkanimation", 114u);
    o.AddVariable<bool>("colliding", false);
    o.AddVariable<int32>("interactordiff", 0);
    o.AddVariable<cPosition>("interactorpos", cPosition(0, 0, -1));
    for (const char* flag : {"animal", "active", "waternavigator", "slidemode", "flymode", "divemode"})
        o.AddVariable<bool>(flag, false);
    o.GetVariable<bool>(ANIMAL) = true;
    o.GetVariable<bool>(ACTIVE) = true;
    o.AddVariable<int32>("aistate", state);
    o.AddVariable<int32>("aistatetarget", state);
    o.AddVariable<bool>("aistatechange", false);
    o.AddVariable<String>("kind", "sheep");
    o.AddVariable<float>("influenceradius", 500.0f);
    o.AddVariable<float>("escapedistance", 60.0f);
    o.AddVariable<int64>("lifecount", 0);
    o.AddVariable<int64>("gestationcount", -1);
    o.AddVariable<int32>("durationgestation", 5);
    o.AddVariable<WString>("objectname", u"Sheep");
    const STDvector<NeedCode> needs{NeedCode(10), NeedCode(2), NeedCode(17)};
    o.AddVariable<STDvector<NeedCode>>("needlist", needs);
    for (const NeedCode need : needs)
    {
        o.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.01f);
        o.AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), 0.8f);
    }
    for (const char* judged : {"cleanness", "plants", "freespace"})
    {
        o.AddVariable<float>((std::string("sat") + judged).c_str(), 1.0f);
        o.AddVariable<float>((std::string("min") + judged).c_str(), 0.3f);
    }
    o.AddVariable<float>("sathillyness", 1.0f);
    o.AddVariable<float>("satground", 1.0f);
    o.AddVariable<float>("satherdsize", 1.0f);
    o.AddVariable<float>("sattemperature", 1.0f);
    o.AddVariable<float>("satisfaction", 1.0f);
    o.AddVariable<float>("heat", 0.0f);
    COLLISIONSYSTEM()->AddObject(object);
    return object;
}

// The animals' environment entry with the sample data's survey ranges.
inline void WriteAnimalEnvironmentEntry(const std::filesystem::path& init)
{
    std::ofstream(init / "datatypes.ini", std::ios::app)
        << "rangecleanness = float\nrangeplants = float\nrangefreespace = float\nrangehillyness = float\n";
    std::filesystem::create_directories(init / "controller");
    std::ofstream(init / "controller" / "animalenvironment.ini")
        << "rangecleanness = 50\nrangeplants = 50\nrangefreespace = 50\nrangehillyness = 50\n";
}
} // namespace bench
