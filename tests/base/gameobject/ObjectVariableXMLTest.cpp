/*
 * Saves object variables to XML and loads them back, comparing the values, the written text and
 * the log records. A Sample is put on an object by Declare and checked by ExpectValues under the
 * same names, so the three have to stay in step. The fixture writes small data files and starts
 * the data service before a test makes its objects; SaveObject and LoadObject share one framing of
 * tags. Path conversion goes through hooks on a shared ObjectHostDouble, which the fixture
 * remembers and puts back. The tests cover full round trips, exact output, names the data types
 * declare, damaged files and a data service that changes between saves.
 */
#include <string>
#include <tuple>

#include "base/gameobject/HashKeyCache.h"
#include "base/utils/XMLFile.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace objectvariablexmltest
{
using objecttest::LogCapture;

namespace
{
// One value of every kind of variable a save carries.
struct Sample
{
    // Field names double as variable names in Declare and ExpectValues. A field added here but not
    // there is simply never tested.
    int32 l = 0;
    int16 s = 0;
    int8 c = 0;
    uint32 ul = 0;
    uint16 us = 0;
    uint8 uc = 0;
    float f = 0;
    double d = 0;
    String st;
    WString wst;
    bool b = false;
    int64 ll = 0;
    NiPoint3 p;
    // The same C++ type as l, but declared with the kind VAR_INT; vi is the matching vector.
    int32 i = 0;
    AnimCode anim{};
    NeedCode need{};
    NiColorA color;
    NiRotMatrix turn;
    cPosition pos;
    STDvector<int32> vl;
    STDvector<int16> vs;
    STDvector<int8> vc;
    STDvector<uint32> vul;
    STDvector<uint16> vus;
    STDvector<uint8> vuc;
    STDvector<float> vf;
    STDvector<double> vd;
    STDvector<String> vst;
    STDvector<WString> vwst;
    STDvector<bool> vb;
    STDvector<int64> vll;
    STDvector<int32> vi;
    STDvector<AnimCode> vanim;
    STDvector<NeedCode> vneed;
};

// What an earlier save held: other values, other lengths.
Sample Earlier()
{
    // Lengths differ from Final in both directions: vl shrinks from five to none and vst from
    // three to two, while vb and vi grow from one to three. Updating a file in place therefore has
    // to drop old elements as well as add new ones.
    Sample v;
    v.l = 1;
    v.st = "old";
    v.vl = {1, 2, 3, 4, 5};
    v.vst = {"a", "b", "c"};
    v.vwst = {u"x", u"y", u"z"};
    v.vb = {false};
    v.vi = {9};
    return v;
}

// Values away from every default, in every range the tags must carry. Colour channels
// are 0 or 1, the values that survive the 8-bit packing unchanged.
Sample Final()
{
    Sample v;
    // The lowest int32, written as a subtraction because 2147483648 itself does not fit a 32-bit
    // int.
    v.l = -2147483647 - 1;
    v.s = -300;
    v.c = -3;
    // Above 2147483647, so reading it back as a signed number would not return it.
    v.ul = 4000000000u;
    v.us = 65535;
    v.uc = 200;
    v.f = 12.5f;
    v.d = -0.001;
    v.st = "two words";
    // Letters outside ASCII next to characters that XML reserves for markup.
    v.wst = u"Grüße <&>";
    v.b = true;
    v.ll = -1234567890123ll;
    v.p = NiPoint3(1.5f, -2, 3.25f);
    v.i = 77;
    v.anim = static_cast<AnimCode>(12);
    v.need = static_cast<NeedCode>(-4);
    v.color = NiColorA(1, 0, 1, 0);
    // Nine different entries, no real rotation, so that swapped rows and columns would show.
    v.turn = NiRotMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9.5f);
    v.pos = cPosition(-10, 20, 3);
    // Empty on purpose: where the file already holds five elements, none may come back.
    v.vl = {};
    v.vs = {-1, 258};
    // 258 is 0x0102, two different bytes, so a mix-up in byte order would turn it into 513.
    v.vc = {-128, 127};
    v.vul = {0, 4294967295u};
    v.vus = {7};
    v.vuc = {0, 255, 16};
    // 0.1f has no exact binary form and is compared exactly later, so rounding on the way through
    // the file would be noticed.
    v.vf = {0.1f, -1e30f};
    v.vd = {3.141592653589793};
    v.vst = {"alpha", "beta gamma"};
    v.vwst = {u"Äb"};
    v.vb = {true, false, true};
    // Bit 40 is lost if an element passes through 32 bits.
    v.vll = {1ll << 40};
    v.vi = {1, -2, 3};
    v.vanim = {static_cast<AnimCode>(5)};
    v.vneed = {static_cast<NeedCode>(6), static_cast<NeedCode>(7)};
    return v;
}

// Adds each field as a variable of the same name. It prepares the object to be saved and also the
// one to be loaded, since a load fills variables the object has and ignores most tags it has no
// variable for.
void Declare(GameObject& o, const Sample& v)
{
    o.AddVariable<int32>("l", v.l);
    o.AddVariable<int16>("s", v.s);
    o.AddVariable<int8>("c", v.c);
    o.AddVariable<uint32>("ul", v.ul);
    o.AddVariable<uint16>("us", v.us);
    o.AddVariable<uint8>("uc", v.uc);
    o.AddVariable<float>("f", v.f);
    o.AddVariable<double>("d", v.d);
    o.AddVariable<String>("st", v.st);
    o.AddVariable<WString>("wst", v.wst);
    o.AddVariable<bool>("b", v.b);
    o.AddVariable<int64>("ll", v.ll);
    o.AddVariable<NiPoint3>("p", v.p);
    // The second template argument sets the kind explicitly, which is what tells this int32 from
    // "l".
    o.AddVariable<int32, VAR_INT>("i", v.i);
    o.AddVariable<AnimCode>("anim", v.anim);
    o.AddVariable<NeedCode>("need", v.need);
    o.AddVariable<NiColorA>("color", v.color);
    o.AddVariable<NiRotMatrix>("turn", v.turn);
    o.AddVariable<cPosition>("pos", v.pos);
    o.AddVariable<STDvector<int32>>("vl", v.vl);
    o.AddVariable<STDvector<int16>>("vs", v.vs);
    o.AddVariable<STDvector<int8>>("vc", v.vc);
    o.AddVariable<STDvector<uint32>>("vul", v.vul);
    o.AddVariable<STDvector<uint16>>("vus", v.vus);
    o.AddVariable<STDvector<uint8>>("vuc", v.vuc);
    o.AddVariable<STDvector<float>>("vf", v.vf);
    o.AddVariable<STDvector<double>>("vd", v.vd);
    o.AddVariable<STDvector<String>>("vst", v.vst);
    o.AddVariable<STDvector<WString>>("vwst", v.vwst);
    o.AddVariable<STDvector<bool>>("vb", v.vb);
    o.AddVariable<STDvector<int64>>("vll", v.vll);
    o.AddVariable<STDvector<int32>, VAR_INT_VECTOR>("vi", v.vi);
    o.AddVariable<STDvector<AnimCode>>("vanim", v.vanim);
    o.AddVariable<STDvector<NeedCode>>("vneed", v.vneed);
}

// Reads each variable with the type and kind Declare gave it. Floats and doubles are compared
// exactly, without a tolerance, so the file has to carry enough digits or bytes to rebuild them.
void ExpectValues(GameObject& o, const Sample& v)
{
    EXPECT_EQ(o.GetVariable<int32>("l"), v.l);
    EXPECT_EQ(o.GetVariable<int16>("s"), v.s);
    EXPECT_EQ(o.GetVariable<int8>("c"), v.c);
    EXPECT_EQ(o.GetVariable<uint32>("ul"), v.ul);
    EXPECT_EQ(o.GetVariable<uint16>("us"), v.us);
    EXPECT_EQ(o.GetVariable<uint8>("uc"), v.uc);
    EXPECT_EQ(o.GetVariable<float>("f"), v.f);
    EXPECT_EQ(o.GetVariable<double>("d"), v.d);
    EXPECT_EQ(o.GetVariable<String>("st"), v.st);
    EXPECT_EQ(o.GetVariable<WString>("wst"), v.wst);
    EXPECT_EQ(o.GetVariable<bool>("b"), v.b);
    EXPECT_EQ(o.GetVariable<int64>("ll"), v.ll);
    EXPECT_EQ(o.GetVariable<NiPoint3>("p"), v.p);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((o.GetVariable<int32, VAR_INT>("i")), v.i);
    EXPECT_EQ(o.GetVariable<AnimCode>("anim"), v.anim);
    EXPECT_EQ(o.GetVariable<NeedCode>("need"), v.need);
    const NiColorA& color = o.GetVariable<NiColorA>("color");
    EXPECT_TRUE(color.r == v.color.r && color.g == v.color.g && color.b == v.color.b && color.a == v.color.a);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(o.GetVariable<NiRotMatrix>("turn").GetEntry(row, column), v.turn.GetEntry(row, column));
    EXPECT_EQ(o.GetVariable<cPosition>("pos"), v.pos);
    EXPECT_EQ(o.GetVariable<STDvector<int32>>("vl"), v.vl);
    EXPECT_EQ(o.GetVariable<STDvector<int16>>("vs"), v.vs);
    EXPECT_EQ(o.GetVariable<STDvector<int8>>("vc"), v.vc);
    EXPECT_EQ(o.GetVariable<STDvector<uint32>>("vul"), v.vul);
    EXPECT_EQ(o.GetVariable<STDvector<uint16>>("vus"), v.vus);
    EXPECT_EQ(o.GetVariable<STDvector<uint8>>("vuc"), v.vuc);
    EXPECT_EQ(o.GetVariable<STDvector<float>>("vf"), v.vf);
    EXPECT_EQ(o.GetVariable<STDvector<double>>("vd"), v.vd);
    EXPECT_EQ(o.GetVariable<STDvector<String>>("vst"), v.vst);
    EXPECT_EQ(o.GetVariable<STDvector<WString>>("vwst"), v.vwst);
    EXPECT_EQ(o.GetVariable<STDvector<bool>>("vb"), v.vb);
    EXPECT_EQ(o.GetVariable<STDvector<int64>>("vll"), v.vll);
    EXPECT_EQ((o.GetVariable<STDvector<int32>, VAR_INT_VECTOR>("vi")), v.vi);
    EXPECT_EQ(o.GetVariable<STDvector<AnimCode>>("vanim"), v.vanim);
    EXPECT_EQ(o.GetVariable<STDvector<NeedCode>>("vneed"), v.vneed);
}

// A path the test's mesh turns into bytes and back.
struct BytePath : PathEnginePath
{
    // Takes the bytes that stand for the whole path; ReadPath builds one from what a load
    // delivers.
    explicit BytePath(String bytes) : m_bytes(std::move(bytes)) {}
    // The path deletes itself, so it may only be created with new.
    void destroy() override { delete this; }
    // The geometry is stubbed out: the tests look at nothing but m_bytes.
    std::int32_t size() override { return 0; }
    cPosition position(std::int32_t) override { return cPosition(); }
    std::uint32_t length() override { return 0; }
    String m_bytes;
};
// Installed as the pathWriter hook. The cast holds only because the paths in these tests are
// BytePath objects.
bool WritePath(const PathEnginePath* path, String& bytes)
{
    bytes = static_cast<const BytePath*>(path)->m_bytes;
    return true;
}
// Installed as the pathReader hook. The result is made with new, as destroy() requires.
PathEnginePath* ReadPath(const String& bytes)
{
    return new BytePath(bytes);
}

// Records are wide, so they are narrowed before the search for a plain substring.
bool Contains(const WString& record, const std::string& part)
{
    return LogCapture::Narrow(record).find(part) != std::string::npos;
}

// Counts the captured console records that contain part. Tests create their LogCapture before the
// load whose records they want to count.
int CountRecords(const std::string& part)
{
    int count = 0;
    for (const WString& record : LogCapture::Console())
        count += Contains(record, part) ? 1 : 0;
    return count;
}

// The data entry props\kiosk, whose "maxspeed" the data types declare.
class ObjectVariableXMLTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The host double is shared, so its hooks outlive the test; they are remembered here and
        // put back in TearDown.
        m_writer = ObjectHostDouble::Shared().pathWriter;
        m_reader = ObjectHostDouble::Shared().pathReader;
        // Each line declares a name and its type. Of these names only maxspeed also gets a value
        // for the kiosk, so a new kiosk does not carry the others until a test or a load adds
        // them.
        WriteData("datatypes.ini", "maxspeed = float\nappstate = string\nhomeportname = string\nsatpesade = float\n"
                                  "experiencelevelcare = ushort\nnosabotage = bool\nnorandomevents = bool\n"
                                  "colorfortexset0 = color4\nopen = bool\n");
        WriteData("props/kiosk.ini", "maxspeed = 12.5\n");
        // Comes after both files are written, because the service takes its declarations and
        // values from them.
        StartData();
    }
    void TearDown() override
    {
        // The hooks go back even if a test changed only one of them or ended early on a failed
        // ASSERT.
        ObjectHostDouble::Shared().pathWriter = m_writer;
        ObjectHostDouble::Shared().pathReader = m_reader;
        DataTreeTest::TearDown();
    }

    // One object per tag, as the location files frame it.
    static bool SaveObject(XMLFile& file, const GameObject& object)
    {
        // Each step runs only if the ones before it succeeded.
        bool ok = file.EnterTag("objects") && file.EnterTag("0");
        // The id is written just so that LoadObject can look for it; its value is not compared.
        ok = ok && XML::Write<uint32>("id", file, 17) &&
             XML::Write<String>("name", file, ToNarrow(object.GetName())) &&
             XML::Write<String>("folder", file, ToNarrow(object.GetFolder())) && object.SaveVariables(file);
        // ok stands last so that the tags are left even when a write failed; put first, it would
        // skip both LeaveTag calls.
        return file.LeaveTag() && file.LeaveTag() && ok;
    }

    // The object back from its name and folder, with the declarations the game would
    // give it; false when the framing is missing.
    static GameObjectPtr LoadObject(const WString& path, const Sample& declared, int32 version = 67)
    {
        // Rebuilds the object in the order that loading needs: create it from its name and folder,
        // declare its variables, then read their values. Callers pass a default Sample as
        // declared, so a value that matches later must have come from the file.
        XMLFile file;
        if (!file.Open(path, XMLFile::MODE_READ) || !file.EnterTag("objects") || !file.EnterTag("0"))
            return GameObjectPtr();
        String name;
        String folder;
        file.Read<String>("name", &name);
        file.Read<String>("folder", &folder);
        GameObjectPtr object(GameObject::New(ToWide(name), ToWide(folder), true));
        Declare(*object, declared);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(object->LoadVariables(file, version));
        // "id" is a child of the object's tag, so finding it here shows that LoadVariables left
        // every tag it entered.
        EXPECT_EQ(file.GetCurrentNode()->count("id"), 1u) << "the object's tag is current again";
        return object;
    }

    GameObjectPtr Kiosk(const Sample& values)
    {
        // Created with true, the kiosk gets maxspeed = 12.5 from its data entry, in addition to
        // the variables declared here.
        GameObjectPtr object(GameObject::New(u"kiosk", u"props", true));
        Declare(*object, values);
        return object;
    }

    // A kiosk saved with name at saved, then loaded over one that has it at preset: once as
    // written, once from the file without the variable's tag (a file written before it was
    // kept). Each load's value, with no record naming the variable.
    template <class T> void LoadOverPreset(const char* name, const T& saved, const T& preset, const std::string& tag)
    {
        // tag must be the element exactly as the save writes it, for example <open.b>1</open.b>,
        // since it is found and cut out as text. saved and preset have to differ, or the two
        // passes could not be told apart.
        const std::string fsPath = m_folder + "/state.xml";
        GameObjectPtr object = Kiosk(Final());
        object->AddVariable<T>(name, saved);
        {
            // The block ends the writing file before the same path is opened for reading.
            XMLFile file;
            ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_WRITE));
            ASSERT_TRUE(SaveObject(file, *object));
            ASSERT_TRUE(file.Close());
        }
        // The order matters: the first pass needs the tag, and the second removes it from the same
        // file for good.
        for (const bool kept : {true, false})
        {
            SCOPED_TRACE(std::string(name) + (kept ? " kept" : " in an older file"));
            if (!kept)
            {
                std::string text = testsupport::ReadFile(fsPath);
                const std::size_t at = text.find(tag);
                // Guards the cut below: a tag spelled differently from the saved one fails here,
                // where otherwise the second pass would prove nothing.
                ASSERT_NE(at, std::string::npos);
                testsupport::WriteFile(fsPath, text.erase(at, tag.size()));
            }
            LogCapture log;
            XMLFile file;
            ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_READ));
            ASSERT_TRUE(file.EnterTag("objects") && file.EnterTag("0"));
            // Declares only the variable under test. The sample's tags in the file have no
            // counterpart on this object.
            GameObjectPtr loaded(GameObject::New(u"kiosk", u"props", true));
            loaded->AddVariable<T>(name, preset);
            EXPECT_TRUE(loaded->LoadVariables(file, 67));
            EXPECT_EQ(loaded->GetVariable<T>(name), kept ? saved : preset);
            // Holds for both passes: neither reading the value nor missing its tag may log a
            // record that names the variable.
            EXPECT_EQ(CountRecords(name), 0);
        }
    }

    // Taking the type from the double keeps the copy in step with the hook it saves.
    decltype(ObjectHostDouble::pathWriter) m_writer = nullptr;
    decltype(ObjectHostDouble::pathReader) m_reader = nullptr;
};

// Runs the same round trip through each writing mode. Only the update modes start from a file that
// already holds the object.
TEST_F(ObjectVariableXMLTest, EveryVariableSurvivesEachWayOfWriting)
{
    struct Way
    {
        const char* name;
        int32 mode;
        bool compress;
    };
    for (const Way& way :
         {Way{"write", XMLFile::MODE_WRITE, false}, Way{"update", XMLFile::MODE_UPDATE, false},
          Way{"compressed update", XMLFile::MODE_UPDATE, true}, Way{"stream", XMLFile::MODE_STREAM, false}})
    {
        SCOPED_TRACE(way.name);
        const std::string fsPath = m_folder + "/" + way.name + ".xml";
        const WString path = Sys(fsPath);
        if (way.mode == XMLFile::MODE_UPDATE)
        {
            // The file already holds this object with other values and longer vectors.
            XMLFile earlier;
            ASSERT_TRUE(earlier.Open(path, XMLFile::MODE_WRITE));
            ASSERT_TRUE(SaveObject(earlier, *Kiosk(Earlier())));
            ASSERT_TRUE(earlier.Close());
        }
        GameObjectPtr saved = Kiosk(Final());
        // A changed data value must not reach the file: the loaded kiosk shows 12.5 again, not 99.
        saved->GetVariable<float>("maxspeed") = 99.0f;
        // Declare does not know this name, so the loaded object has no variable for the tag.
        saved->AddVariable<int32>("extra", 5);
        {
            XMLFile file;
            ASSERT_TRUE(file.Open(path, way.mode));
            ASSERT_TRUE(SaveObject(file, *saved));
            // Compression is a flag of the document and has to be set before Close, after which
            // the file is read back.
            file.GetDocument().m_bCompress = way.compress;
            ASSERT_TRUE(file.Close());
        }
        // rfind with position 0 can match only at the start, so this asks whether the file begins
        // with COMP, which must be true for the compressed way alone.
        EXPECT_EQ(testsupport::ReadFile(fsPath).rfind("COMP", 0) == 0, way.compress);

        // Loaded over default values, so the comparison with Final cannot pass on what was there
        // before.
        const GameObjectPtr loaded = LoadObject(path, Sample());
        ASSERT_TRUE(loaded);
        ExpectValues(*loaded, Final());
        EXPECT_EQ(loaded->GetVariable<float>("maxspeed"), 12.5f) << "data values come from the data";
        EXPECT_FALSE(loaded->HasVariable<int32>("extra")) << "a tag the object lacks is ignored";
        EXPECT_EQ(testsupport::ReadFile(fsPath).find("maxspeed"), std::string::npos);
    }
}

// Pins the written text character by character, then loads part of it into an object with fewer
// variables.
TEST_F(ObjectVariableXMLTest, CompoundsColoursAndVectorsHaveTheirWrittenForm)
{
    GameObjectPtr object(GameObject::New(u"sign", u"props", false));
    object->AddVariable<int32, VAR_INT>("n", 7);
    // Packed into one number with a byte per channel, alpha first, then red, green and blue.
    // Fractions are cut off: 0.5 * 255 = 127.5 gives 7f and 0.25 * 255 = 63.75 gives 3f.
    object->AddVariable<NiColorA>("tint", NiColorA(1.0f, 0.5f, 0.25f, 1.0f));
    // Unlike the four-channel colour it is written as three floats, so 1.5 survives although it
    // lies beyond what a byte channel can hold.
    object->AddVariable<NiColor>("glow", NiColor(0.5f, 1.5f, 0.0f));
    object->AddVariable<NiRotMatrix>("turn", NiRotMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9));
    // An empty vector is still written, with size 0 and an empty payload, so that a load can tell
    // it from a missing one.
    object->AddVariable<STDvector<int32>>("hits", STDvector<int32>());
    object->AddVariable<STDvector<String>>("tags", STDvector<String>{"a"});
    const std::string fsPath = m_folder + "/sign.xml";
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_STREAM));
        ASSERT_TRUE(file.EnterTag("0"));
        ASSERT_TRUE(object->SaveVariables(file));
        ASSERT_TRUE(file.LeaveTag());
        ASSERT_TRUE(file.Close());
    }
    // The order is not the one in which the variables were added: turn comes before tint. The
    // suffix after the dot gives the type of the value. Numeric vectors put their elements into
    // one btag, whereas string vectors write one numbered tag for each element.
    EXPECT_EQ(testsupport::ReadFile(fsPath), "<0>\n"
                                             " <n.l>7</n.l>\n"
                                             " <turn>\n"
                                             "  <0x0.f>1</0x0.f>\n  <0x1.f>2</0x1.f>\n  <0x2.f>3</0x2.f>\n"
                                             "  <1x0.f>4</1x0.f>\n  <1x1.f>5</1x1.f>\n  <1x2.f>6</1x2.f>\n"
                                             "  <2x0.f>7</2x0.f>\n  <2x1.f>8</2x1.f>\n  <2x2.f>9</2x2.f>\n"
                                             " </turn>\n"
                                             " <tint.ul>4294934335</tint.ul>\n" // ff ff 7f 3f
                                             " <glow>\n"
                                             "  <r.f>0.5</r.f>\n  <g.f>1.5</g.f>\n  <b.f>0</b.f>\n"
                                             " </glow>\n"
                                             " <hits>\n"
                                             "  <size.l>0</size.l>\n"
                                             "  <btag.vl></btag.vl>\n"
                                             " </hits>\n"
                                             " <tags>\n"
                                             "  <size.l>1</size.l>\n"
                                             "  <0.st>a</0.st>\n"
                                             " </tags>\n"
                                             "</0>\n");

    GameObjectPtr loaded(GameObject::New(u"sign", u"props", false));
    loaded->AddVariable<NiColorA>("tint", NiColorA());
    // Starts with an element so that the saved empty vector has something to clear.
    loaded->AddVariable<STDvector<int32>>("hits", STDvector<int32>{4});
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_READ));
    ASSERT_TRUE(file.EnterTag("0"));
    EXPECT_TRUE(loaded->LoadVariables(file, 67));
    const NiColorA& tint = loaded->GetVariable<NiColorA>("tint");
    EXPECT_EQ(tint.r, 1.0f);
    // The packed byte comes back as 127 / 255, about 0.498, so a tint of 0.5 is not restored
    // exactly.
    EXPECT_EQ(tint.g, 127.0f / 255.0f);
    EXPECT_EQ(tint.b, 63.0f / 255.0f);
    EXPECT_EQ(tint.a, 1.0f);
    EXPECT_TRUE(loaded->GetVariable<STDvector<int32>>("hits").empty());
}

// A sun whose colours its location sets: they come back exactly, beyond 1 too, and a second
// save writes the same bytes as the first.
TEST_F(ObjectVariableXMLTest, TheSunsColoursRoundTripAsTheyAre)
{
    // Fractions without an exact binary form, plus channels above 1 that a packed byte could not
    // hold.
    const NiColor colours[] = {NiColor(0.35f, 0.35f, 0.35f), NiColor(1.25f, 0.8f, 0.75f), NiColor(0.0f, 0.1f, 2.0f)};
    const char* const names[] = {"ambient", "diffuse", "specular"};
    // With set false the sun gets a grey that equals none of the three colours, so a colour the
    // load skipped would be noticed.
    const auto sun = [&](bool set)
    {
        GameObjectPtr object(GameObject::New(u"master", u"light", false));
        for (int i = 0; i < 3; ++i)
            object->AddVariable<NiColor>(names[i], set ? colours[i] : NiColor(0.5f, 0.5f, 0.5f));
        return object;
    };
    // Writes the object and returns the file's text, which is read only after Close.
    const auto save = [&](const GameObject& object, const std::string& name)
    {
        XMLFile file;
        EXPECT_TRUE(file.Open(Sys(m_folder + "/" + name), XMLFile::MODE_WRITE));
        EXPECT_TRUE(SaveObject(file, object));
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(m_folder + "/" + name);
    };
    const std::string first = save(*sun(true), "first.xml");
    EXPECT_NE(first.find("<ambient>"), std::string::npos) << first;

    GameObjectPtr loaded = sun(false);
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(m_folder + "/first.xml"), XMLFile::MODE_READ));
    ASSERT_TRUE(file.EnterTag("objects") && file.EnterTag("0"));
    EXPECT_TRUE(loaded->LoadVariables(file, 70));
    for (int i = 0; i < 3; ++i)
    {
        const NiColor& colour = loaded->GetVariable<NiColor>(names[i]);
        EXPECT_TRUE(colour.r == colours[i].r && colour.g == colours[i].g && colour.b == colours[i].b) << names[i];
    }
    // Equal text shows more than equal colours: nothing drifts when a loaded sun is saved again.
    EXPECT_EQ(save(*loaded, "second.xml"), first);
}

TEST_F(ObjectVariableXMLTest, PathsTravelAsHexFromVersion67On)
{
    // Both directions go through the test's own functions, so no navigation mesh is needed.
    ObjectHostDouble::Shared().pathWriter = &WritePath;
    ObjectHostDouble::Shared().pathReader = &ReadPath;
    GameObjectPtr walker = Kiosk(Final());
    // The length is given because the first byte is zero; without it the string would end there
    // and be empty.
    walker->SetPath(new BytePath(String("\x00\x7f\xff", 3)));
    const std::string fsPath = m_folder + "/walker.xml";
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_STREAM));
        ASSERT_TRUE(SaveObject(file, *walker));
        ASSERT_TRUE(file.Close());
    }
    // Two lower-case hex digits for each byte, including the leading zero byte.
    EXPECT_NE(testsupport::ReadFile(fsPath).find("<path.st>007fff</path.st>"), std::string::npos);

    // The tag is in the file, but a load told that the file has version 66 does not take it.
    EXPECT_EQ(LoadObject(Sys(fsPath), Sample(), 66)->GetPath(), nullptr);
    const GameObjectPtr restored = LoadObject(Sys(fsPath), Sample(), 67);
    ASSERT_NE(restored->GetPath(), nullptr);
    EXPECT_EQ(static_cast<BytePath*>(restored->GetPath())->m_bytes, String("\x00\x7f\xff", 3));

    // Without a navigation mesh no path is written.
    ObjectHostDouble::Shared().pathWriter = nullptr;
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_STREAM));
    ASSERT_TRUE(SaveObject(file, *walker));
    ASSERT_TRUE(file.Close());
    // The walker still has its path here, so only the missing writer keeps it out. The search is
    // for the bare word, so no other name in the file may contain "path".
    EXPECT_EQ(testsupport::ReadFile(fsPath).find("path"), std::string::npos);
}

// The free game's switches and whether a shop or upgrade is open, declared by the data types,
// are the game's too: a save keeps them against the preset's, and a file written before they
// were lacks them quietly.
TEST_F(ObjectVariableXMLTest, TheGamesSwitchesAreKeptThoughTheDataTypesDeclareThem)
{
    // The expected tag is put together from the name, as in <open.b>1</open.b>. The preset is
    // false, so a value of true can only come from the file.
    for (const char* name : {"nosabotage", "norandomevents", "open"})
        LoadOverPreset<bool>(name, true, false, std::string("<") + name + ".b>1</" + name + ".b>");
}

// The state an actor is in and an airline's home airport are declared by the data types but
// set by the game: a save keeps them, or the loaded actor belongs to no location and a loaded
// airline's home moves to its preset's. Files written before they were kept lack them quietly.
TEST_F(ObjectVariableXMLTest, ValuesTheGameSetsAreKeptThoughTheDataTypesDeclareThem)
{
    // T is named explicitly because the tuples hold character pointers, which would not be deduced
    // as String. For the second entry the tag reads <homeportname.st>bkk</homeportname.st>.
    for (const auto& [name, saved, preset] : {std::tuple{"appstate", "airport", "lounge"},
                                               std::tuple{"homeportname", "bkk", "jfk"}})
        LoadOverPreset<String>(name, saved, preset, std::string("<") + name + ".st>" + saved + "</" + name + ".st>");
}

// The first texture set's colour is declared too, but the player sets it in the colour window:
// a save keeps it over the data's, and an older file without it loads quietly.
TEST_F(ObjectVariableXMLTest, ThePlayersFirstTextureColourIsKeptThoughTheDataTypesDeclareIt)
{
    // Opaque red packs to 0xffff0000, which is 4294901760 in the tag below. Its channels are 0 or
    // 1, so packing loses nothing and the loaded colour can equal the saved one.
    const NiColorA red(1.0f, 0.0f, 0.0f, 1.0f);
    LoadOverPreset<NiColorA>("colorfortexset0", red, NiColorA(1.0f, 1.0f, 1.0f, 1.0f),
                             "<colorfortexset0.ul>4294901760</colorfortexset0.ul>");
}

// The look chosen from the texture list is declared too, but the player paints it: a save
// keeps it over the data's (the default -1), and an older file without it loads quietly.
TEST_F(ObjectVariableXMLTest, ThePaintChosenFromTheTextureListIsKeptThoughTheDataTypesDeclareIt)
{
    LoadOverPreset<int32>("textureindex", 1, -1, "<textureindex.l>1</textureindex.l>");
}

// A trained feat and an experience level are the object's own, though declared: a save
// gives them to an object whose data lack them, and one without them gives none.
TEST_F(ObjectVariableXMLTest, GrownValuesJoinTheObjectTheFileHoldsThemFor)
{
    // Both passes write to this one path; the untrained save replaces the trained one.
    const std::string fsPath = m_folder + "/grown.xml";
    for (const bool trained : {true, false})
    {
        SCOPED_TRACE(trained ? "trained" : "untrained");
        GameObjectPtr saved = Kiosk(Final());
        if (trained)
        {
            saved->AddVariable<float>("satpesade", 0.6f);
            saved->AddVariable<uint16>("experiencelevelcare", 2);
        }
        {
            XMLFile file;
            ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_WRITE));
            ASSERT_TRUE(SaveObject(file, *saved));
            ASSERT_TRUE(file.Close());
        }
        LogCapture log;
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_READ));
        ASSERT_TRUE(file.EnterTag("objects") && file.EnterTag("0"));
        // Neither variable is declared on this object, so LoadVariables itself has to add them.
        // That sets these names apart from an ordinary tag the object lacks, which is ignored.
        GameObjectPtr loaded(GameObject::New(u"kiosk", u"props", true));
        EXPECT_TRUE(loaded->LoadVariables(file, 67));
        // ASSERT, because the values below can be read only if the variables exist.
        ASSERT_EQ(loaded->HasVariable<float>("satpesade"), trained);
        ASSERT_EQ(loaded->HasVariable<uint16>("experiencelevelcare"), trained);
        if (trained)
        {
            EXPECT_FLOAT_EQ(loaded->GetVariable<float>("satpesade", nullptr), 0.6f);
            EXPECT_EQ(loaded->GetVariable<uint16>("experiencelevelcare", nullptr), 2);
        }
        // "experiencelevel" is searched as a prefix, so a record about any name that starts with
        // it would count.
        EXPECT_EQ(CountRecords("satpesade") + CountRecords("experiencelevel"), 0);
        EXPECT_FLOAT_EQ(loaded->GetVariable<float>("maxspeed", nullptr), 12.5f) << "a data value stays the data's";
    }
}

TEST_F(ObjectVariableXMLTest, ADamagedSaveIsLoggedWithItsFileAndLeavesValuesAsTheyWere)
{
    // With a reader in place, a path that stays null is due to its bad hex and not to a missing
    // converter.
    ObjectHostDouble::Shared().pathReader = &ReadPath;
    const std::string fsPath = m_folder + "/damaged.xml";
    // Each block has one kind of damage: a position without its cell, a payload shorter than its
    // size, a huge and a negative size, a string vector without a size, one that claims far more
    // elements than it has, and a path with a digit that is not hex.
    testsupport::WriteFile(fsPath,
                           "<objects>\n<0>\n"
                           "<name.st>kiosk</name.st>\n<folder.st>props</folder.st>\n<id.ul>1</id.ul>\n"
                           "<spot>\n<x.l>4</x.l>\n<y.l>5</y.l>\n</spot>\n"
                           "<hits>\n<size.l>3</size.l>\n<btag.vl>0100000002000000</btag.vl>\n</hits>\n"
                           "<huge>\n<size.l>100000000</size.l>\n<btag.vl>01000000</btag.vl>\n</huge>\n"
                           "<below>\n<size.l>-1</size.l>\n<btag.vl></btag.vl>\n</below>\n"
                           "<names>\n<0.st>x</0.st>\n</names>\n"
                           "<many>\n<size.l>5000000</size.l>\n<0.wst>7800</0.wst>\n</many>\n"
                           "<path.st>7g</path.st>\n"
                           "</0>\n</objects>\n");
    // Each variable starts with a value of its own, so a partial write or a cleared vector would
    // be seen.
    GameObjectPtr object(GameObject::New(u"kiosk", u"props", true));
    object->AddVariable<cPosition>("spot", cPosition(1, 1, 1));
    object->AddVariable<STDvector<int32>>("hits", STDvector<int32>{7, 8, 9});
    object->AddVariable<STDvector<int32>>("huge", STDvector<int32>{5});
    object->AddVariable<STDvector<int32>>("below", STDvector<int32>{6});
    object->AddVariable<STDvector<String>>("names", STDvector<String>{"keep"});
    object->AddVariable<STDvector<WString>>("many", STDvector<WString>{u"keep"});

    LogCapture log;
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_READ));
    ASSERT_TRUE(file.EnterTag("objects") && file.EnterTag("0"));
    // Damage to single variables does not make the load fail; it still returns true.
    EXPECT_TRUE(object->LoadVariables(file, 67));

    // x and y are present in the file, yet the old position stays whole: a position is replaced
    // completely or not at all.
    EXPECT_EQ(object->GetVariable<cPosition>("spot"), cPosition(1, 1, 1));
    // The size says 3, but the payload holds only two int32 values, 1 and 2. They fill slots 1 and
    // 2, and slot 0 keeps its old 7.
    EXPECT_EQ(object->GetVariable<STDvector<int32>>("hits"), (STDvector<int32>{7, 1, 2}))
        << "a short payload fills the end";
    // The claimed hundred million elements would take about 400 MB as int32. The size is refused
    // and the old vector stays.
    EXPECT_EQ(object->GetVariable<STDvector<int32>>("huge"), STDvector<int32>{5});
    EXPECT_EQ(object->GetVariable<STDvector<int32>>("below"), STDvector<int32>{6});
    EXPECT_EQ(object->GetVariable<STDvector<String>>("names"), STDvector<String>{"keep"});
    EXPECT_EQ(object->GetVariable<STDvector<WString>>("many"), STDvector<WString>{u"keep"});
    EXPECT_EQ(object->GetPath(), nullptr);

    const std::string file_ = "Damaged save \"" + fsPath + "\""; // logged as it is on disk
    // Each count must be exactly 1: the damage is reported, and reported once.
    EXPECT_EQ(CountRecords(file_ + ": \"spot\" of object \"kiosk\" lacks \"cell\""), 1);
    EXPECT_EQ(CountRecords(file_ + ": vector \"huge\" of object \"kiosk\" claims 100000000 elements"), 1);
    EXPECT_EQ(CountRecords(file_ + ": vector \"below\" of object \"kiosk\" claims -1 elements"), 1);
    EXPECT_EQ(CountRecords(file_ + ": \"names\" of object \"kiosk\" lacks \"size\""), 1);
    EXPECT_EQ(CountRecords(file_ + ": vector \"many\" of object \"kiosk\" claims 5000000 elements"), 1);
    EXPECT_EQ(CountRecords(file_ + ": the path of object \"kiosk\" is not hexadecimal"), 1);
}

// Whether a name is the data's is asked once per name and kept: a type declared later, or a
// data service made anew without it, changes what the next save leaves out and the next load
// reads.
TEST_F(ObjectVariableXMLTest, ANameDeclaredOrForgottenByTheDataTypesChangesTheNextSave)
{
    const std::string fsPath = m_folder + "/declared.xml";
    // Saves a kiosk with mood 0.5 and tells whether the file got a tag for it.
    const auto saveMood = [&] {
        GameObjectPtr object = Kiosk(Final());
        object->AddVariable<float>("mood", 0.5f);
        XMLFile file;
        EXPECT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_STREAM));
        EXPECT_TRUE(SaveObject(file, *object));
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(fsPath).find("<mood.f>") != std::string::npos;
    };
    // Loads over a mood of 0, so 0.5 means the tag was read and 0 means it was passed over.
    const auto loadMood = [&] {
        XMLFile file;
        EXPECT_TRUE(file.Open(Sys(fsPath), XMLFile::MODE_READ));
        EXPECT_TRUE(file.EnterTag("objects") && file.EnterTag("0"));
        GameObjectPtr loaded(GameObject::New(u"kiosk", u"props", true));
        loaded->AddVariable<float>("mood", 0.0f);
        EXPECT_TRUE(loaded->LoadVariables(file, 67));
        return loaded->GetVariable<float>("mood");
    };
    // No data type declares "mood" yet, so it is the object's own: written and read.
    EXPECT_TRUE(saveMood());
    EXPECT_FLOAT_EQ(loadMood(), 0.5f);

    // Declared while the service runs and after the name was already used in a save and a load, so
    // an answer kept from then would now be wrong.
    ASSERT_TRUE(DATA()->AddDataType("mood", "float"));
    // Keeps the text that contains the mood tag, because the next save overwrites the file without
    // it.
    const std::string written = testsupport::ReadFile(fsPath);
    // Has to come before saveMood, while the file still holds the tag; only then does 0 show that
    // the tag was ignored.
    EXPECT_FLOAT_EQ(loadMood(), 0.0f) << "a data parameter is not read from a save";
    EXPECT_FALSE(saveMood());

    // A service made again from the same files has no "mood".
    StartData();
    EXPECT_TRUE(saveMood());
    // Puts back the very text that gave 0 above, so the different result now comes from the new
    // service alone.
    testsupport::WriteFile(fsPath, written);
    EXPECT_FLOAT_EQ(loadMood(), 0.5f);
}
} // namespace
} // namespace objectvariablexmltest
