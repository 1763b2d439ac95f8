#pragma once
// The fonts of text drawn into textures: one font per face name and height, made on
// first use and kept for the run, and a memory context of its own to measure text in.
// Callers select a font into m_hDC before MeasureText.
#include <string_view>
#include <unordered_map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/fonts/Gdi.h"

class FontManagerImpl : public Singleton<FontManagerImpl>
{
public:
    FontManagerImpl();
    ~FontManagerImpl() override;

    // The stored font, or a new one when none (or a null one) is stored.
    win32::HFONT GetFont(const WString& face, int16 height);
    // Makes the font (normal weight, not antialiased) and stores it under face and
    // height, replacing what was stored; a font that cannot be made is stored as null.
    win32::HFONT CreateFont(const WString& face, int16 height);
    // The size of text in the font selected into m_hDC; 0 x 0 without a context.
    void MeasureText(const WString& text, uint16& width, uint16& height);

    // Made at construction, with the transparent background mode.
    win32::HDC m_hDC = nullptr;
    win32::RECT m_kMeasureRect;

private:
    struct NameHash
    {
        std::size_t operator()(const WString& name) const { return std::hash<std::u16string_view>{}(name); }
    };
    std::unordered_map<WString, std::unordered_map<int16, win32::HFONT>, NameHash> m_fonts;
};

FontManagerImpl* FONTMANAGER();
