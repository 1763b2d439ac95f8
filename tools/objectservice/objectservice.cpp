// objectservice [--users FILE] [--ports FILE] [--transcript FILE] [--mode garbage|oversize|stall]
//               [--login-port N] [--object-port N] [--chat-port N] [--chat-transcript FILE]
// Runs the login, object and chat session services until interrupted. Ports 0 (the default)
// let the system choose; the ports file then tells which ("login=N", "object=N" and
// "chat=N" lines).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <poll.h>

#include "platform/win32/Win32.h"
#include "tools/objectservice/ChatService.h"
#include "tools/objectservice/ObjectService.h"

namespace
{
// The only state the signal handler shares with the main loop. sig_atomic_t lets a handler store
// to it in one piece, and volatile makes the loop read it afresh each round.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

// Multiplying before dividing keeps the milliseconds in integer arithmetic: 2500000 ticks at
// 1000000 a second give 2500, where dividing first would give 2000. A 32-bit count of milliseconds
// wraps after about 49.7 days, so compare times by their difference.
uint32 NowMs()
{
    return static_cast<uint32>(win32::QueryPerformanceCounter() * 1000 / win32::QueryPerformanceFrequency());
}
} // namespace

// Returns 2 for a bad option or mode, 1 when startup fails and 0 after SIGTERM or SIGINT. Both
// services run on this one thread, so a slow Update in one delays the other.
int main(int argc, char** argv)
{
    ObjectService::Settings settings;
    const char* users = "users.ini";
    const char* ports = nullptr;
    const char* transcript = nullptr;
    const char* chatTranscript = nullptr;
    uint16 chatPort = 0;
    // Options come in pairs: with "--mode stall --users u.ini" the keys are at 1 and 3, their
    // values at 2 and 4. A repeated option takes its last value.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const char* key = argv[i];
        const char* value = argv[i + 1];
        if (std::strcmp(key, "--users") == 0)
            users = value;
        else if (std::strcmp(key, "--ports") == 0)
            ports = value;
        else if (std::strcmp(key, "--transcript") == 0)
            transcript = value;
        else if (std::strcmp(key, "--mode") == 0)
            settings.mode = value;
        else if (std::strcmp(key, "--login-port") == 0)
            settings.loginPort = static_cast<uint16>(std::atoi(value));
        else if (std::strcmp(key, "--chat-port") == 0)
            chatPort = static_cast<uint16>(std::atoi(value));
        else if (std::strcmp(key, "--chat-transcript") == 0)
            chatTranscript = value;
        else if (std::strcmp(key, "--object-port") == 0)
            settings.objectPort = static_cast<uint16>(std::atoi(value));
        else
        {
            std::fprintf(stderr, "objectservice: unknown option %s\n", key);
            return 2;
        }
    }
    if (!settings.mode.empty() && settings.mode != "garbage" && settings.mode != "oversize" && settings.mode != "stall")
    {
        std::fprintf(stderr, "objectservice: unknown mode %s\n", settings.mode.c_str());
        return 2;
    }
    ObjectService service;
    if (!service.LoadUsers(users))
    {
        std::fprintf(stderr, "objectservice: cannot read %s\n", users);
        return 1;
    }
    String error;
    if (!service.Start(settings, &error))
    {
        std::fprintf(stderr, "objectservice: cannot listen: %s\n", error.c_str());
        return 1;
    }
    ChatService chat;
    if (!chat.Start(chatPort, &error))
    {
        std::fprintf(stderr, "objectservice: %s\n", error.c_str());
        return 1;
    }
    // A transcript that cannot be opened leaves the pointer null, which turns the object service's
    // transcript off without stopping startup.
    std::FILE* transcriptFile = transcript ? std::fopen(transcript, "w") : nullptr;
    service.SetTranscript(transcriptFile);
    std::FILE* chatTranscriptFile = chatTranscript ? std::fopen(chatTranscript, "w") : nullptr;
    chat.SetTranscript(chatTranscriptFile);
    if (ports)
    {
        // Written whole under another name, then renamed: a reader never sees half of it.
        const std::string temporary = std::string(ports) + ".part";
        std::FILE* file = std::fopen(temporary.c_str(), "w");
        if (!file)
            return 1;
        // The ports are asked of the running services, not taken from the options, since a
        // requested 0 is no usable port. Both starts have succeeded by now.
        std::fprintf(file, "login=%u\nobject=%u\nchat=%u\n", service.GetLoginPort(), service.GetObjectPort(),
                     chat.GetPort());
        // Closing flushes the buffered lines, so it has to come before the rename that makes the
        // file visible.
        std::fclose(file);
        std::rename(temporary.c_str(), ports);
    }
    std::fprintf(stderr, "objectservice: login service on port %u, object service on port %u, chat on port %u%s%s\n",
                 service.GetLoginPort(), service.GetObjectPort(), chat.GetPort(), settings.mode.empty() ? "" : ", mode ",
                 settings.mode.c_str());
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    while (!g_stop)
    {
        const uint32 now = NowMs();
        service.Update(now);
        chat.Update(now);
        // With no descriptors this is just a 5 ms sleep that keeps the loop from spinning; a
        // signal cuts it short, so stopping is prompt.
        poll(nullptr, 0, 5);
    }
    if (transcriptFile)
        std::fclose(transcriptFile);
    if (chatTranscriptFile)
        std::fclose(chatTranscriptFile);
    return 0;
}
