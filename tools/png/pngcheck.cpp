// Bake-time checks of re-encoded pictures, on their decoded pixels (eight-bit RGBA, whatever the
// files' own formats):
//
//   pngcheck same A B         exit 0 when A and B hold the same pixels, 1 when not (saying where)
//   pngcheck psnr A B MIN     print B's PSNR against A in dB (on colours weighted by opacity, and
//                             the opacity); exit 1 when it is below MIN
//
// Exit 2 for a file that cannot be read or a wrong command line.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> rgba;
};

bool Read(const char* path, Picture& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "pngcheck: cannot read %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "pngcheck: cannot decode %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: pngcheck same A B | pngcheck psnr A B MIN_DB\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string command = argv[1];
    if (command != "same" && !(command == "psnr" && argc == 5)) return Usage();
    Picture a, b;
    if (!Read(argv[2], a) || !Read(argv[3], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "pngcheck: %s is %ux%u but %s is %ux%u\n", argv[2], a.width, a.height, argv[3],
                     b.width, b.height);
        return 1;
    }
    if (command == "same") {
        for (std::size_t i = 0; i < a.rgba.size(); ++i) {
            if (a.rgba[i] == b.rgba[i]) continue;
            const std::size_t pixel = i / 4;
            std::fprintf(stderr, "pngcheck: %s differs from %s at pixel (%zu, %zu)\n", argv[3], argv[2],
                         pixel % a.width, pixel / a.width);
            return 1;
        }
        return 0;
    }
    const double min = std::atof(argv[4]);
    // On what is seen: colours weighted by their opacity, and the opacity itself. The colour of a
    // fully transparent pixel is never drawn, and a palette is free to change it.
    double squares = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        const double alphaA = a.rgba[i + 3] / 255.0, alphaB = b.rgba[i + 3] / 255.0;
        for (std::size_t c = 0; c < 3; ++c) {
            const double d = a.rgba[i + c] * alphaA - b.rgba[i + c] * alphaB;
            squares += d * d;
        }
        const double d = static_cast<double>(a.rgba[i + 3]) - static_cast<double>(b.rgba[i + 3]);
        squares += d * d;
    }
    const double mse = a.rgba.empty() ? 0 : squares / static_cast<double>(a.rgba.size());
    const double psnr = mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
    std::printf("%.1f\n", psnr);
    return psnr >= min ? 0 : 1;
}
