#pragma once
// A GUI texture, or a rectangle cut out of one, stretched over the pixel rectangle and
// tinted with the effective colours. The texture manager owns the textures; a picture
// only refers to one. Its hit test can ask for an opaque texel under the pointer.
#include "base/gui/Component.h"

namespace gui
{
class IGuiTexture;

class Picture : public Component
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    Picture();
    Picture(Container* parent, int32 typeId);
    ~Picture() override;

    Component* HitTest(int32 x, int32 y) override;
    void CollectScreenCorrection(int32& dx, int32& dy) override;
    void OnLayoutChanged() override;
    void Draw() override;

    // The texture manager's texture of that name, loaded when not yet there.
    void SetTexture(const WString& name, float offsetU, float offsetV, float scaleU, float scaleV);
    void SetTextureFrom(IGuiTexture* texture, float scaleU, float scaleV);
    void SetTextureRect(const GuiRect& rect);
    // Left and top of the cut-out as fractions of the texture.
    void SetTextureOffset(float u, float v);
    // Right and bottom (the far edges, not the extent) as fractions of the texture.
    void SetTextureScale(float u, float v, bool update);
    // A parentless picture on the same texture with its own copy of the cut-out.
    static Picture* Clone(const Picture* source);

    IGuiTexture* GetTexture() const { return m_pTexture; }
    // Null: the whole texture.
    const GuiRect* GetTextureRect() const { return m_bHasTextureRect ? &m_kTextureRect : nullptr; }
    const GuiTransform* GetTransform() const { return m_pTransform; }

    bool m_bExactHitTest = true;
    float m_fTextureScaleU = 1.0f;
    float m_fTextureScaleV = 1.0f;

private:
    // The whole texture as cut-out, when there is none yet.
    void EnsureTextureRect();

    IGuiTexture* m_pTexture = nullptr;
    GuiRect m_kTextureRect;
    bool m_bHasTextureRect = false;
    // From the renderer's transform pool on the first layout with a texture.
    GuiTransform* m_pTransform = nullptr;
};
} // namespace gui
