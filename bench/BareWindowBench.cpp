// The bare program the game's first frame is held against (bench/run-game-bench.sh):
// video only, a 720 x 1280 window, the CJK font the game uses at 48 px, one
// line, one present, then it quits. It links SDL, SDL_ttf and fontconfig only,
// as such a program would, and takes SDL_RENDER_DRIVER with the framebuffer
// hint the game sets.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <string>

namespace {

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

}

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window
        = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer
        = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer || TTF_Init() != 0)
        return 1;
    int index = 0;
    std::string file = CjkFontFile(index);
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 48, index);
    if (!font)
        return 1;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "幸运三轮", { 20, 20, 20, 255 });
    SDL_Texture* line = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect target { 100, 600, surface->w, surface->h };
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
