/*
 * Boots a game engine on a single test map and lets a test drive it frame by frame. Both
 * constructors end in the one taking a map entry, which does the process setup, registers the map
 * and then loads it by name. Key and axis calls only write to the engine's input state, so make
 * them before the Tick that should see them.
 */
#include "GameTestWorld.h"

#include "Engine/EngineAssets.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformRand.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"

void FGameTestWorld::InitProcess()
{
    static bool bDone = false;
    if (!bDone)
    {
        // Set before the setup calls, so a nested call returns at once instead of registering
        // everything twice.
        bDone = true;
        FModuleManager::Get().StartupStaticModules();
        ProcessNewlyLoadedUObjects();
        FEngineAssets::RegisterLoaders();
    }
}

namespace
{
FMapEntry MapWithoutPawn(const FString& GameMode)
{
    FMapEntry Entry;
    Entry.LongName = TEXT("/Game/Test/TestMap");
    Entry.GameMode = GameMode;
    Entry.GameModeProperties.Add(TPair<FString, FString>{TEXT("DefaultPawnClass"), TEXT("None")});
    return Entry;
}
} // namespace

FGameTestWorld::FGameTestWorld(const FString& GameMode, const FString& Options)
    : FGameTestWorld(MapWithoutPawn(GameMode), Options)
{
}

FGameTestWorld::FGameTestWorld(const FMapEntry& Map, const FString& Options)
{
    InitProcess();
    // Reseeding for each world keeps a test's random draws independent of the tests run before it.
    FPlatformRand::Seed(1);
    GameEngine = NewObject<UGameEngine>();
    GameEngine->GetMapTable().Add(Map);
    GameEngine->Init(UGameEngine::FSettings(), nullptr, nullptr);
    FString Error;
    // Options is joined on without a separator, so it must bring its own leading "?".
    GameEngine->LoadMap(Map.LongName + Options, Error);
}

FMapEntry FGameTestWorld::GameMap(const FString& LongName, FString& OutError)
{
    InitProcess();
    FMapTable Table;
    const FString Path = FEngineAssets::GetContentDir() + TEXT("/Maps.ini");
    if (!Table.LoadFile(Path, OutError))
    {
        return FMapEntry();
    }
    const FMapEntry* Entry = Table.Find(LongName);
    if (!Entry)
    {
        OutError = FString::Printf(TEXT("no map %s in %s"), *LongName, *Path);
        return FMapEntry();
    }
    // Returned by value, since Table ends with this call.
    return *Entry;
}

FGameTestWorld::~FGameTestWorld()
{
    if (Editor)
    {
        UWorld::DestroyWorld(Editor);
    }
    GameEngine->Shutdown();
    DestroyObject(GameEngine);
}

void FGameTestWorld::Possess(APawn* Pawn)
{
    if (APlayerController* Controller = Player())
    {
        Controller->Possess(Pawn);
    }
}

void FGameTestWorld::Tick(int32 Frames, float DeltaSeconds)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        GameEngine->Tick(DeltaSeconds);
    }
}

void FGameTestWorld::Press(const FKey& Key)
{
    GameEngine->GetInputState().KeyDown(Key.GetFName());
}

void FGameTestWorld::Release(const FKey& Key)
{
    GameEngine->GetInputState().KeyUp(Key.GetFName());
}

void FGameTestWorld::SetAxis(const FKey& Key, float Value)
{
    GameEngine->GetInputState().SetAnalog(Key.GetFName(), Value);
}

UWorld* FGameTestWorld::EditorWorld()
{
    // Created on first use, then shared by later calls; the destructor destroys it, so callers
    // must not.
    if (!Editor)
    {
        Editor = UWorld::CreateWorld(EWorldType::Editor, TEXT("EditorTestMap"));
    }
    return Editor;
}
