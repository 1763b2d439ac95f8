#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "FrameTestSupport.h"
#include "base/graphics/SpriteBatch.h"

namespace frameindicationtest
{
using frametest::FrameTest;

namespace
{
class FrameIndicationTest : public FrameTest
{
protected:
    IndicationSystem& Indications() { return *m_system->m_pIndicationSystem; }
    void Update(const GameObjectPtr& g, GraphicObject* object)
    {
        m_system->UpdateIndications(m_spCamera, g.Get(), object);
    }
};

TEST_F(FrameIndicationTest, AnUnknownNameIsReportedOnceAndEmptied)
{
    objecttest::LogCapture log;
    IndicationEntry key;
    key.m_sName = "key";
    Indications().AddEntry(key);
    GameObjectPtr g = Make(3);
    g->AddVariable<WString>("indicationkeyvisualisation", WString(u"nope"));
    ModelGraphicObject* object = Enter(g);
    object->m_aiIndications[4] = 0;

    Update(g, object);
    Update(g, object);
    const auto reports = std::count_if(log.Console().begin(), log.Console().end(), [](const WString& record) {
        return objecttest::LogCapture::Narrow(record).find("invalid indication detected: nope, resetting") !=
               std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(g->GetVariable<WString>(INDICATIONKEYVISUALISATION), u"");
    EXPECT_EQ(object->m_aiIndications[4], -1);

    g->GetVariable<WString>(INDICATIONKEYVISUALISATION) = u"key";
    Update(g, object);
    EXPECT_EQ(object->m_aiIndications[4], 0);
}

TEST_F(FrameIndicationTest, TheGroundRingIsTheGivenRadiusOrTheObjectsExtentAndNeverBelow75)
{
    IndicationEntry ring;
    ring.m_sName = "ring";
    ring.m_wsGroundTexture = u"circle";
    Indications().AddEntry(ring);
    const struct
    {
        NiPoint3 halfExtents;
        std::optional<float> radius;
        float expected;
    } cases[] = {
        {{10.0f, 20.0f, 1.0f}, std::nullopt, 75.0f},
        {{100.0f, 100.0f, 1.0f}, std::nullopt, std::sqrt(20000.0f)},
        {{0.0f, 300.0f, 1.0f}, std::nullopt, 75.0f}, // a flat extent
        {{NAN, 300.0f, 1.0f}, std::nullopt, 75.0f},
        {{100.0f, 100.0f, 1.0f}, 30.0f, 30.0f},
        {{100.0f, 100.0f, 1.0f}, -2.0f, std::sqrt(20000.0f)},
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        Indications().BeginFrame();
        GameObjectPtr g = Make(++id);
        g->AddVariable<WString>("indicationlayergeomvisualisation", WString(u"ring"));
        if (c.radius)
            g->AddVariable<float>("indicationlayergeomradius", *c.radius);
        ModelGraphicObject* object = Enter(g);
        object->m_kDimension = c.halfExtents;
        Update(g, object);
        ASSERT_EQ(Indications().m_kRings.size(), 1u);
        EXPECT_FLOAT_EQ(Indications().m_kRings[0].m_fRadius, c.expected);
        EXPECT_FLOAT_EQ(Indications().m_kRings[0].m_fAlpha, 1.0f) << "well within the detail distance";
    }
}

TEST_F(FrameIndicationTest, QuestHighlight)
{
    IndicationEntry marker;
    marker.m_sName = "questmarker";
    marker.m_bObject = true;
    const int32 markerIndex = Indications().AddEntry(marker);
    GameObjectPtr g = Make(4);
    ModelGraphicObject* object = Enter(g);

    // Absent: slot 8 is never touched.
    object->m_aiIndications[8] = 5;
    Update(g, object);
    EXPECT_EQ(object->m_aiIndications[8], 5);
    EXPECT_TRUE(Indications().m_kQuestMarkers.empty());

    g->AddVariable<bool>("questhighlight", true);
    Update(g, object);
    EXPECT_EQ(object->m_aiIndications[8], markerIndex);
    EXPECT_EQ(Indications().m_kQuestMarkers, STDvector<uint32>{4});

    // False without a default entry: the marker goes.
    g->GetVariable<bool>(QUESTHIGHLIGHT) = false;
    Update(g, object);
    EXPECT_EQ(object->m_aiIndications[8], -1);
    EXPECT_TRUE(Indications().m_kQuestMarkers.empty());

    // False with a default entry for slot 8: the default shows.
    IndicationEntry fallback;
    fallback.m_sName = "plain";
    fallback.m_bObject = true;
    Indications().SetDefaultEntry(8, Indications().AddEntry(fallback));
    Update(g, object);
    EXPECT_EQ(object->m_aiIndications[8], -1);
    EXPECT_EQ(Indications().m_kQuestMarkers, STDvector<uint32>{4});
}

TEST_F(FrameIndicationTest, NamePlatesShowThePortalTargetOrTheObjectName)
{
    IndicationEntry plate;
    plate.m_sName = "plate";
    plate.m_bNamePlate = true;
    plate.m_fNamePlateHeight = 2.0f;
    Indications().SetDefaultEntry(3, Indications().AddEntry(plate));
    const struct
    {
        bool portal;
        bool named;
        const char16_t* expected;
    } cases[] = {{false, false, u"crate"}, {false, true, u"Big crate"}, {true, true, u"Harbour"}};
    uint32 id = 30;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(ToNarrow(c.expected)));
        Indications().BeginFrame();
        GameObjectPtr g = Make(++id);
        g->AddVariable<bool>("portal", c.portal);
        g->AddVariable<WString>("targetlocation", WString(u"Harbour"));
        if (c.named)
            g->AddVariable<WString>("objectname", WString(u"Big crate"));
        ModelGraphicObject* object = Enter(g);
        object->m_kPosition = NiPoint3(1.0f, 2.0f, 3.0f);
        object->m_kDimension = NiPoint3(1.0f, 1.0f, 4.0f);
        Update(g, object);
        ASSERT_EQ(Indications().m_kPlates.size(), 1u);
        EXPECT_EQ(Indications().m_kPlates[0].m_wsText, c.expected);
        EXPECT_EQ(Indications().m_kPlates[0].m_kPosition, NiPoint3(1.0f, 2.0f, 13.0f));
    }
}
} // namespace

namespace
{
TEST_F(FrameIndicationTest, ASpriteStandsOverTheObjectFacingTheCameraAndFadesNearTheDetailDistance)
{
    m_system->m_pSpriteBatch = std::make_unique<SpriteBatch>();
    IndicationEntry mark;
    mark.m_sName = "mark";
    mark.m_kSprite = IndicationSprite{2.0f, 3.0f, 0.8f, 1.5f, 7};
    Indications().SetDefaultEntry(3, Indications().AddEntry(mark));
    const struct
    {
        float viewDistance;
        float alpha;
    } cases[] = {{10.0f, 0.8f}, {90.0f, 0.4f}, {100.0f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.viewDistance);
        m_system->m_pSpriteBatch->BeginFrame();
        GameObjectPtr g = Make(20, 5.0f);
        ModelGraphicObject* object = Enter(g);
        object->m_kPosition = NiPoint3(5.0f, 6.0f, 1.0f);
        object->m_kDimension = NiPoint3(1.0f, 1.0f, 4.0f);
        object->m_afDistances[GraphicObject::kDistanceDetail] = 100.0f;
        object->m_fViewDistance = c.viewDistance;
        Update(g, object);
        const STDvector<BatchSprite>& sprites = m_system->m_pSpriteBatch->m_kSprites;
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].m_uObjectId, 20u);
        EXPECT_EQ(sprites[0].m_uSpriteId, 7u);
        EXPECT_EQ(sprites[0].m_kPosition, NiPoint3(5.0f, 6.0f, 1.0f + 8.0f + 1.5f));
        EXPECT_EQ((std::pair(sprites[0].m_fWidth, sprites[0].m_fHeight)), (std::pair(2.0f, 3.0f)));
        EXPECT_NEAR(sprites[0].m_kColour.a, c.alpha, 1e-6f);
        EXPECT_EQ(sprites[0].m_kFacing, m_spCamera->GetWorldLocation());
        EXPECT_FALSE(sprites[0].m_bAlongLight);
        // Leaving the scene takes its sprite along.
        m_system->RemoveFromScene(20);
        EXPECT_TRUE(sprites.empty());
        m_manager->RemoveObject(20);
    }
}
} // namespace
} // namespace frameindicationtest
