// worldgen: the build's content generator.
// Usage: lintas_worldgen terrain|vehicles|media --assets DIR --out DIR [--threads N] [--stamp FILE]
// The stamp file is touched on success so the build reruns a step only when its inputs change.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "content/generate.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s terrain|vehicles|media --assets DIR --out DIR [--threads N] [--stamp FILE]\n", argv[0]);
        return 2;
    }
    const std::string step = argv[1];
    lintas::content::GenerateOptions options;
    std::string stamp;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--assets")) options.assets = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) options.out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--threads")) options.threads = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--stamp")) stamp = argv[i + 1];
        else {
            std::fprintf(stderr, "worldgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    bool ok = false;
    if (step == "terrain") ok = lintas::content::GenerateTerrain(options);
    else if (step == "vehicles") ok = lintas::content::GenerateVehicles(options);
    else if (step == "media") ok = lintas::content::GenerateMedia(options);
    else std::fprintf(stderr, "worldgen: unknown step %s\n", step.c_str());
    if (ok && !stamp.empty()) std::ofstream(stamp, std::ios::trunc) << step << '\n';
    return ok ? 0 : 1;
}
