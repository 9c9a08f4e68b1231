// Direct-SDL programs beside the real game in its window (bench/run-game-bench.sh):
//   frames SECONDS PNG...  draws the game's own frames (PNGs the game saved of
//                          the canvas) for SECONDS in a window like the game's,
//                          one a frame in turn, capped at 60 a second, and
//                          prints the same figures as the game's frame figures;
//   first-line             opens the window, loads the CJK font the game uses,
//                          draws one line, presents and quits.
// Both honour SDL_RENDER_DRIVER as the game does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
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

std::string CjkFontFile(int& index)
{
    FcInit();
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC:style=Regular"));
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);
    std::string file;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch) {
        file = reinterpret_cast<char*>(name);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
    }
    if (match)
        FcPatternDestroy(match);
    return file;
}

// The game's window: the same size, flags, renderer request and logical canvas.
bool OpenWindow(SDL_Window*& window, SDL_Renderer*& renderer)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window = SDL_CreateWindow("direct", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return false;
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    return true;
}

int Frames(double seconds, const std::vector<std::string>& files)
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!OpenWindow(window, renderer)) {
        std::fprintf(stderr, "direct: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Texture*> textures;
    for (auto& file : files) {
        SDL_Texture* texture = IMG_LoadTexture(renderer, file.c_str());
        if (!texture) {
            std::fprintf(stderr, "direct: cannot load %s: %s\n", file.c_str(), IMG_GetError());
            return 1;
        }
        textures.push_back(texture);
    }
    std::vector<double> frames;
    auto start = Clock::now();
    double cpuAtStart = ProcessCpuSeconds();
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        auto frameStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) { }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, textures[frames.size() % textures.size()], nullptr, nullptr);
        SDL_RenderPresent(renderer);
        frames.push_back(std::chrono::duration<double>(Clock::now() - frameStart).count());
        std::this_thread::sleep_until(frameStart + period);
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    double cpu = ProcessCpuSeconds() - cpuAtStart;
    std::sort(frames.begin(), frames.end());
    auto at = [&](double share) { return frames[static_cast<size_t>(share * static_cast<double>(frames.size() - 1))]; };
    std::printf("{\"frames\": %zu, \"drawn\": %zu, \"frame_ms_median\": %.3f, \"frame_ms_p90\": %.3f, "
                "\"frame_ms_max\": %.3f, \"cpu_seconds\": %.3f, \"wall_seconds\": %.3f, \"cpu_per_wall\": %.3f}\n",
        frames.size(), frames.size(), at(0.5) * 1000, at(0.9) * 1000, at(1.0) * 1000, cpu, wall, cpu / wall);
    for (auto* texture : textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int FirstLine()
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!OpenWindow(window, renderer) || TTF_Init() != 0)
        return 1;
    int index = 0;
    std::string file = CjkFontFile(index);
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 40, index);
    if (!font)
        return 1;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "幸运三轮", { 20, 20, 20, 255 });
    SDL_Texture* line = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect target { 100, 900, surface->w, surface->h };
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, line, nullptr, &target);
    SDL_RenderPresent(renderer);
    SDL_FreeSurface(surface);
    SDL_DestroyTexture(line);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "frames") == 0)
        return Frames(std::atof(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    if (argc == 2 && std::strcmp(argv[1], "first-line") == 0)
        return FirstLine();
    std::fprintf(stderr, "usage: GameWindowBench frames SECONDS PNG... | first-line\n");
    return 2;
}
