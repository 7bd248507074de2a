// tolvin-template-cutter: renders the practice game's screens and cuts the template pictures
// from them, as a maker cuts them from the real game.
//
//   tolvin-template-cutter <dir>           write <dir>/<number>.bmp for every template
//   tolvin-template-cutter --check <dir>   compare with the files in <dir>; exit 1 on a difference
//   tolvin-template-cutter --scenes <dir>  write every scene as <dir>/scene-<n>.bmp, for a look
#include "game/canvas.h"
#include "game/layout.h"
#include "game/renderer.h"
#include "game/template_catalog.h"
#include "screen/image/bmp_file.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

screen::CxImage Cut(const game::Canvas& canvas, int left, int top, int width, int height) {
    screen::CxImage image;
    image.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetPixelColour(x, y, canvas.At(left + x, top + y));
        }
    }
    return image;
}

game::Canvas RenderScene(game::Scene scene) {
    game::Canvas canvas(game::kContentWidth, game::kContentHeight);
    game::RenderView(game::SceneView(scene), canvas);
    return canvas;
}

std::vector<std::uint8_t> TemplateFile(const game::TemplateCut& cut) {
    const game::Canvas canvas = RenderScene(cut.scene);
    return screen::EncodeBmp(Cut(canvas, cut.left, cut.top, cut.width, cut.height));
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path TemplatePath(const std::filesystem::path& dir, int number) {
    return dir / (std::to_string(number) + ".bmp");
}

int WriteTemplates(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const game::TemplateCut& cut : game::TemplateCuts()) {
        if (!WriteFile(TemplatePath(dir, cut.number), TemplateFile(cut))) {
            std::fprintf(stderr, "cannot write %s\n",
                         TemplatePath(dir, cut.number).string().c_str());
            return 1;
        }
    }
    return 0;
}

int CheckTemplates(const std::filesystem::path& dir) {
    int differing = 0;
    for (const game::TemplateCut& cut : game::TemplateCuts()) {
        if (ReadFile(TemplatePath(dir, cut.number)) != TemplateFile(cut)) {
            std::fprintf(stderr, "%s differs from a fresh cut\n",
                         TemplatePath(dir, cut.number).string().c_str());
            ++differing;
        }
    }
    return differing == 0 ? 0 : 1;
}

int WriteScenes(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (int scene = 0; scene < game::kSceneCount; ++scene) {
        const game::Canvas canvas = RenderScene(static_cast<game::Scene>(scene));
        const auto path = dir / ("scene-" + std::to_string(scene) + ".bmp");
        if (!WriteFile(path, screen::EncodeBmp(
                                 Cut(canvas, 0, 0, game::kContentWidth, game::kContentHeight)))) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
        return WriteTemplates(args[0]);
    }
    if (args.size() == 2 && args[0] == "--check") {
        return CheckTemplates(args[1]);
    }
    if (args.size() == 2 && args[0] == "--scenes") {
        return WriteScenes(args[1]);
    }
    std::fprintf(stderr, "usage: tolvin-template-cutter <dir> | --check <dir> | --scenes <dir>\n");
    return 2;
}
