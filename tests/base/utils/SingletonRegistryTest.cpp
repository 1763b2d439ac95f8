/*
 * Checks the order and ownership rules of singleton teardown, and how an application run starts,
 * loops, fails and ends. The probes and the scripted application write what happens to them into
 * two globals, and the tests compare that record with the expected order. Both globals outlive the
 * objects, which lets a destructor's entry be read afterwards, but they also carry over between
 * tests, so a test that reads one resets it first. The registry is shared by the whole process
 * too, so tests tear down the singletons they made.
 */
#include <gtest/gtest.h>
#include <new>

#include <string>
#include <vector>

#include "base/utils/BaseApplication.h"
#include "base/utils/Singleton.h"
#include "base/utils/SingletonRegistry.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"
#include "platform/win32/Win32.h"

namespace
{
std::vector<std::string> g_destroyed;

// Each letter makes a separate type and so a separate instance; its destructor adds the letter to
// g_destroyed.
template <char Name>
class Probe : public Singleton<Probe<Name>>
{
public:
    ~Probe() override { g_destroyed.push_back(std::string(1, Name)); }
};

// A singleton whose destructor uses another one for the first time.
class UsesLate : public Singleton<UsesLate>
{
public:
    ~UsesLate() override { Probe<'L'>::Instance(); }
};

// Not a Singleton: it never unregisters itself, and its Destroy only counts, so calls shows how
// often a teardown reached it.
struct Plain
{
    int calls = 0;
    void Destroy() { ++calls; }
};
} // namespace

TEST(SingletonRegistry, TearsDownNewestFirstAndRecreatesOnUse)
{
    g_destroyed.clear();
    Probe<'A'>* a = Probe<'A'>::Instance();
    Probe<'B'>::Instance();
    Probe<'C'>::Instance();
    EXPECT_EQ(a, Probe<'A'>::Instance());
    SingletonRegistry::DestroyAll();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(Probe<'A'>::Exists());
    EXPECT_FALSE(SingletonRegistry::IsRegistered(a));

    // A destroyed system is created afresh and registered again.
    Probe<'A'>::Instance();
    EXPECT_TRUE(Probe<'A'>::Exists());
    SingletonRegistry::DestroyAll();
}

TEST(SingletonRegistry, SingletonFirstUsedDuringTeardownSurvivesIt)
{
    g_destroyed.clear();
    UsesLate::Instance();
    // This teardown runs the destructor of UsesLate, which creates L while the teardown is still
    // under way. The empty list below shows that L was not destroyed in that pass; the second one
    // takes it.
    SingletonRegistry::DestroyAll();
    EXPECT_FALSE(UsesLate::Exists());
    EXPECT_TRUE(Probe<'L'>::Exists());
    EXPECT_TRUE(g_destroyed.empty());
    SingletonRegistry::DestroyAll();
    EXPECT_EQ(g_destroyed, std::vector<std::string>{"L"});
}

TEST(SingletonRegistry, DuplicateRegistrationKeepsOneEntry)
{
    Plain object;
    auto* first = NewCallback<MethodCallback<Plain>>(&object, &Plain::Destroy);
    auto* second = NewCallback<MethodCallback<Plain>>(&object, &Plain::Destroy);
    // The count may include entries from earlier tests, so the check below is relative to this
    // value.
    const uint32_t before = SingletonRegistry::GetCount();
    EXPECT_TRUE(SingletonRegistry::Register(&object, first));
    EXPECT_FALSE(SingletonRegistry::Register(&object, second));
    EXPECT_EQ(SingletonRegistry::GetCount(), before + 1);
    // Registration is keyed by the object, so the second callback was refused and still belongs to
    // the caller.
    FreeCallback(second);
    // Unregister frees the callback; the teardown then skips the dead entry.
    SingletonRegistry::Unregister(&object);
    SingletonRegistry::DestroyAll();
    EXPECT_EQ(object.calls, 0);
}

TEST(SingletonRegistry, ForgettingEmptyEntriesKeepsTheLiveOnesInOrder)
{
    // Starts from an empty table, because the counts below are absolute.
    SingletonRegistry::DestroyAll();
    SingletonRegistry::ForgetEmptyEntries();
    g_destroyed.clear();
    Probe<'A'>::Instance();
    Probe<'B'>::Instance();
    Probe<'C'>::Instance();
    Probe<'B'>::Instance()->Destroy();
    SingletonRegistry::ForgetEmptyEntries();
    EXPECT_EQ(SingletonRegistry::GetCount(), 2u);
    SingletonRegistry::DestroyAll();
    // B comes first from its own Destroy call; the teardown then takes C before A, newest first.
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"B", "C", "A"}));
    SingletonRegistry::ForgetEmptyEntries();
    EXPECT_EQ(SingletonRegistry::GetCount(), 0u);
}

TEST(SingletonRegistry, TeardownFreesCallbackOfObjectThatDoesNotUnregister)
{
    Plain object;
    SingletonRegistry::Register(&object, NewCallback<MethodCallback<Plain>>(&object, &Plain::Destroy));
    SingletonRegistry::DestroyAll();
    EXPECT_EQ(object.calls, 1);
    SingletonRegistry::DestroyAll(); // callback gone: not invoked again
    EXPECT_EQ(object.calls, 1);
    SingletonRegistry::Unregister(&object);
}

TEST(SingletonRegistry, The256thRegistrationInTheProcessIsIgnored)
{
    // The count never shrinks, so this runs in a child process of its own.
    EXPECT_EXIT(
        {
            static Plain objects[300];
            for (Plain& o : objects)
            {
                // 300 objects overfill a table of 255 whatever it already held. Starting empty,
                // objects 0 to 254 get in and the other 45 are refused, so their callbacks are
                // freed here.
                auto* cb = NewCallback<MethodCallback<Plain>>(&o, &Plain::Destroy);
                if (!SingletonRegistry::Register(&o, cb))
                    FreeCallback(cb);
            }
            const bool full = SingletonRegistry::GetCount() == 255 && !SingletonRegistry::IsRegistered(&objects[299]);
            testsupport::ExitChild(full ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A sweep whose cases each remake a system runs more cases than the table has places: the
// system of the last case is still registered, so the test's teardown destroys it rather
// than leave it, built on the last damaged copy, to the next test.
TEST(SingletonRegistry, ASweepThatRemakesASystemPerCaseLeavesItsLastOneRegistered)
{
    const std::vector<std::uint8_t> file(100, 'x');
    testsupport::DamagePlanOptions options;
    options.budget = 400;
    const std::size_t cases = testsupport::RunDamageSweep(file, options, [](const auto&, const auto&) {
        // Exists is asked first because Instance would create a system just to destroy it.
        if (Probe<'W'>::Exists())
            Probe<'W'>::Instance()->Destroy();
        Probe<'W'>::Instance();
    });
    // With fewer cases the table could not run out, and the check below would prove nothing.
    ASSERT_GT(cases, SingletonRegistry::kMaxEntries);
    EXPECT_TRUE(SingletonRegistry::IsRegistered(Probe<'W'>::Instance()));
    testsupport::TearDownSingletons();
    EXPECT_FALSE(Probe<'W'>::Exists());
}

namespace
{
// The defaults describe a good run of three ticks; a test changes what should go wrong. The
// application records a call before it throws, so the failing one appears in calls as well.
struct Script
{
    bool initializeResult = true;
    bool throwInInitialize = false;
    bool throwInTick = false;
    int ticksBeforeQuit = 3;
    std::vector<std::string> calls;
};
Script g_script;

class ScriptedApp : public BaseApplication
{
public:
    ~ScriptedApp() override { g_script.calls.push_back("delete"); }
    bool Initialize() override
    {
        g_script.calls.push_back("initialize");
        if (g_script.throwInInitialize)
            throw std::runtime_error("boom");
        return g_script.initializeResult;
    }
    void Shutdown() override { g_script.calls.push_back("shutdown"); }
    void Tick() override
    {
        g_script.calls.push_back("tick");
        if (g_script.throwInTick)
            throw std::bad_alloc();
        // Goes from 3 to 0 and quits on the third tick without asking. A start value of 0 would
        // step past zero and not quit.
        if (--g_script.ticksBeforeQuit == 0)
            Quit(false);
    }
};

BaseApplication* MakeScripted()
{
    return new ScriptedApp();
}
} // namespace

TEST(RunApplication, RunsTheLoopUntilQuitThenTearsDown)
{
    g_script = Script{};
    g_destroyed.clear();
    Probe<'S'>::Instance();
    EXPECT_EQ(RunApplication(&MakeScripted), 0);
    EXPECT_EQ(g_script.calls,
              (std::vector<std::string>{"initialize", "tick", "tick", "tick", "shutdown", "delete"}));
    EXPECT_EQ(g_destroyed, std::vector<std::string>{"S"});
    EXPECT_EQ(GetBaseApplication(), nullptr);
}

TEST(RunApplication, FailedStartStillShutsDownAndReportsFailure)
{
    g_script = Script{};
    g_script.initializeResult = false;
    g_destroyed.clear();
    Probe<'F'>::Instance();
    // The exit code tells the endings apart: 0 after a normal quit, 1 for a failed start, 2 for an
    // escaped exception.
    EXPECT_EQ(RunApplication(&MakeScripted), 1);
    EXPECT_EQ(g_script.calls, (std::vector<std::string>{"initialize", "shutdown", "delete"}));
    EXPECT_EQ(g_destroyed, std::vector<std::string>{"F"});
}

// The exception is reported, and the application is still shut down, deleted and its
// singletons torn down; the exit code says what happened.
TEST(RunApplication, EscapedExceptionIsReportedThenTheApplicationShutsDown)
{
    // Static, because a lambda without captures can't reach an ordinary local variable.
    static std::u16string s_caption;
    win32::SetMessageBoxHandler([](std::u16string_view, std::u16string_view caption, uint32_t) {
        s_caption = caption;
        return int(win32::IDOK);
    });
    // The first case throws a runtime_error from Initialize, the second a bad_alloc from Tick.
    // Their captions differ, so one left over from the first case can't pass for the second's.
    struct Case
    {
        bool inInitialize;
        const char16_t* caption;
        std::vector<std::string> calls;
    } cases[] = {
        {true, u"exception raised.", {"initialize", "shutdown", "delete"}},
        {false, u"bad alloc exception raised", {"initialize", "tick", "shutdown", "delete"}},
    };
    for (const Case& c : cases)
    {
        g_script = Script{};
        g_script.throwInInitialize = c.inInitialize;
        g_script.throwInTick = !c.inInitialize;
        g_destroyed.clear();
        Probe<'E'>::Instance();
        EXPECT_EQ(RunApplication(&MakeScripted), 2);
        EXPECT_EQ(s_caption, c.caption);
        EXPECT_EQ(g_script.calls, c.calls);
        EXPECT_EQ(g_destroyed, std::vector<std::string>{"E"});
        EXPECT_EQ(GetBaseApplication(), nullptr);
    }
    win32::SetMessageBoxHandler(nullptr);
}

TEST(BaseApplication, QuitAsksOnlyWhenRunning)
{
    struct App : BaseApplication
    {
        bool Initialize() override { return true; }
        void Shutdown() override {}
        void Tick() override {}
    } app;
    static int s_asked = 0;
    static int s_answer = win32::IDNO;
    win32::SetMessageBoxHandler([](std::u16string_view text, std::u16string_view caption, uint32_t) {
        ++s_asked;
        EXPECT_EQ(text, u"Really want to quit?");
        EXPECT_EQ(caption, u"Quit?");
        return s_answer;
    });

    // No loop runs here; the flag is set by hand. Answering No leaves it set and Yes clears it,
    // which makes two questions in all, and the later calls add none.
    app.m_bRunning = true;
    app.Quit(true); // answered No: keeps running
    EXPECT_TRUE(app.m_bRunning);
    s_answer = win32::IDYES;
    app.Quit(true);
    EXPECT_FALSE(app.m_bRunning);
    EXPECT_EQ(s_asked, 2);

    app.Quit(true); // not running: nothing to ask
    EXPECT_EQ(s_asked, 2);
    app.m_bRunning = true;
    app.Quit(false);
    EXPECT_FALSE(app.m_bRunning);
    EXPECT_EQ(s_asked, 2);
    win32::SetMessageBoxHandler(nullptr);
}
