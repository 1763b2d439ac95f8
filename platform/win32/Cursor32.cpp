#include "platform/win32/Cursor32.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/win32/ByteReader.h"
#include "platform/win32/SdlLibrary.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"

namespace win32
{
namespace
{
bool IsTag(const std::uint8_t* p, const char (&tag)[5])
{
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::size_t kMaxCursorFile = 4u << 20;
// Far above any real cursor; keeps a damaged header from asking for huge tables.
constexpr std::uint32_t kMaxAnimationEntries = 4096;

HCURSOR g_shown = nullptr;
SDL_Cursor* g_sdlCursor = nullptr; // the SDL cursor made for g_shown

// One image of a .cur (hot spot in the directory entry) or an .ico (hot spot 0, 0), as
// animated cursors may hold either.
bool DecodeImage(const std::uint8_t* data, std::size_t size, CursorFrame& out)
{
    if (size < 6 + 16 || Read16(data) != 0)
        return false;
    const std::uint32_t type = Read16(data + 2);
    if (type == 1)
    {
        out.hotSpotX = out.hotSpotY = 0;
        return DecodeIcon(data, size, out.image);
    }
    if (type != 2)
        return false;
    // The icon decoder reads the same layout; only the type word differs.
    std::vector<std::uint8_t> copy(data, data + size);
    copy[2] = 1;
    if (!DecodeIcon(copy.data(), copy.size(), out.image))
        return false;
    const std::uint8_t* entry = data + 6;
    out.hotSpotX = int(Read16(entry + 4));
    out.hotSpotY = int(Read16(entry + 6));
    return true;
}

// RIFF "ACON": "anih" header, optional "rate" and "seq " tables, and a "LIST" "fram" of
// "icon" chunks, each a whole cursor or icon file.
bool DecodeAnimated(const std::uint8_t* data, std::size_t size, CursorObject& out)
{
    const std::size_t end = std::min<std::size_t>(size, std::size_t(Read32(data + 4)) + 8);
    if (end < 12)
        return false;
    bool haveHeader = false;
    std::uint32_t frameCount = 0, stepCount = 0, defaultRate = 0, flags = 0;
    std::vector<std::uint32_t> rates, sequence;
    out.frames.clear();

    std::size_t at = 12;
    while (end - at >= 8)
    {
        const std::uint8_t* chunk = data + at;
        const std::size_t length = Read32(chunk + 4);
        const std::size_t body = at + 8;
        if (length > end - body)
            return false;
        const std::uint8_t* content = data + body;
        if (IsTag(chunk, "anih"))
        {
            if (length < 36)
                return false;
            frameCount = Read32(content + 4);
            stepCount = Read32(content + 8);
            defaultRate = Read32(content + 28);
            flags = Read32(content + 32);
            haveHeader = true;
        }
        else if (IsTag(chunk, "rate") || IsTag(chunk, "seq "))
        {
            std::vector<std::uint32_t>& table = IsTag(chunk, "rate") ? rates : sequence;
            if (length / 4 > kMaxAnimationEntries)
                return false;
            table.clear();
            for (std::size_t i = 0; i + 4 <= length; i += 4)
                table.push_back(Read32(content + i));
        }
        else if (IsTag(chunk, "LIST") && length >= 4 && IsTag(content, "fram"))
        {
            std::size_t sub = body + 4;
            const std::size_t listEnd = body + length;
            while (listEnd - sub >= 8)
            {
                const std::size_t subLength = Read32(data + sub + 4);
                if (subLength > listEnd - sub - 8)
                    return false;
                if (IsTag(data + sub, "icon"))
                {
                    if (out.frames.size() >= kMaxAnimationEntries)
                        return false;
                    CursorFrame frame;
                    if (!DecodeImage(data + sub + 8, subLength, frame))
                        return false;
                    out.frames.push_back(std::move(frame));
                }
                sub += 8 + subLength + (subLength & 1);
                if (sub > listEnd)
                    break;
            }
        }
        at = body + length + (length & 1);
        if (at > end)
            break;
    }

    // Flag 1: the frames are cursor or icon files (raw bitmaps are not read).
    if (!haveHeader || !(flags & 1) || out.frames.empty() || frameCount != out.frames.size())
        return false;
    if (stepCount == 0 || stepCount > kMaxAnimationEntries)
        return false;
    // Flag 2: a sequence table orders the frames; without it the steps are the frames.
    const bool hasSequence = (flags & 2) != 0;
    if (hasSequence ? sequence.size() < stepCount : stepCount != frameCount)
        return false;
    if (!rates.empty() && rates.size() < stepCount)
        return false;
    out.steps.clear();
    for (std::uint32_t i = 0; i < stepCount; ++i)
    {
        CursorObject::Step step;
        step.frame = hasSequence ? sequence[i] : i;
        if (step.frame >= out.frames.size())
            return false;
        step.jiffies = rates.empty() ? defaultRate : rates[i];
        out.steps.push_back(step);
    }
    return true;
}

SDL_Cursor* MakeSdlCursor(HCURSOR cursor)
{
    if (!cursor || cursor->steps.empty())
        return nullptr;
    const CursorFrame& frame = cursor->frames[cursor->steps.front().frame];
    const IconObject& image = frame.image;
    // SDL only reads the pixels of a surface made from them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Cursor* made = SDL_CreateColorCursor(surface, frame.hotSpotX, frame.hotSpotY);
    SDL_FreeSurface(surface);
    return made;
}
// SDL video runs. Ours only while SDL still shows it: stopping SDL video frees every SDL
// cursor with it.
void ShowSdlCursor(HCURSOR cursor)
{
    SDL_Cursor* old = g_sdlCursor && SDL_GetCursor() == g_sdlCursor ? g_sdlCursor : nullptr;
    g_sdlCursor = MakeSdlCursor(cursor);
    SDL_SetCursor(g_sdlCursor ? g_sdlCursor : SDL_GetDefaultCursor());
    if (old)
        SDL_FreeCursor(old);
}
} // namespace

bool DecodeCursor(const std::uint8_t* data, std::size_t size, CursorObject& out)
{
    out.frames.clear();
    out.steps.clear();
    if (size >= 12 && IsTag(data, "RIFF") && IsTag(data + 8, "ACON"))
        return DecodeAnimated(data, size, out);
    CursorFrame frame;
    if (!DecodeImage(data, size, frame) || Read16(data + 2) != 2)
        return false;
    out.frames.push_back(std::move(frame));
    out.steps.push_back(CursorObject::Step{});
    return true;
}

HCURSOR LoadCursorFromFile(std::u16string_view path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, kMaxCursorFile))
        return nullptr;
    auto* cursor = new CursorObject;
    if (!DecodeCursor(bytes.data(), bytes.size(), *cursor))
    {
        delete cursor;
        return nullptr;
    }
    return cursor;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_shown;
    g_shown = cursor;
    // Like the window calls, the cursor starts the window layer on first use.
    if (StartWindowLayer())
        ShowSdlCursor(cursor);
    else
        g_sdlCursor = nullptr;
    return previous;
}

HCURSOR GetCursor()
{
    return g_shown;
}

void DestroyCursor(HCURSOR cursor)
{
    if (!cursor)
        return;
    if (cursor == g_shown)
    {
        // Back to the arrow, without starting a window layer that is gone.
        g_shown = nullptr;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            ShowSdlCursor(nullptr);
        else
            g_sdlCursor = nullptr;
    }
    delete cursor;
}
} // namespace win32
