// The floor of a game frame on OpenGL: a plain OpenGL 2.1 program that makes the same draws
// as a captured frame of the game, each with the same number of triangles and covering the
// same number of pixels in a target of the same size, with one plain textured program and
// no state changes beyond the target switches. bench/debug_frame.py captures the frame and
// runs this beside the game on the same display and cores.
//
// Reads the frame from the file named on the command line: "target W H" starts a target
// (cleared, then drawn into; the last one is the window), "draw T P" is a draw of T
// triangles covering P pixels; "draw T P N B" also names the game's texture N bound for it and
// whether it blends (B 1): the floor then binds a texture of its own for each of the game's
// where the game binds one, and blends as it does (source alpha over). Draws the frame for the seconds given (default 10) in an
// 800 x 600 window, then counts once, outside the timing, the pixels every draw left (an
// occlusion query per target). Prints "floor_ms=<ms a frame> floor_cpu_ms=<CPU ms a frame of the
// whole process, the rasteriser's threads included> draws=<n> binds=<the named textures bound> triangles=<n> pixels=<counted>
// expected_pixels=<the capture's>"; exits 1 when the count misses the
// capture's by more than 2% (the floor would not be drawing the same frame). With frames a
// second given, each frame starts on that schedule, as a frame-limited game's do (its caches
// and the rasteriser's threads go cold between frames as the game's).
//
//   taskset -c 4,5 ./bench_DebugFrameFloor frame.txt [seconds] [frames a second]
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <ctime>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace
{
// Every thread's CPU seconds: llvmpipe rasterises on threads of its own.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct FloorDraw
{
    GLuint buffer = 0;
    GLsizei indices = 0;
    std::uint64_t pixels = 0;
    GLuint texture = 0; // 0: the one texture of a frame that names none
    bool blends = false;
};

struct FloorTarget
{
    int width = 0, height = 0;
    GLuint framebuffer = 0;
    std::vector<FloorDraw> draws;
};

const char* const kVertex = "#version 120\n"
                            "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = gl_Vertex; }\n";
const char* const kFragment = "#version 120\nuniform sampler2D s0;\n"
                              "void main() { gl_FragColor = texture2D(s0, gl_TexCoord[0].xy); }\n";

GLuint Compile(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// A rectangle of about the given pixels at the target's centre, cut into a grid that holds
// the triangles wanted: position x, y, z, u, v. The last row's cells are widened to fill the
// row and an odd triangle is degenerate, so that any count of triangles covers the whole
// rectangle; a lone triangle is a right triangle of the same area.
std::vector<float> FloorGrid(const FloorTarget& target, std::uint64_t triangles, std::uint64_t pixels)
{
    const double area = std::min<double>(double(pixels), double(target.width) * target.height);
    // A square where it fits, else as tall as the target: a whole-target draw covers it all.
    const double side = std::sqrt(area);
    // Square where it fits; wider than tall where a square would not fit the target's height.
    const double w = std::min<double>(std::max<double>(side, area / target.height), target.width);
    const double h = w > 0.0 ? area / w : 0.0;
    const auto px = [&](double v) { return float(v * 2.0 / target.width); };
    const auto py = [&](double v) { return float(v * 2.0 / target.height); };
    std::vector<float> vertices;
    const auto corner = [&](double cx, double cy) { vertices.insert(vertices.end(), {px(cx), py(cy), 0.5f, px(cx), py(cy)}); };
    if (triangles == 1)
    {
        const double leg = std::min<double>(side * std::sqrt(2.0), std::min(target.width, target.height));
        corner(-leg * 0.5, -leg * 0.5);
        corner(leg * 0.5, -leg * 0.5);
        corner(-leg * 0.5, leg * 0.5);
        return vertices;
    }
    const std::uint64_t cells = triangles / 2;
    const std::uint64_t columns = std::max<std::uint64_t>(1, std::uint64_t(std::ceil(std::sqrt(double(cells)))));
    const std::uint64_t rows = (cells + columns - 1) / columns;
    for (std::uint64_t r = 0; r < rows; ++r)
    {
        const std::uint64_t inRow = r + 1 < rows ? columns : cells - r * columns;
        const double y0 = double(r) / double(rows) * h - h * 0.5, y1 = double(r + 1) / double(rows) * h - h * 0.5;
        for (std::uint64_t c = 0; c < inRow; ++c)
        {
            const double x0 = double(c) / double(inRow) * w - w * 0.5, x1 = double(c + 1) / double(inRow) * w - w * 0.5;
            for (const auto& [cx, cy] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
                corner(cx, cy);
        }
    }
    if (triangles % 2)
        for (int k = 0; k < 3; ++k)
            corner(w * 0.5, h * 0.5);
    return vertices;
}

GLuint MakeTexture();

bool ReadFrame(const char* path, std::vector<FloorTarget>& targets, std::uint64_t& pixels, std::uint64_t& triangles)
{
    std::map<std::string, GLuint> textures;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "target")
        {
            targets.emplace_back();
            words >> targets.back().width >> targets.back().height;
        }
        else if (kind == "draw" && !targets.empty())
        {
            std::uint64_t t = 0, p = 0;
            std::string texture;
            int blends = 0;
            words >> t >> p >> texture >> blends;
            std::vector<float> grid = FloorGrid(targets.back(), t, p);
            FloorDraw draw;
            draw.indices = GLsizei(t * 3);
            draw.pixels = p;
            if (!texture.empty())
            {
                GLuint& own = textures[texture];
                if (!own)
                    own = MakeTexture();
                draw.texture = own;
                draw.blends = blends != 0;
            }
            glGenBuffers(1, &draw.buffer);
            glBindBuffer(GL_ARRAY_BUFFER, draw.buffer);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
            targets.back().draws.push_back(draw);
            pixels += p;
            triangles += t;
        }
    }
    return !targets.empty();
}

// An offscreen colour and depth target for every target but the last (the window's).
void MakeFramebuffers(std::vector<FloorTarget>& targets)
{
    for (std::size_t i = 0; i + 1 < targets.size(); ++i)
    {
        FloorTarget& target = targets[i];
        GLuint colour = 0, depth = 0;
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The frame; with counting, the pixels it leaves, one query per draw.
std::uint64_t DrawFrame(const std::vector<FloorTarget>& targets, GLuint texture, bool counting)
{
    std::uint64_t counted = 0;
    GLuint query = 0;
    if (counting)
        glGenQueries(1, &query);
    for (const FloorTarget& target : targets)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLuint bound = texture;
        bool blending = false;
        glBindTexture(GL_TEXTURE_2D, bound);
        glDisable(GL_BLEND);
        for (const FloorDraw& draw : target.draws)
        {
            if (draw.texture && draw.texture != bound)
                glBindTexture(GL_TEXTURE_2D, bound = draw.texture);
            if (draw.blends != blending)
                ((blending = draw.blends) ? glEnable : glDisable)(GL_BLEND);
            if (counting)
                glBeginQuery(GL_SAMPLES_PASSED, query);
            glBindBuffer(GL_ARRAY_BUFFER, draw.buffer);
            glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), nullptr);
            glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
            glDrawArrays(GL_TRIANGLES, 0, draw.indices);
            if (!counting)
                continue;
            glEndQuery(GL_SAMPLES_PASSED);
            GLuint samples = 0;
            glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
            counted += samples;
        }
    }
    if (counting)
        glDeleteQueries(1, &query);
    return counted;
}

GLuint MakeTexture()
{
    std::vector<std::uint32_t> texels(64 * 64);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return texture;
}

void UseProgram()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s frame.txt [seconds] [frames a second]\n", argv[0]);
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const double pace = argc > 3 ? std::atof(argv[3]) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return std::fprintf(stderr, "no video: %s\n", SDL_GetError()), 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 800, 600, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return std::fprintf(stderr, "no OpenGL context: %s\n", SDL_GetError()), 1;
    SDL_GL_SetSwapInterval(0);
    std::vector<FloorTarget> targets;
    std::uint64_t expected = 0, triangles = 0;
    if (!ReadFrame(argv[1], targets, expected, triangles))
        return std::fprintf(stderr, "no frame in %s\n", argv[1]), 1;
    MakeFramebuffers(targets);
    UseProgram();
    const GLuint texture = MakeTexture();

    DrawFrame(targets, texture, false);
    glFinish();
    std::uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    double elapsed = 0.0;
    while (elapsed < seconds)
    {
        if (pace > 0.0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(double(frames) / pace));
        DrawFrame(targets, texture, false);
        SDL_GL_SwapWindow(window);
        glFinish();
        ++frames;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double cpu = ProcessCpuSeconds() - cpuStart;
    const std::uint64_t counted = DrawFrame(targets, texture, true);
    std::size_t draws = 0;
    std::size_t binds = 0;
    for (const FloorTarget& target : targets)
    {
        draws += target.draws.size();
        GLuint bound = 0;
        for (const FloorDraw& draw : target.draws)
            if (draw.texture && draw.texture != bound)
                ++binds, bound = draw.texture;
    }
    std::printf("floor_ms=%.2f floor_cpu_ms=%.2f draws=%zu binds=%zu triangles=%llu pixels=%llu expected_pixels=%llu\n",
                elapsed * 1000.0 / double(frames), cpu * 1000.0 / double(frames), draws, binds,
                static_cast<unsigned long long>(triangles), static_cast<unsigned long long>(counted),
                static_cast<unsigned long long>(expected));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    const double miss = expected ? std::fabs(double(counted) - double(expected)) / double(expected) : 0.0;
    return miss > 0.02 ? 1 : 0;
}
