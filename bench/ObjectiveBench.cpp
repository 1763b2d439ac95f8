// What the objectives and their news cost against flat loops doing the same work.
//
// BM_AirlineObjectivesTimer: one timer event of the event system reaching 1,000 airline
// objectives (the airline, balance and route classes, over four airlines), each checking
// its airline and writing its progress text, against a flat loop over the same objectives'
// values calling the same services and writing the same texts with std::to_chars.
// Aim: ratio <= 1.5.
//
// BM_MessageSystemSaveLoad: the news queue's profile block of 10,000 messages written and
// read back through MessageSystem::Save and Load (ids through a table), against a flat loop
// writing and reading the same tags and values through XMLFile's typed calls into plain
// arrays. Aim: ratio <= 1.3.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "PlainRead.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/events/MessageSystem.h"
#include "game/objectives/AirlineImageCheck.h"
#include "game/objectives/AirlineValueCheck.h"
#include "game/objectives/AirlinesBankrupt.h"
#include "game/objectives/BalanceDepositCheck.h"
#include "game/objectives/BalanceDepositDisplay.h"
#include "game/objectives/GlobalPassengers.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objectives/RouteCapacity.h"
#include "game/objectives/RouteElimination.h"
#include "game/objectives/RouteImage.h"
#include "game/objectives/RoutePassengers.h"
#include "game/objectives/RouteSupremacy.h"
#include "platform/win32/Win32.h"

namespace
{
// Also the count that both sides must still hold after the last round.
constexpr uint32 kMessages = 10000;

// Turns a path of the standard library into the string type that the game's file classes take, by
// way of the platform layer's own path form.
WString SystemPath(const std::string& fsPath)
{
    const std::u16string path = win32::FromFileSystemPath(fsPath);
    return WString(path.begin(), path.end());
}

// Fills the global news queue once and prepares a folder for the files and the two id tables. The
// airline benchmark uses the same folder.
struct NewsSetup
{
    std::string folder;
    MessageSystem::IdTable numbers; // object id -> number in the file
    MessageSystem::IdTable ids;     // and back

    NewsSetup()
    {
        folder = (std::filesystem::temp_directory_path() /
                  ("skyroute_objective_" + std::to_string(static_cast<long>(::getpid()))))
                     .string();
        // A process id can come round again, so leftovers under the same name are cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetLogFolder(SystemPath(folder) + u"\\");
        MessageSystem* news = MESSAGESYSTEM();
        news->m_bSpeech = false;
        // Emptied before filling, because the benchmark later insists on exactly kMessages
        // entries.
        news->ClearMessages();
        for (uint32 i = 0; i < kMessages; ++i)
        {
            // Between none and three parameters for each message. Message 7 gets three: "value 7",
            // "value 8" and "value 9".
            WStringList parameters;
            for (uint32 p = 0; p < i % 4; ++p)
                parameters.push_back(u"value " + ToWString(i + p));
            // Every third message has no object, written as 0. The others share 500 ids from 30001
            // to 30500; message 7 gets 30008.
            const uint32 object = i % 3 == 0 ? 0 : 30001 + i % 500;
            news->AddMessage(i % 2 ? u"advisor_finance" : u"manager", u"label" + ToWString(i % 50), parameters,
                             object, i % 5 == 0);
        }
        // The tables are exact opposites and cover each object id used above: 30001 goes to 1 and
        // 30500 to 500. Number 0 is left out because it means no object.
        for (uint32 i = 0; i < 500; ++i)
        {
            numbers[30001 + i] = i + 1;
            ids[i + 1] = 30001 + i;
        }
    }
    WString Path(const char* name) const { return SystemPath(folder + "/" + name); }
};

// Built once and shared, since the library may call a benchmark function several times and the
// queue must not be filled again.
NewsSetup& GetNewsSetup()
{
    static NewsSetup setup;
    return setup;
}

// Translates an id in either direction. No object stays 0, and an id the table lacks becomes 0 as
// well. With the tables above 30008 becomes 8 on saving and 30008 again on loading.
uint32 Mapped(uint32 id, const MessageSystem::IdTable& table)
{
    if (id == 0)
        return 0;
    const auto found = table.find(id);
    return found == table.end() ? 0 : found->second;
}

// The plain side: the same values in arrays, written and read with the file's typed calls.
struct PlainNews
{
    // Entry i of each array belongs to message i, so all six must keep the same length.
    std::vector<WString> labels, reporters, dates;
    std::vector<uint32> objects;
    std::vector<bool> jumps;
    std::vector<WStringList> parameters;

    // Appends to whatever is there, so it is meant for a fresh PlainNews.
    void Take(const std::deque<MessageSystem::tMessage>& queue)
    {
        for (const MessageSystem::tMessage& message : queue)
        {
            labels.push_back(message.m_sLabel);
            reporters.push_back(message.m_sReporter);
            dates.push_back(message.m_sDate);
            objects.push_back(message.m_uObjectId);
            jumps.push_back(message.m_bCameraJump);
            parameters.push_back(message.m_Parameters);
        }
    }
    // Tags, their order and their types must match what MessageSystem::Save writes, because the
    // two files are compared byte for byte at the end. The first failing write stops everything
    // after it and makes the result false.
    bool Save(XMLFile& file, const MessageSystem::IdTable& numbers) const
    {
        bool ok = file.EnterTag("messagesystem") && XML::Write<uint32>("size", file, uint32(labels.size()));
        std::string name;
        for (std::size_t i = 0; ok && i < labels.size(); ++i)
        {
            name = std::to_string(i);
            ok = file.EnterTag(name.c_str()) && XML::Write<WString>("label", file, labels[i]) &&
                 XML::Write<WString>("reporter", file, reporters[i]) && XML::Write<WString>("date", file, dates[i]) &&
                 XML::Write<uint32>("objectid", file, Mapped(objects[i], numbers)) &&
                 XML::Write<bool>("camerajump", file, jumps[i]) &&
                 XML::Write<uint32>("size", file, uint32(parameters[i].size()));
            // Parameters lie in the message's own tag under the names 0, 1, 2 and so on. The size
            // written just before tells the reader how many to expect, apart from the outer size,
            // which counts messages.
            for (std::size_t p = 0; ok && p < parameters[i].size(); ++p)
                ok = XML::Write<WString>(std::to_string(p).c_str(), file, parameters[i][p]);
            ok = ok && file.LeaveTag();
        }
        return ok && file.LeaveTag();
    }
    // Replaces the present contents with those of the file. When a read fails, the message in hand
    // is still appended with what it has, so the arrays stay equally long, and the loop then ends
    // with false.
    bool Load(XMLFile& file, const MessageSystem::IdTable& ids)
    {
        *this = PlainNews();
        uint32 size = 0;
        bool ok = file.EnterTag("messagesystem") && file.Read("size", &size);
        std::string name;
        for (uint32 i = 0; ok && i < size; ++i)
        {
            name = std::to_string(i);
            WString label, reporter, date;
            uint32 object = 0;
            uint32 count = 0;
            bool jump = false;
            ok = file.EnterTag(name.c_str()) && file.Read("label", &label) && file.Read("reporter", &reporter) &&
                 file.Read("date", &date) && file.Read("objectid", &object) && file.Read("camerajump", &jump) &&
                 file.Read("size", &count);
            WStringList values;
            for (uint32 p = 0; ok && p < count; ++p)
            {
                WString value;
                ok = file.Read(std::to_string(p).c_str(), &value);
                values.push_back(std::move(value));
            }
            ok = ok && file.LeaveTag();
            labels.push_back(std::move(label));
            reporters.push_back(std::move(reporter));
            dates.push_back(std::move(date));
            // Turned back into the object's own id, so the next round's save starts from the same
            // values and writes the same file.
            objects.push_back(Mapped(object, ids));
            jumps.push_back(jump);
            parameters.push_back(std::move(values));
        }
        return ok && file.LeaveTag();
    }
};

// Writes a file, closes it and reads it back through a second XMLFile. A failing Close on the
// written file counts as a failure too, and in that case nothing is read.
template <class Save, class Load>
bool RoundTrip(const WString& path, Save save, Load load)
{
    XMLFile out;
    if (!out.Open(path, XMLFile::MODE_STREAM) || !save(out) || !out.Close())
        return false;
    XMLFile in;
    const bool read = in.Open(path, XMLFile::MODE_READ) && load(in);
    in.Close();
    return read;
}

void BM_MessageSystemSaveLoad(benchmark::State& state)
{
    // Has to come first: it is what fills the queue that is copied and saved below.
    NewsSetup& setup = GetNewsSetup();
    MessageSystem* news = MESSAGESYSTEM();
    PlainNews plain;
    // Copied before the first round, so both sides start from the same messages.
    plain.Take(news->GetMessages());
    const WString newsPath = setup.Path("news.xml");
    const WString plainPath = setup.Path("plain.xml");
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        // The queue is saved and then loaded from that very file, so each round works on the
        // result of the one before. A Load that lost or doubled messages would show in the count
        // after the loop.
        if (!RoundTrip(
                newsPath, [&](XMLFile& file) { return news->Save(file, &setup.numbers); },
                [&](XMLFile& file) { return news->Load(file, &setup.ids); }))
            state.SkipWithError("the news round trip failed");
        path += bench::Seconds(start);
        start = bench::Clock::now();
        if (!RoundTrip(
                plainPath, [&](XMLFile& file) { return plain.Save(file, setup.numbers); },
                [&](XMLFile& file) { return plain.Load(file, setup.ids); }))
            state.SkipWithError("the plain round trip failed");
        flat += bench::Seconds(start);
    }
    if (news->GetMessages().size() != kMessages || plain.labels.size() != kMessages)
        state.SkipWithError("a side lost messages");
    // Equal bytes prove that both sides wrote the same tags and values, which is what makes the
    // times comparable. The files are those of the last round.
    std::vector<std::uint8_t> newsBytes, plainBytes;
    if (!bench::PlainRead(setup.folder + "/news.xml", newsBytes) ||
        !bench::PlainRead(setup.folder + "/plain.xml", plainBytes) || newsBytes != plainBytes)
        state.SkipWithError("the two sides wrote different files");
    bench::ReportAgainst(state, path, flat);
    state.counters["messages"] = kMessages;
}

// --- the airline objectives on the timer ---

constexpr int32 kAirlines = 4;
constexpr int32 kObjectives = 1000;
// The position in this list is the kind number used everywhere below: in PlainCheck, Target, Node
// and Creator. A name added or moved here has to be matched in all four, and in the list of kinds
// registered by AirlineSetup.
constexpr const char* kKinds[] = {"airlinesbankrupt", "airlinevaluecheck", "airlineimagecheck", "globalpassengers",
                                  "depositcheck",     "depositdisplay",    "routepassengers",   "routecapacity",
                                  "routeimage",       "routesupremacy",    "routeelimination"};
// 11 kinds against 4 airlines: the two have no common factor, so the 1,000 objectives meet all 44
// pairings, each 22 or 23 times.
constexpr int32 kKindCount = int32(sizeof(kKinds) / sizeof(kKinds[0]));
// Objective i takes pair i % 4, the same remainder that picks its airline, so airline 2 is always
// asked about jfk to sin.
constexpr const char* kPorts[][2] = {{"bkk", "fra"}, {"fra", "jfk"}, {"jfk", "sin"}, {"sin", "bkk"}};

// One object answers for both host interfaces, so the objectives and the flat loop ask the same
// source.
struct BenchAirlines : ObjectivesHost, EconomyHost
{
    GameObjectPtr avatars[kAirlines];

    // A number outside the four airlines gives an empty pointer instead of reading past the array.
    GameObjectPtr Avatar(int32 player) { return player >= 0 && player < kAirlines ? avatars[player] : GameObjectPtr(); }
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return Avatar(player); }
    int32 GetCurrentUserPlayerNumber() override { return 0; }
};

// One objective's values as the flat loop keeps them.
struct PlainObjective
{
    int32 kind = 0;
    int32 player = 0;
    // Money or a count, but whole percent for kinds 2, 7 and 8: 90 here where the objective's own
    // node says 0.9.
    int64 target = 0;
    float fraction = 0.0f;
    String start, targetPort;
    WString text;
};

// The longest 64-bit value, with its sign, takes 20 characters, so 24 are enough and to_chars
// cannot run out of room.
WString Chars(int64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    return WString(digits, end);
}

// Four significant digits without trailing zeros: 45.0 becomes "45". From 10,000 on this form
// would switch to an exponent, "1e+04", which the percentages printed here do not reach.
WString Chars(float value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 4).ptr;
    return WString(digits, end);
}

WString Over(const WString& a, const WString& b)
{
    return a + u" / " + b;
}

// The current amount alone picks the unit, the larger one being tried first, and both amounts are
// divided by it with the rest cut off. For 2,345,678 of 9,000,000,004 the unit is a million, so 2
// and 9,000 are formatted and the unit's text follows once. Below a million both amounts appear in
// full.
WString MoneyText(int64 current, int64 target)
{
    const Balance* balance = BALANCE();
    LanguageImpl* language = LANGUAGE();
    for (const auto& [unit, label] : {std::pair<int64, const char16_t*>{1000000000, u"billion"}, {1000000, u"million"}})
        if (current >= unit)
        {
            // The label is looked up in the folder set last, so this has to come right before
            // GetEntry.
            language->SetFolder(u"global");
            return Over(balance->FormatMoney(current / unit), balance->FormatMoney(target / unit)) +
                   language->GetEntry(label).textual;
        }
    return Over(balance->FormatMoney(current), balance->FormatMoney(target));
}

// Gives 0 unless both amounts are positive, which rules out a division by zero and a negative
// share.
float Fraction(int64 current, int64 target)
{
    return current > 0 && target > 0 ? float(current) / float(target) : 0.0f;
}

// The same checks as the classes, in one switch.
void PlainCheck(PlainObjective& objective, BenchAirlines& host)
{
    // Fetched for each objective, even for kinds that do not use it, because the classes check
    // their airline on every event too.
    const GameObjectPtr avatar = host.Avatar(objective.player);
    const int32 player = objective.player;
    switch (objective.kind)
    {
    case 0: {
        // Counts the other airlines and how many of them are bankrupt. A missing avatar is no
        // rival, so the four airlines set up here give three. With no rivals at all the share is
        // 0.
        int64 rivals = 0, bankrupt = 0;
        for (int32 i = 0; i < kAirlines; ++i)
            if (const GameObjectPtr other = host.Avatar(i); other && other->GetVariable<int32>(PLAYERNUMBER) != player)
            {
                ++rivals;
                bankrupt += host.IsBankrupt(other);
            }
        objective.text = Over(Chars(bankrupt), Chars(rivals));
        objective.fraction = rivals > 0 ? float(bankrupt) / float(rivals) : 0.0f;
        break;
    }
    case 1: {
        const int64 value = BALANCE()->GetNetWorth(player);
        objective.text = MoneyText(value, objective.target);
        objective.fraction = Fraction(value, objective.target);
        break;
    }
    case 2: {
        // The image is a share of 1 and the target a whole percent, so one is multiplied by 100
        // for the text and the other divided by 100 for the fraction. Unlike kinds 7 and 8 this
        // text ends without a percent sign; the texts are compared, so the difference has to stay.
        const float image = host.GetAirlineImage(avatar);
        objective.text = Over(Chars(std::floor(image * 100.0f)), Chars(std::floor(float(objective.target) + 0.5f)));
        objective.fraction = image / (float(objective.target) / 100.0f);
        break;
    }
    case 3: {
        // Adds up the passengers of all the airline's routes. Airline 0 is set up with four routes
        // of 1,000 each, which gives "4000 / 2000000000".
        int64 passengers = 0;
        for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
            passengers += route.totalpassengers;
        objective.fraction = Fraction(passengers, objective.target);
        objective.text = Over(Chars(passengers), Chars(objective.target));
        break;
    }
    case 4:
    case 5: {
        // Both deposit kinds start from the same amount. Kind 4 measures it against the target;
        // kind 5 shows it alone and measures it against the richest airline.
        const int64 deposit = BALANCE()->GetDeposit(player);
        if (objective.kind == 4)
        {
            objective.text = MoneyText(deposit, objective.target);
            objective.fraction = Fraction(deposit, objective.target);
            break;
        }
        objective.text = BALANCE()->FormatMoney(deposit);
        // Starting at 0 means that debts cannot become the yardstick, and Fraction gives 0 when
        // nobody has money.
        int64 richest = 0;
        for (int32 i = 0; i < kAirlines; ++i)
            richest = std::max(richest, BALANCE()->GetDeposit(i));
        objective.fraction = Fraction(deposit, richest);
        break;
    }
    case 6:
    case 7:
    case 8: {
        // Without a rented route the objective's text and fraction stay as they were.
        const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(objective.start, player, objective.targetPort);
        if (!route || !route->isrented)
            break;
        float current = float(route->totalpassengers);
        if (objective.kind == 7)
        {
            // The share of the route's greatest possible load that is used. A limit below 1 gives
            // 0 rather than a division by zero.
            const int32 most = PortController::GetMaxRoutePassengers(objective.start, objective.targetPort);
            current = most >= 1 ? float(route->passengers) / float(most) : 0.0f;
        }
        else if (objective.kind == 8)
            current = route->image;
        // Kind 6 prints plain counts; 7 and 8 print whole percent with a sign. An image of 0.45
        // against 90 reads "45 / 90 %".
        objective.text = objective.kind == 6 ? Over(Chars(int64(current)), Chars(objective.target))
                                             : Over(Chars(std::floor(current * 100.0f)),
                                                    Chars(std::floor(float(objective.target) + 0.5f))) + u" %";
        objective.fraction = current / float(objective.target);
        break;
    }
    default: {
        int64 count = 0;
        // Kind 9 counts rented routes that rank first and carry passengers, kind 10 every rented
        // route. As set up, airlines 0 and 2 rank first on their four routes and airlines 1 and 3
        // on none, so kind 9 meets both outcomes.
        for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
            count += objective.kind == 9 ? route.isrented && route.rank == 1 && route.passengers > 0 : route.isrented;
        objective.text = Over(Chars(count), Chars(objective.target));
        objective.fraction = float(count) / float(objective.target);
        break;
    }
    }
}

// Writes the byte order mark and then each unit with its low byte first, so M becomes 4D 00. The
// order is spelled out and does not depend on the machine.
void WriteUtf16(const std::string& path, std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text)
    {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Builds the airlines, their routes and the objectives, together with a plain twin of each
// objective. Entry i of both lists comes from the same i, which the text comparison after the
// rounds relies on.
struct AirlineSetup
{
    // Declared before the objectives and therefore destroyed after them, so it outlasts those that
    // ask it.
    BenchAirlines host;
    std::vector<std::unique_ptr<Objective>> objectives;
    std::vector<PlainObjective> plain;

    AirlineSetup()
    {
        // This call also creates the folder if the news benchmark has not run yet.
        const std::string& folder = GetNewsSetup().folder;
        std::filesystem::create_directories(folder + "/text");
        // Tab-separated columns under a heading line. MoneyText looks up million and billion here;
        // their texts begin with a space because it puts none between amount and unit.
        WriteUtf16(folder + "/text/en.txt", u"folder\tlabel\ttextual\taudio\nglobal\tmillion\t Mio\t\n"
                                            u"global\tbillion\t Mrd\t\nglobal\tnumberseparator\t,\t\n");
        LANGUAGE()->LoadLanguage(u"en", {SystemPath(folder + "/text")}, false);
        ObjectivesHost::Install(&host);
        EconomyHost::Install(&host);
        for (int32 player = 0; player < kAirlines; ++player)
        {
            GameObjectPtr avatar(GameObject::New(u"avatar", u"bench", false));
            avatar->SetId(GameObjectManager::GetInstance()->NextId());
            avatar->AddVariable<int32>("playernumber", player);
            avatar->AddVariable<WString>("objectname", u"Airline " + ToWString(player));
            // From 2,345,678 for airline 0 to 9,382,712 for airline 3: enough for MoneyText to
            // show millions, and far below any money target.
            avatar->AddVariable<STDvector<int64>>("deposit", {int64(player + 1) * 2345678});
            GameObjectManager::GetInstance()->AddObject(avatar);
            host.avatars[player] = avatar;
            // The routes are put straight into the manager's list, so no renting and no costs come
            // into play.
            RouteManager::Routes& routes = ROUTEMANAGER()->m_PlayerRoutes[player];
            for (const auto& [start, target] : kPorts)
            {
                RouteManager::Route_t route;
                route.startport = start;
                route.targetport = target;
                route.isrented = true;
                route.totalpassengers = 1000 * (player + 1);
                route.passengers = 37 + player;
                route.image = 0.45f;
                // Rank 1 for airlines 0 and 2, rank 2 for the other two.
                route.rank = 1 + player % 2;
                routes.push_back(route);
            }
        }
        // Each kind's creator is registered under the code of its name before the file is read,
        // since CreateObjective depends on it. The numbers must cover all of kKinds.
        for (int32 kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
            QuestFactory::RegisterObjective(GetObjectiveCode(kKinds[kind]), Creator(kind));
        // All objectives go into a single file under one outer tag, so it is opened and read only
        // once.
        std::string body;
        for (int32 i = 0; i < kObjectives; ++i)
            body += Node(i);
        const std::string path = GetNewsSetup().folder + "/objectives.xml";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs(("<all>\n" + body + "</all>\n").c_str(), file);
        std::fclose(file);
        XMLFile reader;
        reader.Open(SystemPath(path), XMLFile::MODE_READ);
        reader.EnterTag("all");
        for (int32 i = 0; i < kObjectives; ++i)
        {
            // The tag names must be those that Node writes: o0, o1 and so on.
            reader.EnterTag(("o" + std::to_string(i)).c_str());
            objectives.emplace_back(QuestFactory::CreateObjective(&reader));
            reader.LeaveTag();
            PlainObjective values;
            values.kind = i % kKindCount;
            values.player = i % kAirlines;
            values.target = Target(i);
            values.start = kPorts[i % 4][0];
            values.targetPort = kPorts[i % 4][1];
            plain.push_back(values);
        }
        reader.Close();
    }
    // Out of reach, so that nothing is sent: percent for the image and load, money beyond the
    // deposits, counts beyond the routes, and no route too few to rent.
    static int64 Target(int32 i)
    {
        switch (i % kKindCount)
        {
        case 1:
        case 4:
            return 9000000000 + i;
        case 2:
        case 7:
        case 8:
            return 90;
        case 10:
            return 0;
        default:
            return 2000000000;
        }
    }
    // Writes the node for objective i, with the same kind, airline and target as its plain twin.
    // Objective 13 is of kind 2 for airline 1: type airlineimagecheck, player number 1 and value
    // 0.9.
    static std::string Node(int32 i)
    {
        const int32 kind = i % kKindCount;
        const std::string name = "o" + std::to_string(i);
        std::string inner = "<type.st>" + std::string(kKinds[kind]) + "</type.st>\n<playernumber.l>" +
                            std::to_string(i % kAirlines) + "</playernumber.l>\n";
        const int64 target = Target(i);
        // Money targets above 9 billion need the 64-bit entry. The plain counts reach
        // 2,000,000,000, which still fits a signed 32-bit number. Kinds 0 and 5 have no target and
        // get no value.
        if (kind == 1 || kind == 4)
            inner += "<value.ll>" + std::to_string(target) + "</value.ll>\n<negation.b>0</negation.b>\n";
        else if (kind == 2 || kind == 7 || kind == 8)
            inner += "<value.f>0.9</value.f>\n";
        else if (kind != 0 && kind != 5)
            inner += "<value.l>" + std::to_string(target) + "</value.l>\n";
        // Only the three kinds about a single route name its ports. Objective 6 takes pair 2, from
        // jfk to sin.
        if (kind >= 6 && kind <= 8)
            inner += std::string("<startport.st>") + kPorts[i % 4][0] + "</startport.st>\n<targetport.st>" +
                     kPorts[i % 4][1] + "</targetport.st>\n";
        return "<" + name + ">\n" + inner + "</" + name + ">\n";
    }
    // The array follows the order of kKinds. The index is not checked, so kind must lie between 0
    // and 10.
    static QuestFactory::ObjectiveCreator Creator(int32 kind)
    {
        const QuestFactory::ObjectiveCreator creators[] = {
            &QuestFactory::MakeObjective<AirlinesBankrupt>,   &QuestFactory::MakeObjective<AirlineValueCheck>,
            &QuestFactory::MakeObjective<AirlineImageCheck>,  &QuestFactory::MakeObjective<GlobalPassengers>,
            &QuestFactory::MakeObjective<BalanceDepositCheck>, &QuestFactory::MakeObjective<BalanceDepositDisplay>,
            &QuestFactory::MakeObjective<RoutePassengers>,    &QuestFactory::MakeObjective<RouteCapacity>,
            &QuestFactory::MakeObjective<RouteImage>,         &QuestFactory::MakeObjective<RouteSupremacy>,
            &QuestFactory::MakeObjective<RouteElimination>};
        return creators[kind];
    }
};

void BM_AirlineObjectivesTimer(benchmark::State& state)
{
    // Static, because the library may call this function several times, and each new setup would
    // add the airlines and their routes to the global managers again.
    static AirlineSetup setup;
    // Checked before the rounds, as the comparison at the end calls each objective without looking
    // for null.
    for (const std::unique_ptr<Objective>& objective : setup.objectives)
        if (!objective)
            return state.SkipWithError("an objective was not made");
    EventSystem* events = EVENTSYSTEM();
    float time = events->GetTime();
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        // The time has to move on by one tick interval a round for the event system to have a
        // timer event due. It starts from the system's present time, so a repeated call carries on
        // where the last one stopped.
        time += events->GetTickInterval();
        bench::Clock::time_point start = bench::Clock::now();
        events->Update(time);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        for (PlainObjective& objective : setup.plain)
            PlainCheck(objective, setup.host);
        flat += bench::Seconds(start);
    }
    // Compares the texts left by the last round, outside the timed part. Any difference means that
    // the two sides did not do the same work, and then no ratio is reported.
    for (std::size_t i = 0; i < setup.plain.size(); ++i)
        if (setup.objectives[i]->GetProgressText() != setup.plain[i].text)
            return state.SkipWithError("the two sides wrote different texts");
    bench::ReportAgainst(state, path, flat);
    state.counters["objectives"] = kObjectives;
}
} // namespace

// Benchmarks run in the order registered here, and both share one news setup. The second expects
// exactly 10,000 messages, so nothing in the first may add to the queue.
BENCHMARK(BM_AirlineObjectivesTimer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageSystemSaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
