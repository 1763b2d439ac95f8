// Reads a save game or profile through the game's XML reader and prints what the end-to-end
// tests check of it, one line each:
//   object NUMBER FOLDER\NAME [KEY=VALUE...]   the objects' numbers, names and the values below
//   staffnames PLAYER FREE                     the free staff name codes of each player
//   order LIST NUMBER TYPE bookedplayer=N isviporder=B startport=S targetport=T penalty=N
//         minpassenger=N                       each order of the "orders" block: LIST
//                                              unsigned, vip (the offers) or signedPLAYER
//   message LABEL                              each news of the "messagesystem" block
//   messageparameter LABEL TEXT               each of its parameters, in order, after it
//   quest NAME                                 each quest of every "quests" block, at any depth
//   clock TICKS                                the game's clock (globalaicount)
//   flight AVATAR NUMBER [KEY=VALUE...]        each entry of the "flightplans" block by its
//                                              avatar's object number: type, startport,
//                                              targetport, departure, arrival, numbookedseat,
//                                              planeinstanceid (an object number), locked,
//                                              evaluated, orderid and revenue
//   route PLAYER START TARGET ticketprice=N isrented=B   each route of the "magnateroutes" block
//                                              (PLAYER the avatar's object number)
//   missionparameters [KEY=VALUE...]           a profile's block of that name, at any depth:
//                                              currentmission, currentbriefing, missionstarted,
//                                              missionistutorial, nodaychange, isfreeplay
//   ground SIDE CELLSIZE                       the terrain block's vertices a side and their spacing
//   heights H,H,...                            its vertex heights (in world sizes, row by row)
//   surfaces S,S,...                           its vertices' surface numbers (list positions from 0)
// Values: the object's id and parentid (the holder an item hangs on), salary, defaultsalary,
// difficultylevel, salaryscale, objectnameuserdefined, the id
// lists pilotidlist, stewardidlist, useractorlist, inventorylist and an avatar's money histories deposit and
// account as comma-separated numbers, its credit, creditlimit and bookedcountermeasures, an
// airplane's sabotageeventlist and sabotageplayerlist, an airplane's lastportname, targetportname,
// schedulestate, carriernumber, maintenancecondition, playernumber, worth and newplane, an
// avatar's homeportname and nosabotage, a part's textureindex (its paint), the colour of its first texture
// set (colorfortexset0) as red,green,blue,alpha from 0 to 255, an actor's translation as x,y,z (a component
// left out is 0) and the objects it is linked to (linkedobjects: a fence part's posts, a post's parts), and
// objectname (the text, blanks kept) last, and an airplane's plan flightentrylist and periodicschedule before
// it. Exit 1 when the file cannot be read.
//   e2e_save_reader FILE
#include <cstdio>
#include <string>

#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "platform/win32/Win32.h"

namespace
{
template <class T> std::string List(XMLFile& file, const char* name)
{
    if (!file.EnterTag(name, true))
        return std::string();
    std::string text;
    if (XML::Node* node = file.GetCurrentNode())
    {
        const auto payload = node->find(std::string_view("btag"));
        if (payload != node->end())
            if (const STDvector<T>* values = payload->second.GetVector<T>())
                for (const T value : *values)
                    text += (text.empty() ? "" : ",") + std::to_string(value);
    }
    file.LeaveTag();
    return " " + std::string(name) + "=" + text;
}

// A list of names, comma-separated: a tag of its "size" and one tag per name.
std::string Names(XMLFile& file, const char* name)
{
    if (!file.EnterTag(name, true))
        return std::string();
    int32 size = 0;
    file.Read<int32>("size", &size, true);
    std::string text;
    for (int32 i = 0; i < size; ++i)
    {
        String value;
        if (file.Read<String>(std::to_string(i).c_str(), &value, true))
            text += (text.empty() ? "" : ",") + std::string(value);
    }
    file.LeaveTag();
    return " " + std::string(name) + "=" + text;
}

template <class T> std::string Number(XMLFile& file, const char* name)
{
    T value{};
    return file.Read<T>(name, &value, true) ? " " + std::string(name) + "=" + std::to_string(value) : std::string();
}

// The point a tag holds, as the objects save it: a component left out is 0.
std::string Point(XMLFile& file, const char* name)
{
    if (!file.EnterTag(name, true))
        return std::string();
    std::string text = " " + std::string(name) + "=";
    for (const char* axis : {"x", "y", "z"})
    {
        float value = 0.0f;
        file.Read<float>(axis, &value, true);
        char number[32];
        std::snprintf(number, sizeof(number), "%s%.3f", *axis == 'x' ? "" : ",", value);
        text += number;
    }
    file.LeaveTag();
    return text;
}

void PrintObjects(XMLFile& file)
{
    if (!file.EnterTag("objects", true))
        return;
    for (int number = 0; file.EnterTag(std::to_string(number).c_str(), true); ++number)
    {
        String name, folder;
        file.Read<String>("name", &name, true);
        file.Read<String>("folder", &folder, true);
        std::string line = "object " + std::to_string(number) + " " + std::string(folder) + "\\" + std::string(name);
        line += Number<uint32>(file, "id") + Number<uint32>(file, "parentid");
        line += Number<int32>(file, "salary") + Number<int32>(file, "defaultsalary") +
                Number<uint16>(file, "difficultylevel") + Number<float>(file, "salaryscale");
        bool named = false;
        if (file.Read<bool>("objectnameuserdefined", &named, true))
            line += std::string(" objectnameuserdefined=") + (named ? "1" : "0");
        for (const char* list : {"pilotidlist", "stewardidlist", "useractorlist", "inventorylist"})
            line += List<uint32>(file, list);
        for (const char* history : {"deposit", "account"})
            line += List<int64>(file, history);
        line += Number<int64>(file, "credit") + Number<int64>(file, "creditlimit");
        line += Names(file, "bookedcountermeasures") + Names(file, "sabotageeventlist") +
                List<int32>(file, "sabotageplayerlist");
        for (const char* port : {"lastportname", "targetportname"})
        {
            String text;
            if (file.Read<String>(port, &text, true))
                line += " " + std::string(port) + "=" + std::string(text);
        }
        line += Number<int32>(file, "schedulestate") + Number<int32>(file, "carriernumber") +
                Number<float>(file, "maintenancecondition");
        line += Number<int32>(file, "playernumber") + Number<int32>(file, "worth");
        for (const char* flag : {"newplane", "nosabotage"})
        {
            bool value = false;
            if (file.Read<bool>(flag, &value, true))
                line += " " + std::string(flag) + "=" + (value ? "1" : "0");
        }
        String home;
        if (file.Read<String>("homeportname", &home, true))
            line += " homeportname=" + std::string(home);
        line += Point(file, "translation") + List<uint32>(file, "linkedobjects");
        line += List<uint32>(file, "flightentrylist") + Number<uint16>(file, "periodicschedule");
        line += Names(file, "missionlist") + List<uint32>(file, "missiondata");
        line += Number<int32>(file, "textureindex");
        // Packed as the objects save it, alpha in the top byte: printed red, green, blue, alpha.
        uint32 colour = 0;
        if (file.Read<uint32>("colorfortexset0", &colour, true))
            line += " colorfortexset0=" + std::to_string(colour >> 16 & 255) + "," +
                    std::to_string(colour >> 8 & 255) + "," + std::to_string(colour & 255) + "," +
                    std::to_string(colour >> 24);
        WString text;
        if (file.Read<WString>("objectname", &text, true))
            line += " objectname=" + std::string(ToNarrow(text));
        std::printf("%s\n", line.c_str());
        file.LeaveTag();
    }
    file.LeaveTag();
}

void PrintStaffNames(XMLFile& file)
{
    if (!file.EnterTag("randomstaffnamedata", true))
        return;
    for (int player = 0; player < 16; ++player)
    {
        if (!file.EnterTag(("player" + std::to_string(player)).c_str(), true))
            continue;
        uint32 size = 0;
        if (file.EnterTag("freeids", true))
        {
            file.Read<uint32, XML::TAG_UINT>("size", &size, true);
            file.LeaveTag();
        }
        std::printf("staffnames %d %u\n", player, size);
        file.LeaveTag();
    }
    file.LeaveTag();
}
void PrintOrderList(XMLFile& file, const std::string& list, const char* tag, const char* prefix)
{
    if (!file.EnterTag(tag, true))
        return;
    uint32 count = 0;
    file.Read<uint32, XML::TAG_UINT>("numorders", &count, true);
    for (uint32 i = 0; i < count && file.EnterTag((prefix + std::to_string(i)).c_str(), true); ++i)
    {
        int64 number = 0;
        String type;
        int32 player = -1;
        bool vip = false;
        String start, target;
        int32 penalty = 0;
        uint16 passengers = 0;
        file.Read<int64>("ordernumber", &number, true);
        file.Read<String>("ordertype", &type, true);
        file.Read<int32>("bookedplayer", &player, true);
        file.Read<bool>("isviporder", &vip, true);
        file.Read<String>("startport", &start, true);
        file.Read<String>("targetport", &target, true);
        file.Read<int32>("penalty", &penalty, true);
        file.Read<uint16>("minpassenger", &passengers, true);
        std::printf("order %s %lld %s bookedplayer=%d isviporder=%d startport=%s targetport=%s penalty=%d "
                    "minpassenger=%u\n",
                    list.c_str(), static_cast<long long>(number), std::string(type).c_str(), player, vip ? 1 : 0,
                    std::string(start).c_str(), std::string(target).c_str(), penalty, unsigned(passengers));
        file.LeaveTag();
    }
    file.LeaveTag();
}

void PrintOrders(XMLFile& file)
{
    if (!file.EnterTag("orders", true))
        return;
    PrintOrderList(file, "unsigned", "unsignedorders", "orderentry#");
    PrintOrderList(file, "vip", "unsignedorders_vip", "orderentry_vip#");
    for (int player = 0; player < 16; ++player)
        PrintOrderList(file, "signed" + std::to_string(player), ("signedorders" + std::to_string(player)).c_str(),
                       "orderentry#");
    file.LeaveTag();
}
void PrintMessages(XMLFile& file)
{
    if (!file.EnterTag("messagesystem", true))
        return;
    uint32 size = 0;
    file.Read<uint32>("size", &size, true);
    for (uint32 i = 0; i < size && file.EnterTag(std::to_string(i).c_str(), true); ++i)
    {
        WString label;
        file.Read<WString>("label", &label, true);
        const std::string narrow(ToNarrow(label));
        std::printf("message %s\n", narrow.c_str());
        uint32 count = 0;
        file.Read<uint32>("size", &count, true);
        for (uint32 p = 0; p < count; ++p)
        {
            WString parameter;
            if (file.Read<WString>(std::to_string(p).c_str(), &parameter, true))
                std::printf("messageparameter %s %s\n", narrow.c_str(), std::string(ToNarrow(parameter)).c_str());
        }
        file.LeaveTag();
    }
    file.LeaveTag();
}

// The user's quests and a location's are saved in blocks of their own.
void PrintQuests(XML::Node& node)
{
    for (auto& [name, entry] : node)
    {
        XML::Node* child = entry.GetNode();
        if (!child)
            continue;
        if (name == "quests")
            for (auto& [index, quest] : *child)
                if (XML::Node* saved = quest.GetNode())
                {
                    const auto found = saved->find(std::string_view("name"));
                    if (const WString* text = found == saved->end() ? nullptr : found->second.GetValue<WString>())
                        std::printf("quest %s\n", std::string(ToNarrow(*text)).c_str());
                }
        PrintQuests(*child);
    }
}
// A numbered vector tag of NODE, as the terrain block writes it, joined by commas.
template <class T> std::string Joined(XML::Node& node, const char* name, const char* format)
{
    const auto tag = node.find(std::string_view(name));
    if (tag == node.end())
        return std::string();
    // The vector itself, or (as a file reads back) a node holding it as its payload.
    const STDvector<T>* values = tag->second.GetVector<T>();
    if (XML::Node* child = tag->second.GetNode())
        if (const auto payload = child->find(std::string_view("btag")); payload != child->end())
            values = payload->second.GetVector<T>();
    std::string text;
    char number[32];
    if (values)
        for (const T value : *values)
        {
            std::snprintf(number, sizeof(number), format, value);
            text += (text.empty() ? "" : ",") + std::string(number);
        }
    return text;
}

// The first "ground" block holding heights, at any depth.
bool PrintGround(XML::Node& node)
{
    for (auto& [name, entry] : node)
    {
        XML::Node* child = entry.GetNode();
        if (!child)
            continue;
        if (name == "ground" && child->find(std::string_view("gh")) != child->end())
        {
            const auto cells = child->find(std::string_view("numcells"));
            const auto size = child->find(std::string_view("cellsize"));
            const int32* count = cells == child->end() ? nullptr : cells->second.GetValue<int32>();
            const float* spacing = size == child->end() ? nullptr : size->second.GetValue<float>();
            int32 side = 0;
            while (count && (side + 1) * (side + 1) <= *count)
                ++side;
            std::printf("ground %d %.3f\n", side, spacing ? *spacing : 0.0f);
            std::printf("heights %s\n", Joined<float>(*child, "gh", "%.9g").c_str());
            std::printf("surfaces %s\n", Joined<int32>(*child, "st", "%d").c_str());
            return true;
        }
        if (PrintGround(*child))
            return true;
    }
    return false;
}

void PrintMissionParameters(XML::Node& node)
{
    for (auto& [name, entry] : node)
    {
        XML::Node* child = entry.GetNode();
        if (!child)
            continue;
        if (name != "missionparameters")
        {
            PrintMissionParameters(*child);
            continue;
        }
        std::string line = "missionparameters";
        for (const char* key : {"currentmission", "currentbriefing", "missionstarted", "missionistutorial",
                                "nodaychange", "isfreeplay"})
        {
            const auto found = child->find(std::string_view(key));
            if (found == child->end())
                continue;
            if (const WString* text = found->second.GetValue<WString>())
                line += " " + std::string(key) + "=" + std::string(ToNarrow(*text));
            else if (const bool* flag = found->second.GetValue<bool>())
                line += " " + std::string(key) + "=" + (*flag ? "1" : "0");
        }
        std::printf("%s\n", line.c_str());
    }
}

// Each record "PREFIX<i>" of the players' nodes (numbered children, in the file's order) of
// BLOCK, COUNT naming how many records a node holds; each gets the node's number.
template <class Each>
void ForEachRecord(XMLFile& file, const char* block, const char* count, const char* prefix, Each&& each)
{
    if (!file.EnterTag(block, true))
        return;
    STDvector<std::string> players;
    if (XML::Node* node = file.GetCurrentNode())
        for (const auto& [name, entry] : *node)
            if (!name.empty() && name.find_first_not_of("0123456789") == String::npos)
                players.emplace_back(name.data(), name.size());
    for (const std::string& player : players)
    {
        if (!file.EnterTag(player.c_str(), true))
            continue;
        uint32 records = 0;
        file.Read<uint32, XML::TAG_UINT>(count, &records, true);
        for (uint32 i = 0; i < records; ++i)
            if (file.EnterTag((prefix + std::to_string(i)).c_str(), true))
            {
                each(player);
                file.LeaveTag();
            }
        file.LeaveTag();
    }
    file.LeaveTag();
}

void PrintFlights(XMLFile& file)
{
    ForEachRecord(file, "flightplans", "numflightentries", "flight#", [&](const std::string& avatar) {
        uint32 number = 0;
        file.Read<uint32, XML::TAG_UINT>("flightnumber", &number, true);
        std::string line = "flight " + avatar + " " + std::to_string(number);
        line += Number<int32>(file, "type");
        for (const char* port : {"startport", "targetport"})
        {
            String text;
            if (file.Read<String>(port, &text, true))
                line += " " + std::string(port) + "=" + std::string(text);
        }
        line += Number<int64>(file, "departure") + Number<int64>(file, "arrival") + Number<int32>(file, "numbookedseat");
        uint32 plane = 0;
        if (file.Read<uint32, XML::TAG_UINT>("planeinstanceid", &plane, true))
            line += " planeinstanceid=" + std::to_string(plane);
        for (const char* flag : {"locked", "evaluated"})
        {
            bool value = false;
            if (file.Read<bool>(flag, &value, true))
                line += " " + std::string(flag) + "=" + (value ? "1" : "0");
        }
        line += Number<uint64>(file, "orderid") + Number<int32>(file, "revenue");
        std::printf("%s\n", line.c_str());
    });
}

void PrintRoutes(XMLFile& file)
{
    ForEachRecord(file, "magnateroutes", "numroutes", "route#", [&](const std::string& player) {
        String start, target;
        int32 price = 0;
        bool rented = true;
        file.Read<String>("startport", &start, true);
        file.Read<String>("targetort", &target, true);
        file.Read<int32>("ticketprice", &price, true);
        file.Read<bool>("isrented", &rented, true);
        std::printf("route %s %s %s ticketprice=%d isrented=%d\n", player.c_str(), std::string(start).c_str(),
                    std::string(target).c_str(), price, rented ? 1 : 0);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    XMLFile file;
    if (!file.Open(ToWString16(win32::FromFileSystemPath(argv[1])), XMLFile::MODE_READ))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    int64 clock = 0;
    if (file.Read<int64>("globalaicount", &clock, true))
        std::printf("clock %lld\n", static_cast<long long>(clock));
    if (file.EnterTag("locationsettings", true))
    {
        WString source;
        if (file.Read<WString>("locationsource", &source, true))
            std::printf("locationsource %s\n", std::string(ToNarrow(source)).c_str());
        file.LeaveTag();
    }
    PrintObjects(file);
    PrintStaffNames(file);
    PrintOrders(file);
    PrintMessages(file);
    PrintFlights(file);
    PrintQuests(file.GetDocument().GetRoot());
    PrintRoutes(file);
    PrintMissionParameters(file.GetDocument().GetRoot());
    PrintGround(file.GetDocument().GetRoot());
    file.Close();
    return 0;
}
