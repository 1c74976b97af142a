/*
 * Reads a whole file into a string and writes a string to a file, reporting failures as false plus
 * an optional system error text from Fail.
 */
#include "Misc/FileHelper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace
{
bool Fail(FString* OutReason, int Errno)
{
    if (OutReason)
    {
        *OutReason = FString(std::strerror(Errno));
    }
    return false;
}
} // namespace

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, FString* OutReason)
{
    Result = FString();
    std::error_code Error;
    // On some platforms fopen opens a directory for reading and only the read fails, so
    // directories are turned away first.
    if (std::filesystem::is_directory(Filename, Error))
    {
        return Fail(OutReason, EISDIR);
    }
    std::FILE* File = std::fopen(Filename, "rb");
    if (!File)
    {
        return Fail(OutReason, errno);
    }
    std::string Bytes;
    char Buffer[65536];
    size_t Read = 0;
    while ((Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0)
    {
        Bytes.append(Buffer, Read);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    const bool bFailed = std::ferror(File) != 0;
    // Saved now because fclose may overwrite errno.
    const int ReadErrno = errno;
    std::fclose(File);
    if (bFailed)
    {
        return Fail(OutReason, ReadErrno);
    }
    Result = FString(std::move(Bytes));
    return true;
}

bool FFileHelper::SaveStringToFile(const std::string& Data, const TCHAR* Filename, FString* OutReason)
{
    const std::filesystem::path Path(Filename);
    if (Path.has_parent_path())
    {
        // A failure here is ignored, as the fopen below then fails and supplies the reason.
        std::error_code Ignored;
        std::filesystem::create_directories(Path.parent_path(), Ignored);
    }
    std::FILE* File = std::fopen(Filename, "wb");
    if (!File)
    {
        return Fail(OutReason, errno);
    }
    const bool bWritten = std::fwrite(Data.data(), 1, Data.size(), File) == Data.size();
    const int WriteErrno = errno;
    // A full disk often shows only when the buffered bytes are flushed at close.
    const bool bClosed = std::fclose(File) == 0;
    // The file is closed before this test, so a failed write does not leak the handle.
    if (!bWritten)
    {
        return Fail(OutReason, WriteErrno);
    }
    return bClosed || Fail(OutReason, errno);
}
