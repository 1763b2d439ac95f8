/*
 * Builds a fresh object world for each test and clears it again afterwards. SetUp writes the
 * variable types and object files, starts the data, and then installs the hook that completes new
 * objects and the user double, so a test can call Make and Hang at once. Tests hang items on a
 * holder through ObjectSubordinator and read the result back with Children, Find or ObjectCount.
 * The object manager, the installed host and the call record are shared by the whole process, so
 * both SetUp and TearDown put them into a known state.
 */
#pragma once
// Holders and items made from a small data tree: people that take items whose names begin
// with "human_", hats and a badge, fence parts and their jambs. New objects get the link,
// inventory and place variables that the standard set gives every object, and a fake user
// manager says who the current user's avatar and actors are.
#include <algorithm>
#include <set>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "support/CallRecord.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/ObjectsHost.h"
#include "tests/game/objects/AvatarHostDouble.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace customtest
{
using Ids = STDvector<uint32>;
using Texts = STDvector<String>;

// Answers from plain fields that the test fills in. With the fields left empty, no id is a user's
// actor and no achievement is earned.
class FakeUsers : public AvatarHostDouble
{
public:
    bool IsUserActor(uint32 avatarId, uint32 actorId) override
    {
        // Both parts must hold: an id listed in actors is still refused when the question names
        // another avatar than the current one.
        return avatarId == avatar && std::find(actors.begin(), actors.end(), actorId) != actors.end();
    }
    bool HasEarnedAchievement(uint16 id) override { return earned.count(id) != 0; }
    void SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object) override
    {
        // A null object is recorded with id 0, so an event without an object still leaves an
        // entry.
        events.emplace_back(event, object ? object->GetId() : 0);
    }

    // The objective events sent, with their object's id.
    std::vector<std::pair<uint32, uint32>> events;
    std::vector<uint32> actors;
    std::set<uint16> earned;
};

class CustomizationTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The manager outlives a single test, so leftovers would otherwise spoil ObjectCount and
        // the lookups by id.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Gives a type to each variable that the object files below use. A new variable in one of
        // those files needs its line here too.
        WriteData("datatypes.ini", "parentslotlist = string_vector\n"
                                   "parentnodename = string\n"
                                   "texturelayer = string\n"
                                   "attachmentcastreference = string_vector\n"
                                   "slotlist = string_vector\n"
                                   "additionalattachmentfolderlist = string_vector\n"
                                   "inventory = bool\n"
                                   "unique = bool\n"
                                   "fence = bool\n"
                                   "jamb = bool\n"
                                   "dirt = bool\n"
                                   "notcustomizeable = bool\n"
                                   "blossom = bool\n"
                                   "fruit = bool\n"
                                   "achievementid = ushort\n"
                                   "texturelist = string_vector\n"
                                   "basetexturename = string\n"
                                   "defaulttexture = string\n");
        // The farmer and the trader differ only in the inventory flag; both offer the single slot
        // "hat".
        WriteData("people/farmer.ini", "attachmentcastreference = human\nslotlist = hat\n");
        WriteData("people/trader.ini", "attachmentcastreference = human\ninventory = 1\nslotlist = hat\n");
        // Fits the same slot as the hats but lies in the people folder, so Hang needs u"people" as
        // its third argument to find it.
        WriteData("people/human_bandana.ini", "parentslotlist = hat\nparentnodename = head\n");
        WriteData("hat/human_strawhat.ini", "parentslotlist = hat\nparentnodename = head\n");
        WriteData("hat/human_cap.ini", "parentslotlist = hat\nparentnodename = head\nunique = 1\n");
        // Names a node but no slot, unlike the hats, so it does not compete with them for "hat".
        WriteData("hat/human_badge.ini", "parentnodename = chest\n");
        WriteData("hat/human_crown.ini",
                  "parentslotlist = hat\nparentnodename = head\nnotcustomizeable = 1\n");
        // The variable exists but is false, which tells a check of the value from a check of mere
        // presence.
        WriteData("hat/human_wreath.ini", "parentslotlist = hat\nparentnodename = head\nblossom = 0\n");
        // The fake users report this achievement as earned only after a test has put 7 into
        // m_users.earned.
        WriteData("hat/human_medal.ini", "parentnodename = chest\nachievementid = 7\n");
        // The counterexample: its name does not begin with "human_", so it does not match the
        // people's attachmentcastreference.
        WriteData("hat/horse_saddle.ini", "parentnodename = back\n");
        // Both fence parts have the same two textures in opposite order. Index 0 is rail_f_red
        // here and rail_f_blue on rail_f_b, so carrying over a bare index would change the colour.
        WriteData("fence/rail_f_a.ini", "fence = 1\ntexturelist = rail_f_red, rail_f_blue\n");
        WriteData("fence/rail_f_b.ini", "fence = 1\ntexturelist = rail_f_blue, rail_f_red\n");
        WriteData("fence/rail_j_a.ini", "jamb = 1\ntexturelist = rail_j_red, rail_j_blue\n");
        // The three lamps share slot and node and differ only in the "_f_" or "_j_" part of their
        // names, which the last one lacks.
        WriteData("fence/rail_f_lamp.ini", "parentslotlist = top\nparentnodename = top\n");
        WriteData("fence/rail_j_lamp.ini", "parentslotlist = top\nparentnodename = top\n");
        WriteData("fence/lamp.ini", "parentslotlist = top\nparentnodename = top\n");
        WriteData("fence/rail_f_mud.ini", "parentnodename = top\ndirt = 1\n");
        StartData();
        // From here on each new object passes through AddLinkVariables.
        ObjectHostDouble::Shared().newObject = &AddLinkVariables;
        // The host is given as a pointer to a member of this fixture, so TearDown has to uninstall
        // it before the fixture goes.
        ObjectsHost::Install(&m_users);
        CallRecord::Enable(true);
        // Drops whatever was recorded so far; a test then sees only the calls it causes itself.
        CallRecord::Take();
    }
    void TearDown() override
    {
        CallRecord::Enable(false);
        ObjectsHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    // What the standard variables give every object, unless its data has it.
    static bool AddLinkVariables(GameObject* object)
    {
        for (const char* list : {"childidlist", "limbidlist", "layeridlist", "inventorylist"})
            if (!object->HasVariable<Ids>(list))
                object->AddVariable<Ids>(list, Ids());
        for (const char* id : {"parentid", "ownerid"})
            if (!object->HasVariable<uint32>(id))
                object->AddVariable<uint32>(id, 0u);
        for (const char* point : {"translation", "rotation"})
            if (!object->HasVariable<NiPoint3>(point))
                object->AddVariable<NiPoint3>(point, NiPoint3(0.0f, 0.0f, 0.0f));
        if (!object->HasVariable<bool>("active"))
            object->AddVariable<bool>("active", false);
        // Only objects with textures get an index: rail_f_a starts at 0, while human_cap has no
        // such variable at all.
        if (!object->HasVariable<int32>("textureindex") && object->HasVariable<Texts>("texturelist"))
            object->AddVariable<int32>("textureindex", 0);
        return true;
    }

    // Creates the object at the origin. The result stays null unless CreateObject fills it in.
    static GameObjectPtr Make(const WString& name, const WString& folder)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
        return object;
    }
    // Gives a null pointer for an id that names nothing, which Children relies on.
    static GameObjectPtr Find(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // A new item of hat\name hung on holder.
    static GameObjectPtr Hang(const GameObjectPtr& holder, const WString& name,
                              const WString& folder = u"hat")
    {
        // A failed attachment is reported, but the item is still returned; a fatal assertion is
        // not possible in a function that returns a value.
        GameObjectPtr item = Make(name, folder);
        EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(holder->GetId(), item->GetId()));
        return item;
    }
    // The names of what hangs on the holder at nodes, in list order.
    static std::vector<std::string> Children(const GameObjectPtr& holder)
    {
        // An id without an object is kept as text, for example "missing 40077", so a dangling
        // entry makes a comparison fail instead of vanishing. Limbs and layers are not included.
        std::vector<std::string> names;
        for (uint32 id : holder->GetVariable<Ids>(CHILDIDLIST))
        {
            GameObjectPtr child = Find(id);
            names.push_back(child ? std::string(ToNarrow(child->GetName()))
                                  : "missing " + std::to_string(id));
        }
        return names;
    }
    // Counts holders as well as items: one farmer wearing one hat makes 2.
    static std::size_t ObjectCount() { return GameObjectManager::GetInstance()->m_Objects.size(); }

    FakeUsers m_users;
};
} // namespace customtest
