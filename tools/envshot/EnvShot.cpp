#include "tools/envshot/EnvShot.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/graphics/Cursor.h"
#include "base/graphics/GraphicData.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "tools/envgen/EnvBuilders.h"

namespace envshot
{
const std::uint8_t kSurfaceColours[4][3] = {{70, 140, 50}, {125, 115, 105}, {60, 60, 64}, {240, 240, 245}};

namespace
{
NiRefPtr<NiTriShape> GroundMesh(const envgen::SampleTerrain& terrain)
{
    const int n = terrain.m_iVertices;
    const std::uint16_t vertices = std::uint16_t(n * n);
    auto* points = new NiPoint3[vertices];
    auto* normals = new NiPoint3[vertices];
    auto* colours = new NiColorA[vertices];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int i = y * n + x;
            points[i] = NiPoint3(float(x) * terrain.m_fCellSize, float(y) * terrain.m_fCellSize, terrain.Height(x, y));
            const float hx = terrain.Height(x < n - 1 ? x + 1 : x, y) - terrain.Height(x > 0 ? x - 1 : x, y);
            const float hy = terrain.Height(x, y < n - 1 ? y + 1 : y) - terrain.Height(x, y > 0 ? y - 1 : y);
            NiPoint3 normal(-hx, -hy, 2.0f * terrain.m_fCellSize);
            normals[i] = normal / normal.Length();
            const std::uint8_t* rgb = kSurfaceColours[terrain.SurfaceAt(x, y)];
            colours[i] = NiColorA(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
        }
    const std::uint16_t triangles = std::uint16_t(2 * (n - 1) * (n - 1));
    auto* list = new std::uint16_t[3 * triangles];
    std::uint16_t* out = list;
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x)
        {
            const std::uint16_t a = std::uint16_t(y * n + x), b = std::uint16_t(a + 1);
            const std::uint16_t c = std::uint16_t(a + n), d = std::uint16_t(c + 1);
            const std::uint16_t quad[6] = {a, b, c, b, d, c};
            for (std::uint16_t index : quad)
                *out++ = index;
        }
    NiRefPtr<NiTriShape> mesh = new NiTriShape(vertices, points, normals, colours, nullptr, 0, 0, triangles, list);
    auto* material = new NiMaterialProperty();
    material->SetEmittance(NiColor(0.0f, 0.0f, 0.0f));
    mesh->AddProperty(material);
    auto* vertexColours = new NiVertexColorProperty();
    vertexColours->SetSourceMode(2); // ambient and diffuse from the vertices
    vertexColours->SetLightingMode(1);
    mesh->AddProperty(vertexColours);
    auto* depth = new NiZBufferProperty();
    depth->SetZBufferTest(true);
    depth->SetZBufferWrite(true);
    mesh->AddProperty(depth);
    return mesh;
}

NiRefPtr<NiCamera> ViewCamera(const Options& options)
{
    NiRefPtr<NiCamera> camera = new NiCamera();
    camera->SetTranslate(NiPoint3(options.camera[0], options.camera[1], options.camera[2]));
    camera->Update(0.0f);
    camera->LookAtWorldPoint(NiPoint3(options.target[0], options.target[1], options.target[2]),
                             NiPoint3(0.0f, 0.0f, 1.0f));
    const float half = 0.5f * float(options.height) / float(options.width);
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, half, -half, 10.0f, 20000.0f, false));
    camera->Update(0.0f);
    return camera;
}
} // namespace

bool Shoot(const Options& options, nifshot::Picture& picture, std::string& error)
{
    nifshot::NifShot shot;
    if (!shot.Open(options.width, options.height, error))
        return false;
    NiDX9Renderer* renderer = shot.GetRenderer();

    NiRefPtr<NiNode> root = new NiNode();
    root->AttachChild(GroundMesh(envgen::BuildSampleTerrain()));
    // The master light: the sun, travelling along its direction, with some sky light.
    auto* sun = new NiDirectionalLight();
    sun->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    sun->SetAmbientColor(NiColor(0.35f, 0.35f, 0.4f));
    NiPoint3 direction(options.sun[0], options.sun[1], options.sun[2]);
    direction = direction / direction.Length();
    NiPoint3 side = direction.UnitCross(NiPoint3(0.0f, 0.0f, 1.0f));
    if (side.SqrLength() < 0.5f)
        side = NiPoint3(1.0f, 0.0f, 0.0f);
    NiRotMatrix rotate;
    rotate.SetColumns(direction, direction.UnitCross(side) * -1.0f, side);
    sun->SetRotate(rotate);
    root->AttachChild(sun);
    root->AttachEffect(sun);
    root->Update(0.0f);
    root->RefreshProperties();
    root->RefreshEffects();

    NiRefPtr<NiCamera> camera = ViewCamera(options);
    camera->SetRenderer(renderer);
    camera->SetScene(root);
    renderer->SetClearColorA(NiColorA(0.5f, 0.7f, 0.9f, 1.0f));
    if (!renderer->SetRenderTargetTexture(nullptr) ||
        !renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER))
    {
        error = "the frame buffer cannot be cleared";
        return false;
    }
    camera->Click();

    if (!options.castFolder.empty() && options.cursor[0] >= 0)
    {
        GRAPHICDATA()->m_CastFolders = {ToWide(options.castFolder.c_str())};
        if (!GRAPHICDATA()->Initialize(false))
        {
            error = "the cast folder cannot be read: " + options.castFolder;
            return false;
        }
        Cursor* cursor = CreateRenderCursor(
            NiCursor::Rect{0, std::int32_t(options.width), 0, std::int32_t(options.height)}, renderer);
        if (!cursor)
        {
            error = "no cursor sheet \"system\\cursor\" in " + options.castFolder;
            GRAPHICDATA()->Destroy();
            return false;
        }
        cursor->Show(true);
        cursor->SetPosition(0, options.cursor[0], options.cursor[1]);
        cursor->Draw();
        ReleaseRenderCursor();
    }
    const bool captured = shot.Capture(picture, error);
    if (GraphicData::Exists())
        GRAPHICDATA()->Destroy();
    return captured;
}

namespace
{
bool ReadThree(const char* text, float out[3])
{
    char tail = 0;
    return std::sscanf(text, "%f,%f,%f%c", &out[0], &out[1], &out[2], &tail) == 3 && std::isfinite(out[0]) &&
           std::isfinite(out[1]) && std::isfinite(out[2]);
}
} // namespace

int Run(int argc, char** argv)
{
    Options options;
    std::string output;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        bool good = true;
        if (argument == "--size" && hasValue)
        {
            unsigned w = 0, h = 0;
            char tail = 0;
            good = std::sscanf(argv[++i], "%ux%u%c", &w, &h, &tail) == 2;
            options.width = w;
            options.height = h;
        }
        else if (argument == "--camera" && hasValue)
            good = ReadThree(argv[++i], options.camera);
        else if (argument == "--target" && hasValue)
            good = ReadThree(argv[++i], options.target);
        else if (argument == "--sun" && hasValue)
            good = ReadThree(argv[++i], options.sun) &&
                   (options.sun[0] != 0.0f || options.sun[1] != 0.0f || options.sun[2] != 0.0f);
        else if (argument == "--cast" && hasValue)
            options.castFolder = argv[++i];
        else if (argument == "--cursor" && hasValue)
        {
            char tail = 0;
            good = std::sscanf(argv[++i], "%d,%d%c", &options.cursor[0], &options.cursor[1], &tail) == 2 &&
                   options.cursor[0] >= 0 && options.cursor[1] >= 0;
        }
        else if (output.empty() && argument.rfind("--", 0) != 0)
            output = argument;
        else
            good = false;
        if (!good)
        {
            std::fprintf(stderr, "envshot: bad argument \"%s\"\n", argv[i]);
            return 2;
        }
    }
    if (output.empty())
    {
        std::fprintf(stderr, "envshot: usage: envshot [--size WxH] [--camera X,Y,Z] [--target X,Y,Z] "
                             "[--sun X,Y,Z] [--cast DIR --cursor X,Y] <output.png>\n");
        return 2;
    }
    nifshot::Picture picture;
    std::string error;
    if (!Shoot(options, picture, error) || !nifshot::WritePng(output, picture, error))
    {
        std::fprintf(stderr, "envshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace envshot
