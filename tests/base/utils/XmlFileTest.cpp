/*
 * Exercises the XML file front end by saving documents, reading them back and comparing exact
 * bytes. EveryType supplies named write and check pairs; WriteDocument runs the writers in one of
 * the save modes, and CheckDocument replays the checks in the same order. Tree saves sort children
 * by name while streaming saves keep call order, so tests that compare the two must write names in
 * sorted order. The later tests cover vector completion, buffer boundaries, tag navigation, update
 * rules and failed saves, which must leave the previous file in place.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "base/utils/Compression.h"
#include "platform/win32/ReplacementFile.h"
#include "tests/base/utils/XmlTestSupport.h"

namespace
{
// One value of the every-type document: how to write it and how to check it on reading.
struct Item
{
    // Serves as the tag name and as the sort key in EveryType, so both functions have to use this
    // same name.
    std::string name;
    // Both functions get an open file positioned inside the enclosing tag and must leave it there,
    // since the next item starts from that position.
    std::function<void(XMLFile&)> write;
    std::function<void(XMLFile&)> check;
};

// Tag defaults to the one mapped to T. It is given explicitly where one C++ type has two tags, as
// with int32, which is written under its default tag and under TAG_INT.
template <class T, XML::TagType Tag = xmltag::Of<T>()> Item Scalar(const std::string& name, T value)
{
    // The lambdas capture by copy because they run long after the parameters are gone. The inner
    // parentheses stop the comma between the template arguments from splitting the macro's
    // argument.
    return {name, [=](XMLFile& f) { EXPECT_TRUE((XML::Write<T, Tag>(name.c_str(), f, value))) << name; },
            [=](XMLFile& f)
            {
                T out{};
                EXPECT_TRUE((f.Read<T, Tag>(name.c_str(), &out))) << name;
                EXPECT_EQ(out, value) << name;
            }};
}

// The write side leaves its vector open; whatever is written or left next completes it. An empty
// list still calls BeginVector, so the document holds an empty vector and not a missing one.
template <class T, XML::TagType Tag = xmltag::Of<T>()>
Item Vector(const std::string& name, STDvector<T> values)
{
    return {name,
            [=](XMLFile& f)
            {
                EXPECT_TRUE((f.BeginVector<T, Tag>(name.c_str()))) << name;
                for (const T value : values)
                    EXPECT_TRUE((f.AddElement<T, Tag>(value))) << name;
            },
            [=](XMLFile& f)
            {
                // A fatal assertion returns from this lambda only, which is enough to avoid using
                // a null current vector; the remaining items are still checked.
                ASSERT_TRUE((f.BeginVector<T, Tag>(name.c_str()))) << name;
                EXPECT_EQ(*f.GetCurrentVector()->GetVector<T>(), values) << name;
            }};
}

// Every value type and every vector type, with their extremes, in name order so that the
// streaming writer's call order matches the tree writer's sorted output.
std::vector<Item> EveryType()
{
    // The empty iv covers a vector without elements, and stlong is 5002 characters long. A new
    // entry needs a unique name, because the name is the key it is read back by.
    std::vector<Item> items = {
        Scalar<bool>("b", true),
        Vector<bool>("bv", {true, false, true}),
        Scalar<int8>("c", -3),
        Vector<int8>("cv", {-128, 127, 0}),
        Scalar<double>("d", 1234567.89),
        Vector<double>("dv", {1e-300, -2.5, 0.1}),
        Scalar<float>("f", 0.1f),
        Vector<float>("fv", {0.1f, -1e30f}),
        Scalar<int32, XML::TAG_INT>("i", -7),
        Vector<int32, XML::TAG_INT>("iv", {}),
        Scalar<int32>("l", std::numeric_limits<int32>::min()),
        Scalar<int64>("ll", std::numeric_limits<int64>::min()),
        Vector<int64>("llv", {std::numeric_limits<int64>::max(), -1}),
        Vector<int32>("lv", {1, -1, 0x12345678}),
        Scalar<int16>("s", -300),
        Scalar<String>("st", "two words <and>\ta\nline 100%"),
        Scalar<String>("stlong", String(5000, 'x') + " y"),
        Vector<int16>("sv", {1, 258}),
        Scalar<uint8>("uc", 200),
        Vector<uint8>("ucv", {0, 255}),
        Scalar<uint32, XML::TAG_UINT>("ui", 7),
        Vector<uint32, XML::TAG_UINT>("uiv", {0xdeadbeef}),
        Scalar<uint32>("ul", std::numeric_limits<uint32>::max()),
        Scalar<uint64>("ull", std::numeric_limits<uint64>::max()),
        Vector<uint64>("ullv", {1, 0x8000000000000000ull}),
        Vector<uint32>("ulv", {0, 0xffffffffu}),
        Scalar<uint16>("us", 65535),
        Vector<uint16>("usv", {65535, 0}),
        Scalar<WString>("w", u"A\u00e9\u4e2d\uffff"),
    };
    // Many lines three levels deep, so the streaming writer flushes its buffer inside them.
    Item rows{"cabin",
              [](XMLFile& f)
              {
                  f.EnterTag("cabin");
                  f.EnterTag("row");
                  // Starting at 100 keeps all 300 names at three digits, so text order equals
                  // number order. Counting from 0 would put seat10 before seat2 in the tree
                  // writer's output, and it would no longer match the stream.
                  for (int32 i = 100; i < 400; ++i)
                      XML::Write<int32>(("seat" + std::to_string(i)).c_str(), f, i);
                  f.LeaveTag();
                  f.LeaveTag();
              },
              [](XMLFile& f)
              {
                  ASSERT_TRUE(f.EnterTag("cabin"));
                  ASSERT_TRUE(f.EnterTag("row"));
                  for (int32 i = 100; i < 400; ++i)
                  {
                      int32 seat = 0;
                      EXPECT_TRUE(f.Read<int32>(("seat" + std::to_string(i)).c_str(), &seat));
                      EXPECT_EQ(seat, i);
                  }
                  f.LeaveTag();
                  f.LeaveTag();
              }};
    // Appended last, but the sort moves cabin between c and cv, where the tree writer also puts
    // it.
    items.push_back(rows);
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return items;
}

// Writes the shared document and returns false if the open or the final save fails. The individual
// writes report through their own expectations.
bool WriteDocument(const WString& path, int32 mode, bool compress)
{
    XMLFile file;
    if (!file.Open(path, mode))
        return false;
    file.GetDocument().m_bCompress = compress;
    file.EnterTag("avatar");
    for (const Item& item : EveryType())
        item.write(file);
    file.LeaveTag();
    // Written at the top level after avatar, which is also its place by name, so both writers
    // agree on the order here too.
    XML::Write<int32>("version", file, 3);
    // The result matters: a tree save reaches the disk only here, and a streaming save replaces
    // the target only if this succeeds.
    return file.Close();
}

// Being a void function, it can use fatal assertions; one that fails ends the check of this file,
// and the caller goes on to the next.
void CheckDocument(const WString& path)
{
    XMLFile file;
    ASSERT_TRUE(file.Open(path, XMLFile::MODE_READ));
    ASSERT_TRUE(file.EnterTag("avatar"));
    for (const Item& item : EveryType())
        item.check(file);
    // version lies beside avatar, not inside it, so the tag has to be left before the read.
    file.LeaveTag();
    int32 version = 0;
    EXPECT_TRUE(file.Read<int32>("version", &version));
    EXPECT_EQ(version, 3);
    EXPECT_TRUE(file.Close());
}
} // namespace

class XmlFileTest : public XmlTest
{
};

TEST_F(XmlFileTest, EveryTypeSurvivesTreeCompressedAndStreamingSaves)
{
    ASSERT_TRUE(WriteDocument(Path("tree.xml"), XMLFile::MODE_WRITE, false));
    ASSERT_TRUE(WriteDocument(Path("packed.xml"), XMLFile::MODE_WRITE, true));
    ASSERT_TRUE(WriteDocument(Path("stream.xml"), XMLFile::MODE_STREAM, false));

    const std::string tree = Text("tree.xml");
    // Holds only because the items and the tags around them are written in name order.
    EXPECT_EQ(Text("stream.xml"), tree);
    const std::string packed = Text("packed.xml");
    // A compressed file is the four characters COMP followed by the packed data, hence the offset
    // of 4 and the size less 4 below. Unpacked, it must equal the plain tree text byte for byte.
    ASSERT_EQ(packed.compare(0, 4, "COMP"), 0);
    EXPECT_LT(packed.size(), tree.size());
    Compression unpacker;
    ASSERT_TRUE(unpacker.Decompress(packed.data() + 4, static_cast<uint32>(packed.size() - 4)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unpacker.GetData()), unpacker.GetUnpackedSize()),
              tree);

    for (const char* name : {"tree.xml", "packed.xml", "stream.xml"})
    {
        SCOPED_TRACE(name);
        // Opened the same way for all three files: the reader tells packed from plain by itself.
        CheckDocument(Path(name));
    }
    EXPECT_EQ(Log("console.log"), "");
    EXPECT_EQ(Log("error.log"), "");
}

TEST_F(XmlFileTest, StreamingWriterCompletesOpenVectorsBeforeAnythingElse)
{
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("s.xml"), XMLFile::MODE_STREAM));
    EXPECT_TRUE(file.EnterTag("a"));
    EXPECT_TRUE(file.BeginVector<int16>("list"));
    EXPECT_TRUE(file.AddElement<int16>(1));
    // Elements are written as hex bytes, low byte first: 1 gives 0100 and 258, which is 0x0102,
    // gives 0201, so the list reads 01000201.
    EXPECT_TRUE(file.AddElement<int16>(258));
    EXPECT_FALSE(file.AddElement<int32>(5)); // not the open vector's type: nothing written
    // Entering a tag completes the open list first, so b follows it as a sibling.
    EXPECT_TRUE(file.EnterTag("b"));
    EXPECT_TRUE((file.BeginVector<int32, XML::TAG_INT>("e")));
    // Writing a scalar completes e, which has no elements and still gets its opening and closing
    // tags.
    EXPECT_TRUE(XML::Write<int32>("n", file, -5));
    EXPECT_FALSE(file.AddElement<int32>(5)); // no vector open any more
    EXPECT_TRUE(file.BeginVector<bool>("flags"));
    EXPECT_TRUE(file.AddElement(true));
    EXPECT_TRUE(file.AddElement(false));
    // Inside a tag, one call both completes the open flags vector and closes b. The next call
    // closes a.
    EXPECT_TRUE(file.LeaveTag());
    EXPECT_TRUE(file.LeaveTag());
    EXPECT_TRUE(file.LeaveTag()); // nothing open: writes nothing
    EXPECT_TRUE(file.BeginVector<uint8>("z"));
    EXPECT_TRUE(file.AddElement<uint8>(1));
    EXPECT_TRUE(file.AddElement<uint8>(2));
    EXPECT_TRUE(file.LeaveTag()); // only completes the vector
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Text("s.xml"), "<a>\n"
                             " <list.vs>01000201</list.vs>\n"
                             " <b>\n"
                             "  <e.vi></e.vi>\n"
                             "  <n.l>-5</n.l>\n"
                             "  <flags.vb>0100</flags.vb>\n"
                             " </b>\n"
                             "</a>\n"
                             "<z.vuc>0102</z.vuc>\n");
}

TEST_F(XmlFileTest, StreamingIndentationSurvivesAFlushInTheMiddle)
{
    // Uses the streaming writer directly, because the test must control exactly how many bytes are
    // in the buffer.
    XMLSave save;
    ASSERT_TRUE(save.Open(Path("i.xml")));
    ASSERT_TRUE(save.OpenTag("a") && save.OpenTag("b") && save.OpenTag("c")); // 15 bytes
    const std::string filler(XMLSave::kBufferSize - 16, 'x');                 // buffer one short of full
    ASSERT_TRUE(save.Write(filler));
    // Three tags are open, so the indent is three spaces, but the buffer has room for one byte.
    // The indent must come out whole across the flush.
    ASSERT_TRUE(save.WriteIndent());
    const std::string big(XMLSave::kBufferSize + 1, 'y'); // longer than the buffer: written directly
    ASSERT_TRUE(save.Write(big));
    // CloseTag writes its indent but no line break before it, so the break has to be written here.
    ASSERT_TRUE(save.Write("\n"));
    ASSERT_TRUE(save.CloseTag() && save.CloseTag() && save.CloseTag());
    ASSERT_TRUE(save.Close());
    EXPECT_EQ(Text("i.xml"), "<a>\n <b>\n  <c>\n" + filler + "   " + big + "\n  </c>\n </b>\n</a>\n");
}

// Values whose text is longer than the buffer, and a vector written at once across several
// buffers, give the tree writer's text (which orders a node's children by name).
TEST_F(XmlFileTest, ValuesLongerThanTheBufferGiveTheTreeWritersText)
{
    String narrow;
    for (int32 i = 0; i < XMLSave::kBufferSize / 2; ++i)
        narrow += i % 3 ? 'a' : ' '; // escaped to three bytes each
    const WString wide(XMLSave::kBufferSize / 3, u'\u00e9');
    STDvector<uint32> ids(XMLSave::kBufferSize / 3);
    // The product is cut to its low 32 bits: for i = 2, 5308871522 becomes 1013904226. The odd
    // factor makes all elements differ, so one lost or swapped at a buffer edge changes the text.
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<uint32>(i * 2654435761u);
    // The names a to e are written in sorted order so that one expected text serves both writers.
    // atOnce goes through the streaming writer, so it is passed only with MODE_STREAM.
    const auto write = [&](const char* name, int32 mode, bool atOnce)
    {
        XMLFile file;
        if (!file.Open(Path(name), mode))
            return false;
        file.EnterTag("a");
        XML::Write<int32>("a", file, 1);
        XML::Write<String>("b", file, narrow);
        XML::Write<WString>("c", file, wide);
        // Needed before either branch: it writes the opening tag and fixes the element type, while
        // WriteElements supplies only the elements.
        file.BeginVector<uint32>("d");
        if (atOnce)
            file.GetWriter().WriteElements(ids.data(), ids.size());
        else
            for (const uint32 id : ids)
                file.AddElement(id);
        XML::Write<int32>("e", file, 2);
        file.LeaveTag();
        return file.Close();
    };
    ASSERT_TRUE(write("tree.xml", XMLFile::MODE_WRITE, false));
    ASSERT_TRUE(write("each.xml", XMLFile::MODE_STREAM, false));
    ASSERT_TRUE(write("once.xml", XMLFile::MODE_STREAM, true));
    const std::string tree = Text("tree.xml");
    EXPECT_GT(tree.size(), 3u * XMLSave::kBufferSize);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two texts of several buffers each.
    EXPECT_TRUE(Text("each.xml") == tree);
    EXPECT_TRUE(Text("once.xml") == tree);
}

TEST_F(XmlFileTest, ReadModeWalksTagsAndLeavesTheFileAlone)
{
    Put("r.xml",
        "<avatar>\n <money.l>1500</money.l>\n <name.st>jo</name.st>\n</avatar>\n<version.l>3</version.l>\n");
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("r.xml"), XMLFile::MODE_READ));
    EXPECT_TRUE(file.IsStrict());
    ASSERT_TRUE(file.EnterTag("avatar"));
    int32 money = 0;
    EXPECT_TRUE(file.Read<int32>("money", &money));
    EXPECT_EQ(money, 1500);

    // The second argument makes a missing tag silent. The log is checked after each step, so the
    // quiet failures have to come before the one that writes a message.
    EXPECT_FALSE(file.EnterTag("cabin", true));
    EXPECT_EQ(Log("console.log"), "");
    EXPECT_FALSE(file.EnterTag("name")); // holds a value: no record
    EXPECT_EQ(Log("console.log"), "");
    EXPECT_FALSE(file.EnterTag("cabin"));
    EXPECT_NE(Log("console.log").find("xml-tag cabin not found"), std::string::npos);
    EXPECT_TRUE(file.Read<int32>("money", &money)); // position unchanged
    EXPECT_FALSE(file.BeginVector<int32>("money")); // a scalar is no vector
    // A refused BeginVector leaves no current vector behind, so callers must check its result
    // before using one.
    EXPECT_EQ(file.GetCurrentVector(), nullptr);

    EXPECT_TRUE(file.LeaveTag());
    int32 version = 0;
    EXPECT_TRUE(file.Read<int32>("version", &version));
    EXPECT_EQ(version, 3);
    EXPECT_TRUE(file.LeaveTag()); // empty stack: stays at the root
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(
        Text("r.xml"),
        "<avatar>\n <money.l>1500</money.l>\n <name.st>jo</name.st>\n</avatar>\n<version.l>3</version.l>\n");
}

TEST_F(XmlFileTest, WriteNewModeReusesANodeEnteredAgain)
{
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("w.xml"), XMLFile::MODE_WRITE));
    EXPECT_FALSE(Exists("w.xml")); // nothing is written before the close
    file.EnterTag("a");
    XML::Write<int32>("y", file, 2);
    file.LeaveTag();
    // Entering a again returns to the existing node, so the output has one a holding both values,
    // with x sorted before the y written earlier.
    file.EnterTag("a");
    XML::Write<int32>("x", file, 1);
    file.LeaveTag();
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Text("w.xml"), "<a>\n <x.l>1</x.l>\n <y.l>2</y.l>\n</a>\n");
    // Closing also empties the document, so nothing carries over if the object is opened again.
    EXPECT_EQ(file.GetMode(), XMLFile::MODE_CLOSED);
    EXPECT_TRUE(file.GetDocument().GetRoot().empty());
}

TEST_F(XmlFileTest, UpdateModeReplacesValuesButKeepsExistingVectors)
{
    Put("u.xml", "<a>\n <money.l>1</money.l>\n <v.vl>01000000</v.vl>\n</a>\n");
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("u.xml"), XMLFile::MODE_UPDATE));
    EXPECT_FALSE(file.IsStrict());
    ASSERT_TRUE(file.EnterTag("a"));
    XML::Write<int32>("money", file, 2);
    XML::Write<int32>("new", file, 3);
    // In this mode an existing vector is refused, and the element that follows is refused too, so
    // the stored 01000000 stays. Scalars differ: money goes from 1 to 2.
    EXPECT_FALSE(file.BeginVector<int32>("v"));
    EXPECT_FALSE(file.AddElement<int32>(9));
    file.LeaveTag();
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Text("u.xml"), "<a>\n <money.l>2</money.l>\n <new.l>3</new.l>\n <v.vl>01000000</v.vl>\n</a>\n");
}

TEST_F(XmlFileTest, FailedOpensLeaveTheFrontClosedAndReusable)
{
    XMLFile file;
    EXPECT_FALSE(file.Open(Path("missing.xml"), XMLFile::MODE_READ));
    EXPECT_FALSE(file.Open(Path("missing.xml"), XMLFile::MODE_UPDATE));
    EXPECT_FALSE(file.Open(Path("nofolder\\s.xml"), XMLFile::MODE_STREAM));
    // A mode number that Open does not accept fails before the file is created.
    EXPECT_FALSE(file.Open(Path("x.xml"), 3));
    EXPECT_EQ(file.GetMode(), XMLFile::MODE_CLOSED);
    // Closing a front that is not open counts as success.
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(Exists("x.xml"));
    EXPECT_EQ(Log("console.log") + Log("error.log"), "");

    ASSERT_TRUE(file.Open(Path("x.xml"), XMLFile::MODE_STREAM));
    XML::Write<bool>("ok", file, true);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Text("x.xml"), "<ok.b>1</ok.b>\n");
}

TEST_F(XmlFileTest, FailedSavesKeepThePreviousFile)
{
    Put("save.xml", "<old.l>1</old.l>\n");
    {
        // A save abandoned inside a tag (an error on the way) must not replace the file.
        XMLFile file;
        ASSERT_TRUE(file.Open(Path("save.xml"), XMLFile::MODE_STREAM));
        file.EnterTag("objects");
        XML::Write<int32>("new", file, 2);
        // The objects tag is still open, so the stream is incomplete and Close refuses to replace
        // the file. It also removes the temporary file and logs the path.
        EXPECT_FALSE(file.Close());
    }
    EXPECT_EQ(Text("save.xml"), "<old.l>1</old.l>\n");
    EXPECT_FALSE(Exists("save.xml.tmp"));
    EXPECT_NE(Log("error.log").find("save.xml"), std::string::npos);

    {
        // Covers the destructor, which must drop the unfinished stream just as a failed Close
        // does.
        XMLFile file;
        ASSERT_TRUE(file.Open(Path("save.xml"), XMLFile::MODE_STREAM));
        file.EnterTag("objects");
    } // destroyed without closing
    EXPECT_EQ(Text("save.xml"), "<old.l>1</old.l>\n");

    // Skips the root and the separator after it, leaving a name relative to the root. The result
    // is a folder where the save expects a file.
    testsupport::MakeTempFolder(m_folder.substr(testsupport::TempRoot().size() + 1) + "/folder.xml");
    XMLFile file;
    // Opening succeeds although a folder has the name, because this mode does not touch the target
    // until Close, where the failure then shows.
    ASSERT_TRUE(file.Open(Path("folder.xml"), XMLFile::MODE_WRITE));
    XML::Write<int32>("a", file, 1);
    EXPECT_FALSE(file.Close());
    EXPECT_NE(Log("console.log").find("cannot be opened to write"), std::string::npos);
}

// A stream that fails at any write (before or after part of it reached the disk), at the
// flush to disk or at the rename, and one that is abandoned at the top level, all keep the
// previous file and leave nothing beside it.
TEST_F(XmlFileTest, FailedStreamsAtEveryStepKeepThePreviousFile)
{
    const std::string old = "<old.l>1</old.l>\n";
    auto save = [&](bool abandon)
    {
        XMLFile file;
        if (!file.Open(Path("s.xml"), XMLFile::MODE_STREAM))
            return false;
        file.EnterTag("objects");
        // Three buffers and more: each value line is at least 20 bytes.
        for (int32 i = 0; i < 3 * XMLSave::kBufferSize / 20; ++i)
            XML::Write<int32>("value", file, i);
        file.LeaveTag();
        if (abandon)
        {
            // Called with no tag open, so the old file survives because of the abandon itself and
            // not because of an unclosed tag.
            file.Abandon();
            return false;
        }
        return file.Close();
    };
    // Counts everything in the folder, so a leftover file is noticed whatever its name.
    auto listed = [&]
    {
        std::vector<win32::FindData> found;
        win32::FindFiles(Path("*"), found);
        return found.size();
    };
    Put("s.xml", old);
    win32::SetFileFault(win32::FileFault::None);
    ASSERT_TRUE(save(false));
    const std::string written = Text("s.xml");
    // The count from a clean save sets the range of the fault loop. More than two writes means
    // there is at least one between the first and the last.
    const int writes = win32::GetFileWriteCount();
    ASSERT_GT(writes, 2);
    const std::size_t files = listed();

    std::vector<std::pair<win32::FileFault, int>> faults = {{win32::FileFault::Sync, 1},
                                                            {win32::FileFault::Rename, 1}};
    // Fails every write in turn, once entirely and once after part of it. A save of 4 writes gives
    // 8 such cases, 10 with the sync and rename faults.
    for (int n = 1; n <= writes; ++n)
        for (const win32::FileFault fault : {win32::FileFault::Write, win32::FileFault::WritePart})
            faults.emplace_back(fault, n);
    for (const auto& [fault, n] : faults)
    {
        // The old file is restored before the fault is armed, so the fault can only strike the
        // save under test.
        Put("s.xml", old);
        win32::SetFileFault(fault, n);
        EXPECT_FALSE(save(false)) << static_cast<int>(fault) << " " << n;
        EXPECT_EQ(Text("s.xml"), old) << static_cast<int>(fault) << " " << n;
        EXPECT_EQ(listed(), files) << static_cast<int>(fault) << " " << n;
    }
    // Without clearing the fault, the abandoned save could fail for the wrong reason and the last
    // save could not succeed.
    win32::SetFileFault(win32::FileFault::None);
    EXPECT_FALSE(save(true));
    EXPECT_EQ(Text("s.xml"), old);
    EXPECT_EQ(listed(), files);
    ASSERT_TRUE(save(false));
    EXPECT_EQ(Text("s.xml"), written);
}

TEST_F(XmlFileTest, SetsOfUnsignedLongsRoundTrip)
{
    // The set orders its members, so they are stored under the indexes 0 to 3 as 3, 7, 11 and
    // 4294967295.
    const std::set<uint32> ids = {11, 3, 7, 0xFFFFFFFFu};
    for (const int32 mode : {XMLFile::MODE_WRITE, XMLFile::MODE_STREAM})
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(Path("ids.xml"), mode));
        EXPECT_TRUE(XML::Write("freeids", file, ids));
        EXPECT_TRUE(XML::Write("none", file, std::set<uint32>{}));
        ASSERT_TRUE(file.Close());
        // The tree writer sorts by name; the stream keeps the order of the calls.
        const std::string set = " <set>\n  <0.ui>3</0.ui>\n  <1.ui>7</1.ui>\n  <2.ui>11</2.ui>\n"
                                "  <3.ui>4294967295</3.ui>\n </set>\n";
        const std::string size = " <size.ui>4</size.ui>\n";
        // An empty set is stored as its size alone, without a set tag. The second round writes
        // over the file of the first, and reading works with either order of size and set.
        EXPECT_EQ(Text("ids.xml"), "<freeids>\n" + (mode == XMLFile::MODE_WRITE ? set + size : size + set) +
                                       "</freeids>\n<none>\n <size.ui>0</size.ui>\n</none>\n");

        ASSERT_TRUE(file.Open(Path("ids.xml"), XMLFile::MODE_READ));
        std::set<uint32> back, empty;
        EXPECT_TRUE(XML::Read("freeids", file, &back));
        EXPECT_TRUE(XML::Read("none", file, &empty));
        EXPECT_EQ(back, ids);
        EXPECT_TRUE(empty.empty());
        int32 unused = 0;
        // At the top level the current node is null, and it is passed on as such; a missing name
        // then gives null and not an error.
        EXPECT_EQ(XML::Read<int32>(file.GetCurrentNode(), file.GetDocument(), "missing", &unused, true),
                  nullptr);
        EXPECT_EQ(file.GetCurrentNode(), nullptr); // every tag left again
        file.Close();
    }

    // The size promises two members but only index 0 exists, so the read must report failure.
    Put("gap.xml", "<freeids>\n <set>\n  <0.ui>3</0.ui>\n </set>\n <size.ui>2</size.ui>\n</freeids>\n");
    XMLFile file;
    ASSERT_TRUE(file.Open(Path("gap.xml"), XMLFile::MODE_READ));
    std::set<uint32> partial;
    EXPECT_FALSE(XML::Read("freeids", file, &partial));
    // Even the failed read leaves the tags it entered, so the caller can go on from the top level.
    EXPECT_EQ(file.GetCurrentNode(), nullptr);
}
