// The indications the graphics system asks for per object and frame: the kinds named by the
// object's variables, ground markers sized by the object, quest markers and name plates.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "FrameTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/ProjectedLayer.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"

namespace frameindicationtest
{
using frametest::FrameTest;

namespace
{
// Tests share one texture, ring, on disk and one renderer. The system they drive, m_system, comes
// from FrameTest.
class FrameIndicationTest : public FrameTest
{
protected:
    // The base goes first because Indications() reaches through its m_system. The texture is
    // written and the cast folder named before Initialize is called. A failed ASSERT here skips
    // the test body but TearDown still runs, perhaps with a null m_renderer.
    void SetUp() override
    {
        FrameTest::SetUp();
        m_cast.Write("A/indicationobject/ring.png", graphicdatatest::SmallPng());
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        // Matches the folder ring.png was written to, so a kind's texture layer u"ring" can be
        // found.
        Indications().m_wsObjectFolder = u"indicationobject";
    }
    // Reverse of the set-up: the indication system is destroyed while the graphic data and the
    // renderer still exist, and the base, which m_system belongs to, comes last.
    void TearDown() override
    {
        m_system->m_pIndicationSystem.reset();
        GRAPHICDATA()->Clear();
        m_renderer = nullptr;
        FrameTest::TearDown();
    }
    IndicationSystem& Indications() { return *m_system->m_pIndicationSystem; }
    // Does not begin a frame: tests that count or reuse markers call BeginFrame themselves.
    void Show(const GameObjectPtr& g, GraphicObject* object)
    {
        m_system->ShowIndications(m_spCamera, g.Get(), object);
    }
    // A kind appended to the other kinds, or put in a slot.
    IndicationKind& AddKind(const char16_t* name, int32 slot = -1)
    {
        // The reference is taken before the move. Moving the unique_ptr leaves the kind where it
        // is on the heap, so callers can go on changing it for as long as the system keeps it.
        auto kind = std::make_unique<IndicationKind>();
        kind->m_wsName = name;
        IndicationKind& added = *kind;
        Indications().AddKind(std::move(kind), slot);
        return added;
    }

    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiDX9Renderer> m_renderer;
};

// Once per name: every visitor in a mood asks for its kind, and a kind the data lacks would
// otherwise be a console record per visitor.
TEST_F(FrameIndicationTest, AnUnknownNameIsReportedOnceAndEmptied)
{
    objecttest::LogCapture log;
    AddKind(u"key");
    GameObjectPtr g = Make(3);
    g->AddVariable<WString>("indicationkeyvisualisation", WString(u"nope"));
    ModelGraphicObject* object = Enter(g);
    // A value other than the expected -1, so the check below proves that the entry was reset.
    object->m_aiIndications[4] = 0;
    GameObjectPtr other = Make(4);
    other->AddVariable<WString>("indicationkeyvisualisation", WString(u"nope"));
    ModelGraphicObject* second = Enter(other, 2);

    // The first call empties g's variable, so the repeat has no name left to report. The other
    // object brings the same name in afresh, which is what shows that the report is counted per
    // name and not per object.
    Show(g, object);
    Show(g, object);
    Show(other, second);
    const auto reports = std::count_if(log.Console().begin(), log.Console().end(), [](const WString& record) {
        return objecttest::LogCapture::Narrow(record).find("invalid indication detected: nope, resetting") !=
               std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(other->GetVariable<WString>(INDICATIONKEYVISUALISATION), u"");
    EXPECT_EQ(g->GetVariable<WString>(INDICATIONKEYVISUALISATION), u"");
    EXPECT_EQ(object->m_aiIndications[4], -1);

    // A known name works again after the reset. "key" was the first kind appended, hence index 0.
    g->GetVariable<WString>(INDICATIONKEYVISUALISATION) = u"key";
    Show(g, object);
    EXPECT_EQ(object->m_aiIndications[4], 0);
}

TEST_F(FrameIndicationTest, TheGroundMarkerIsTheGivenSizeOrTheObjectsDiagonalAndNeverBelow75)
{
    AddKind(u"ring").m_wsTextureLayer = u"ring";
    // Without a usable size the radius is the diagonal of the x and y half extents, raised to 75:
    // 60 and 80 give 100, while 30 and 30 give about 42 and so 75. A zero or NaN extent also gives
    // 75, not the 300 of the other side. A given 30 is taken as it is, since the floor holds for
    // derived sizes only, and a negative size counts as not given.
    const struct
    {
        NiPoint3 halfExtents;
        std::optional<float> size;
        float expected;
    } cases[] = {
        {{30.0f, 30.0f, 1.0f}, std::nullopt, 75.0f},
        {{60.0f, 80.0f, 1.0f}, std::nullopt, 100.0f},
        {{0.0f, 300.0f, 1.0f}, std::nullopt, 75.0f}, // a flat extent
        {{NAN, 300.0f, 1.0f}, std::nullopt, 75.0f},
        {{60.0f, 80.0f, 1.0f}, 30.0f, 30.0f},
        {{60.0f, 80.0f, 1.0f}, -2.0f, 100.0f},
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Frees the pool entry of the previous case. Without a new frame the next marker would
        // need a second entry and the size check would fail.
        Indications().BeginFrame();
        GameObjectPtr g = Make(++id);
        g->AddVariable<WString>("indicationlayergeomvisualisation", WString(u"ring"));
        if (c.size)
            g->AddVariable<float>("indicationlayergeomradius", *c.size);
        ModelGraphicObject* object = Enter(g);
        // Set after Enter and before Show, which derives the radius from it.
        object->m_kDimension = c.halfExtents;
        Show(g, object);
        // One marker in the pool, reused frame by frame.
        ASSERT_EQ(Indications().m_kDecals.size(), 1u);
        const ProjectedLayer& decal = *Indications().m_kDecals[0];
        EXPECT_TRUE(decal.m_bHasTexture);
        EXPECT_FLOAT_EQ(decal.m_fRadius, c.expected);
        // One radius from the centre covers half the texture, so the picture spans the diameter:
        // at radius 100 the scale is 0.005, and offsets from -100 to 100 cover -0.5 to 0.5.
        EXPECT_FLOAT_EQ(decal.m_fTextureScaleU, 0.5f / c.expected);
        EXPECT_FLOAT_EQ(decal.m_fAlpha, 1.0f) << "well within the detail distance";
    }

    // A missing texture shows no marker.
    AddKind(u"lost").m_wsTextureLayer = u"nothing";
    // The entry last showed the ring, so this also proves that an old texture does not linger when
    // the new one cannot be found.
    Indications().BeginFrame();
    GameObjectPtr g = Make(40);
    g->AddVariable<WString>("indicationlayergeomvisualisation", WString(u"lost"));
    Show(g, Enter(g));
    EXPECT_FALSE(Indications().m_kDecals[0]->m_bHasTexture);
}

TEST_F(FrameIndicationTest, TwoMarkersUseTwoPoolEntriesAndAnUnaskedOneStaysUndrawn)
{
    AddKind(u"ring").m_wsTextureLayer = u"ring";
    // Holds the game objects for both frames.
    STDvector<GameObjectPtr> objects;
    STDvector<ModelGraphicObject*> graphics;
    for (uint32 id : {21u, 22u})
    {
        objects.push_back(Make(id));
        objects.back()->AddVariable<WString>("indicationlayergeomvisualisation", WString(u"ring"));
        graphics.push_back(Enter(objects.back()));
    }
    Indications().BeginFrame();
    Show(objects[0], graphics[0]);
    Show(objects[1], graphics[1]);
    ASSERT_EQ(Indications().m_kDecals.size(), 2u);
    // Only the first object asks in this frame. The pool keeps its two entries, and the unused one
    // is told by its lack of a texture.
    Indications().BeginFrame();
    Show(objects[0], graphics[0]);
    ASSERT_EQ(Indications().m_kDecals.size(), 2u);
    EXPECT_TRUE(Indications().m_kDecals[0]->m_bHasTexture);
    EXPECT_FALSE(Indications().m_kDecals[1]->m_bHasTexture);
    // Draws a pool with one textured and one untextured entry. Nothing is checked afterwards; the
    // call just has to return.
    Indications().DrawDecals(m_spCamera);
}

TEST_F(FrameIndicationTest, AQuestHighlightStandsAMarkerOnTheObjectUntilItIsCleared)
{
    IndicationKind& marker = AddKind(u"questmarker");
    marker.m_pObject = std::make_unique<IndicationObjectSettings>();
    marker.m_pObject->m_wsName = u"flag";
    // Stands in for the host that makes marker objects: it builds one under the requested id,
    // hands it to the manager and returns it through out. It must live as long as the test shows
    // markers.
    graphicdatatest::MarkerMakingHost host(
        [](GameObjectPtr* out, const WString& name, const WString& folder, uint32 id, uint32)
        {
            GameObjectPtr made(GameObject::New(name, folder, false));
            made->SetId(id);
            GameObjectManager::GetInstance()->AddObject(made);
            *out = made;
        });
    GameObjectPtr g = Make(4);
    ModelGraphicObject* object = Enter(g);

    // Absent: kind 8 is never asked for.
    object->m_aiIndications[8] = 5;
    Show(g, object);
    EXPECT_EQ(object->m_aiIndications[8], 5);
    EXPECT_TRUE(Indications().m_QuestMarkers.empty());

    g->AddVariable<bool>("questhighlight", true);
    Show(g, object);
    EXPECT_EQ(object->m_aiIndications[8], 0);
    // Markers are keyed by the id of the object they stand on, here 4, not by their own.
    ASSERT_EQ(Indications().m_QuestMarkers.count(4), 1u);

    // False: the marker goes, even with a slot kind for quest markers.
    IndicationKind& slot = AddKind(u"defaultquestmarker", 8);
    slot.m_pObject = std::make_unique<IndicationObjectSettings>();
    slot.m_pObject->m_wsName = u"flag";
    // The variable stays present but false, which unlike an absent one writes -1 and moves the
    // marker to m_Removals.
    g->GetVariable<bool>(QUESTHIGHLIGHT) = false;
    Show(g, object);
    EXPECT_EQ(object->m_aiIndications[8], -1);
    EXPECT_TRUE(Indications().m_QuestMarkers.empty());
    EXPECT_EQ(Indications().m_Removals.size(), 1u);
    Show(g, object);
    EXPECT_TRUE(Indications().m_QuestMarkers.empty());

    // True without the named kind: the slot's.
    object->m_aiIndications[8] = -1;
    // Destroys the kind behind marker, so that reference must not be used from here on. The kind
    // in slot 8 is held apart and stays.
    Indications().m_kOtherKinds.clear();
    g->GetVariable<bool>(QUESTHIGHLIGHT) = true;
    Show(g, object);
    EXPECT_EQ(Indications().m_QuestMarkers.count(4), 1u);
}

TEST_F(FrameIndicationTest, NamePlatesShowThePortalTargetOrTheObjectNameAboveTheObject)
{
    // The plate's settings are changed through this reference for each case, so the kind is added
    // just once.
    IndicationKind& plate = AddKind(u"defaultnamevisualisation", 3);
    plate.m_pName = std::make_unique<NameVisualisationSettings>();
    plate.m_pName->m_wsFontName = u"DejaVu Sans Mono";
    plate.m_pName->m_usFontSize = 20;
    plate.m_pName->m_fOffset = 2.0f;
    // The portal's target wins over objectname, which wins over the object's own name. Each object
    // has a targetlocation, so the first two rows also show that it is ignored while portal is
    // false.
    const struct
    {
        bool enabled, portal, named;
        const char16_t* expected;
    } cases[] = {{true, false, false, u"crate"},
                 {true, false, true, u"Big crate"},
                 {true, true, true, u"Harbour"},
                 {false, false, true, nullptr}};
    uint32 id = 30;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(id);
        plate.m_pName->m_bEnabled = c.enabled;
        Indications().BeginFrame();
        // A fresh id for each case, so an entry left by an earlier one cannot be found by mistake.
        GameObjectPtr g = Make(++id);
        g->AddVariable<bool>("portal", c.portal);
        g->AddVariable<WString>("targetlocation", WString(u"Harbour"));
        if (c.named)
            g->AddVariable<WString>("objectname", WString(u"Big crate"));
        ModelGraphicObject* object = Enter(g);
        object->m_kPosition = NiPoint3(1.0f, 2.0f, 3.0f);
        object->m_kDimension = NiPoint3(1.0f, 1.0f, 4.0f);
        Show(g, object);
        const auto entry = Indications().m_NameEntries.find(id);
        if (!c.expected)
        {
            // A disabled plate makes no entry at all, rather than an unused one.
            EXPECT_EQ(entry, Indications().m_NameEntries.end());
            continue;
        }
        ASSERT_NE(entry, Indications().m_NameEntries.end());
        EXPECT_TRUE(entry->second->m_bUsed);
        EXPECT_EQ(entry->second->m_wsText, c.expected);
        // The height 13 is the position's 3, plus twice the half height 4, plus the offset 2. x
        // and y are the object's own.
        EXPECT_EQ(entry->second->m_kPosition, NiPoint3(1.0f, 2.0f, 13.0f));
    }
}
} // namespace
} // namespace frameindicationtest
