/*
 * Encodes tightly packed RGBA bytes as PNG in memory and then writes them to a path, creating the
 * parent folders first. Each failure returns false through one helper, which hands over a message
 * when the caller gave somewhere to put it.
 */
#include "Render/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // The cast makes the product a size_t before it can grow past an int. A 2x2 image must bring
    // exactly 16 bytes.
    if (W <= 0 || H <= 0 || RGBA.size() != static_cast<size_t>(W) * H * 4)
    {
        return Fail("WritePNG: pixel buffer does not match " + std::to_string(W) + "x" + std::to_string(H));
    }
    const std::filesystem::path Parent = std::filesystem::path(Path).parent_path();
    if (!Parent.empty())
    {
        // An error here is dropped because a folder that could not be made shows up again when
        // fopen fails, with a reason.
        std::error_code Ignored;
        std::filesystem::create_directories(Parent, Ignored);
    }
    // Encoded in memory first, so a failed write can say why (a full disk, a missing folder).
    std::vector<unsigned char> Encoded;
    auto Append = [](void* Context, void* Data, int Size)
    {
        auto* Bytes = static_cast<unsigned char*>(Data);
        static_cast<std::vector<unsigned char>*>(Context)->insert(
            static_cast<std::vector<unsigned char>*>(Context)->end(), Bytes, Bytes + Size);
    };
    if (!stbi_write_png_to_func(Append, &Encoded, W, H, 4, RGBA.data(), W * 4))
    {
        return Fail("WritePNG: cannot encode " + Path);
    }
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    if (!File)
    {
        return Fail("cannot write " + Path + ": " + std::strerror(errno));
    }
    const bool bWritten = std::fwrite(Encoded.data(), 1, Encoded.size(), File) == Encoded.size();
    // fclose can change errno, so the write's reason is kept first. Buffered bytes may fail only
    // at the close, and then errno is read afterwards.
    const int WriteErrno = errno;
    const bool bClosed = std::fclose(File) == 0;
    if (!bWritten || !bClosed)
    {
        return Fail("cannot write " + Path + ": " + std::strerror(bWritten ? errno : WriteErrno));
    }
    return true;
}

} // namespace ulvo::render
