#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// The engine's internal project-name buffer, set at static initialisation by IMPLEMENT_PRIMARY_GAME_MODULE.
extern TCHAR GInternalProjectName[64];

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
    bool IsGameModule() const override { return true; }
};

// Knows every module: statically linked ones register an initialiser at static initialisation and are
// created (initialiser, then StartupModule) by StartupStaticModules, or one by one by LoadModule.
class FModuleManager
{
public:
    using FInitializeStaticallyLinkedModule = IModuleInterface* (*)();

    static FModuleManager& Get();

    void RegisterStaticallyLinkedModule(FName InModuleName, FInitializeStaticallyLinkedModule InInitializer);
    // Creates and starts every registered module not loaded yet, in registration order.
    void StartupStaticModules();
    // Shuts every loaded module down (PreUnloadCallback, ShutdownModule) in reverse load order and frees it.
    void UnloadModulesAtShutdown();

    IModuleInterface* LoadModule(FName InModuleName);
    IModuleInterface& LoadModuleChecked(FName InModuleName);
    bool UnloadModule(FName InModuleName);
    bool IsModuleLoaded(FName InModuleName) const;
    IModuleInterface* GetModule(FName InModuleName) const;
    // Registered modules (loaded or not), in registration order.
    TArray<FName> GetModuleNames() const;
    int32 GetModuleCount() const;

    template <class TModuleInterface>
    static TModuleInterface& LoadModuleChecked(FName InModuleName)
    {
        return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
    }
    template <class TModuleInterface>
    static TModuleInterface* GetModulePtr(FName InModuleName)
    {
        return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
    }

    void SetPrimaryGameModuleName(FName InModuleName) { PrimaryGameModuleName = InModuleName; }
    FName GetPrimaryGameModuleName() const { return PrimaryGameModuleName; }

private:
    FModuleManager() = default;
    ~FModuleManager();

    struct FModuleInfo
    {
        FName Name;
        FInitializeStaticallyLinkedModule Initializer = nullptr;
        IModuleInterface* Module = nullptr;
        int32 LoadOrder = -1;
    };
    FModuleInfo* FindModuleInfo(FName InModuleName);
    const FModuleInfo* FindModuleInfo(FName InModuleName) const;

    TArray<FModuleInfo> Modules;
    FName PrimaryGameModuleName;
    int32 NextLoadOrder = 0;
};

// Registers a statically linked module's initialiser at static initialisation.
template <class TModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
    explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
    {
        FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &Initialize);
    }

private:
    static IModuleInterface* Initialize() { return new TModuleClass(); }
};

// Sets the project name and the primary game module at static initialisation.
struct FPrimaryGameModuleRegistrant
{
    FPrimaryGameModuleRegistrant(const TCHAR* InProjectName, const TCHAR* InModuleName);
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                        \
    static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(                  \
        TEXT(#ModuleName));                                                                                  \
    extern "C" void IMPLEMENT_MODULE_##ModuleName() {}

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The project name is set first, then the module registers, as the engine orders them.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                 \
    static FPrimaryGameModuleRegistrant PrimaryGameModuleRegistrant##ModuleName(TEXT(GameName),              \
                                                                                TEXT(#ModuleName));          \
    IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
