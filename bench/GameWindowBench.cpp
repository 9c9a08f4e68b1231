// Direct-SDL programs beside the real game in its window (bench/run-game-bench.sh):
//   frames SECONDS PNG...  draws the game's own frames (PNGs the game saved of
//                          the canvas) for SECONDS in a window like the game's,
//                          scaled once to the window, one a frame in turn,
//                          capped at 60 a second, and prints the same figures
//                          as the game's frame figures;
//   floor SECONDS PNG...   the same frames with no renderer: only the regions
//                          where they differ (the reels) copied to the window's
//                          surface and updated, the least a spin can cost;
// `frames` takes SDL_RENDER_DRIVER as the game does, with the framebuffer hint
// the game sets. BareWindowBench is the bare program of the first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game's window size (its first window on the benchmark's screen), nothing drawn yet.
SDL_Window* OpenWindow(int width, int height)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return nullptr;
    // A software renderer's picture goes straight to the window, not through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateWindow(
        "direct", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_ALLOW_HIGHDPI);
}

// SDL's own choice, as a program that asks for nothing gets it: SDL_RENDER_DRIVER decides.
SDL_Renderer* OpenRenderer(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Each PNG scaled once, smoothly, to `width` by `height` in `format`.
bool LoadScaled(
    const std::vector<std::string>& files, int width, int height, Uint32 format, std::vector<SDL_Surface*>& frames)
{
    for (auto& file : files) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) {
            std::fprintf(stderr, "direct: cannot load %s: %s\n", file.c_str(), IMG_GetError());
            return false;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!argb || !scaled || SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) != 0)
            return false;
        SDL_FreeSurface(argb);
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(scaled, format, 0);
        SDL_FreeSurface(scaled);
        if (!converted)
            return false;
        frames.push_back(converted);
    }
    return true;
}

// Where the frames differ from one another (the reels, in frames of a spin): one rectangle for each run
// of columns that changes, over the rows that change in it.
std::vector<SDL_Rect> ChangingRects(const std::vector<SDL_Surface*>& frames)
{
    SDL_Surface* first = frames.front();
    auto pixel = [](SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
    };
    auto differs = [&](int x, int y) {
        return std::any_of(frames.begin() + 1, frames.end(),
            [&](SDL_Surface* other) { return pixel(other, x, y) != pixel(first, x, y); });
    };
    std::vector<bool> column(static_cast<size_t>(first->w));
    for (int x = 0; x < first->w; ++x)
        for (int y = 0; y < first->h && !column[x]; ++y)
            column[x] = differs(x, y);
    std::vector<SDL_Rect> rects;
    for (int x = 0; x < first->w;) {
        if (!column[x]) {
            ++x;
            continue;
        }
        int left = x;
        while (x < first->w && column[x])
            ++x;
        int top = first->h;
        int bottom = 0;
        for (int y = 0; y < first->h; ++y) {
            for (int c = left; c < x; ++c) {
                if (differs(c, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                    break;
                }
            }
        }
        rects.push_back({ left, top, x - left, bottom - top });
    }
    return rects;
}

class FrameFigures {
public:
    void Add(double seconds) { m_frames.push_back(seconds); }
    // The same figures as the game's frame figures; every frame here is drawn.
    void Print() const
    {
        double wall = std::chrono::duration<double>(Clock::now() - m_start).count();
        double cpu = ProcessCpuSeconds() - m_cpuAtStart;
        auto frames = m_frames;
        std::sort(frames.begin(), frames.end());
        auto at = [&](double share) {
            return frames.empty() ? 0.0 : frames[static_cast<size_t>(share * static_cast<double>(frames.size() - 1))];
        };
        std::printf("{\"frames\": %zu, \"drawn\": %zu, \"frame_ms_median\": %.3f, \"frame_ms_p90\": %.3f, "
                    "\"frame_ms_max\": %.3f, \"drawn_ms_median\": %.3f, \"drawn_ms_p90\": %.3f, "
                    "\"drawn_ms_max\": %.3f, \"cpu_seconds\": %.3f, \"wall_seconds\": %.3f, \"cpu_per_wall\": %.3f}\n",
            frames.size(), frames.size(), at(0.5) * 1000, at(0.9) * 1000, at(1.0) * 1000, at(0.5) * 1000,
            at(0.9) * 1000, at(1.0) * 1000, cpu, wall, cpu / wall);
    }

private:
    std::vector<double> m_frames;
    Clock::time_point m_start { Clock::now() };
    double m_cpuAtStart { ProcessCpuSeconds() };
};

// Runs `draw` once a frame for `seconds`, capped at 60 frames a second as the game is.
template<typename Draw> void RunFrames(double seconds, Draw draw)
{
    FrameFigures figures;
    auto start = Clock::now();
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    for (size_t frame = 0; Clock::now() - start < std::chrono::duration<double>(seconds); ++frame) {
        auto frameStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) { }
        draw(frame);
        figures.Add(std::chrono::duration<double>(Clock::now() - frameStart).count());
        std::this_thread::sleep_until(frameStart + period);
    }
    figures.Print();
}

// What a competent program does with these frames: scales each once to the window's pixels, then
// copies one a frame and presents it.
int Frames(double seconds, const std::vector<std::string>& files)
{
    SDL_Window* window = OpenWindow(540, 960);
    SDL_Renderer* renderer = window ? OpenRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "direct: %s\n", SDL_GetError());
        return 1;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::vector<SDL_Surface*> scaled;
    if (!LoadScaled(files, width, height, SDL_PIXELFORMAT_ARGB8888, scaled))
        return 1;
    std::vector<SDL_Texture*> textures;
    for (auto* surface : scaled) {
        textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
        SDL_FreeSurface(surface);
    }
    RunFrames(seconds, [&](size_t frame) {
        SDL_RenderCopy(renderer, textures[frame % textures.size()], nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
    for (auto* texture : textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The least any program can do for a spin: the whole picture once, then each frame only the reel
// windows copied to the window's surface and only their rectangles updated.
int Floor(double seconds, const std::vector<std::string>& files)
{
    SDL_Window* window = OpenWindow(540, 960);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Surface*> frames;
    if (!LoadScaled(files, surface->w, surface->h, surface->format->format, frames))
        return 1;
    std::vector<SDL_Rect> reels = frames.size() > 1 ? ChangingRects(frames) : std::vector<SDL_Rect> {};
    SDL_BlitSurface(frames.front(), nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window);
    RunFrames(seconds, [&](size_t frame) {
        SDL_Surface* picture = frames[frame % frames.size()];
        for (auto reel : reels) {
            SDL_Rect to = reel;
            SDL_BlitSurface(picture, &reel, surface, &to);
        }
        SDL_UpdateWindowSurfaceRects(window, reels.data(), static_cast<int>(reels.size()));
    });
    for (auto reel : reels)
        std::fprintf(stderr, "floor: copies %d x %d at %d, %d\n", reel.w, reel.h, reel.x, reel.y);
    for (auto* picture : frames)
        SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "frames") == 0)
        return Frames(std::atof(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    if (argc >= 4 && std::strcmp(argv[1], "floor") == 0)
        return Floor(std::atof(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    std::fprintf(stderr, "usage: GameWindowBench frames SECONDS PNG... | floor SECONDS PNG...\n");
    return 2;
}
