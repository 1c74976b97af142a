#pragma once

#include "CoreMinimal.h"

// Where the game's content lives and how asset paths map onto it.
struct FEngineAssets
{
    // Content/ beside the executable (build tree or install prefix), unless set explicitly.
    static const FString& GetContentDir();
    static void SetContentDir(const FString& Dir);

    // Registers the built-in basic shapes, their material and the loaders for "/Game/..." content.
    // Safe to call more than once.
    static void RegisterLoaders();

    // Makes sure every engine class is registered, so that maps and look-ups by name find them.
    static void RegisterEngineClasses();
};
