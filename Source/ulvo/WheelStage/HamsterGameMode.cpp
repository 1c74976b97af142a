#include "WheelStage/HamsterGameMode.h"

#include "Engine/World.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"

namespace
{
constexpr float HitStopDilation = 0.05f;
} // namespace

AHamsterGameMode::AHamsterGameMode()
{
    WheelLocation = FVector(0.0, 0.0, 1500.0);
    PrimaryActorTick.bCanEverTick = true;
    DefaultPawnClass = AHamsterPawn::StaticClass();
}

void AHamsterGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
    Super::InitGame(MapName, Options, ErrorMessage);
    StartCheckpoint = FMath::Clamp(UGameplayStatics::GetIntOption(Options, TEXT("Checkpoint"), 1), 1, 2);
    RestartCheckpoint = StartCheckpoint;
}

void AHamsterGameMode::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Hit-stop slows this tick too, so its end is measured on the undilated clock.
    if (HitStopEnd > 0.0 && UGameplayStatics::GetRealTimeSeconds(this) >= HitStopEnd)
    {
        HitStopEnd = 0.0;
        UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
    }
}

void AHamsterGameMode::HitStop(float Seconds)
{
    UGameplayStatics::SetGlobalTimeDilation(this, HitStopDilation);
    HitStopEnd = FMath::Max(HitStopEnd, UGameplayStatics::GetRealTimeSeconds(this) + Seconds);
}

void AHamsterGameMode::RestartAtCheckpoint()
{
    const FString Options = FString::Printf(TEXT("Checkpoint=%d"), RestartCheckpoint);
    UGameplayStatics::OpenLevel(this, FName(*UGameplayStatics::GetCurrentLevelName(this, true)), true,
                                Options);
}
