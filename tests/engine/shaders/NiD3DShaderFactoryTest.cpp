/*
 * Runs the shader factory against a recording renderer to pin how shaders are registered under a
 * name and implementation number, asked of libraries, dropped with their last reference, and
 * purged and restored. It also covers the global constants, version words and program directories
 * the factory keeps. The Factory fixture binds the renderer, and tests reach the factory either
 * directly or through the static NiShaderRegistry calls. TestShader can be told to fail at two
 * points, and TestLibrary logs what it is asked. Error reports pass through Keep into the shared
 * g_reports list, which Reports() empties, so a check sees what arrived since the previous call.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderInterface.h"
#include "engine/shaders/NiD3DShaderLibraryBase.h"
#include "tests/engine/main/ReportingEngineHost.h"

namespace nid3dshaderfactorytest
{
namespace
{
// All bits set, that is -1 as an unsigned 32-bit number. As an implementation number it asks for
// whichever shader is marked best.
constexpr std::uint32_t kBest = 0xFFFFFFFFu;

// Both flags start true, so a test touches them when it wants a refusal. The device hooks flip
// m_bInitialized alone, which lets the purge test see through IsInitialized that they ran.
class TestShader : public NiD3DShaderInterface
{
public:
    // Without arguments the name is null and the implementation 0, the state from which the
    // factory must make up a name.
    explicit TestShader(const char* name = nullptr, std::uint32_t implementation = 0)
    {
        SetName(name);
        SetImplementation(implementation);
    }
    // The flag is tested first: when it is false the base class is not called at all, so the
    // shader stays uninitialised.
    bool Initialize(NiDX9Renderer* renderer) override { return m_bInitializes && NiD3DShaderInterface::Initialize(renderer); }
    bool SetupGeometry(NiGeometry*) override { return m_bSetsUp; }
    void ReleaseDeviceObjects() override { m_bInitialized = false; }
    void RecreateDeviceObjects() override { m_bInitialized = true; }

    bool m_bInitializes = true;
    bool m_bSetsUp = true;
};

// A library that answers from a map and logs the requests, so tests can check both who was asked
// and how often.
class TestLibrary : public NiD3DShaderLibraryBase
{
public:
    explicit TestLibrary(const char* name) : NiD3DShaderLibraryBase(name) {}
    NiShader* GetShader(NiRenderer*, const char* name, std::uint32_t implementation) override
    {
        // Logged before the lookup, so a miss counts as a request too. Asking for "Sky" with 5
        // adds "Sky/5".
        m_kAsked.push_back(std::string(name) + "/" + std::to_string(implementation));
        // The number plays no part in the search. A shader made with implementation 0 is handed
        // out for a request of 5, which shows under which number the factory then files it.
        const auto found = m_kShaders.find(name);
        // The caller gets a plain pointer, while the map keeps its own reference to the shader.
        return found == m_kShaders.end() ? nullptr : found->second.Get();
    }

    std::map<std::string, NiRefPtr<TestShader>> m_kShaders;
    std::vector<std::string> m_kAsked;
};

// Global because Keep is passed as a plain function pointer and has no object to write into.
std::vector<std::string> g_reports;

// Flattens a report to one comparable string: the code, an "r" if recoverable, a space, the
// message. Code 256, not recoverable, gives "256 Cannot find ...".
int Keep(const char* message, std::uint32_t code, bool recoverable)
{
    g_reports.push_back(std::to_string(code) + (recoverable ? "r " : " ") + message);
    return 0;
}

// Members are built in the order written, the renderer first, and destroyed in reverse, so the
// renderer outlives the factory and the geometries.
struct Factory : testing::Test
{
    // The body runs after the members are built, so the factory already exists when the renderer
    // is bound.
    Factory() { NiD3DShaderFactory::BindRenderer(renderer.Get()); }
    ~Factory() override
    {
        // The list outlives the fixture, so reports a test left unread are dropped here.
        g_reports.clear();
        // Unbinding happens while the renderer is still alive, since members are destroyed after
        // this body.
        NiD3DShaderFactory::BindRenderer(nullptr);
        NiD3DProgramFactory::Destroy();
    }

    // Swapping with an empty vector hands over the reports and clears the global list in one step.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> taken;
        taken.swap(g_reports);
        return taken;
    }

    testsupport::RecordingRenderer renderer{d3d9::ShaderModel3Profile()};
    testsupport::ReportingEngineHost<> reports{&Keep};
    NiRefPtr<NiD3DShaderFactory> factory = new NiD3DShaderFactory;
    NiRefPtr<NiTriShape> geometry = new NiTriShape;
    NiRefPtr<NiTriShape> other = new NiTriShape;
};
} // namespace

// Applying a shader names it if needed, initialises it, ties it to the renderer and registers it
// there.
TEST_F(Factory, UnnamedShadersAreNamedInTurn)
{
    NiRefPtr<TestShader> first = new TestShader, second = new TestShader;
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(geometry, first));
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(other, second));
    const std::string name = first->GetName();
    ASSERT_EQ(name.rfind("NiD3DShader", 0), 0u) << name;
    // "NiD3DShader" has 11 letters, so the rest is the number. It is read rather than assumed to
    // be a certain value, and the second shader must carry the next one.
    const int number = std::stoi(name.substr(11));
    EXPECT_STREQ(second->GetName(), ("NiD3DShader" + std::to_string(number + 1)).c_str());
    EXPECT_EQ(geometry->GetShader(), first.Get());
    EXPECT_EQ(other->GetShader(), second.Get());
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_EQ(first->GetD3DRenderer(), renderer.Get());
    EXPECT_TRUE(renderer.Get()->IsShaderRegistered(first));
}

TEST_F(Factory, ANameAndImplementationNameOneShader)
{
    // Joined without a separator, "Water" with 12 and "Water1" with 2 both read "Water12". A key
    // built that way would mix the two shaders up.
    NiRefPtr<TestShader> water = new TestShader("Water", 12), water1 = new TestShader("Water1", 2);
    NiRefPtr<TestShader> impostor = new TestShader("Water", 12);
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(geometry, water));
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(other, water1));
    // "Water" and 12 must not meet "Water1" and 2.
    EXPECT_EQ(factory->FindRegisteredShader("Water", 12), water.Get());
    EXPECT_EQ(factory->FindRegisteredShader("Water1", 2), water1.Get());

    // The impostor shares name and number with a registered shader but is another object. It is
    // refused, and the geometry keeps the shader it had.
    EXPECT_FALSE(NiShaderRegistry::ApplyShader(other, impostor));
    EXPECT_EQ(other->GetShader(), water1.Get());
    // A long name has no limit.
    NiRefPtr<TestShader> longName = new TestShader(std::string(600, 'x').c_str(), 1);
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(other, longName));
    // This is a new string with the same 600 letters, so the match has to be by content and not by
    // address.
    EXPECT_EQ(factory->FindRegisteredShader(std::string(600, 'x').c_str(), 1), longName.Get());
    // Covers the whole test: even the refused impostor leaves no report.
    EXPECT_TRUE(Reports().empty());
}

// The best flag replaces the shader's own number in the key: Glow is found under kBest and not
// under 3.
TEST_F(Factory, BestImplementationIsKeptUnderMinusOne)
{
    NiRefPtr<TestShader> glow = new TestShader("Glow", 3);
    glow->SetBestImplementation(true);
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(geometry, glow));
    EXPECT_EQ(factory->FindRegisteredShader("Glow", kBest), glow.Get());
    EXPECT_EQ(factory->FindRegisteredShader("Glow", 3), nullptr);

    NiRefPtr<TestShader> plain = new TestShader("Plain", 0);
    // InsertShader takes the number as an argument, so one shader can be filed under several.
    // Applied under 0, Plain is not marked best; filed and applied under kBest, it is.
    factory->InsertShader(plain, 0);
    ASSERT_TRUE(NiShaderRegistry::ApplyShaderByName(other, "Plain", 0));
    EXPECT_FALSE(plain->GetBestImplementation());
    factory->InsertShader(plain, kBest);
    ASSERT_TRUE(NiShaderRegistry::ApplyShaderByName(other, "Plain", kBest));
    EXPECT_TRUE(plain->GetBestImplementation());
}

TEST_F(Factory, ReportsWhatItCannotDo)
{
    // With false as the last argument a miss is silent; the empty name below passes true and is
    // reported.
    EXPECT_EQ(factory->RetrieveShader("Nowhere", 1, false), nullptr);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(NiShaderRegistry::ApplyShaderByName(geometry, "Nowhere", 1));
    // One failed apply by name leaves two reports, first the search with code 1, then the apply
    // with code 256.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1 Failed to find shader Nowhere, Implementation 1\n",
                                                   "256 Cannot find shader Nowhere, Implementation 1\n"}));
    EXPECT_EQ(factory->RetrieveShader("", 0, true), nullptr);
    EXPECT_EQ(Reports(), std::vector<std::string>{"1 Attempting to RetrieveShader w/out a valid name!\n"});

    NiRefPtr<TestShader> lazy = new TestShader("Lazy"), picky = new TestShader("Picky");
    lazy->m_bInitializes = false;
    picky->m_bSetsUp = false;
    EXPECT_FALSE(NiShaderRegistry::ApplyShader(geometry, lazy));
    EXPECT_FALSE(NiShaderRegistry::ApplyShader(geometry, picky));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1 Initialize on Lazy failed\n", "1 SetupGeometry on Picky failed\n"}));
    // Neither the failed initialisation nor the failed geometry setup leaves a shader attached.
    EXPECT_EQ(geometry->GetShader(), nullptr);

    // Without a renderer nothing is retrieved and the report goes to the debugger only.
    factory->SetRenderer(nullptr);
    EXPECT_EQ(factory->RetrieveShader("Lazy", 0, true), nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Factory, AsksTheLibrariesInOrderAndKeepsWhatTheyGive)
{
    NiRefPtr<TestLibrary> alpha = new TestLibrary("Alpha"), beta = new TestLibrary("Beta");
    beta->m_kShaders["Sky"] = new TestShader("Sky", 0);
    // Beta goes in before Alpha, yet the walk below yields Alpha first, so the order is not that
    // of adding.
    factory->AddShaderLibrary(beta);
    factory->AddShaderLibrary(alpha);
    // Adding a library does not hand it the renderer, although one is bound. Clearing the renderer
    // and setting it again does.
    EXPECT_EQ(beta->GetRenderer(), nullptr);
    factory->SetRenderer(nullptr);
    factory->SetRenderer(renderer.Get());
    EXPECT_EQ(beta->GetRenderer(), renderer.Get());

    // Alpha is asked and has nothing, then Beta answers. The shader itself carries implementation
    // 0 but is filed under the 5 that was asked for.
    NiShader* sky = factory->RetrieveShader("Sky", 5, true);
    ASSERT_EQ(sky, beta->m_kShaders["Sky"].Get());
    EXPECT_EQ(alpha->m_kAsked, std::vector<std::string>{"Sky/5"});
    EXPECT_EQ(beta->m_kAsked, std::vector<std::string>{"Sky/5"});
    EXPECT_EQ(factory->FindRegisteredShader("Sky", 5), sky);
    EXPECT_TRUE(renderer.Get()->IsShaderRegistered(beta->m_kShaders["Sky"]));
    EXPECT_EQ(beta->m_kShaders["Sky"]->GetD3DRenderer(), renderer.Get());
    // Known now: no library is asked again.
    EXPECT_EQ(factory->RetrieveShader("Sky", 5, true), sky);
    EXPECT_EQ(beta->m_kAsked.size(), 1u);

    std::vector<std::string> walk;
    for (NiShaderLibCore* library = factory->FirstShaderLibrary(); library; library = factory->NextShaderLibrary())
        walk.push_back(library->GetName());
    EXPECT_EQ(walk, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(factory->NextShaderLibrary(), nullptr);

    // A library something else still holds stays.
    factory->RemoveShaderLibrary("Beta");
    // The test's own reference to Beta blocks the removal by name; once it is dropped, the same
    // call works.
    EXPECT_EQ(factory->FindShaderLibrary("Beta"), beta.Get());
    beta = nullptr;
    factory->RemoveShaderLibrary("Beta");
    EXPECT_EQ(factory->FindShaderLibrary("Beta"), nullptr);
    // Unlike removal by name, this does not spare a library in use: the test still holds Alpha
    // here.
    factory->RemoveAllShaderLibraries();
    EXPECT_EQ(factory->FirstShaderLibrary(), nullptr);
}

TEST_F(Factory, ShadersThatGoLeaveTheFactoryAndTheRenderer)
{
    NiRefPtr<TestShader> shader = new TestShader("Brief", 4);
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(geometry, shader));
    // The same shader now sits under 4 and 9, and both entries have to go with it.
    factory->InsertShader(shader, 9);
    // Keeps the address without a reference. After the detach the object is gone, and the pointer
    // serves merely to ask whether that address is still registered.
    TestShader* raw = shader;
    shader = nullptr;
    // The geometry holds the last reference, so detaching destroys the shader. This works because
    // registration does not keep a shader alive.
    ASSERT_TRUE(NiShaderRegistry::DetachShader(geometry));
    EXPECT_EQ(factory->FindRegisteredShader("Brief", 4), nullptr);
    EXPECT_EQ(factory->FindRegisteredShader("Brief", 9), nullptr);
    EXPECT_FALSE(renderer.Get()->IsShaderRegistered(raw));
}

TEST_F(Factory, PurgeAndRestoreAroundADeviceLoss)
{
    NiRefPtr<TestShader> shader = new TestShader("Lit", 0);
    ASSERT_TRUE(NiShaderRegistry::ApplyShader(geometry, shader));
    // The purge cuts the ties to the renderer but keeps the entry in the factory, which is how
    // RestoreShaders finds the shader again.
    factory->PurgeShaderRendererData();
    EXPECT_FALSE(shader->IsInitialized());
    EXPECT_FALSE(renderer.Get()->IsShaderRegistered(shader));
    EXPECT_EQ(shader->GetD3DRenderer(), nullptr);
    factory->RestoreShaders();
    EXPECT_TRUE(shader->IsInitialized());
    EXPECT_TRUE(renderer.Get()->IsShaderRegistered(shader));
    EXPECT_EQ(shader->GetD3DDevice(), renderer.Get()->GetD3DDevice());
}

TEST_F(Factory, GlobalConstantsCountTheirRegistrations)
{
    const float four[4] = {1, 2, 3, 4};
    // Four floats make the 16 bytes passed as size. Adding the same constant twice raises its
    // count to 2.
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Pick", 7, 16, four));
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Pick", 7, 16, four));
    // The refused call leaves the count at 2: the first drop below brings it to 1, the second to 0
    // and removal, and the third finds nothing.
    EXPECT_FALSE(NiD3DShaderFactory::AddGlobalShaderConstant("Pick", 4, 4, four)) << "another type";
    EXPECT_TRUE(NiD3DShaderFactory::DropGlobalShaderConstant("Pick"));
    EXPECT_NE(NiD3DShaderFactory::FindGlobalShaderConstant("Pick"), nullptr);
    EXPECT_TRUE(NiD3DShaderFactory::DropGlobalShaderConstant("Pick"));
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("Pick"), nullptr);
    EXPECT_FALSE(NiD3DShaderFactory::DropGlobalShaderConstant("Pick"));

    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Blur", 7, 16, four));
    const float one = 9;
    // Writes 4 bytes over the first of the four floats, so the stored value becomes 9, 2, 3, 4.
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("Blur", 4, &one));
    std::uint32_t size = 0;
    const void* data = nullptr;
    ASSERT_TRUE(NiD3DShaderFactory::QueryGlobalShaderConstant("Blur", size, data));
    EXPECT_EQ(size, 16u) << "a smaller value keeps the stored size";
    EXPECT_EQ(static_cast<const float*>(data)[0], 9.0f);
    EXPECT_EQ(static_cast<const float*>(data)[1], 2.0f);
    // Setting does not create a constant; it has to be added first.
    EXPECT_FALSE(NiD3DShaderFactory::SetGlobalShaderConstant("Unknown", 4, &one));
}

TEST_F(Factory, VersionsTagAndProgramDirectories)
{
    // The high word tells pixel (0xFFFF) from vertex (0xFFFE) shaders, the next byte is the major
    // version and the lowest the minor. So 0xFFFF0314 has major 3 and minor 0x14, which is 20.
    EXPECT_EQ(factory->MakePixelShaderVersion(2, 0), 0xFFFF0200u);
    EXPECT_EQ(factory->MakeVertexShaderVersion(1, 1), 0xFFFE0101u);
    EXPECT_EQ(factory->PixelShaderMajorVersion(0xFFFF0314u), 3u);
    EXPECT_EQ(factory->VertexShaderMinorVersion(0xFFFE0314u), 0x14u);
    EXPECT_STREQ(factory->RendererTag(), "DX9");

    // Three calls leave two entries. Slashes become backslashes and case is ignored in comparing,
    // so the second call names the first directory again, and the first spelling stays.
    factory->AddProgramDirectory("Data/Shaders/");
    factory->AddProgramDirectory("data\\SHADERS\\");
    factory->AddProgramDirectory("Data/Programs");
    // The cursor belongs to the caller: FirstProgramDirectory sets it and NextProgramDirectory
    // moves it on.
    void* position = nullptr;
    std::vector<std::string> directories;
    for (const char* d = factory->FirstProgramDirectory(position); d; d = factory->NextProgramDirectory(position))
        directories.push_back(d);
    EXPECT_EQ(directories, (std::vector<std::string>{"Data\\Programs", "Data\\Shaders\\"}));
    factory->RemoveProgramDirectory("DATA/shaders/");
    EXPECT_STREQ(factory->FirstProgramDirectory(position), "Data\\Programs");
    EXPECT_EQ(factory->NextProgramDirectory(position), nullptr);
    factory->RemoveAllProgramDirectories();
    EXPECT_EQ(factory->FirstProgramDirectory(position), nullptr);
}
} // namespace nid3dshaderfactorytest
