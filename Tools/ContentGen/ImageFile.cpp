/*
 * Encodes a tightly packed RGBA buffer as a PNG through stb_image_write, whose implementation is
 * compiled into this unit as static functions, and reports failure by its return value.
 */
#include "ImageFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace ulvo::contentgen
{

bool WritePng(const std::string& Path, int Width, int Height, const std::vector<uint8_t>& RGBA,
              std::string* OutError)
{
    std::error_code Error;
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path(), Error);
    // The size test runs first, so the encoder never reads beyond a short buffer.
    if (RGBA.size() != static_cast<size_t>(Width) * Height * 4 ||
        !stbi_write_png(Path.c_str(), Width, Height, 4, RGBA.data(), Width * 4))
    {
        if (OutError)
        {
            *OutError = "cannot write " + Path;
        }
        return false;
    }
    return true;
}

} // namespace ulvo::contentgen
