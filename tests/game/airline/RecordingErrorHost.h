#pragma once
// The error boxes' stand-in for tests: keeps every box and the program's ends; a box's
// answer is given later, as a player would click it, through Answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"

namespace apperrortest
{
struct Box
{
    std::string title;
    std::string text;
    int32 codes[3];
};

class RecordingErrorHost : public AirlineHost
{
public:
    ~RecordingErrorHost() override { Drop(); }
    void ShowBox(const WString& title, const WString& text, int32 code1, int32 code2, int32 code3,
                 Callback1Param<void, int32>* answered) override
    {
        Box box{std::string(ToNarrow(title)), std::string(ToNarrow(text)), {code1, code2, code3}};
        boxes.push_back(box);
        // A newer box replaces the one showing.
        Drop();
        pending = answered;
        if (onBox)
            onBox();
    }
    void EndProgram() override { ++ends; }
    void Answer(int32 code)
    {
        Callback1Param<void, int32>* answered = pending;
        pending = nullptr;
        ASSERT_NE(answered, nullptr) << "the box waits for no answer";
        answered->Invoke(code);
        FreeCallback(answered);
    }
    void Drop()
    {
        if (pending)
            FreeCallback(pending);
        pending = nullptr;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const Box& box : boxes)
            titles.push_back(box.title);
        return titles;
    }

    std::vector<Box> boxes;
    int ends = 0;
    Callback1Param<void, int32>* pending = nullptr;
    void (*onBox)() = nullptr;
};
} // namespace apperrortest
