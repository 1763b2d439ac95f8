/*
 * Turns renderer calls into lines of text appended to m_kCalls, so a test can compare what reached
 * the renderer and in which order. Each override formats its arguments and passes the line to
 * Record; shape and strip draws go through RecordDraw, which adds what the current property state
 * says about blending and depth. No graphics work happens: the calls that return bool report
 * success, and those that would return a format or pixels return null. Clear colours and mip
 * counts are written down but not kept, so later queries do not reflect them.
 */
#include "RecordingRenderer.h"

#include <cstdio>

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiDynamicEffect.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "engine/main/NiZBufferProperty.h"

namespace
{
// A scene object by name, anything else by class name; "null" for none.
std::string Label(const void* object, const NiObject* engineObject)
{
    // The two pointers answer different questions: object tells whether anything was passed,
    // engineObject supplies the name. Callers that pass null as the second get "object" for a
    // non-null first.
    if (!object)
        return "null";
    if (!engineObject)
        return "object";
    // The class check has to precede the cast. A named type whose name is null falls through to
    // its class name.
    if (NiIsOfClass(NiObjectNET::ms_kClassInfo, engineObject))
    {
        const char* name = static_cast<const NiObjectNET*>(engineObject)->GetName();
        if (name)
            return name;
    }
    return engineObject->GetTypeRecord()->GetName();
}

// %g drops trailing zeros, so (1, 0.5, 0) becomes "(1,0.5,0)". It keeps six significant digits, so
// values that differ only beyond that give the same text.
std::string Point(const NiPoint3& p)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%g,%g,%g)", p.x, p.y, p.z);
    return text;
}
} // namespace

// Lines are only ever appended here; a test interested in one phase has to clear m_kCalls before
// it.
void RecordingRenderer::Record(const std::string& line) const
{
    m_kCalls.push_back(line);
}

// Builds lines such as "DrawShape Box blended depth-test=off planes=3". The middle words depend on
// the property state current at the time of the call, so that state must be set before the draw.
void RecordingRenderer::RecordDraw(const char* call, const NiObject* object)
{
    std::string line = std::string(call) + " " + Label(object, object);
    // Without a property state or an alpha property neither word is written, which keeps "no alpha
    // property" distinct from " opaque".
    if (const NiPropertySet* state = GetCurrentPropertyState())
        if (const NiAlphaProperty* alpha = state->GetAlpha())
            line += alpha->GetAlphaBlending() ? " blended" : " opaque";
    // Only a disabled test is written; an enabled test and a missing property leave the same line.
    if (const NiPropertySet* state = GetCurrentPropertyState())
        if (const NiZBufferProperty* depth = state->GetZBuffer(); depth && !depth->GetZBufferTest())
            line += " depth-test=off";
    char mask[24];
    // The mask is printed in decimal: planes 0 and 1 together read "planes=3". The longest text, 8
    // characters and 10 digits, fits the buffer with its terminator.
    std::snprintf(mask, sizeof(mask), " planes=%u", GetDrawnPlaneMask());
    Record(line + mask);
}

const char* RecordingRenderer::GetDeviceDescription()
{
    Record("GetDeviceDescription");
    return "recording";
}

std::uint32_t RecordingRenderer::GetCapabilityFlags() const
{
    Record("GetCapabilityFlags");
    return 0;
}

const NiPixelLayout* RecordingRenderer::FindTextureFormat(const NiTexture::FormatPrefs&)
{
    // The requested preferences are not part of the line, and callers have to cope with the null
    // format.
    Record("FindTextureFormat");
    return nullptr;
}

bool RecordingRenderer::SetRenderTargetTexture(NiRenderedTexture* texture)
{
    Record("SetRenderTargetTexture " + std::string(texture ? "texture" : "null"));
    return true;
}

bool RecordingRenderer::PresentFrame()
{
    Record("PresentFrame");
    return true;
}

bool RecordingRenderer::ClearTarget(const NiViewRect* rect, std::uint32_t flags)
{
    char text[128];
    // A null rectangle is logged as "whole", so it differs from a rectangle that happens to cover
    // the full target.
    if (rect)
        std::snprintf(text, sizeof(text), "ClearTarget (L=%g,R=%g,T=%g,B=%g) flags=%u", rect->m_fLeft,
                      rect->m_fRight, rect->m_fTop, rect->m_fBottom, flags);
    else
        std::snprintf(text, sizeof(text), "ClearTarget whole flags=%u", flags);
    Record(text);
    return true;
}

NiPixelData* RecordingRenderer::CaptureFrameBufferPixels(const NiPixelRect*)
{
    Record("CaptureFrameBufferPixels");
    return nullptr;
}

void RecordingRenderer::BlitToTarget(NiBltSource*, const NiPixelRect*, std::uint32_t x, std::uint32_t y)
{
    // Only the destination corner is logged; the source and its rectangle leave no trace.
    Record("BlitToTarget " + std::to_string(x) + "," + std::to_string(y));
}

void RecordingRenderer::SetClearColorA(const NiColorA& color)
{
    char text[96];
    std::snprintf(text, sizeof(text), "SetClearColorA (%g,%g,%g,%g)", color.r, color.g, color.b, color.a);
    Record(text);
}

void RecordingRenderer::SetClearColor(const NiColor& color)
{
    char text[96];
    std::snprintf(text, sizeof(text), "SetClearColor (%g,%g,%g)", color.r, color.g, color.b);
    Record(text);
}

void RecordingRenderer::GetClearColor(NiColorA& color) const
{
    Record("GetClearColor");
    // The answer is a fixed opaque black, whatever SetClearColor or SetClearColorA received
    // before.
    color = NiColorA(0.0f, 0.0f, 0.0f, 1.0f);
}

bool RecordingRenderer::PreloadTexture(NiTexture*)
{
    Record("PreloadTexture");
    return true;
}

bool RecordingRenderer::ReleaseAllTextureData(std::uint32_t)
{
    Record("ReleaseAllTextureData");
    return true;
}

bool RecordingRenderer::ReleaseTextureData(NiTexture*)
{
    Record("ReleaseTextureData");
    return true;
}

bool RecordingRenderer::SetSkippedMipLevels(std::uint32_t count)
{
    Record("SetSkippedMipLevels " + std::to_string(count));
    return true;
}

void RecordingRenderer::BeginScene()
{
    Record("BeginScene");
}

void RecordingRenderer::EndScene()
{
    Record("EndScene");
}

void RecordingRenderer::SetViewCamera(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                                      const NiPoint3& right, const NiViewFrustum& frustum,
                                      const NiViewRect& viewport, const NiPlaneEq* clipPlane)
{
    char text[256];
    // The frustum and the port both list left, right, top, bottom; the frustum goes on with near,
    // far and the projection kind. Of the clip plane only its presence is logged.
    std::snprintf(text, sizeof(text), " frustum=(%g,%g,%g,%g,%g,%g,%s) port=(%g,%g,%g,%g) clip=%s",
                  frustum.m_fLeft, frustum.m_fRight, frustum.m_fTop, frustum.m_fBottom, frustum.m_fNear,
                  frustum.m_fFar, frustum.m_bOrtho ? "ortho" : "persp", viewport.m_fLeft, viewport.m_fRight,
                  viewport.m_fTop, viewport.m_fBottom, clipPlane ? "plane" : "none");
    Record("SetViewCamera at=" + Point(location) + " dir=" + Point(direction) + " up=" + Point(up) +
           " right=" + Point(right) + text);
}

void RecordingRenderer::DrawShape(NiTriShape* shape)
{
    RecordDraw("DrawShape", shape);
}

void RecordingRenderer::DrawStrips(NiTriStrips* strips)
{
    RecordDraw("DrawStrips", strips);
}

void RecordingRenderer::DrawParticles(NiParticles*)
{
    Record("DrawParticles");
}

void RecordingRenderer::DrawLines(NiLines*)
{
    Record("DrawLines");
}

void RecordingRenderer::DrawScreenPolygon(NiScreenPolygon* polygon)
{
    // A null polygon counts as 0 vertices, the same text as an empty one. The two states are
    // logged as present or absent, without their contents.
    Record("DrawScreenPolygon vertices=" + std::to_string(polygon ? polygon->GetVertexCount() : 0) +
           " properties="  + (GetCurrentPropertyState() ? "set" : "none") +
           " effects=" + (GetCurrentEffectState() ? "set" : "none"));
}

void RecordingRenderer::DrawScreenTexture(NiScreenTexture* texture)
{
    Record("DrawScreenTexture rects=" + std::to_string(texture ? texture->GetScreenRectCount() : 0));
}

void RecordingRenderer::DropGeometryData(NiGeometryData* object)
{
    // With null as the second argument the line reads "object" or "null": it shows that data was
    // dropped, not which data.
    Record("DropGeometryData " + Label(object, nullptr));
}

void RecordingRenderer::DropMaterialData(NiMaterialProperty* material)
{
    Record("DropMaterialData " + Label(material, material));
}

void RecordingRenderer::DropEffectData(NiDynamicEffect* effect)
{
    Record("DropEffectData " + Label(effect, effect));
}

void RecordingRenderer::DropScreenTextureData(NiScreenTexture* texture)
{
    Record("DropScreenTextureData " + Label(texture, texture));
}

void RecordingRenderer::DropSkinPartitionData(NiSkinPartition* object)
{
    Record("DropSkinPartitionData " + Label(object, nullptr));
}

void RecordingRenderer::DropSkinInstanceData(NiSkinInstance* object)
{
    Record("DropSkinInstanceData " + Label(object, nullptr));
}

void RecordingRenderer::DropScreenPolygonData(NiScreenPolygon* polygon)
{
    Record("DropScreenPolygonData " + Label(polygon, polygon));
}

bool RecordingRenderer::PrepareSourceTexture(NiSourceTexture*)
{
    Record("PrepareSourceTexture");
    return true;
}

bool RecordingRenderer::PrepareRenderedTexture(NiRenderedTexture*)
{
    Record("PrepareRenderedTexture");
    return true;
}

void RecordingRenderer::PreparePalette(NiPalette*)
{
    Record("PreparePalette");
}
