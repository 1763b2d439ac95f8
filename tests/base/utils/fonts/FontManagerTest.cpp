#include <gtest/gtest.h>

#include "base/utils/SingletonRegistry.h"
#include "base/utils/fonts/FontManagerImpl.h"

namespace
{
class FontManager : public testing::Test
{
protected:
    void TearDown() override { SingletonRegistry::DestroyAll(); }
};
} // namespace

TEST_F(FontManager, KeepsOneFontPerFaceAndHeight)
{
    FontManagerImpl* fonts = FONTMANAGER();
    win32::HFONT mono20 = fonts->GetFont(u"DejaVu Sans Mono", 20);
    ASSERT_NE(mono20, nullptr);
    EXPECT_EQ(fonts->GetFont(u"DejaVu Sans Mono", 20), mono20);
    win32::HFONT mono16 = fonts->GetFont(u"DejaVu Sans Mono", 16);
    EXPECT_NE(mono16, mono20);
    EXPECT_NE(fonts->GetFont(u"Verdana", 20), mono20);
    // Made again on request, the new font takes the place of the kept one.
    win32::HFONT again = fonts->CreateFont(u"DejaVu Sans Mono", 20);
    EXPECT_EQ(fonts->GetFont(u"DejaVu Sans Mono", 20), again);
    // The replaced font is left to whoever holds it.
    win32::DeleteObject(mono20);
}

TEST_F(FontManager, MeasuresInTheSelectedFont)
{
    FontManagerImpl* fonts = FONTMANAGER();
    uint16 width = 1;
    uint16 height = 1;
    // Nothing selected yet.
    fonts->MeasureText(u"abc", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    win32::SelectObject(fonts->m_hDC, fonts->GetFont(u"DejaVu Sans Mono", 20));
    fonts->MeasureText(u"abc", width, height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    fonts->MeasureText(u"", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    // Without a context everything measures 0 x 0.
    win32::DeleteDC(fonts->m_hDC);
    fonts->m_hDC = nullptr;
    fonts->MeasureText(u"abc", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
