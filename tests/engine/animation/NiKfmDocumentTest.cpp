/*
 * Checks how a KFM document is read from text and binary bytes, edited in memory and resolved to
 * file paths. Most loading tests build the bytes as a string, pass them through LoadBytes and
 * compare the status code and the resulting sequences, transitions and layer groups. Binary bodies
 * come from a NifBuilder whose calls must follow the field order of the version named in the
 * header line. The editing tests define sequences first, since transitions hang on a source
 * sequence, and chain entries need an existing transition of the chain type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NifTestSupport.h"
#include "support/TestSupport.h"

using niftest::NifBuilder;

namespace
{
const std::string kText10 = ";Dedivivu KFM File Version 1.0\n";
// The b after the version number marks the binary form. The newline ends the header, and the body
// starts directly after it.
const std::string kBinary124 = ";Dedivivu KFM File Version 1.2.4b\n";

// The stream is given the address and length of the string's bytes, so binary bodies containing
// zero bytes are passed in full.
std::int32_t LoadBytes(NiKfmDocument& document, const std::string& bytes)
{
    NiMemoryStream stream(bytes.data(), bytes.size());
    return document.Load(stream);
}

std::string ToText(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The smallest 1.2.4 binary body: model, root, the two shared transitions, no sequences,
// no layer groups.
std::string EmptyBinary124()
{
    NifBuilder body;
    // After the two strings come the types of the two shared transitions, 1 and 2, then their
    // durations, and last the counts of sequences and layer groups, both 0.
    body.Str("m.nif").Str("Root").U32(1).U32(2).F32(0.25f).F32(0.25f).U32(0).U32(0);
    return kBinary124 + ToText(body.Bytes());
}
} // namespace

TEST(NiKfmDocumentTest, HeaderDecidesFormAndVersion)
{
    struct Case
    {
        std::string bytes;
        std::int32_t expected;
    };
    // The form and the version are judged together. Version 1.2.4 loads with the b and gives
    // BAD_FORMAT without it, while an unknown version, an unreadable number or a foreign first
    // line gives BAD_HEADER. The second header style has its own accepted versions: 2.1 loads, 1.0
    // and 6.0 do not.
    const Case cases[] = {
        {EmptyBinary124(), NiKfmDocument::SUCCESS},
        {";Dedivivu KFM File Version 1.2.4\n", NiKfmDocument::BAD_FORMAT},
        {kText10 + "END_KFM_FILE\n", NiKfmDocument::SUCCESS},
        {";Dedivivu KFM File Version 1.2.5b\n", NiKfmDocument::BAD_HEADER},
        {";AnImmerse Version 6.0\n", NiKfmDocument::BAD_HEADER},
        {";AnImmerse Version 1.0\n", NiKfmDocument::BAD_HEADER},
        {";AnImmerse Version 2.1\nEND_KFM_FILE\n", NiKfmDocument::SUCCESS},
        {";Dedivivu KFM File Version x.y\n", NiKfmDocument::BAD_HEADER},
        {"KFM\n", NiKfmDocument::BAD_HEADER},
        {"", NiKfmDocument::BAD_HEADER},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
        EXPECT_EQ(c.expected, LoadBytes(*document, c.bytes)) << c.bytes;
    }
}

TEST(NiKfmDocumentTest, TextDocumentReadsEveryLineKind)
{
    // The flag 1 on the DEFAULTPATHS line calls for the two path lines after it, which are put
    // before the model and sequence file names. Indented TRANSITION lines belong to the ANIMATION
    // line above them. The second MODEL line follows the end marker and must have no effect.
    const std::string text = kText10 +
                             "; a comment line\n"
                             "\n"
                             "DEFAULTPATHS#1\n"
                             "DEFAULTNIFPATH#models\\\n"
                             "DEFAULTKFPATH#anims\\\n"
                             "MODEL#hero.nif#Bip01\n"
                             "ANIMATION#EVENTCODE 0#idle#idle.kf#INDEX 0\n"
                             "\tTRANSITION#EVENTCODE 1#TYPE BLEND#DURATION 0.3#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 2#"
                             "end#start#NULL#step\n"
                             "\tTRANSITION#EVENTCODE 2#TYPE MORPH#DURATION 0.5#INTERMEDIATEANIMS 1#1#TEXTKEYPAIRS 0\n"
                             "ANIMATION#EVENTCODE 1#walk#NULL#INDEX 1\n"
                             "\tTRANSITION#EVENTCODE 2#TYPE BLEND#DURATION 0.2#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 1#"
                             "end#NULL\n"
                             "ANIMATION#EVENTCODE 2#run#run.kf#INDEX 2\n"
                             "LAYERGROUP#GROUPID 7#upper#LAYERS 2#1#3#2#4\n"
                             "END_KFM_FILE\n"
                             "MODEL#ignored.nif#Ignored\n";
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    ASSERT_EQ(NiKfmDocument::SUCCESS, LoadBytes(*document, text));

    EXPECT_EQ("models\\hero.nif", document->GetModelPath());
    EXPECT_EQ("Bip01", document->GetModelRoot());
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2}), document->GetSequenceCodes());
    ASSERT_NE(nullptr, document->GetSequence(2));
    EXPECT_EQ("run", document->GetSequence(2)->m_kName);
    EXPECT_EQ("anims\\run.kf", document->GetSequence(2)->m_kFile);
    EXPECT_EQ(2u, document->GetSequence(2)->m_uiAnimIndex);
    EXPECT_EQ("", document->GetSequence(1)->m_kFile);

    // INTERMEDIATEANIMS 0 keeps the blend; the NULL source key is a pair without source.
    const NiKfmTransition* blend = document->FindTransition(0, 1);
    ASSERT_NE(nullptr, blend);
    EXPECT_EQ(NiKfmTransition::BLEND, blend->m_uiType);
    EXPECT_FLOAT_EQ(0.3f, blend->m_fDuration);
    ASSERT_EQ(2u, blend->m_kTextKeyPairs.size());
    EXPECT_EQ("end", blend->m_kTextKeyPairs[0].m_kSourceKey);
    EXPECT_EQ("", blend->m_kTextKeyPairs[1].m_kSourceKey);
    EXPECT_EQ("step", blend->m_kTextKeyPairs[1].m_kDestKey);

    // A chain through 1, whose step to 2 blends from "end": the stay becomes 0.
    const NiKfmTransition* chain = document->FindTransition(0, 2);
    ASSERT_NE(nullptr, chain);
    // The line said MORPH, but it lists one intermediate animation, and that turns the transition
    // into a chain.
    EXPECT_EQ(NiKfmTransition::CHAIN, chain->m_uiType);
    ASSERT_EQ(1u, chain->m_kChain.size());
    EXPECT_EQ(1, chain->m_kChain[0].m_iCode);
    EXPECT_EQ(0.0f, chain->m_kChain[0].m_fDuration);

    // Starts as true so that the false below must have been written by the call. A known source
    // without the transition is a success with the answer false; an unknown source is an error.
    bool has = true;
    EXPECT_EQ(NiKfmDocument::SUCCESS, document->HasTransition(2, 0, has));
    EXPECT_FALSE(has);
    EXPECT_EQ(NiKfmDocument::NO_SOURCE, document->HasTransition(5, 0, has));

    const std::unique_ptr<NiKfmLayerGroup>* group = document->GetLayerGroups().Find(7);
    ASSERT_NE(nullptr, group);
    EXPECT_EQ("upper", (*group)->m_kName);
    ASSERT_EQ(2u, (*group)->m_kLayers.size());
    // The numbers after LAYERS 2 are pairs of sequence code and priority, so 1#3#2#4 makes the
    // layers (1, 3) and (2, 4). The text has no field for a sync code, which leaves it at -2.
    EXPECT_EQ(2, (*group)->m_kLayers[1].m_iCode);
    EXPECT_EQ(4u, (*group)->m_kLayers[1].m_uiPriority);
    EXPECT_EQ(-2, (*group)->m_kLayers[1].m_iSyncCode);
}

TEST(NiKfmDocumentTest, OldSecondHeaderReadsOnePairWithoutKeywords)
{
    // The TRANSITION line of this version has just two bare keys after the duration, a source and
    // a destination, with no counts. The text also lacks an end marker, and reaching the end of
    // the data is accepted.
    const std::string text = ";AnImmerse Version 1.5\n"
                             "DEFAULTPATHS#1\n"
                             "MODEL#a.nif#Root\n"
                             "ANIMATION#EVENTCODE 3#a#a.kf#INDEX 0\n"
                             "ANIMATION#EVENTCODE 4#b#b.kf#INDEX 0\n"
                             "\tTRANSITION#EVENTCODE 3#TYPE BLEND#DURATION 1#end#begin\n";
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    ASSERT_EQ(NiKfmDocument::SUCCESS, LoadBytes(*document, text));
    // Before 2.1 the DEFAULTPATHS flag is ignored.
    EXPECT_EQ("a.nif", document->GetModelPath());
    const NiKfmTransition* blend = document->FindTransition(4, 3);
    ASSERT_NE(nullptr, blend);
    ASSERT_EQ(1u, blend->m_kTextKeyPairs.size());
    EXPECT_EQ("begin", blend->m_kTextKeyPairs[0].m_kDestKey);
}

TEST(NiKfmDocumentTest, MalformedTextStopsWithWhatWasRead)
{
    const std::string model = "MODEL#a.nif#Root\nANIMATION#EVENTCODE 0#a#a.kf#INDEX 0\n";
    // Each entry breaks one rule: an unknown or misplaced line, a missing field or keyword, a
    // number with letters in it, an unknown type, a missing indent, or a count that is negative or
    // larger than the items that follow.
    const std::string cases[] = {
        // With flag 0 the path line is an unknown line.
        "DEFAULTPATHS#0\nDEFAULTNIFPATH#models\\\n",
        "DEFAULTPATHS#1\nDEFAULTNIFPATH#models\\\nDEFAULTKF#anims\\\n",
        "SKELETON#x\n",
        "ANIMATION#EVENTCODE 1#b#b.kf\n",
        "ANIMATION#EVENTCODE 1x#b#b.kf#INDEX 0\n",
        "ANIMATION#CODE 1#b#b.kf#INDEX 0\n",
        "\tTRANSITION#EVENTCODE 1#TYPE SLIDE#DURATION 1#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 0\n",
        "\tTRANSITION#EVENTCODE 1#TYPE BLEND#DURATION fast#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 0\n",
        "\tTRANSITION#EVENTCODE 1#TYPE BLEND#DURATION 1#TEXTKEYPAIRS 0\n",
        "\tTRANSITION#EVENTCODE 1#TYPE BLEND#DURATION 1#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 2#end#start\n",
        "TRANSITION#EVENTCODE 1#TYPE BLEND#DURATION 1#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 0\n",
        "LAYERGROUP#GROUPID 1#g#LAYERS -1\n",
        "LAYERGROUP#GROUPID 1#g#LAYERS 2#0#1\n",
    };
    for (const std::string& line : cases)
    {
        NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
        EXPECT_EQ(NiKfmDocument::BAD_FORMAT, LoadBytes(*document, kText10 + model + line + "END_KFM_FILE\n")) << line;
        // Loading does not roll back. The model and the sequence read before the bad line stay in
        // the document, so a caller must look at the status and not at whether there is content.
        EXPECT_EQ("a.nif", document->GetModelPath()) << line;
        EXPECT_NE(nullptr, document->GetSequence(0)) << line;
    }
}

TEST(NiKfmDocumentTest, PathsJoinToTheBaseFolder)
{
    struct Case
    {
        const char* base;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"data\\char\\", "..\\anim\\a.kf", "data\\anim\\a.kf"},
        {"data\\char\\", "a.kf", "data\\char\\a.kf"},
        {"data\\char\\", "..\\..\\a.kf", "a.kf"},
        {"C:\\", "..\\a.kf", "C:\\a.kf"},
        {"data/char/", "../anim/a.kf", "data/anim/a.kf"},
        {"data\\char\\", "C:\\anim\\a.kf", "C:\\anim\\a.kf"},
        {"data\\char\\", "\\\\server\\a.kf", "\\\\server\\a.kf"},
        {"", "a.kf", ""},
        {"", "D:a.kf", "D:a.kf"},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
        document->SetBasePath(c.base);
        document->DefineSequence(0, "a", c.name, 0);
        document->SetModel(c.name, "Root");
        EXPECT_EQ(c.expected, document->GetSequenceFilePath(0)) << c.base << " + " << c.name;
        EXPECT_EQ(c.expected, document->GetModelFilePath()) << c.base << " + " << c.name;
    }
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    EXPECT_EQ("", document->GetSequenceFilePath(0));
    EXPECT_EQ("", document->GetModelFilePath());
}

TEST(NiKfmDocumentTest, LoadFileTakesTheFolderAsBase)
{
    const std::string folder = testsupport::MakeTempFolder("kfm");
    testsupport::WriteFile(folder + "/hero.kfm", kText10 + "MODEL#hero.nif#Root\n");
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    ASSERT_EQ(NiKfmDocument::SUCCESS, document->LoadFile((folder + "/hero.kfm").c_str()));
    // The base path keeps its closing slash, so a file name can be appended to it directly.
    EXPECT_EQ(folder + "/", document->GetBasePath());
    EXPECT_EQ(folder + "/hero.nif", document->GetModelFilePath());
    EXPECT_EQ(NiKfmDocument::CANNOT_OPEN, document->LoadFile((folder + "/missing.kfm").c_str()));
    EXPECT_EQ(NiKfmDocument::CANNOT_OPEN, document->LoadFile(nullptr));
}

TEST(NiKfmDocumentTest, EditingChecksSourceTransitionAndChain)
{
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    for (std::int32_t code = 0; code < 3; ++code)
        document->DefineSequence(code, nullptr, "a.kf", 0);
    // The source sequence is checked before the transition: code 9 was never defined, while source
    // 0 exists and lacks only the transition to 1.
    EXPECT_EQ(NiKfmDocument::NO_SOURCE, document->DefineTransition(9, 0, NiKfmTransition::BLEND, 1.0f));
    EXPECT_EQ(NiKfmDocument::NO_TRANSITION, document->AddChainEntry(0, 1, 2, -1.0f));
    EXPECT_EQ(NiKfmDocument::NO_SOURCE, document->AddTextKeyPair(9, 1, "end", nullptr));
    EXPECT_EQ(NiKfmDocument::NO_LAYER_GROUP, document->AddLayer(1, 0, 0, 1.0f, 0.0f, 0.0f, -2));

    ASSERT_EQ(0, document->DefineTransition(2, 1, NiKfmTransition::BLEND, 1.0f));
    // Chain entries belong to chain transitions only, and this one is a blend.
    EXPECT_EQ(NiKfmDocument::WRONG_TYPE, document->AddChainEntry(2, 1, 0, -1.0f));
    EXPECT_EQ(NiKfmDocument::NO_KEYS, document->AddTextKeyPair(2, 1, nullptr, nullptr));

    // The shared transitions are shared, and replacing one by an own one leaves them.
    ASSERT_EQ(0, document->DefineTransition(1, 2, NiKfmTransition::DEFAULT_SYNC, 9.0f));
    EXPECT_EQ(&document->GetDefaultSync(), document->FindTransition(1, 2));
    // The duration 9 passed with DEFAULT_SYNC has no effect: the call only links to the shared
    // transition, which keeps its own 0.25. Writing to it would alter every pair that uses it.
    EXPECT_EQ(NiKfmTransition::MORPH, document->GetDefaultSync().m_uiType);
    EXPECT_EQ(0.25f, document->GetDefaultSync().m_fDuration);
    ASSERT_EQ(0, document->DefineTransition(1, 2, NiKfmTransition::CHAIN, 1.0f));
    EXPECT_NE(&document->GetDefaultSync(), document->FindTransition(1, 2));

    // 0 -> 2 goes through 1, and 0 -> 1 then through 2: each expands into the other.
    ASSERT_EQ(0, document->DefineTransition(0, 2, NiKfmTransition::CHAIN, 1.0f));
    ASSERT_EQ(0, document->DefineTransition(0, 1, NiKfmTransition::CHAIN, 1.0f));
    ASSERT_EQ(0, document->AddChainEntry(0, 2, 1, -1.0f));
    // The way from 0 to 2 begins with the step from 0 to 1. If that step in turn began with 0 to
    // 2, the expansion would never end, so the entry is refused and the chain is left empty, as it
    // was.
    EXPECT_EQ(NiKfmDocument::BAD_CHAIN, document->AddChainEntry(0, 1, 2, -1.0f));
    EXPECT_TRUE(document->FindTransition(0, 1)->m_kChain.empty());
    // A chain whose step is the chain itself.
    EXPECT_EQ(NiKfmDocument::BAD_CHAIN, document->AddChainEntry(1, 2, 2, -1.0f));
    EXPECT_TRUE(document->FindTransition(1, 2)->m_kChain.empty());

    ASSERT_EQ(0, document->AddChainEntry(1, 2, 0, 0.5f));
    std::vector<std::int32_t> codes;
    // The result lists the steps after the source and ends with the destination: 1, then 2. The
    // source 0 itself is not in it.
    EXPECT_TRUE(document->ExpandChain(0, 2, *document->FindTransition(0, 2), codes));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), codes);
}

namespace
{
// A 1.2.0 binary file: default paths, no shared transition fields, one dropped chain
// entry, layers without sync codes.
std::string Binary120()
{
    NifBuilder body;
    // The leading byte is the flag for default paths; the two folders follow it, then the model
    // file and its root.
    body.U8(1).Str("nifs\\").Str("kfs\\").Str("hero.nif").Str("Root");
    body.U32(2);
    body.U32(0).Str("idle").Str("idle.kf").U32(0).U32(2);
    // A chain record holds destination, type, duration, the number of text key pairs, and the
    // number of chain entries with a code and a stay for each. The entry with code 0 names the
    // sequence the transition starts from and is the one dropped; code 5 remains.
    body.U32(1).U32(NiKfmTransition::CHAIN).F32(0.5f).U32(0).U32(2).U32(0).F32(-1.0f).U32(5).F32(-1.0f);
    // A transition of a shared type ends after its type: no duration, pairs or chain entries are
    // stored for it.
    body.U32(5).U32(NiKfmTransition::DEFAULT_NONSYNC);
    body.U32(1).U32(0).Str("walk.kf").U32(3).U32(1);
    body.U32(0).U32(NiKfmTransition::BLEND).F32(0.3f).U32(1).Str("end").U32(0).U32(0);
    // One group with code 4 and one layer in it: sequence 1, priority 2, weight 0.5, then the
    // ease-in and ease-out times.
    body.U32(1).U32(4).Str("upper").U32(1).U32(1).U32(2).F32(0.5f).F32(0.1f).F32(0.2f);
    return ";Dedivivu KFM File Version 1.2.0b\n" + ToText(body.Bytes());
}
} // namespace

TEST(NiKfmDocumentTest, OldBinaryLayout)
{
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    ASSERT_EQ(NiKfmDocument::SUCCESS, LoadBytes(*document, Binary120()));
    EXPECT_EQ("nifs\\hero.nif", document->GetModelPath());
    EXPECT_EQ("kfs\\walk.kf", document->GetSequence(1)->m_kFile);
    EXPECT_EQ("", document->GetSequence(1)->m_kName);
    EXPECT_EQ(3u, document->GetSequence(1)->m_uiAnimIndex);
    const NiKfmTransition* chain = document->FindTransition(0, 1);
    ASSERT_NE(nullptr, chain);
    ASSERT_EQ(1u, chain->m_kChain.size());
    EXPECT_EQ(5, chain->m_kChain[0].m_iCode);
    // The binary form keeps the stored stay.
    EXPECT_EQ(-1.0f, chain->m_kChain[0].m_fDuration);
    EXPECT_EQ(&document->GetDefaultNonSync(), document->FindTransition(0, 5));
    const NiKfmTransition* blend = document->FindTransition(1, 0);
    ASSERT_EQ(1u, blend->m_kTextKeyPairs.size());
    EXPECT_EQ("", blend->m_kTextKeyPairs[0].m_kDestKey);
    const NiKfmLayer& layer = (*document->GetLayerGroups().Find(4))->m_kLayers.at(0);
    EXPECT_EQ(1, layer.m_iCode);
    EXPECT_EQ(2u, layer.m_uiPriority);
    EXPECT_EQ(0.5f, layer.m_fWeight);
    EXPECT_EQ(0.2f, layer.m_fEaseOut);
    EXPECT_EQ(-2, layer.m_iSyncCode);
}

TEST(NiKfmDocumentTest, DamagedBinaryIsRefused)
{
    const std::string file = Binary120();
    // The first newline ends the header. Cuts start right behind it, so the header stays whole and
    // the result must be BAD_FORMAT and not BAD_HEADER.
    const std::size_t header = file.find('\n') + 1;
    // Tries each length up to one byte short of the full file, so every field is cut off or
    // missing at least once. The full length is left out because it loads, as OldBinaryLayout
    // shows.
    for (std::size_t length = header; length < file.size(); ++length)
    {
        NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
        EXPECT_EQ(NiKfmDocument::BAD_FORMAT, LoadBytes(*document, file.substr(0, length))) << length;
    }

    // A string longer than the file, an unknown transition type, a shared transition
    // standing for a shared one.
    NifBuilder longString;
    // The length claims about two gigabytes while a single byte follows. The loader has to refuse
    // it as bad format instead of trusting the number.
    longString.U32(0x7FFFFFF0u).Text("x");
    NifBuilder badType;
    badType.Str("m").Str("r").U32(1).U32(2).F32(0.25f).F32(0.25f).U32(1);
    badType.U32(0).Str("a").Str("a.kf").U32(0).U32(1).U32(1).U32(9);
    NifBuilder badDefault;
    badDefault.Str("m").Str("r").U32(4).U32(2).F32(0.25f).F32(0.25f).U32(0).U32(0);
    for (const NifBuilder* body : {&longString, &badType, &badDefault})
    {
        NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
        EXPECT_EQ(NiKfmDocument::BAD_FORMAT, LoadBytes(*document, kBinary124 + ToText(body->Bytes())));
    }

    // A stored chain leading back into itself.
    NifBuilder loop;
    loop.Str("m").Str("r").U32(1).U32(2).F32(0.25f).F32(0.25f).U32(1);
    // The chain from 0 to 1 has one entry with code 1, so its first step is the transition itself.
    // The fields are well formed, hence the answer BAD_CHAIN and not BAD_FORMAT.
    loop.U32(0).Str("a").Str("a.kf").U32(0).U32(1).U32(1).U32(NiKfmTransition::CHAIN).F32(1.0f).U32(0).U32(1);
    loop.U32(1).F32(-1.0f).U32(0);
    NiRefPtr<NiKfmDocument> document(new NiKfmDocument);
    EXPECT_EQ(NiKfmDocument::BAD_CHAIN, LoadBytes(*document, kBinary124 + ToText(loop.Bytes())));
}
