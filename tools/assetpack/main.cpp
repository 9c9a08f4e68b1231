// assetpack: checks every asset and builds the package the program ships.
//   assetpack --assets DIR --output DIR [--package NAME]
//   assetpack --assets DIR --check
// Exits 1, naming each broken file and field, when an asset does not check.

#include "Content/ValidateGameContent.h"
#include "GameTypes.h"
#include "engine/Assets/PackageBuilder.h"
#include "engine/UI/EngineTypes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: assetpack --assets DIR (--output DIR [--package NAME] | --check)\n", stderr);
    return 2;
}

}

int main(int argc, char** argv)
{
    std::filesystem::path assets;
    std::filesystem::path output;
    std::string package = "DefaultPackage";
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--assets" && hasValue)
            assets = argv[++i];
        else if (argument == "--output" && hasValue)
            output = argv[++i];
        else if (argument == "--package" && hasValue)
            package = argv[++i];
        else if (argument == "--check")
            checkOnly = true;
        else
            return Usage();
    }
    if (assets.empty() || (output.empty() && !checkOnly))
        return Usage();

    Engine::RegisterEngineTypes();
    RegisterGameTypes();

    // The engine's checks first, then the game's own; the package is written only when both pass.
    auto problems = Engine::PackageBuilder::Validate(assets);
    auto gameProblems = Content::ValidateGameContent(assets);
    problems.insert(problems.end(), gameProblems.begin(), gameProblems.end());
    if (problems.empty() && !checkOnly)
        problems = Engine::PackageBuilder::Build(assets, package, output);
    for (auto& problem : problems)
        std::fprintf(stderr, "assetpack: %s\n", problem.c_str());
    if (!problems.empty())
        return 1;
    if (!checkOnly)
        std::printf("assetpack: built %s in %s\n", package.c_str(), output.string().c_str());
    return 0;
}
