/*
 * Keeps one record per registered module name, creates the module from its initialiser on first
 * load, and shuts loaded modules down in reverse load order. Registration stores an initialiser;
 * LoadModule runs it, stores the instance and calls StartupModule; UnloadModule deletes the
 * instance but leaves the record, so the module can be loaded again. The process-wide project name
 * is kept here too, in a fixed buffer.
 */
#include "Modules/ModuleManager.h"

#include "CoreUObjectLog.h"
#include "Misc/App.h"

#include <algorithm>
#include <cstring>

TCHAR GInternalProjectName[64] = TEXT("");

FModuleManager& FModuleManager::Get()
{
    // Modules register at static initialisation, from any translation unit: made on first use.
    static FModuleManager* Manager = new FModuleManager();
    return *Manager;
}

// The instance from Get() is held through a plain pointer, so process exit alone does not run
// this; unloading its modules then takes a call to UnloadModulesAtShutdown.
FModuleManager::~FModuleManager()
{
    UnloadModulesAtShutdown();
}

FModuleManager::FModuleInfo* FModuleManager::FindModuleInfo(FName InModuleName)
{
    for (FModuleInfo& Info : Modules)
    {
        if (Info.Name == InModuleName)
        {
            return &Info;
        }
    }
    return nullptr;
}

const FModuleManager::FModuleInfo* FModuleManager::FindModuleInfo(FName InModuleName) const
{
    return const_cast<FModuleManager*>(this)->FindModuleInfo(InModuleName);
}

void FModuleManager::RegisterStaticallyLinkedModule(FName InModuleName,
                                                    FInitializeStaticallyLinkedModule InInitializer)
{
    // A duplicate name swaps the initialiser and leaves a loaded instance in place; the new
    // initialiser is used at the next load after an unload.
    if (FModuleInfo* Existing = FindModuleInfo(InModuleName))
    {
        Existing->Initializer = InInitializer;
        return;
    }
    FModuleInfo Info;
    Info.Name = InModuleName;
    Info.Initializer = InInitializer;
    Modules.Add(Info);
}

void FModuleManager::StartupStaticModules()
{
    // Indexed, with Num() read again on each round, because loading can register modules and grow
    // the array; those are started too.
    for (int32 Index = 0; Index < Modules.Num(); ++Index)
    {
        LoadModule(Modules[Index].Name);
    }
}

IModuleInterface* FModuleManager::LoadModule(FName InModuleName)
{
    FModuleInfo* Info = FindModuleInfo(InModuleName);
    if (!Info)
    {
        UE_LOG(LogUObject, Warning, TEXT("No module named '%s' is registered"), *InModuleName.ToString());
        return nullptr;
    }
    if (!Info->Module && Info->Initializer)
    {
        IModuleInterface* Module = Info->Initializer();
        Info = FindModuleInfo(InModuleName); // the initialiser may register modules of its own
        // Stored before StartupModule runs, so a nested load of the same name returns this
        // instance instead of making a second one.
        Info->Module = Module;
        Info->LoadOrder = NextLoadOrder++;
        Module->StartupModule();
    }
    return Info->Module;
}

IModuleInterface& FModuleManager::LoadModuleChecked(FName InModuleName)
{
    IModuleInterface* Module = LoadModule(InModuleName);
    if (!Module)
    {
        UE_LOG(LogUObject, Fatal, TEXT("Module '%s' could not be loaded"), *InModuleName.ToString());
        // Keeps a null from being dereferenced below, should the log call return.
        std::abort();
    }
    return *Module;
}

bool FModuleManager::UnloadModule(FName InModuleName)
{
    FModuleInfo* Info = FindModuleInfo(InModuleName);
    if (!Info || !Info->Module)
    {
        return false;
    }
    IModuleInterface* Module = Info->Module;
    // Cleared before the callbacks, so look-ups made during shutdown report the module as
    // unloaded, and a nested UnloadModule returns false instead of deleting twice.
    Info->Module = nullptr;
    Info->LoadOrder = -1;
    Module->PreUnloadCallback();
    Module->ShutdownModule();
    delete Module;
    return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
    // Last loaded, first shut down.
    TArray<FName> Order;
    // Names and load numbers are copied first, because UnloadModule changes the records being
    // walked.
    TArray<int32> LoadOrders;
    for (const FModuleInfo& Info : Modules)
    {
        if (Info.Module && Info.Module->SupportsAutomaticShutdown())
        {
            Order.Add(Info.Name);
            LoadOrders.Add(Info.LoadOrder);
        }
    }
    for (int32 Pass = 0; Pass < Order.Num(); ++Pass)
    {
        // Picks the highest remaining number: modules numbered 4, 7 and 5 are shut down as 7, 5,
        // 4. A used entry is marked -1.
        int32 Latest = 0;
        for (int32 Index = 1; Index < Order.Num(); ++Index)
        {
            if (LoadOrders[Index] > LoadOrders[Latest])
            {
                Latest = Index;
            }
        }
        if (LoadOrders[Latest] < 0)
        {
            break;
        }
        UnloadModule(Order[Latest]);
        LoadOrders[Latest] = -1;
    }
}

bool FModuleManager::IsModuleLoaded(FName InModuleName) const
{
    const FModuleInfo* Info = FindModuleInfo(InModuleName);
    return Info && Info->Module;
}

IModuleInterface* FModuleManager::GetModule(FName InModuleName) const
{
    const FModuleInfo* Info = FindModuleInfo(InModuleName);
    return Info ? Info->Module : nullptr;
}

TArray<FName> FModuleManager::GetModuleNames() const
{
    TArray<FName> Names;
    for (const FModuleInfo& Info : Modules)
    {
        Names.Add(Info.Name);
    }
    return Names;
}

int32 FModuleManager::GetModuleCount() const
{
    return Modules.Num();
}

FPrimaryGameModuleRegistrant::FPrimaryGameModuleRegistrant(const TCHAR* InProjectName,
                                                           const TCHAR* InModuleName)
{
    FApp::SetProjectName(InProjectName);
    FModuleManager::Get().SetPrimaryGameModuleName(FName(InModuleName));
}

const TCHAR* FApp::GetProjectName()
{
    return GInternalProjectName;
}

bool FApp::HasProjectName()
{
    return GInternalProjectName[0] != '\0';
}

void FApp::SetProjectName(const TCHAR* InProjectName)
{
    const size_t Capacity = sizeof(GInternalProjectName) / sizeof(GInternalProjectName[0]);
    // Copies at most 63 characters. strncpy writes no terminator when the source fills that
    // length, so the next line adds it.
    std::strncpy(GInternalProjectName, InProjectName ? InProjectName : "", Capacity - 1);
    GInternalProjectName[Capacity - 1] = '\0';
}
