#include "Render/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace ulvo::render
{

bool WritePNG(const std::string& Path, int W, int H, const std::vector<uint8_t>& RGBA, std::string* OutError)
{
    auto Fail = [OutError](std::string Message)
    {
        if (OutError)
        {
            *OutError = std::move(Message);
        }
        return false;
    };
    if (W <= 0 || H <= 0 || RGBA.size() != static_cast<size_t>(W) * H * 4)
    {
        return Fail("WritePNG: pixel buffer does not match " + std::to_string(W) + "x" + std::to_string(H));
    }
    const std::filesystem::path Parent = std::filesystem::path(Path).parent_path();
    if (!Parent.empty())
    {
        std::error_code Ignored;
        std::filesystem::create_directories(Parent, Ignored);
    }
    if (!stbi_write_png(Path.c_str(), W, H, 4, RGBA.data(), W * 4))
    {
        return Fail("WritePNG: cannot write " + Path);
    }
    return true;
}

} // namespace ulvo::render
