/*
 * Turns game objects whose variables describe lights into engine lights and checks what the light
 * system keeps of them. The fixture writes a type table and a definition of the master light,
 * starts the data tree on them and then hands the tests the shared object manager and light
 * system. Tests call Initialize to get the master, AddLight for further objects, and
 * ApplyAllLights to carry changed object values or colour sets over to the engine lights. The
 * master and its light are held apart from the id-keyed map of the other lights, so the tests look
 * them up separately.
 */
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiLight.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPointLight.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace
{
// Types for the keys of master.ini below. Neither text has attenuation, spotangle or spotexponent,
// so a master built from them has a rotation alone and comes out directional.
constexpr const char* kLightTypes = "light = bool\ntranslation = vec3float\nrotation = vec3float\n"
                                    "ambient = color3\ndiffuse = color3\nspecular = color3\n"
                                    "defaultpitch = float\ndefaultdirection = float\n";
// The sun: pitched 45 degrees, turned -90 (wrapped to 270).
constexpr const char* kMasterLight = "light = true\ntranslation = 1,2,3\nrotation = 0.1,0.2,0.3\n"
                                     "ambient = 0.2,0.2,0.3\ndiffuse = 0.9,0.8,0.7\n"
                                     "specular = 0.1,0.1,0.1\ndefaultpitch = 45\ndefaultdirection = -90\n";

// Objects of the folder "light" get their dimmer as a standard variable, not from the data
// types: location files store only such variables.
bool DeclareLightVariables(GameObject* object)
{
    // Lamps from MakeLight belong to the folder "lamps" and bring their own dimmer of 0.5, so the
    // 0.8 seen in the tests marks a value that came from here.
    if (object->GetFolder() == u"light")
        object->AddVariable<float>("dimmer", 0.8f);
    return true;
}

class LightSystemTest : public objecttest::DataTreeTest
{
protected:
    // Both ini files have to be on disk before StartData, and the hook has to be in place before a
    // test calls Initialize, since the master object made there takes its dimmer from it.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", kLightTypes);
        WriteData("light/master.ini", kMasterLight);
        StartData();
        ObjectHostDouble::Shared().newObject = &DeclareLightVariables;
        m_manager = GameObjectManager::GetInstance();
        m_lights = LIGHTSYSTEM();
    }
    // The light system and the manager are not owned by the fixture. They are emptied while the
    // data tree still stands, so that no light or object carries over into the next test.
    void TearDown() override
    {
        m_lights->Clear();
        m_manager->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    // A registered light object of id with the kind variables asked for.
    GameObjectPtr MakeLight(uint32 id, bool rotation, bool attenuation, bool spot, bool light = true)
    {
        // The kind of light is chosen by which variables exist, not by their values, so the flags
        // decide whether a variable is added at all. Registering the object matters as well:
        // ApplyAllLights drops the light of an object the manager no longer knows.
        GameObjectPtr object(GameObject::New(u"lamp", u"lamps", false));
        object->SetId(id);
        object->AddVariable<bool>("light", light);
        object->AddVariable<NiPoint3>("translation", NiPoint3(5.0f, 6.0f, 7.0f));
        object->AddVariable<NiColor>("ambient", NiColor(0.1f, 0.2f, 0.3f));
        object->AddVariable<NiColor>("diffuse", NiColor(0.4f, 0.5f, 0.6f));
        object->AddVariable<NiColor>("specular", NiColor(0.7f, 0.8f, 0.9f));
        object->AddVariable<float>("dimmer", 0.5f);
        object->AddVariable<float>("defaultpitch", 30.0f);
        // More than a full turn, to show the wrap: 400 - 360 leaves 40 degrees about z.
        object->AddVariable<float>("defaultdirection", 400.0f);
        if (rotation)
            object->AddVariable<NiPoint3>("rotation", NiPoint3(1.0f, 2.0f, 3.0f));
        if (attenuation)
            object->AddVariable<NiPoint3>("attenuation", NiPoint3(0.5f, 0.25f, 0.125f));
        if (spot)
        {
            object->AddVariable<float>("spotangle", 0.6f);
            object->AddVariable<float>("spotexponent", 3.0f);
        }
        m_manager->AddObject(object);
        return object;
    }

    // Null when the map has no entry for id, which is also the answer for the master's id. The
    // local reference ends with the call, so the pointer is good only while the map or the caller
    // holds the light.
    NiLight* LightOf(uint32 id) const
    {
        NiRefPtr<NiRefObject> light;
        return m_lights->m_kLights.GetAt(id, light) ? static_cast<NiLight*>(light.Get()) : nullptr;
    }

    // What a location file holds where the lights block goes.
    enum class Block
    {
        None,
        Lights,
        Value, // "lights" is a value, not an element
    };
    enum class Factor
    {
        None,
        Number,
        Text,
    };

    // Returns void because ASSERT_TRUE leaves with a plain return; a failure ends this helper, not
    // the calling test. Initialize must have run before, as the lights block is made from the
    // current master object.
    void WriteLocation(const WString& path, Block block, Factor factor, float dimmer)
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(path, XMLFile::MODE_WRITE));
        XML::Write<float>("other", file, 1.0f);
        if (block == Block::Value)
        {
            XML::Write<float>("lights", file, 1.0f);
        }
        else if (block == Block::Lights)
        {
            // A copy takes the new dimmer, so the running master keeps 0.8 and a 0.3 seen after
            // Load can have come from the file alone.
            GameObjectPtr saved(new GameObject(*m_lights->GetMasterLightObject()));
            saved->GetVariable<float>(DIMMER) = dimmer;
            ASSERT_TRUE(file.EnterTag("lights"));
            ASSERT_TRUE(saved->SaveVariables(file));
            if (factor == Factor::Number)
            {
                ASSERT_TRUE(XML::Write<float>("shadowfactor", file, 0.4f));
            }
            else if (factor == Factor::Text)
            {
                // The right name with a value that is no number: Load is expected to give 0 for
                // it, as for a missing factor.
                ASSERT_TRUE(XML::Write<String>("shadowfactor", file, String("dark")));
            }
            file.LeaveTag();
        }
        ASSERT_TRUE(file.Close());
    }

    GameObjectManager* m_manager = nullptr;
    LightSystemImpl* m_lights = nullptr;
};

void ExpectColor(const NiColor& expected, const NiColor& actual)
{
    EXPECT_FLOAT_EQ(expected.r, actual.r);
    EXPECT_FLOAT_EQ(expected.g, actual.g);
    EXPECT_FLOAT_EQ(expected.b, actual.b);
}

// The rotation variable holds radians as (x, y, z), while FromAnglesZYX takes z first. The
// master's (0, 45, 270) degrees are thus passed as 270, 45, 0, each in radians.
NiRotMatrix AnglesRotation(const NiPoint3& angles)
{
    NiRotMatrix rotation;
    rotation.FromAnglesZYX(angles.z, angles.y, angles.x);
    return rotation;
}
} // namespace

TEST_F(LightSystemTest, KindFollowsTheVariables)
{
    // A null object and one whose "light" is false are both refused, and neither leaves an entry
    // in the map.
    EXPECT_FALSE(m_lights->AddLight(GameObjectPtr()));
    EXPECT_FALSE(m_lights->AddLight(MakeLight(1, true, false, false, false)));
    EXPECT_EQ(0u, m_lights->m_kLights.GetCount());

    // With none of the optional variables the light is ambient; rotation alone makes it
    // directional. Attenuation outranks rotation, and the spot variables give a spot light with or
    // without a rotation.
    const struct
    {
        bool rotation, attenuation, spot;
        int type;
    } cases[] = {
        {false, false, false, NiDynamicEffect::AMBIENT_LIGHT},
        {true, false, false, NiDynamicEffect::DIRECTIONAL_LIGHT},
        {false, true, false, NiDynamicEffect::POINT_LIGHT},
        {true, true, false, NiDynamicEffect::POINT_LIGHT},
        {true, false, true, NiDynamicEffect::SPOT_LIGHT},
        {false, false, true, NiDynamicEffect::SPOT_LIGHT},
    };
    // A fresh id for each case, 10 to 15, so that LightOf can't find the light of the case before.
    uint32 id = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rotation << c.attenuation << c.spot);
        ASSERT_TRUE(m_lights->AddLight(MakeLight(id, c.rotation, c.attenuation, c.spot)));
        const NiLight* light = LightOf(id++);
        ASSERT_NE(nullptr, light);
        EXPECT_EQ(c.type, light->GetEffectType());
        EXPECT_TRUE(light->GetSwitch());
    }
}

TEST_F(LightSystemTest, AddedLightsAreLiftedAndTurnedToTheirDefaults)
{
    ASSERT_TRUE(m_lights->Initialize());
    GameObjectPtr master = m_lights->GetMasterLightObject();
    ASSERT_TRUE(master);
    ASSERT_NE(nullptr, m_lights->m_spMasterLight.Get());
    EXPECT_EQ(LightSystemImpl::MASTER_DIRECTIONAL, m_lights->m_eMasterType);
    // The angles come from defaultpitch and defaultdirection, and the 0.1, 0.2, 0.3 of master.ini
    // are discarded. -90 + 360 gives 270 degrees about z. The height of 3 is likewise replaced by
    // 100000.
    const NiPoint3 masterAngles(0.0f, 45.0f * DEG_TO_RAD, 270.0f * DEG_TO_RAD);
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 100000.0f), master->GetVariable<NiPoint3>(TRANSLATION));
    const NiPoint3 angles = master->GetVariable<NiPoint3>(ROTATION);
    EXPECT_FLOAT_EQ(masterAngles.y, angles.y);
    EXPECT_NEAR(masterAngles.z, angles.z, 1e-5f);
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 100000.0f), m_lights->m_kMasterPosition);
    EXPECT_EQ(AnglesRotation(angles), m_lights->m_kMasterRotation);
    // The light shines along the local x axis: the unit x vector turned by the master's rotation
    // is the direction the system keeps.
    NiPoint3 direction = AnglesRotation(angles) * NiPoint3::UNIT_X;
    direction.Normalize();
    EXPECT_EQ(direction, m_lights->m_kMasterDirection);
    EXPECT_FLOAT_EQ(0.8f, m_lights->m_fDimmer);

    // A point light: lifted too, its rotation rebuilt, its attenuation copied.
    GameObjectPtr lamp = MakeLight(12, true, true, false);
    // MakeLight gave this lamp the rotation (1, 2, 3) and a height of 7. AddLight writes the
    // replacements back into the object's own variables, not just into the engine light.
    ASSERT_TRUE(m_lights->AddLight(lamp));
    EXPECT_EQ(NiPoint3(5.0f, 6.0f, 100000.0f), lamp->GetVariable<NiPoint3>(TRANSLATION));
    const NiPoint3 lampAngles = lamp->GetVariable<NiPoint3>(ROTATION);
    EXPECT_EQ(0.0f, lampAngles.x);
    EXPECT_FLOAT_EQ(30.0f * DEG_TO_RAD, lampAngles.y);
    EXPECT_NEAR(40.0f * DEG_TO_RAD, lampAngles.z, 1e-5f);
    auto* light = NiDynamicCast<NiPointLight>(LightOf(12));
    ASSERT_NE(nullptr, light);
    EXPECT_EQ(NiPoint3(5.0f, 6.0f, 100000.0f), light->GetTranslate());
    EXPECT_EQ(AnglesRotation(lampAngles), light->GetRotate());
    EXPECT_FLOAT_EQ(0.5f, light->GetConstantAttenuation());
    EXPECT_FLOAT_EQ(0.25f, light->GetLinearAttenuation());
    EXPECT_FLOAT_EQ(0.125f, light->GetQuadraticAttenuation());
    EXPECT_FLOAT_EQ(0.5f, light->GetDimmer());
    // Only the master moves the kept master values.
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 100000.0f), m_lights->m_kMasterPosition);
}

TEST_F(LightSystemTest, OverrideColoursReachOnlyTheMasterLight)
{
    ASSERT_TRUE(m_lights->Initialize());
    // The control: a directional light like the master, whose own ambient colour must survive
    // every choice of set.
    GameObjectPtr lamp = MakeLight(12, true, false, false);
    ASSERT_TRUE(m_lights->AddLight(lamp));
    const NiColor ownAmbient(0.2f, 0.2f, 0.3f);
    const NiColor ownDiffuse(0.9f, 0.8f, 0.7f);
    m_lights->m_akColorSets[1][LightSystemImpl::COLOR_AMBIENT] = NiColor(0.0f, 0.1f, 0.4f);
    m_lights->m_akColorSets[1][LightSystemImpl::COLOR_DIFFUSE] = NiColor(0.0f, 0.3f, 0.6f);

    // 7 is no set; it reads as the override rather than past the two sets.
    for (uint32 set : {1u, 7u})
    {
        SCOPED_TRACE(set);
        m_lights->m_uiColorSet = set;
        m_lights->ApplyAllLights();
        const NiLight* master = m_lights->m_spMasterLight;
        ExpectColor(NiColor(0.0f, 0.1f, 0.4f), master->GetAmbientColor());
        ExpectColor(NiColor(0.0f, 0.3f, 0.6f), master->GetDiffuseColor());
        // The specular colour is not overridden, so the master's own 0.1 shows under either set.
        ExpectColor(NiColor(0.1f, 0.1f, 0.1f), master->GetSpecularColor());
        // Set 0, which feeds the shader constants, keeps the master's own colours.
        ExpectColor(ownAmbient, m_lights->m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT]);
        ExpectColor(ownDiffuse, m_lights->m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE]);
        ExpectColor(NiColor(0.1f, 0.2f, 0.3f), LightOf(12)->GetAmbientColor());
    }

    m_lights->m_uiColorSet = 0;
    // Going back to set 0 changes the ambient colour from (0, 0.1, 0.4) to (0.2, 0.2, 0.3), so the
    // revision has to rise past the one noted here.
    const std::uint32_t revision = m_lights->m_spMasterLight->GetRevisionID();
    m_lights->ApplyAllLights();
    ExpectColor(ownAmbient, m_lights->m_spMasterLight->GetAmbientColor());
    ExpectColor(ownDiffuse, m_lights->m_spMasterLight->GetDiffuseColor());
    EXPECT_GT(m_lights->m_spMasterLight->GetRevisionID(), revision) << "the renderer sees the change";
}

TEST_F(LightSystemTest, LoadReadsTheLightsBlock)
{
    // Compared below without a tolerance, so the number has to come through the XML text
    // unchanged.
    const float loaded = 0.3f;
    const WString path = Path("location.xml");
    const struct
    {
        Block block;
        Factor factor;
        float expectedFactor;
    } cases[] = {
        {Block::Lights, Factor::Number, 0.4f}, {Block::Lights, Factor::None, 0.0f},
        {Block::Lights, Factor::Text, 0.0f},   {Block::None, Factor::None, 0.0f},
        {Block::Value, Factor::None, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.block) << int(c.factor));
        // Each pass starts from a fresh master: the first case ends with a dimmer of 0.3 applied,
        // and the next expects 0.8 again before it applies its own.
        ASSERT_TRUE(m_lights->Initialize());
        WriteLocation(path, c.block, c.factor, loaded);
        // Held, so that nothing new can take their addresses.
        GameObjectPtr masterBefore = m_lights->GetMasterLightObject();
        NiRefPtr<NiLight> lightBefore = m_lights->m_spMasterLight;
        NiRefPtr<NiNode> node = new NiNode;
        ASSERT_TRUE(m_lights->AttachNodeToLights(node));
        // A leftover value, so that an expected 0 proves Load reset the factor rather than never
        // touching it.
        m_lights->m_fShadowFactor = 0.7f;

        XMLFile file;
        ASSERT_TRUE(file.Open(path, XMLFile::MODE_READ));
        // Load succeeds in all five cases, even when the block is missing or is a plain value;
        // what differs is whether the master is kept or rebuilt.
        EXPECT_TRUE(m_lights->Load(file, 70));
        EXPECT_EQ(nullptr, file.GetCurrentNode()) << "the block is left";
        file.Close();

        EXPECT_FLOAT_EQ(c.expectedFactor, m_lights->m_fShadowFactor);
        GameObjectPtr master = m_lights->GetMasterLightObject();
        ASSERT_TRUE(master);
        if (c.block == Block::Lights)
        {
            // The same master object and engine light; the next application shows the values.
            EXPECT_EQ(masterBefore, master);
            EXPECT_EQ(lightBefore.Get(), m_lights->m_spMasterLight.Get());
            EXPECT_EQ(loaded, master->GetVariable<float>(DIMMER));
            // Load changes the object's variable alone. The system's dimmer stays at 0.8 until
            // ApplyAllLights copies the 0.3 over.
            EXPECT_EQ(0.8f, m_lights->m_fDimmer);
            m_lights->ApplyAllLights();
            EXPECT_EQ(loaded, m_lights->m_fDimmer);
            EXPECT_EQ(loaded, m_lights->m_spMasterLight->GetDimmer());
        }
        else
        {
            // Made anew from its data definition; the scene stays lit by it alone.
            EXPECT_TRUE(m_lights->m_spMasterLight->GetAffectedNodeList().Contains(node));
            // The node attached before Load has moved from the old light to the new one, so it
            // isn't lit twice.
            EXPECT_FALSE(lightBefore->GetAffectedNodeList().Contains(node));
            EXPECT_FALSE(masterBefore == master);
            EXPECT_NE(lightBefore.Get(), m_lights->m_spMasterLight.Get());
            EXPECT_EQ(0.8f, master->GetVariable<float>(DIMMER));
        }
    }
}

TEST_F(LightSystemTest, LaterMasterTakesOverTheSunAndItsNodes)
{
    ASSERT_TRUE(m_lights->Initialize());
    NiRefPtr<NiNode> node = new NiNode;
    EXPECT_FALSE(m_lights->AttachNodeToLights(nullptr));
    ASSERT_TRUE(m_lights->AttachNodeToLights(node));
    // Held here because AddLight replaces the master light, and the old one's node list is still
    // to be read afterwards.
    NiRefPtr<NiLight> old = m_lights->m_spMasterLight;

    // The name "master" in the folder "light" is what makes this object the sun, whatever its id.
    // Its attenuation makes it a point light where the first master was directional.
    GameObjectPtr later(GameObject::New(u"master", u"light", false));
    later->SetId(40);
    later->AddVariable<bool>("light", true);
    later->AddVariable<NiPoint3>("attenuation", NiPoint3(1.0f, 0.0f, 0.0f));
    m_manager->AddObject(later);
    ASSERT_TRUE(m_lights->AddLight(later));

    ASSERT_NE(old.Get(), m_lights->m_spMasterLight.Get());
    // The master goes into its own slot and gets no entry under its id.
    EXPECT_EQ(nullptr, LightOf(40));
    m_lights->ApplyAllLights();
    EXPECT_EQ(LightSystemImpl::MASTER_POINT, m_lights->m_eMasterType);
    EXPECT_TRUE(m_lights->m_spMasterLight->GetAffectedNodeList().Contains(node));
    EXPECT_FALSE(old->GetAffectedNodeList().Contains(node)) << "the old sun no longer lights the scene";
}

TEST_F(LightSystemTest, NodesAndVanishedObjects)
{
    ASSERT_TRUE(m_lights->Initialize());
    GameObjectPtr kept = MakeLight(12, true, false, false);
    GameObjectPtr leaving = MakeLight(13, true, false, false);
    GameObjectPtr removed = MakeLight(14, true, false, false);
    for (const GameObjectPtr& object : {kept, leaving, removed})
        ASSERT_TRUE(m_lights->AddLight(object));

    NiRefPtr<NiNode> node = new NiNode;
    ASSERT_TRUE(m_lights->AttachNodeToLights(node));
    // Attaching a second time succeeds without listing the node twice: the single detach further
    // down leaves no trace of it.
    ASSERT_TRUE(m_lights->AttachNodeToLights(node));
    // The two lights that are about to go are held, so their node lists can be read once the map
    // has let go of them.
    NiRefPtr<NiLight> leavingLight = LightOf(13);
    NiRefPtr<NiLight> removedLight = LightOf(14);
    for (const NiLight* light : {m_lights->m_spMasterLight.Get(), LightOf(12), leavingLight.Get()})
        EXPECT_TRUE(light->GetAffectedNodeList().Contains(node));

    // An object that left the world loses its light at the next application; a removed entry
    // and a dropped light stop lighting the scene.
    m_manager->RemoveObject(13);
    // Removing object 13 from the manager doesn't touch its light until this call, whereas
    // RemoveLight drops 14 at once. That leaves 12 as the one entry, since the master isn't
    // counted.
    m_lights->ApplyAllLights();
    m_lights->RemoveLight(14);
    EXPECT_EQ(1u, m_lights->m_kLights.GetCount());
    EXPECT_NE(nullptr, LightOf(12));
    EXPECT_FALSE(leavingLight->GetAffectedNodeList().Contains(node));
    EXPECT_FALSE(removedLight->GetAffectedNodeList().Contains(node));

    ASSERT_TRUE(m_lights->DetachNodeFromLights(node));
    EXPECT_FALSE(m_lights->DetachNodeFromLights(nullptr));
    EXPECT_FALSE(m_lights->m_spMasterLight->GetAffectedNodeList().Contains(node));
    EXPECT_FALSE(LightOf(12)->GetAffectedNodeList().Contains(node));

    m_lights->Clear();
    EXPECT_FALSE(m_lights->GetMasterLightObject());
    EXPECT_EQ(nullptr, m_lights->m_spMasterLight.Get());
    EXPECT_EQ(0u, m_lights->m_kLights.GetCount());
}

// Without its definition the master object is still made, but no engine light follows. Applying
// and attaching must then cope with a null master light and an empty map, and attaching a node
// still reports success.
TEST_F(LightSystemTest, WithoutMasterDataThereIsNoSun)
{
    DropData();
    ASSERT_TRUE(m_lights->Initialize());
    EXPECT_TRUE(m_lights->GetMasterLightObject());
    EXPECT_EQ(nullptr, m_lights->m_spMasterLight.Get());
    m_lights->ApplyAllLights();
    NiRefPtr<NiNode> node = new NiNode;
    EXPECT_TRUE(m_lights->AttachNodeToLights(node));
}
