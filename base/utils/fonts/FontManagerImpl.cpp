/*
 * Creates and stores GDI fonts and measures text with them. GetFont looks in the map of faces and
 * heights and turns to CreateFont on a miss; MeasureText works with whatever font is selected into
 * the shared context. The stored handles belong to this class and are deleted with it, so callers
 * must not delete them.
 */
#include "base/utils/fonts/FontManagerImpl.h"

FontManagerImpl::FontManagerImpl()
{
    m_hDC = win32::CreateCompatibleDC(nullptr);
    if (m_hDC)
        win32::SetBkMode(m_hDC, win32::TRANSPARENT);
}

FontManagerImpl::~FontManagerImpl()
{
    // The context goes first: a font still selected into it could not be deleted.
    if (m_hDC)
        win32::DeleteDC(m_hDC);
    m_hDC = nullptr;
    for (auto& [face, heights] : m_fonts)
        for (auto& [height, font] : heights)
            if (font)
                win32::DeleteObject(font);
    m_fonts.clear();
}

win32::HFONT FontManagerImpl::GetFont(const WString& face, int16 height)
{
    auto byFace = m_fonts.find(face);
    if (byFace != m_fonts.end())
    {
        auto byHeight = byFace->second.find(height);
        // A font stored as null counts as missing, so each request tries to create it again.
        if (byHeight != byFace->second.end() && byHeight->second)
            return byHeight->second;
    }
    return CreateFont(face, height);
}

win32::HFONT FontManagerImpl::CreateFont(const WString& face, int16 height)
{
    win32::HFONT font =
        win32::CreateFontW(height, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, win32::DEFAULT_CHARSET,
                           win32::OUT_DEFAULT_PRECIS, win32::CLIP_DEFAULT_PRECIS,
                           win32::NONANTIALIASED_QUALITY, win32::DEFAULT_PITCH | win32::FF_DONTCARE, face);
    // A replaced font is not deleted: callers may still hold it.
    m_fonts[face][height] = font;
    return font;
}

void FontManagerImpl::MeasureText(const WString& text, uint16& width, uint16& height)
{
    width = 0;
    height = 0;
    if (!m_hDC)
        return;
    m_kMeasureRect = win32::RECT();
    // DT_CALCRECT only sizes the rectangle to fit the text and draws nothing.
    win32::DrawTextW(m_hDC, text, &m_kMeasureRect, win32::DT_CALCRECT | win32::DT_NOCLIP);
    // The casts keep 16 bits, so a size has to stay below 65536.
    width = static_cast<uint16>(m_kMeasureRect.right - m_kMeasureRect.left);
    height = static_cast<uint16>(m_kMeasureRect.bottom - m_kMeasureRect.top);
}

FontManagerImpl* FONTMANAGER()
{
    return FontManagerImpl::Instance();
}
