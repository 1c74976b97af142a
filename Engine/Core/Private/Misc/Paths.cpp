/*
 * Splits, rewrites and resolves path strings, and works out the directories the program reads from
 * and writes to. The splitting helpers are pure string work that accepts both slash styles through
 * LastSeparator. The directory getters return text ending in a slash, so callers can append a name
 * directly. Saved, log and screenshot folders build on LaunchDir, while content is searched for
 * near the executable unless SetProjectContentDir has stored an override.
 */
#include "Misc/Paths.h"

#include "Math/UnrealMathUtility.h"

#include <filesystem>

namespace
{
// INDEX_NONE is lower than a valid index, so Max picks the later separator, or INDEX_NONE when
// there is neither: "a/b\c" gives 3.
int32 LastSeparator(const FString& Path)
{
    int32 Slash = INDEX_NONE;
    int32 Backslash = INDEX_NONE;
    Path.FindLastChar('/', Slash);
    Path.FindLastChar('\\', Backslash);
    return FMath::Max(Slash, Backslash);
}

FString NormalizedExtension(const FString& Extension)
{
    return Extension.StartsWith(".") || Extension.IsEmpty() ? Extension : "." + Extension;
}
} // namespace

FString FPaths::GetCleanFilename(const FString& InPath)
{
    // With no separator this chops zero characters and keeps the whole string.
    return InPath.RightChop(LastSeparator(InPath) + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
    FString Result = bRemovePath ? GetCleanFilename(InPath) : InPath;
    int32 Dot = INDEX_NONE;
    // The dot must come after the last separator, so "v1.2/readme" stays whole while "a.tar.gz"
    // loses just ".gz".
    if (Result.FindLastChar('.', Dot) && Dot > LastSeparator(Result))
        Result.LeftInline(Dot);
    return Result;
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
    const FString Filename = GetCleanFilename(InPath);
    int32 Dot = INDEX_NONE;
    if (!Filename.FindLastChar('.', Dot))
        return FString();
    return Filename.Mid(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetPath(const FString& InPath)
{
    const int32 Separator = LastSeparator(InPath);
    return Separator == INDEX_NONE ? FString() : InPath.Left(Separator);
}

FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
    // A path without an extension comes back unchanged; SetExtension has no such test and appends
    // one.
    if (GetExtension(InPath).IsEmpty())
        return InPath;
    return GetBaseFilename(InPath, false) + NormalizedExtension(InNewExtension);
}

FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
    return GetBaseFilename(InPath, false) + NormalizedExtension(InNewExtension);
}

bool FPaths::IsRelative(const FString& InPath)
{
    return !InPath.StartsWith("/") && !InPath.StartsWith("\\");
}

void FPaths::NormalizeFilename(FString& InPath)
{
    InPath.ReplaceInline("\\", "/", ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
    NormalizeFilename(InPath);
    while (InPath.Len() > 1 && InPath.EndsWith("/"))
        InPath.LeftChopInline(1);
}

bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
    NormalizeFilename(InPath);
    // Noted before the split, because joining the parts again does not restore a leading slash.
    const bool bAbsolute = InPath.StartsWith("/");
    TArray<FString> Parts;
    InPath.ParseIntoArray(Parts, "/", true);
    TArray<FString> Kept;
    for (const FString& Part : Parts)
    {
        if (Part == ".")
            continue;
        if (Part == "..")
        {
            // Failing here happens before InPath is rebuilt, so the caller keeps the
            // slash-normalised text with its dot segments.
            if (Kept.IsEmpty() || Kept.Last() == "..")
                return false;
            Kept.Pop();
            continue;
        }
        Kept.Add(Part);
    }
    // For "a/./b/../c" the loop skips ".", pops "b" at "..", and joins what is left into "a/c".
    InPath = (bAbsolute ? "/" : "") + FString::Join(Kept, "/");
    return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
    FString Full = IsRelative(InPath)
                       ? FPaths::Combine(FString(std::filesystem::current_path().string()), InPath)
                       : InPath;
    CollapseRelativeDirectories(Full);
    return Full;
}

bool FPaths::FileExists(const FString& InPath)
{
    std::error_code Error;
    return std::filesystem::is_regular_file(InPath.ToStdString(), Error);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
    std::error_code Error;
    return std::filesystem::is_directory(InPath.ToStdString(), Error);
}

namespace
{
FString WithTrailingSlash(FString Dir)
{
    if (!Dir.EndsWith("/"))
        Dir += "/";
    return Dir;
}

FString& ContentDirOverride()
{
    static FString Dir;
    return Dir;
}
} // namespace

FString FPaths::ExecutableDir()
{
    std::error_code Error;
    // On Linux this link points at the running binary, so the result doesn't depend on the working
    // directory.
    const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (Error)
        return LaunchDir();
    return WithTrailingSlash(FString(Exe.parent_path().string()));
}

FString FPaths::LaunchDir()
{
    // The static fixes the directory at the first call, so a later change of working directory
    // doesn't move the folders built on it.
    static const FString Dir = WithTrailingSlash(FString(std::filesystem::current_path().string()));
    return Dir;
}

FString FPaths::ProjectContentDir()
{
    if (!ContentDirOverride().IsEmpty())
        return ContentDirOverride();
    const FString ExeDir = ExecutableDir();
    const FString Candidates[] = {ExeDir + "Content/", ExeDir + "../Content/",
                                  ExeDir + "../share/ulvo/Content/"};
    for (const FString& Candidate : Candidates)
    {
        if (DirectoryExists(Candidate))
        {
            FString Collapsed = Candidate;
            CollapseRelativeDirectories(Collapsed);
            // Collapsing drops the final slash, so it is put back: "/opt/bin/../Content/" becomes
            // "/opt/Content" and then "/opt/Content/".
            return WithTrailingSlash(Collapsed);
        }
    }
    // When no candidate exists on disk, callers still get a usable string, so a returned path is
    // no proof of a directory.
    return Candidates[0];
}

void FPaths::SetProjectContentDir(const FString& Dir)
{
    // An empty Dir must stay empty, since that clears the override; adding a slash would turn it
    // into the root directory.
    ContentDirOverride() = Dir.IsEmpty() ? Dir : WithTrailingSlash(Dir);
}

FString FPaths::ProjectSavedDir()
{
    return LaunchDir() + "Saved/";
}

FString FPaths::ProjectLogDir()
{
    return ProjectSavedDir() + "Logs/";
}

FString FPaths::ScreenShotDir()
{
    return ProjectSavedDir() + "Screenshots/";
}
