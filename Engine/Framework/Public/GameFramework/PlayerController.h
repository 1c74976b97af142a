/*
 * Declares what the local player's controller offers game code: key and mouse queries, cursor and
 * input mode, the view target, projection to the screen, console commands and the HUD. The input
 * queries are const and change no state. The input mode is chosen by the type of struct passed to
 * SetInputMode and read back as an EInputMode.
 */
#pragma once

#include "GameFramework/Controller.h"

class APlayerCameraManager;
class AHUD;
struct FKey;
class FInputSnapshot;
class IWorldServices;

struct FViewTargetTransitionParams
{
    // Zero by default, so SetViewTarget without parameters asks for no blend time.
    float BlendTime = 0.f;
    EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
    float BlendExp = 2.f;
    bool bLockOutgoing = false;
};

struct FInputModeGameOnly
{
    bool bConsumeCaptureMouseDown = true;
};
// Empty on purpose of overloading: the type alone selects the SetInputMode overload.
struct FInputModeUIOnly
{
};
struct FInputModeGameAndUI
{
};

enum class EInputMode : uint8
{
    GameAndUI,
    GameOnly,
    UIOnly
};

// The local player's controller: reads this frame's input snapshot, owns the camera manager and HUD.
class APlayerController : public AController
{
    DECLARE_CLASS_INTRINSIC(APlayerController, AController, CLASS_None, "/Script/Engine")

public:
    APlayerController();

    bool IsInputKeyDown(const FKey& Key) const;
    bool WasInputKeyJustPressed(const FKey& Key) const;
    bool WasInputKeyJustReleased(const FKey& Key) const;
    float GetInputAnalogKeyState(const FKey& Key) const;
    bool GetMousePosition(float& LocationX, float& LocationY) const;

    // Independent of the input mode: SetShowMouseCursor changes this flag and leaves InputMode as
    // it was.
    bool bShowMouseCursor = true;
    void SetShowMouseCursor(bool bShow) { bShowMouseCursor = bShow; }
    bool ShouldShowMouseCursor() const { return bShowMouseCursor; }
    void SetInputMode(const FInputModeGameOnly& InData);
    void SetInputMode(const FInputModeUIOnly& InData);
    void SetInputMode(const FInputModeGameAndUI& InData);
    EInputMode GetInputMode() const { return InputMode; }

    void SetViewTarget(AActor* NewViewTarget,
                       FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
    // The defaults differ from FViewTargetTransitionParams, which is cubic with exponent 2 where
    // this is linear with exponent 0. Giving both calls just a blend time therefore asks for
    // different curves.
    void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0,
                                EViewTargetBlendFunction BlendFunc = VTBlend_Linear, float BlendExp = 0,
                                bool bLockOutgoing = false);
    AActor* GetViewTarget() const override;

    // Fails only for points behind the camera.
    bool ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation,
                                      bool bPlayerViewportRelative = false) const;
    void GetViewportSize(int32& SizeX, int32& SizeY) const;

    // Queues a console command for the engine (runs at the end of the frame).
    FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);
    virtual void RestartLevel();

    AHUD* GetHUD() const { return MyHUD; }
    template <class T>
    T* GetHUD() const
    {
        // Null when there is no HUD or it is of another class, so test the result.
        return Cast<T>(MyHUD);
    }
    void ClientSetHUD(UClass* NewHUDClass);

    APlayerCameraManager* PlayerCameraManager = nullptr;
    AHUD* MyHUD = nullptr;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type Reason) override;
    void SpawnPlayerCameraManager();

protected:
    void OnPossess(APawn* InPawn) override;

private:
    IWorldServices* GetServices() const;
    const FInputSnapshot& GetSnapshot() const;
    EInputMode InputMode = EInputMode::GameAndUI;
};
