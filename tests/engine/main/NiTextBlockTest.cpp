#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/main/NiText.h"
#include "engine/main/NiTextBlock.h"

namespace nitextblocktest
{
namespace
{
char* AddText(NiTextBlock& block, const std::string& text)
{
    char* room = block.Add(text.size());
    if (room)
        std::memcpy(room, text.data(), text.size());
    return room;
}
} // namespace

// Texts over several blocks keep their bytes after the writer finishes and after their
// neighbours go, whichever text goes last; the sanitizer pass sees every block freed once.
TEST(NiTextBlockTest, TextsOutliveTheWriterAndTheirNeighbours)
{
    std::vector<std::string> expected;
    std::vector<char*> texts;
    {
        NiTextBlock block;
        for (int i = 0; i < 3000; ++i)
        {
            expected.push_back("name" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), 'x'));
            texts.push_back(AddText(block, expected.back()));
            ASSERT_NE(nullptr, texts.back());
        }
        // One released while its block is still being written.
        NiTextBlock::Free(texts[5], true);
        texts[5] = nullptr;
        EXPECT_EQ(nullptr, block.Add(NiTextBlock::kMaxText + 1));
        char* empty = block.Add(0);
        ASSERT_NE(nullptr, empty);
        EXPECT_STREQ("", empty);
        NiTextBlock::Free(empty, true);
    }
    // Every other text first, then the rest from the last, some on another thread.
    for (std::size_t i = 0; i < texts.size(); i += 2)
        if (texts[i])
        {
            EXPECT_STREQ(expected[i].c_str(), texts[i]) << i;
            NiTextBlock::Free(texts[i], true);
        }
    std::thread other([&] {
        for (std::size_t i = texts.size() - 1; i > texts.size() / 2; i -= 2)
            NiTextBlock::Free(texts[i], true);
    });
    other.join();
    for (std::size_t i = 1; i <= texts.size() / 2; i += 2)
    {
        if (!texts[i])
            continue;
        EXPECT_STREQ(expected[i].c_str(), texts[i]) << i;
        NiTextBlock::Free(texts[i], true);
    }
    // A holder's own copy and null go through the same call.
    NiTextBlock::Free(NiCopyText("own"), false);
    NiTextBlock::Free(nullptr, false);
    NiTextBlock::Free(nullptr, true);
}
} // namespace nitextblocktest
