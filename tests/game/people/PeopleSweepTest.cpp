// Bad input to the people's controllers and the staff: a seeded sweep starts from valid
// samples (a saved "randomstaffnamedata" block, employees of the sample data beside damaged
// entries, need lists with their rate, level and candidate variables, successor lists) and
// damages them: blocks truncated or with values made huge, negative or no number, need codes
// 0, negative or past the table, values of the wrong type, lists of unequal lengths, crews
// naming themselves or objects that are gone, scales and rates that are no number. The
// readers, the controllers' join, update and leave and the staff's calls run on what comes
// out. Every case must finish (the sanitizer build turns a read past a list or an overflow
// into a failure) and keep what the controllers promise: a need list of table codes with their
// rates, levels that stay numbers, crews within their lists' objects, name pools of valid
// codes, and a name block that loads saving again to the same bytes.
// SKYROUTE_PEOPLE_SWEEP raises the count for a long run, SKYROUTE_PEOPLE_SWEEP_FIRST starts
// at a later case (each case has its own seed, so a failing one runs again alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/people/NeedController.h"
#include "game/people/NeedPositionController.h"
#include "game/people/PeopleServices.h"
#include "game/people/QuestActorController.h"
#include "game/people/ShitEmitterController.h"
#include "game/people/StaffAIController.h"
#include "support/DamageSweep.h"
#include "tests/game/people/PeopleTestSupport.h"
#include "tests/game/people/StaffTestSupport.h"

namespace peoplesweep
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// AnyFloat draws from here two times in three. Ordinary values stand beside ones that overflow in
// a product: 1e30 times 1e30 is past the range of a float and becomes infinity.
const float kFloats[] = {kNaN, kInf, -kInf, -1.0f, 0.0f, 0.25f, 1.0f, 2.0f, 1e30f, -1e30f};
// The table's codes run from 1 to 501, so 501 is the last valid one and 502 the first past the
// end.
const int32 kNeedCodes[] = {0, -1, -500, 502, 600, 100000, 1, 10, 36, 37, 38, 501, 2, 5};
// At both ends of 32 bits plain arithmetic overflows: adding 1 to the largest value or negating
// the smallest has no int32 result.
const int32 kCounts[] = {-5, -1, 0, 1, 2, 3, 6, 1000, std::numeric_limits<int32>::max(),
                         std::numeric_limits<int32>::min()};
// The names mix employees of the sample data with the damaged entries that WriteEmployees adds, so
// one staff list can hold both.
const char16_t* const kTypes[] = {u"pilot1",   u"pilot3",      u"pilot5",   u"steward1",         u"steward3",
                                  u"nokind",   u"level0",      u"level6",   u"levelhuge",        u"wordy",
                                  u"mechanic", u"richpilot",   u"poorpilot", u"advisor_personnel", u"advisor_route"};
// nothere has no entry although fan, wide's successor, names it too. The others with a name are
// written in WriteEmployees.
const char16_t* const kSuccessors[] = {u"self", u"pa", u"pb", u"fan", u"nothere", u"wide", u""};

// One fixture serves all cases of a run. The controllers and name samples are made once in SetUp,
// while the objects, avatars and name pools are renewed after each case by RemoveCaseObjects.
class PeopleSweep : public stafftest::StaffTest
{
protected:
    void WriteEmployees(const std::string& source) override
    {
        StaffTest::WriteEmployees(source);
        // The sample's declarations are read back and written again with two more types, because
        // the new text takes the file's place.
        WriteData("datatypes.ini", testsupport::ReadFile(source + "datatypes.ini") +
                                       "\navatar = bool\nsuccessorlist = string_vector\n");
        // Damaged entries beside the sample's, and pay at the ends of 32 bits.
        const std::pair<const char*, const char*> employees[] = {
            {"nokind", "skilllevel = 2\n"},
            {"level0", "kind = pilot\nskilllevel = 0\n"},
            {"level6", "kind = steward\nskilllevel = 6\n"},
            {"levelhuge", "kind = pilot\nskilllevel = 65535\n"},
            {"wordy", "kind = pilot\nskilllevel = high\n"},
            {"mechanic", "kind = mechanic\nskilllevel = 1\n"},
            {"richpilot", "kind = pilot\nskilllevel = 5\nbasesalary = 2147483647\n"},
            {"poorpilot", "kind = pilot\nskilllevel = 4\nbasesalary = -2147483648\n"},
        };
        // An entry's own lines follow the shared ones, so richpilot and poorpilot name basesalary
        // a second time, with the extreme value last.
        for (const auto& [name, text] : employees)
            WriteData(std::string("staff/employees/") + name + ".ini",
                      std::string("import = template\\staff\nbasesalary = 1000\n") + text);
        // Successor lists: one naming itself, a two-entry cycle, a fan back into both, one
        // wide enough to spend any budget.
        WriteData("props/self.ini", "successorlist = self\n");
        // pa and pb name each other, so a walk that did not remember or count its steps would go
        // round for ever.
        WriteData("props/pa.ini", "successorlist = pb\n");
        WriteData("props/pb.ini", "successorlist = pa\n");
        WriteData("props/fan.ini", "successorlist = fan, pa, self, nothere, fan, pb\n");
        // Each visit to wide opens eight more. Four levels would already be 8 + 64 + 512 + 4096 =
        // 4680 steps, more than the largest budget of 1000.
        WriteData("props/wide.ini", "successorlist = wide, wide, wide, wide, wide, wide, wide, wide, fan, fan\n");
        // Four targets stand against two folders, so a reader that indexes the folders by target
        // would run past the second list.
        WriteData("props/emitter.ini", "emittertarget = self, fan, wide, nothere\nemitterfolder = props, props\n");
    }

    void SetUp() override
    {
        StaffTest::SetUp();
        LoadSampleTexts();
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        AISYSTEM()->MarkStarted(false);
        AITIME()->SetCount(0);
        // Rates count per day, and 100 ticks to a day makes one tick a small step. TearDown puts
        // the value back to 1.
        GLOBALDATE()->SetTicksPerDay(100);
        // The fixture keeps plain pointers for direct calls and deletes none of them. They are
        // handed to the AI system below and must not be used after its Release in TearDown.
        m_need = new NeedController;
        m_position = new NeedPositionController;
        m_dung = new ShitEmitterController;
        m_quest = new QuestActorController;
        m_staff = new StaffAIController;
        m_own = new peopletest::RecordingActorController;
        AISYSTEM()->AddController("need", m_need);
        AISYSTEM()->AddController("needposition", m_position);
        AISYSTEM()->AddController("shitemitter", m_dung);
        AISYSTEM()->AddController("questactor", m_quest);
        AISYSTEM()->AddController("staffai", m_staff);
        // Objects refer to their controller by these names. AnyBeing gives some of them the name
        // animalai, so a recording controller stands under it.
        AISYSTEM()->AddController("animalai", m_own);
        // Comes last because it creates employees and names them, which needs the data loaded
        // above.
        MakeNameSamples();
    }
    void TearDown() override
    {
        // Objects go before the controllers, and the controllers before the code tables, so that
        // nothing being taken down looks for something already released.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->Release();
        NeedCodes::Release();
        AnimCodes::Release();
        GLOBALDATE()->SetTicksPerDay(1);
        StaffTest::TearDown();
    }

    // --- draws ---
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    // True one time in n. Below answers 0 for an empty range without drawing, since n - 1 would
    // wrap to a huge bound; OneIn(0) is therefore true as well.
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    // The array is taken by reference so that its length N is known at compile time, and the
    // result refers into that array.
    template <class T, std::size_t N> const T& Pick(const T (&values)[N]) { return values[Below(N)]; }
    float AnyFloat() { return OneIn(3) ? std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) : Pick(kFloats); }
    int32 AnyPlayer()
    {
        // The cases normally run with four players, so 0 to 3 exist while -1, 4 and 1000 name
        // nobody.
        const int32 players[] = {-1, 0, 1, 2, 3, 4, 1000};
        return Pick(players);
    }

    // --- the name block ---
    bool SaveNames(const char* file)
    {
        XMLFile xml;
        // Close counts towards the result, so a file that cannot be finished is reported as not
        // saved.
        return xml.Open(Path(file), XMLFile::MODE_WRITE) && StaffAIController::SaveRandomStaffNames(xml) &&
               xml.Close();
    }
    bool LoadNames(const char* file)
    {
        XMLFile xml;
        if (!xml.Open(Path(file), XMLFile::MODE_READ))
            return false;
        // The answer is kept until after Close, so the file is closed whether or not the block was
        // accepted.
        const bool loaded = StaffAIController::LoadRandomStaffNames(xml);
        xml.Close();
        return loaded;
    }
    std::vector<uint8_t> Bytes(const char* file) const
    {
        const std::string text = testsupport::ReadFile(m_folder + "/" + file);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    // Valid blocks: a few names drawn, a whole round drawn for one player, the second round.
    void MakeNameSamples()
    {
        // A row is a sample and a column a player. A code pairs two numbers below 20, which makes
        // 20 x 20 = 400 codes, so 400 draws use up a round and the 401st begins the next.
        const int32 draws[][4] = {{1, 0, 0, 0}, {3, 5, 0, 2}, {0, 400, 1, 0}, {0, 0, 401, 7}};
        for (const auto& counts : draws)
        {
            // Each sample starts from fresh pools; otherwise the draws of the row before would
            // show in its block.
            StaffAIController::ResetNamePools();
            for (int32 player = 0; player < 4; ++player)
                for (int32 i = 0; i < counts[player]; ++i)
                {
                    GameObjectPtr staff = Employee(i % 2 ? u"steward1" : u"pilot1", player);
                    StaffAIController::NameStaff(staff, player);
                    // Only the draw matters to the sample, and the pools keep it. The employee is
                    // removed at once so that 400 of them do not pile up.
                    GameObjectManager::GetInstance()->RemoveObject(staff->GetId());
                }
            ASSERT_TRUE(SaveNames("sample.xml"));
            const std::vector<uint8_t> sample = Bytes("sample.xml");
            testsupport::DamagePlanOptions options;
            options.text = true;
            // The seeds are 1 to 4 in the order of the samples, so a run damages them by the same
            // plans as the run before.
            options.seed = static_cast<uint32>(m_samples.size() + 1);
            options.budget = 400;
            // A sample and its plan are added together, because SweepNameBlock uses one index for
            // both.
            m_samples.push_back(sample);
            m_plans.push_back(testsupport::MakeDamagePlan(sample, options));
        }
        StaffAIController::ResetNamePools();
    }
    // Writes a sample, damaged three times in four, and loads it. A refused block ends the case,
    // while an accepted one must hold valid pools and come through a second save and load
    // unchanged.
    void SweepNameBlock()
    {
        const std::size_t which = Below(m_samples.size());
        const std::vector<uint8_t>& sample = m_samples[which];
        const std::vector<testsupport::DamageCase>& plan = m_plans[which];
        // An empty plan also counts as undamaged, since Below(0) answers 0 and there would be no
        // entry 0 to take.
        const bool whole = OneIn(4) || plan.empty();
        const testsupport::DamageCase* damage = whole ? nullptr : &plan[Below(plan.size())];
        // The damage works on a copy; the sample stays as it was for later cases and for the
        // comparison below.
        const std::vector<uint8_t> bytes = damage ? damage->Apply(sample) : sample;
        SCOPED_TRACE(damage ? damage->Describe() : std::string("the sample"));
        testsupport::WriteFile(m_folder + "/names.xml", std::string(bytes.begin(), bytes.end()));
        // Gives 0 to 6 players against the four that the samples were saved with. RunCase sets the
        // count back.
        if (OneIn(5))
            m_host.players = static_cast<int32>(Below(7)); // fewer or more players than the block
        // As a new game before its load: a block lost to the damage leaves these pools.
        StaffAIController::ResetNamePools();
        // Refusing a damaged block is a correct outcome, so there is nothing more to check.
        if (!LoadNames("names.xml"))
            return;
        CheckPools();
        ASSERT_TRUE(SaveNames("first.xml"));
        // Only an unharmed block loaded with its own number of players can be expected to save to
        // the sample's bytes; with fewer or more players the counters differ in number.
        if (!damage && m_host.players == 4)
        {
            EXPECT_EQ(Bytes("first.xml"), sample) << "an undamaged block saves as it was";
        }
        // The first save may differ from the damaged input, because the load repairs or drops
        // parts of it. From then on nothing may change, so the second save must match the first.
        ASSERT_TRUE(LoadNames("first.xml"));
        CheckPools();
        ASSERT_TRUE(SaveNames("second.xml"));
        EXPECT_EQ(Bytes("first.xml"), Bytes("second.xml")) << "a loaded block saves again alike";
    }
    void CheckPools()
    {
        // A code holds two indexes, one in each byte. For example 1287 is 5 * 256 + 7 and passes,
        // while 20 fails because its low byte is already one too many.
        for (const auto& [theme, pool] : StaffAIController::GetNamePools())
            for (const uint16 code : pool)
                ASSERT_TRUE(code / 256 < 20 && code % 256 < 20) << "code " << code;
        // A negative player count is raised to 0 before the cast, which would otherwise turn it
        // into a huge size.
        EXPECT_EQ(StaffAIController::GetRoundCounters().size(), static_cast<std::size_t>(std::max(0, m_host.players)));
    }

    // --- staff and crews ---
    GameObjectPtr AnyAirplane()
    {
        // The owner may be a player who does not exist, so the calls made later meet airplanes
        // without a valid owner.
        GameObjectPtr airplane = Airplane(AnyPlayer());
        // Any minimum; maxima stay small, since every place of a crew may be hired.
        for (const HashKey key : {MINNUMPILOT, MINNUMSTEWARD})
            if (OneIn(3))
                airplane->GetVariable<int32>(key) = Pick(kCounts);
        const int32 maxima[] = {-5, -1, 0, 1, 2, 3, 6, 40};
        for (const HashKey key : {MAXNUMPILOT, MAXNUMSTEWARD})
            if (OneIn(3))
                airplane->GetVariable<int32>(key) = Pick(maxima);
        if (OneIn(4) && airplane->HasVariable<int32>(SCHEDULESTATE))
            airplane->GetVariable<int32>(SCHEDULESTATE) = 2; // flying
        return airplane;
    }
    GameObjectPtr AnyStaff()
    {
        GameObjectPtr staff = Employee(Pick(kTypes), AnyPlayer());
        // One in eight of these is 65535, the largest uint16, and the rest run from 0 to 7.
        if (OneIn(4))
            staff->GetVariable<uint16>(SKILLLEVEL) = static_cast<uint16>(Below(8) == 0 ? 65535 : Below(8));
        if (OneIn(6) && staff->HasVariable<String>(KIND))
        {
            // PILOT differs from a valid kind only in case, and advisor_ is a prefix with nothing
            // after it, so both test how exactly the kind is compared.
            const char* kinds[] = {"", "pilot", "steward", "advisor_", "advisor_cook", "PILOT"};
            staff->GetVariable<String>(KIND) = Pick(kinds);
        }
        for (const HashKey key : {MOTIVATION, STRESSLEVEL, QUALITY})
            if (OneIn(6) && staff->HasVariable<float>(key))
                staff->GetVariable<float>(key) = AnyFloat();
        if (OneIn(6) && staff->HasVariable<int32>(SALARY))
            staff->GetVariable<int32>(SALARY) = Pick(kCounts);
        if (OneIn(6))
            staff->AddVariable<STDvector<String>>("skilllist", {"a", "b", "c"});
        // The two lists are drawn separately, so either may come alone. Together they are of
        // unequal length, three skills against two progress values.
        if (OneIn(6))
            staff->AddVariable<STDvector<float>>("skillprogresslist", {AnyFloat(), AnyFloat()});
        return staff;
    }
    void DamageAvatars()
    {
        // The changes last for one case only, since RemoveCaseObjects makes new avatars.
        for (auto& [player, avatar] : m_host.avatars)
        {
            if (avatar->HasVariable<float>(SALARYSCALE))
                avatar->GetVariable<float>(SALARYSCALE) = OneIn(2) ? AnyFloat() : 1.0f;
            if (avatar->HasVariable<uint16>(DIFFICULTYLEVEL))
                avatar->GetVariable<uint16>(DIFFICULTYLEVEL) = static_cast<uint16>(OneIn(4) ? 65535 : Below(4));
        }
    }
    // Sets up one to three airplanes and up to five employees, may damage one crew list, then
    // makes 6 to 15 calls in random order on random pairs. The crews are checked at the end, when
    // the calls have had their effect on each other.
    void SweepStaff()
    {
        DamageAvatars();
        std::vector<GameObjectPtr> airplanes, staff;
        // At least one airplane is made because each step below picks one without asking. The
        // staff may stay empty.
        for (std::size_t n = 1 + Below(3); n > 0; --n)
            airplanes.push_back(AnyAirplane());
        for (std::size_t n = Below(6); n > 0; --n)
            staff.push_back(AnyStaff());
        // Crews naming objects that are not members, gone or the airplane itself.
        uint32 damaged = 0;
        if (OneIn(4))
        {
            GameObjectPtr& airplane = airplanes[Below(airplanes.size())];
            // The airplane is remembered because its list may now hold a repeated id that was
            // planted here and not made by the staff code. CheckCrews skips it at the end.
            damaged = airplane->GetId();
            STDvector<uint32>& list = Ids(airplane, OneIn(2) ? PILOTIDLIST : STEWARDIDLIST);
            const uint32 odd[] = {0u, airplane->GetId(), 0xFFFFFFFFu, 999999u};
            list.push_back(Pick(odd));
            if (!staff.empty())
                list.push_back(staff[Below(staff.size())]->GetId());
        }
        // About a third join the controller. The others still take part in the calls, which must
        // also cope with employees it was never given.
        for (const GameObjectPtr& member : staff)
            if (OneIn(3))
                m_staff->AddObject(member->GetId());

        // The loop stops at the first failure, so later steps do not bury the one that went wrong.
        for (std::size_t step = 6 + Below(10); step > 0 && !HasFailure(); --step)
        {
            const GameObjectPtr airplane = airplanes[Below(airplanes.size())];
            // With no staff the member is a null pointer, and most of the calls below are given it
            // on purpose. The copy also keeps an employee alive while he is being dismissed.
            const GameObjectPtr member = staff.empty() ? GameObjectPtr() : staff[Below(staff.size())];
            switch (Below(12))
            {
            case 0:
            case 1:
            {
                const int32 kinds[] = {-1, 0, 1, 2};
                const uint16 counts[] = {0, 1, 2, 3, 6, 65535};
                // The count asked for may be 65535, so it is the airplane's own maximum that has
                // to limit the hiring.
                StaffAIController::HireCrew(Pick(kinds), airplane, Pick(counts), AnyFloat());
                break;
            }
            case 2:
                StaffAIController::AssignToAirplane(member, airplane);
                break;
            case 3:
                StaffAIController::UnassignFromAirplane(member);
                break;
            case 4:
                if (member && OneIn(3))
                {
                    StaffAIController::DismissStaff(member);
                    // The dismissed employee leaves the list so that no later step picks him. The
                    // search always finds him, because member was taken from this list.
                    staff.erase(std::find(staff.begin(), staff.end(), member));
                }
                break;
            case 5:
            {
                // The counts start at -1, so a call that returns without filling them in, say for
                // a player who does not exist, fails the checks below.
                int32 count = -1, idle = -1, salaries = 0;
                float motivation = 0.0f, quality = 0.0f, stress = 0.0f, skill = 0.0f;
                StaffAIController::GetStaffStatistics(AnyPlayer(), count, &idle, &motivation, &quality, &stress, &skill,
                                                      &salaries, OneIn(2));
                EXPECT_GE(count, 0);
                EXPECT_TRUE(idle >= 0 && idle <= count) << idle << " of " << count;
                break;
            }
            case 6:
                StaffAIController::ComputeSalaryAndMorale(member, AnyFloat(), OneIn(2));
                break;
            case 7:
                StaffAIController::UpdateCrewValues(airplane, OneIn(2) ? PILOTIDLIST : STEWARDIDLIST);
                StaffAIController::UpdateSalary(member);
                break;
            case 8:
                StaffAIController::NameStaff(member, AnyPlayer());
                break;
            case 9:
            {
                int32 pilots = 0, stewards = 0;
                StaffAIController::GetCrewShortage(pilots, stewards);
                STDvector<GameObjectPtr> idle;
                StaffAIController::FindIdleStaff(idle, AnyPlayer(), static_cast<int32>(Below(3)));
                StaffAIController::CountCompletedSkills(member);
                StaffAIController::UpdateSkillSatisfaction(member);
                break;
            }
            case 10:
                // The clock moves before the update, so the controller sees a new time count on
                // each of these steps.
                AITIME()->IncCount();
                m_staff->Update();
                break;
            default:
                StaffAIController::GetRequiredSkillLevel(AnyFloat(), AnyFloat(), AnyFloat());
                // The member may never have joined, so leaving without having joined is covered
                // too. He stays in the staff list and can be used by later steps.
                if (member)
                    m_staff->RemoveObject(member->GetId());
                break;
            }
        }
        for (const GameObjectPtr& plane : airplanes)
            if (plane->GetId() != damaged)
                CheckCrews(plane);
    }
    // A crew lists each member once.
    void CheckCrews(const GameObjectPtr& airplane)
    {
        for (const HashKey key : {PILOTIDLIST, STEWARDIDLIST})
        {
            const STDvector<uint32>& ids = Ids(airplane, key);
            // The set drops repeats, so a smaller set means a repeated id: the list 5, 8, 5 has
            // three entries and the set two.
            const std::set<uint32> unique(ids.begin(), ids.end());
            // The airplane is only noted here. The test looks at the collected ids after each
            // case.
            if (unique.size() != ids.size())
                m_repeatedCrews.insert(airplane->GetId());
        }
    }

    // --- needs ---
    GameObjectPtr AnyBeing()
    {
        GameObjectPtr object(GameObject::New(u"pony", u"animals", false));
        // The id is given before the object is added, since the controllers are later handed only
        // this id and have to find the object by it.
        object->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(object);
        STDvector<NeedCode> list;
        for (std::size_t n = Below(6); n > 0; --n)
        {
            const int32 code = OneIn(3) ? static_cast<int32>(1 + Below(501)) : Pick(kNeedCodes);
            list.push_back(static_cast<NeedCode>(code));
            // A code outside the table stays in the list, but no variables are made for it, as the
            // key names below belong to table codes.
            if (code < 1 || code > 501)
                continue;
            const NeedCode need = static_cast<NeedCode>(code);
            // One rate in five is left out, so the join has to supply it. CheckNeedList then
            // demands a rate for each listed code.
            if (!OneIn(5))
                object->AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), AnyFloat());
            if (!OneIn(5))
                object->AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(),
                                           OneIn(4) ? AnyFloat() : 0.5f);
            if (!OneIn(3))
                object->AddVariable<float>(NeedCodes::SpeedKeyName(need).c_str(), AnyFloat());
            if (OneIn(4))
                object->AddVariable<int32>(NeedCodes::UseKeyName(need).c_str(), Pick(kCounts));
            if (OneIn(3))
            {
                // Holds up to three copies of one id, while the values have a length of their own,
                // up to five, so the two lists seldom match.
                STDvector<uint32> candidates(Below(4), static_cast<uint32>(Below(50)));
                object->AddVariable<STDvector<uint32>>(NeedCodes::ListKeyName(need).c_str(), candidates);
                STDvector<float> values(Below(6), AnyFloat());
                object->AddVariable<STDvector<float>>(NeedCodes::ListValueKeyName(need).c_str(), values);
            }
            if (OneIn(3))
                object->AddVariable<cPosition>(NeedCodes::PositionKeyName(need).c_str(),
                                               cPosition(static_cast<int32>(Below(100)), 5, OneIn(2) ? -1 : 3));
        }
        // The key exists here but with another element type, so asking for it as a list of codes
        // finds nothing. Of the remaining objects one in eight has no list at all, which must be
        // handled alike.
        if (OneIn(8))
            object->AddVariable<STDvector<int32>>("needlist", {0, 36, 600}); // the wrong type
        else if (!OneIn(8))
            object->AddVariable<STDvector<NeedCode>>("needlist", list);
        const int32 animations[] = {0, 110, 205, 450, 699, 700, 65535};
        object->AddVariable<AnimCode>("animation", AnimCode(Pick(animations)));
        if (OneIn(2))
            object->AddVariable<float>("lifecount", AnyFloat());
        if (OneIn(2))
            object->AddVariable<uint32>("listvictim", static_cast<uint32>(Below(10)));
        if (OneIn(2))
        {
            object->AddVariable<STDvector<String>>("emittertarget", {OneIn(2) ? "dung" : ""});
            object->AddVariable<NiPoint3>("emitteroffset", NiPoint3(AnyFloat(), AnyFloat(), 0.0f));
            object->AddVariable<float>("movetime", AnyFloat());
            object->AddVariable<float>("blendtime", AnyFloat());
        }
        if (OneIn(2))
            object->AddVariable<float>("influenceradius", AnyFloat());
        if (OneIn(2))
            object->AddVariable<float>("decay", AnyFloat());
        // nosuchcontroller is not registered, while need and questactor lead back to controllers
        // that the sweep itself is running.
        const char* owners[] = {"animalai", "", "nosuchcontroller", "need", "questactor"};
        object->m_sActorControllerName = Pick(owners);
        return object;
    }
    // The levels that were numbers on joining stay numbers.
    static std::vector<HashKey> FiniteLevels(const GameObjectPtr& object)
    {
        std::vector<HashKey> keys;
        if (!object->HasVariable<STDvector<NeedCode>>(NEEDLIST))
            return keys;
        for (const NeedCode need : object->GetVariable<STDvector<NeedCode>>(NEEDLIST))
        {
            const HashKey key = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need);
            // A level that is already NaN or infinite after joining is left out, since nothing is
            // promised about where it goes from there.
            if (object->HasVariable<float>(key) && std::isfinite(object->GetVariable<float>(key)))
                keys.push_back(key);
        }
        return keys;
    }
    static void CheckNeedList(const GameObjectPtr& object)
    {
        // An object without a list of the right type has nothing to check and is no failure.
        if (!object->HasVariable<STDvector<NeedCode>>(NEEDLIST))
            return;
        // A code listed twice stays listed twice: the join only adds codes not yet there.
        for (const NeedCode need : object->GetVariable<STDvector<NeedCode>>(NEEDLIST))
        {
            // The code is widened to an int32 so that it is compared and printed as a number.
            const int32 code = need;
            EXPECT_TRUE(code >= NeedController::kFirstNeed && code <= NeedController::kLastNeed) << "code " << code;
            EXPECT_TRUE(object->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, need))) << "no rate " << code;
        }
    }
    // Objects with odd needs join the controllers, live through one to four ticks and partly leave
    // again. The levels that were finite after the join are recorded first and looked at once the
    // ticks are over.
    void SweepNeeds()
    {
        // One case in six runs as a client and, drawn separately, one in three during a replay, so
        // both can hold at once.
        m_network.Set(OneIn(6), OneIn(3));
        std::vector<GameObjectPtr> beings;
        for (std::size_t n = 1 + Below(3); n > 0; --n)
            beings.push_back(AnyBeing());
        // On a client the join is not expected to put the need list in order, so CheckNeedList is
        // left out there.
        const bool following = m_network.m_uNetworkMode == BaseApplication::kClient;
        for (const GameObjectPtr& being : beings)
        {
            m_need->AddObject(being->GetId());
            if (!following)
                CheckNeedList(being);
            // The casts give the three pointers one common type, which the list in braces needs.
            // Each object joins a controller only half the time, yet the ticks below may update it
            // there all the same.
            for (AIController* controller : {static_cast<AIController*>(m_position), static_cast<AIController*>(m_dung),
                                             static_cast<AIController*>(m_quest)})
                if (OneIn(2))
                    controller->AddObject(being->GetId());
        }
        // Recorded after all joins and before the first tick, because a join may add or correct
        // levels. Entry i belongs to object i, which the check after the ticks relies on.
        std::vector<std::vector<HashKey>> finite;
        for (const GameObjectPtr& being : beings)
            finite.push_back(FiniteLevels(being));
        for (std::size_t tick = 1 + Below(4); tick > 0 && !HasFailure(); --tick)
        {
            AITIME()->IncCount();
            for (const GameObjectPtr& being : beings)
            {
                // The need controller updates each object on each tick, while the others are
                // called at random, so their updates come with gaps.
                m_need->OnUpdate(being);
                if (OneIn(2))
                    m_position->OnUpdate(being);
                if (OneIn(2))
                    m_dung->OnUpdate(being);
                if (OneIn(2))
                {
                    const int32 events[] = {-1, 0, 1, 2, 3, 7};
                    const int32 states[] = {-1, 0, 1, 2, 3, 4, 5, 16, 18, 22, 99};
                    // Events and states are drawn separately and the message is null, so the
                    // handler also meets pairs and numbers that it has no branch for.
                    m_quest->HandleState(being, Pick(events), nullptr, Pick(states));
                }
                NeedCode starving = static_cast<NeedCode>(0);
                NeedController::FindStarvingFood(being, starving, AnyFloat());
                NeedController::IsThirsty(being, AnyFloat());
                NeedController::IsSuckling(being);
            }
            m_need->Update();
        }
        // A level that has been removed meanwhile is passed over. For those still there only NaN
        // counts as a failure.
        for (std::size_t i = 0; i < beings.size(); ++i)
            for (const HashKey key : finite[i])
                if (beings[i]->HasVariable<float>(key))
                {
                    EXPECT_FALSE(std::isnan(beings[i]->GetVariable<float>(key)))
                        << "level " << HashKeyCache::GetName(key) << " of " << beings[i]->GetId();
                }
        // Half of the departures happen here, some of them from controllers the object never
        // joined. RemoveCaseObjects takes care of the ids that are still listed.
        for (const GameObjectPtr& being : beings)
            for (AIController* controller : {static_cast<AIController*>(m_need), static_cast<AIController*>(m_position),
                                             static_cast<AIController*>(m_dung), static_cast<AIController*>(m_quest)})
                if (OneIn(2))
                    controller->RemoveObject(being->GetId());
        // The network role outlives the case, so it is put back to neither client nor replay
        // before a case of another kind runs with it.
        m_network.Set(false, false);
    }

    // --- successor lists ---
    void SweepSuccessors()
    {
        std::set<WString> targets;
        const int32 budgets[] = {-5, 0, 1, 2, 16, 1000};
        int32 budget = Pick(budgets);
        // Kept aside because the walk counts the budget down.
        const int32 start = budget;
        CollectSuccessors(Pick(kSuccessors), OneIn(4) ? u"nowhere" : u"props", targets, budget);
        // Of all the names the lists in props mention, self, pa, pb, fan and wide have entries,
        // which makes five at most. The folder nowhere has none.
        EXPECT_LE(targets.size(), 5u);
        // A budget of -5 or 0 is spent before the first step, so no successor may be collected.
        if (start <= 0)
        {
            EXPECT_TRUE(targets.empty());
        }
        targets.clear();
        CollectEmitterTargets(u"emitter", u"props", targets);
        // The emitter names nothere directly and fan names it again. It has no entry, so it must
        // not appear by either way.
        EXPECT_EQ(targets.count(u"props\\nothere"), 0u);
    }

    void RunCase()
    {
        m_host.players = 4;
        switch (Below(4))
        {
        case 0:
            SweepNameBlock();
            break;
        case 1:
            SweepStaff();
            break;
        case 2:
            SweepNeeds();
            break;
        default:
            SweepSuccessors();
            break;
        }
        // SweepNameBlock may have changed the count and can return early at several places, so it
        // is put right here and not there.
        m_host.players = 4;
    }
    void RemoveCaseObjects()
    {
        // The ids are copied before the loop, because RemoveObject changes the list it would
        // otherwise be walking. The controllers let go first, while the objects can still be
        // looked up.
        for (AIController* controller : {static_cast<AIController*>(m_need), static_cast<AIController*>(m_position),
                                         static_cast<AIController*>(m_dung), static_cast<AIController*>(m_quest),
                                         static_cast<AIController*>(m_staff)})
            for (const uint32 id : STDvector<uint32>(controller->GetObjectIds()))
                controller->RemoveObject(id);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The avatars went with the other objects, and a staff case may have changed their scales.
        // Four new ones are put in the host's map, so the next case does not read the old values.
        for (int32 player = 0; player < 4; ++player)
        {
            GameObjectPtr avatar = Make(ToWide(stafftest::kThemes[player]).c_str(), u"user");
            avatar->GetVariable<int32>(PLAYERNUMBER) = player;
            m_host.avatars[player] = avatar;
        }
        StaffAIController::ResetNamePools();
    }

    peopletest::RolesApplication m_network;
    NeedController* m_need = nullptr;
    NeedPositionController* m_position = nullptr;
    ShitEmitterController* m_dung = nullptr;
    QuestActorController* m_quest = nullptr;
    StaffAIController* m_staff = nullptr;
    peopletest::RecordingActorController* m_own = nullptr;
    // Seeded again for each case, and the source of the fixture's own random choices.
    std::mt19937 m_random;
    std::vector<std::vector<uint8_t>> m_samples;
    std::vector<std::vector<testsupport::DamageCase>> m_plans;
    // Filled by CheckCrews and never emptied, as the run stops at the first case that puts an id
    // in it.
    std::set<uint32> m_repeatedCrews;
};

TEST_F(PeopleSweep, DamagedSamplesOnlyFinishAndKeepTheFallbacks)
{
    const char* count = std::getenv("SKYROUTE_PEOPLE_SWEEP");
    const char* first = std::getenv("SKYROUTE_PEOPLE_SWEEP_FIRST");
    // Text that is no number reads as 0, so such a count runs no case. With a first case of 57 and
    // a count of 1, case 57 runs alone.
    const long cases = count ? std::atol(count) : 200;
    const long start = first ? std::atol(first) : 0;
    // Ends with the first failing case, whose number stands in the trace.
    for (long c = start; c < start + cases && !HasFailure(); ++c)
    {
        SCOPED_TRACE("case " + std::to_string(c));
        // The product is taken in unsigned 32-bit arithmetic, where wrapping is well defined, and
        // puts neighbouring cases far apart: case 0 gives 100, case 1 gives 2654435861 and case 2
        // wraps to 1013904326.
        m_random.seed(static_cast<uint32>(c) * 2654435761u + 100u);
        // This generator is separate from the fixture's, and the code under test may draw from it,
        // so it needs a seed of its own for a case to repeat.
        MTRand::Instance()->Seed(static_cast<uint32>(c));
        RunCase();
        // Runs after a failed case too, since a fatal failure inside a sweep only leaves that
        // function.
        RemoveCaseObjects();
        EXPECT_TRUE(m_repeatedCrews.empty()) << "a crew lists a member twice";
    }
}
} // namespace peoplesweep
