#pragma once

#include "Containers/UnrealString.h"

// Path strings with '/' separators.
class FPaths
{
public:
    // Joins the parts with single '/' separators.
    template <typename... PathTypes>
    static FString Combine(const FString& First, const PathTypes&... Rest)
    {
        FString Result = First;
        (Result.PathAppend(*FString(Rest), FString(Rest).Len()), ...);
        return Result;
    }

    // "Dir/Name.ext" -> "Name.ext".
    static FString GetCleanFilename(const FString& InPath);
    // "Dir/Name.ext" -> "Name" (or "Dir/Name" when !bRemovePath).
    static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
    // "Dir/Name.ext" -> "ext" (".ext" when bIncludeDot); "" without an extension.
    static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
    // "Dir/Sub/Name.ext" -> "Dir/Sub".
    static FString GetPath(const FString& InPath);
    static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
    static FString SetExtension(const FString& InPath, const FString& InNewExtension);
    static bool IsRelative(const FString& InPath);
    static void NormalizeFilename(FString& InPath);
    static void NormalizeDirectoryName(FString& InPath);
    // Resolves "." and ".." segments; false when ".." climbs above the start.
    static bool CollapseRelativeDirectories(FString& InPath);
    static FString ConvertRelativePathToFull(const FString& InPath);
    static bool FileExists(const FString& InPath);
    static bool DirectoryExists(const FString& InPath);

    // --- Where the game's files live (directories end with '/') ------------------------------------

    // The folder holding the running executable.
    static FString ExecutableDir();
    // The working directory when first asked; Saved/ hangs off it.
    static FString LaunchDir();
    // Content/ found from the executable: beside it, one level up (build tree) or in share/ulvo (install
    // prefix), unless the launcher sets it.
    static FString ProjectContentDir();
    static void SetProjectContentDir(const FString& Dir);
    static FString ProjectSavedDir();
    static FString ProjectLogDir();
    static FString ScreenShotDir();
};
