/*
 * Checks how InitGraphic turns an object's variables into its dimension, view distances, bound
 * radius, visibility mode and morph variant. SetUp writes a distance.ini into the test's own
 * folder and points the process-wide GameObject::s_pDataFileIndex at the fixture's index, through
 * which the factors are found. A test makes an object with the base variables, adds those its case
 * needs, calls InitGraphic and reads the results from variables and members. TearDown puts the
 * former index pointer back.
 */
#include <cmath>

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/FileIndex.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

using objecttest::LogCapture;

namespace
{
// An init folder with "distance.ini", named to the objects through the data file index.
class GraphicSetupTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it creates m_folder, which WriteDistances writes into.
        ObjectTest::SetUp();
        m_previousIndex = GameObject::s_pDataFileIndex;
        WriteDistances("distancescalefactor = 4\nneardistancefactor = 10\nfardistancefactor = 20\n"
                       "hidedistancefactor = 30\nshadowculldistfactor = 40\n");
    }
    void TearDown() override
    {
        // The static pointer outlives the fixture, so it must let go of m_index before that member
        // is destroyed.
        GameObject::s_pDataFileIndex = m_previousIndex;
        ObjectTest::TearDown();
    }

    // A second call within a test replaces the text from SetUp and builds the index over the same
    // folder again.
    void WriteDistances(const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/init/distance.ini", text);
        m_index.SetFolders({Sys(m_folder + "/init")});
        m_index.Build();
        GameObject::s_pDataFileIndex = &m_index;
    }

    // An object with the variables the game declares on every object.
    static GameObjectPtr Make()
    {
        GameObjectPtr object(GameObject::New(u"tower", u"props", false));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(0, 0, 0));
        object->AddVariable<NiPoint3>("translation", NiPoint3(0, 0, 0));
        // Both scales start at 0, so the 6 and 1 expected in the morph test can only come from
        // InitGraphic.
        object->AddVariable<float>("scale", 0.0f);
        object->AddVariable<float>("timescale", 0.0f);
        object->AddVariable<String>("cast", String());
        return object;
    }

    FileIndex m_index;
    const FileIndex* m_previousIndex = nullptr;
};

TEST_F(GraphicSetupTest, ViewDistancesFollowTheSizeAndTheFactorsOfDistanceIni)
{
    GameObjectPtr tower = Make();
    tower->AddVariable<NiPoint3>("size", NiPoint3(2, 4, 6));
    tower->AddVariable<float>("fardistance", 99.0f);
    EXPECT_TRUE(tower->InitGraphic());

    EXPECT_EQ(tower->GetVariable<NiPoint3>(DIMENSION), NiPoint3(1, 2, 3));
    // The volume is that of the halved size, 1 * 2 * 3. The root is about 2.449, which makes the
    // near distance 24.49, the hide distance 73.48 and the shadow distance 97.98.
    const double root = std::sqrt(6.0); // volume 6, exponent 1 - 2/4
    EXPECT_FLOAT_EQ(tower->m_fNearDistance, static_cast<float>(10 * root));
    // Derived from its factor 20 it would have been about 48.99.
    EXPECT_EQ(tower->m_fFarDistance, 99.0f) << "an explicit distance wins";
    EXPECT_FLOAT_EQ(tower->m_fHideDistance, static_cast<float>(30 * root));
    EXPECT_FLOAT_EQ(tower->m_fShadowCullDistance, static_cast<float>(40 * root));
    // The radius is the length of the dimension vector: 1 + 4 + 9 = 14 under the root.
    EXPECT_FLOAT_EQ(tower->GetBound()->m_fRadius, std::sqrt(14.0f));
    EXPECT_EQ(tower->m_uVisibilityMode, 0u) << "no show distance given";

    // Unchanged sizes derive nothing again.
    tower->m_fNearDistance = 0.0f;
    // The near distance was zeroed by hand as a marker; a second derivation would bring back
    // 24.49.
    EXPECT_FALSE(tower->InitGraphic());
    EXPECT_EQ(tower->m_fNearDistance, 0.0f);

    // A declared distance of 0 is not the same as none: it gives mode 2, while an absent variable
    // left the tower at mode 0.
    for (const auto& [show, mode] : {std::pair{0.0f, 2u}, std::pair{50.0f, 1u}})
    {
        GameObjectPtr sign = Make();
        sign->AddVariable<float>("showdistance", show);
        sign->InitGraphic();
        EXPECT_EQ(sign->m_uVisibilityMode, mode);
        EXPECT_EQ(sign->m_fShowDistance, show);
    }
}

TEST_F(GraphicSetupTest, WithoutUsableFactorsOrIndexNothingIsDerived)
{
    // Only one of the five factors remains, and the file must be replaced before the first
    // InitGraphic of this test reads it.
    WriteDistances("neardistancefactor = 10\n");
    {
        LogCapture log;
        for (int i = 0; i < 2; ++i)
        {
            GameObjectPtr tower = Make();
            tower->AddVariable<NiPoint3>("size", NiPoint3(2, 4, 6));
            EXPECT_TRUE(tower->InitGraphic());
            EXPECT_EQ(tower->GetVariable<NiPoint3>(DIMENSION), NiPoint3(1, 2, 3));
            // The near factor is present but is not applied on its own; the distance stays 0
            // although the call reports a change.
            EXPECT_EQ(tower->m_fNearDistance, 0.0f);
        }
        // Two objects were initialised but one record is expected. The assertion stops the test
        // here because the next check indexes the first record.
        ASSERT_EQ(LogCapture::Console().size(), 1u) << "the file is read once";
        EXPECT_NE(LogCapture::Narrow(LogCapture::Console()[0]).find("distance.ini\" has no usable"),
                  std::string::npos);
    }

    // Before the start-up builds the index the call stops after the dimension.
    GameObject::s_pDataFileIndex = nullptr;
    GameObjectPtr early = Make();
    early->AddVariable<NiPoint3>("size", NiPoint3(2, 4, 6));
    // The result is false although the dimension was set, unlike the case above where an index
    // exists but its factors are unusable.
    EXPECT_FALSE(early->InitGraphic());
    EXPECT_EQ(early->GetVariable<NiPoint3>(DIMENSION), NiPoint3(1, 2, 3));
    EXPECT_EQ(early->GetBound()->m_fRadius, 0.0f) << "the bound is left as it was";
}

TEST_F(GraphicSetupTest, TheMorphStateChoosesTheVariantOfEveryArray)
{
    GameObjectPtr kiosk = Make();
    kiosk->AddVariable<String>("morphstate", "a");
    kiosk->AddVariable<float>("morphscale", 2.0f);
    kiosk->AddVariable<STDvector<String>>("graphicarray", {"a", "b", "a"});
    kiosk->AddVariable<STDvector<String>>("graphiccast", {"kiosk0", "kiosk1", "kiosk2"});
    kiosk->AddVariable<STDvector<float>>("graphicscale", {1, 2, 3});
    kiosk->AddVariable<STDvector<float>>("graphicsizex", {1, 2, 4});
    kiosk->AddVariable<STDvector<String>>("defaulttexturearray", {"t0", "t1", "t2"});
    kiosk->AddVariable<STDvector<String>>("texturelist", {"x", "t2"});

    EXPECT_TRUE(kiosk->InitGraphic());
    EXPECT_EQ(kiosk->GetVariable<String>(CAST), "kiosk2") << "the last variant of that name";
    // Variant 2 has scale 3, multiplied by the morph scale 2.
    EXPECT_EQ(kiosk->GetVariable<float>(SCALE), 6.0f);
    EXPECT_EQ(kiosk->GetVariable<float>(TIMESCALE), 1.0f);
    // Size x is 4 for variant 2, so 2 * 4 / 2 = 4; y and z have no array and stay 0.
    EXPECT_EQ(kiosk->GetVariable<NiPoint3>(DIMENSION), NiPoint3(4, 0, 0))
        << "morph scale times half the size";
    EXPECT_EQ(kiosk->GetVariable<String>(DEFAULTTEXTURE), "t2");
    EXPECT_EQ(kiosk->GetVariable<STDvector<String>>(TEXTURELIST), (STDvector<String>{"x", "t2"}));
    // The texture "t2" is already in the list at position 1, so nothing is appended.
    EXPECT_EQ(kiosk->GetVariable<int32>(TEXTUREINDEX), 1);

    kiosk->GetVariable<String>(MORPHSTATE) = "c";
    EXPECT_TRUE(kiosk->InitGraphic()) << "an unknown variant is the first";
    EXPECT_EQ(kiosk->GetVariable<String>(CAST), "kiosk0");
    // The first variant's texture "t0" is not in the list yet; it is appended, and the index
    // follows it to position 2.
    EXPECT_EQ(kiosk->GetVariable<STDvector<String>>(TEXTURELIST), (STDvector<String>{"x", "t2", "t0"}));
    EXPECT_EQ(kiosk->GetVariable<int32>(TEXTUREINDEX), 2);

    // Texture pages: one page is always page 0; no page leaves the texture alone.
    kiosk->AddVariable<STDvector<int32>>("graphictexpagecount", {1, 1, 1});
    kiosk->InitGraphic();
    // The name is the cast "kiosk0" followed by the page number 0.
    EXPECT_EQ(kiosk->GetVariable<String>(DEFAULTTEXTURE), "kiosk00");
    kiosk->GetVariable<STDvector<int32>>(GRAPHICTEXPAGECOUNT) = {0, 0, 0};
    kiosk->GetVariable<String>(DEFAULTTEXTURE) = "mine";
    kiosk->InitGraphic();
    // "mine" was set by hand and is overwritten from defaulttexturearray, as the state "c" still
    // selects variant 0.
    EXPECT_EQ(kiosk->GetVariable<String>(DEFAULTTEXTURE), "t0")
        << "no page drawn: the variant's texture stays";
}
} // namespace
