/*
 * Exercises the D3DX functions and the format helpers beside them: matrix arithmetic, the shader
 * assembler and compiler entry points, the calls that refuse their work, shader profiles and pixel
 * packing. Many out pointers start as the invalid address 1, so that a later null proves the call
 * cleared them; they must not be used before that. Shader profiles are asked of devices made by a
 * RecordingDirect3D9, one for each capability profile.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/RecordingDirect3D9.h"

namespace d3dx9test
{
namespace
{
// Takes the values row by row and must be given 16 of them, since the loop does not check for the
// end of the list.
D3DXMATRIX Matrix(std::initializer_list<float> values)
{
    D3DXMATRIX m;
    auto it = values.begin();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.m[row][column] = *it++;
    return m;
}

// A tolerance of 0 asks for equal values, which the tests use where a matrix must be unchanged.
void ExpectNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float tolerance, const char* what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(a.m[row][column], b.m[row][column], tolerance)
                << what << " [" << row << "][" << column << "]";
}
} // namespace

TEST(D3DX9Math, MultiplyTransposeAndTransform)
{
    const D3DXMATRIX scale = Matrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});
    // Points are row vectors, so the translation sits in the fourth row.
    const D3DXMATRIX move = Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, &scale, &move); // scale first, then move
    const D3DXVECTOR4 point{1, 1, 1, 1};
    D3DXVECTOR4 moved;
    D3DXVec4Transform(&moved, &point, &product);
    // Scaling first gives 1 * 2 + 5 = 7 for x, 1 * 3 + 6 = 9 for y and 1 * 4 + 7 = 11 for z. With
    // the factors swapped x would be (1 + 5) * 2 = 12.
    EXPECT_EQ(moved.x, 7.0f);
    EXPECT_EQ(moved.y, 9.0f);
    EXPECT_EQ(moved.z, 11.0f);
    EXPECT_EQ(moved.w, 1.0f);

    // Outputs may alias inputs.
    D3DXMATRIX inPlace = scale;
    D3DXMatrixMultiply(&inPlace, &inPlace, &move);
    ExpectNear(inPlace, product, 0.0f, "multiply in place");
    D3DXMatrixTranspose(&inPlace, &inPlace);
    // The 5 was in row 3, column 0 of the product, so an in-place transpose that overwrote values
    // before reading them would show here.
    EXPECT_EQ(inPlace.m[0][3], 5.0f);
    EXPECT_EQ(inPlace.m[3][0], 0.0f);
    D3DXVECTOR4 again = point;
    D3DXVec4Transform(&again, &again, &product);
    EXPECT_EQ(again.x, 7.0f);
}

TEST(D3DX9Math, InverseUndoesAndRefusesSingularMatrices)
{
    // The last column is 0, 0, 0, 1, so the determinant is that of the upper 3 by 3 part: 2 * (3 *
    // 4 - 1 * 2) - 1 * (-1 * 4 - 1 * 0) = 24.
    const D3DXMATRIX general = Matrix({2, 1, 0, 0, -1, 3, 1, 0, 0, 2, 4, 0, 5, -6, 7, 1});
    D3DXMATRIX inverse;
    float determinant = 0.0f;
    ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &general), &inverse);
    EXPECT_NEAR(determinant, 24.0f, 1e-4f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, &general, &inverse);
    ExpectNear(product, identity, 1e-5f, "M times its inverse");

    // The smallest positive float is not zero, but its reciprocal is too large for a float, so a
    // check for a zero determinant alone would let this matrix through.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const struct
    {
        const char* what;
        D3DXMATRIX m;
    } singular[] = {
        {"zero", D3DXMATRIX()},
        {"two equal rows", Matrix({1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"a reciprocal that overflows", Matrix({tiny, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
    };
    for (const auto& c : singular)
    {
        // Starts with known contents, so that the exact comparison below shows a refused inversion
        // leaving its output alone. The determinant pointer may be null.
        D3DXMATRIX out = general;
        EXPECT_EQ(D3DXMatrixInverse(&out, nullptr, &c.m), nullptr) << c.what;
        ExpectNear(out, general, 0.0f, c.what);
    }
}

TEST(D3DX9, AssemblerTakesOnlyGlsl120AndTheCompilerNothing)
{
    // The version line ends in "\r\n", so both kinds of line break must be accepted, and the text
    // must come back byte for byte.
    const std::string glsl = "#version 120\r\nvoid main() {}\n";
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = reinterpret_cast<ID3DXBuffer*>(1);
    ASSERT_EQ(D3DXAssembleShader(glsl.data(), static_cast<std::uint32_t>(glsl.size()), nullptr, nullptr, 0, &code,
                                 &errors),
              D3D_OK);
    EXPECT_EQ(errors, nullptr);
    ASSERT_NE(code, nullptr);
    std::string_view text;
    ASSERT_TRUE(d3d9::ReadGlslCode(static_cast<const std::uint32_t*>(code->GetBufferPointer()), text));
    EXPECT_EQ(text, glsl);
    EXPECT_TRUE(d3d9::IsWholeGlslCode(code->GetBufferPointer(), code->GetBufferSize()));
    // One 32-bit word short, the code must no longer count as whole.
    EXPECT_FALSE(d3d9::IsWholeGlslCode(code->GetBufferPointer(), code->GetBufferSize() - 4));
    // A count of 0 shows that the caller held the last reference to the buffer.
    EXPECT_EQ(code->Release(), 0u);

    const std::string refused = std::string("memory: ") + d3d9::kGlslOnlyText + "\n";
    // "#version 1200" begins with the accepted "#version 120", so comparing that prefix alone
    // would not be enough. The empty source must be refused too.
    for (const std::string& source : {std::string("vs_1_1\nmov oPos, v0\n"), std::string("#version 130\n"),
                                     std::string("#version 1200\n"), std::string()})
    {
        // Set afresh on each turn, because the refusal before it left code null.
        code = reinterpret_cast<ID3DXBuffer*>(1);
        errors = nullptr;
        EXPECT_EQ(D3DXAssembleShader(source.data(), static_cast<std::uint32_t>(source.size()), nullptr, nullptr, 0,
                                     &code, &errors),
                  D3DXERR_INVALIDDATA)
            << source;
        EXPECT_EQ(code, nullptr);
        ASSERT_NE(errors, nullptr);
        // The buffer is compared as a C string, so the message in it must end with a zero byte.
        EXPECT_EQ(static_cast<const char*>(errors->GetBufferPointer()), refused);
        errors->Release();
    }

    ID3DXConstantTable* constants = reinterpret_cast<ID3DXConstantTable*>(1);
    code = reinterpret_cast<ID3DXBuffer*>(1);
    // The source is the same GLSL that the assembler accepted above, so the refusal comes from the
    // compiler call and not from the text.
    EXPECT_EQ(D3DXCompileShader(glsl.data(), static_cast<std::uint32_t>(glsl.size()), nullptr, nullptr, "main",
                                "vs_2_0", 0, &code, &errors, &constants),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(code, nullptr);
    EXPECT_EQ(constants, nullptr);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(static_cast<const char*>(errors->GetBufferPointer()), refused);
    errors->Release();
    // The last argument shows that a caller may leave out the error buffer.
    EXPECT_EQ(D3DXAssembleShaderFromFile("no\\such\\file.vsh", nullptr, nullptr, 0, &code, nullptr),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(code, nullptr);
}

TEST(D3DX9, EffectAndImageCallsFailCleanly)
{
    ID3DXEffect* effect = reinterpret_cast<ID3DXEffect*>(1);
    EXPECT_EQ(D3DXCreateEffectFromFile(nullptr, "glow.fx", nullptr, nullptr, 0, nullptr, &effect, nullptr),
              E_NOTIMPL);
    EXPECT_EQ(effect, nullptr);
    IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(nullptr, "BM", 2, 0, 0, 0, 0, D3DFMT_UNKNOWN,
                                                  D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, &texture),
              E_NOTIMPL);
    EXPECT_EQ(texture, nullptr);
    D3DXIMAGE_INFO info;
    // Asks for failure of some kind without fixing the code, unlike the calls around it.
    EXPECT_TRUE(FAILED(D3DXGetImageInfoFromFileInMemory("BM", 2, &info)));
    // A count other than zero, so that the 0 checked below must have been written by the call.
    std::uint32_t count = 9;
    EXPECT_EQ(D3DXGetShaderInputSemantics(nullptr, nullptr, &count), E_NOTIMPL);
    EXPECT_EQ(count, 0u);
}

TEST(D3DX9, ShaderVersionsAndProfiles)
{
    // The shortest token stream: the version, then the end mark.
    const std::uint32_t code[] = {D3DVS_VERSION(2, 0), D3DSIO_END};
    EXPECT_EQ(D3DXGetShaderVersion(code), D3DVS_VERSION(2, 0));
    EXPECT_EQ(D3DXGetShaderVersion(nullptr), 0u);
    // A null means that the device offers no profile to compile for, which is expected of shader
    // model 1 as well as of the fixed-function device.
    const struct
    {
        D3DCapabilityProfile profile;
        const char* vertex;
        const char* pixel;
    } cases[] = {
        {d3d9::ShaderModel3Profile(), "vs_2_0", "ps_2_0"},
        {d3d9::ShaderModel1Profile(), nullptr, nullptr},
        {d3d9::FixedFunctionProfile(), nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        d3d9::UniquePtr<RecordingDirect3D9> adapter(new RecordingDirect3D9(c.profile));
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = 8;
        p.BackBufferHeight = 8;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(
            adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &made),
            D3D_OK);
        // Declared after the adapter and so destroyed first: the device is gone before the adapter
        // that made it.
        d3d9::UniquePtr<IDirect3DDevice9> device(made);
        const char* vertex = D3DXGetVertexShaderProfile(made);
        const char* pixel = D3DXGetPixelShaderProfile(made);
        // Null is shown as "none", so that both sides are strings and a mismatch reads clearly.
        EXPECT_STREQ(vertex ? vertex : "none", c.vertex ? c.vertex : "none") << c.profile.name;
        EXPECT_STREQ(pixel ? pixel : "none", c.pixel ? c.pixel : "none") << c.profile.name;
    }
}

TEST(D3DFormatInfo, PacksColoursAndDepths)
{
    // Some packed values worked out: full red in R5G6B5 is 31 << 11 = 0xF800; opaque green in
    // A1R5G5B5 is 0x8000 + (31 << 5) = 0x83E0. X8R8G8B8 clears the unused top byte, and A8B8G8R8
    // swaps red and blue.
    const struct
    {
        D3DFORMAT format;
        D3DCOLOR color;
        std::uint32_t packed;
    } colors[] = {
        {D3DFMT_A8R8G8B8, 0x80FF4020u, 0x80FF4020u},
        {D3DFMT_X8R8G8B8, 0x80FF4020u, 0x00FF4020u},
        {D3DFMT_A8B8G8R8, 0x80FF4020u, 0x802040FFu},
        {D3DFMT_R5G6B5, 0xFFFF0000u, 0xF800u},
        {D3DFMT_A1R5G5B5, 0xFF00FF00u, 0x83E0u},
        {D3DFMT_A4R4G4B4, 0x00FFFFFFu, 0x0FFFu},
        {D3DFMT_L8, 0xFFFFFFFFu, 0xFFu},
        {D3DFMT_A8, 0x7F123456u, 0x7Fu},
    };
    for (const auto& c : colors)
    {
        // Zeroed for each format, because the narrower ones fill one or two bytes and all four are
        // compared.
        std::uint8_t pixel[4] = {};
        ASSERT_TRUE(d3d9::PackColor(c.format, c.color, pixel)) << d3d9::FormatName(c.format);
        std::uint32_t value = 0;
        std::memcpy(&value, pixel, 4);
        EXPECT_EQ(value, c.packed) << d3d9::FormatName(c.format);
    }
    std::uint8_t pixel[4] = {};
    // A DXT1 texel has no bytes of its own, being stored in blocks of 4 by 4, so there is no
    // single pixel to pack.
    EXPECT_FALSE(d3d9::PackColor(D3DFMT_DXT1, 0, pixel));

    std::uint32_t depth = 0;
    ASSERT_TRUE(
        d3d9::PackDepthStencil(D3DFMT_D24S8, 1.0f, 5, true, true, reinterpret_cast<std::uint8_t*>(&depth)));
    // Depth 1.0 fills the upper 24 bits with 0xFFFFFF, and stencil 5 takes the low byte.
    EXPECT_EQ(depth, 0xFFFFFF05u);
    // The depth flag is off, so the 0.0 must be ignored and just the low byte changes, from 05 to
    // 09.
    d3d9::PackDepthStencil(D3DFMT_D24S8, 0.0f, 9, false, true, reinterpret_cast<std::uint8_t*>(&depth));
    EXPECT_EQ(depth, 0xFFFFFF09u) << "a stencil clear keeps the depth";
    EXPECT_FALSE(d3d9::PackDepthStencil(D3DFMT_X8R8G8B8, 1.0f, 0, true, true, pixel));

    // A width of 10 is rounded up to blocks of 4, (10 + 3) / 4 = 3. Ten rows make three block rows
    // in the same way.
    EXPECT_EQ(d3d9::RowBytes(D3DFMT_DXT1, 10), 24u); // three blocks of 8 bytes
    EXPECT_EQ(d3d9::RowCount(D3DFMT_DXT5, 10), 3u);
    // Three bytes a pixel and no padding to a multiple of four.
    EXPECT_EQ(d3d9::RowBytes(D3DFMT_R8G8B8, 10), 30u);
}
} // namespace d3dx9test
