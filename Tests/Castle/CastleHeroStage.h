#pragma once

#include "Castle/CastlePawn.h"
#include "CastleTestLevel.h"
#include "Components/StaticMeshComponent.h"
#include "Materials/MaterialInstanceDynamic.h"

// A castle level with ground from x -4000 to 4000, its top at z 0, and the castle hero standing on it,
// started and held still: its own frame is switched off, so the props and enemies act on exactly the
// state a test gives it. Frames of 1/64 s keep sums of frame times exact.
class CastleHeroStage : public CastleTestLevel
{
protected:
    static constexpr float Step = 1.f / 64.f;
    static constexpr float BodyRadius = 45.f;
    static constexpr float WheelRadius = 84.f;

    void SetUp() override
    {
        CastleTestLevel::SetUp();
        Level->AddFloor(-4000, 4000, -200, 0, StoneColor);
        Pawn = Game.Spawn<ACastlePawn>();
        ASSERT_NE(Pawn, nullptr);
        Pawn->SetActorTickEnabled(false);
        Pawn->bStarted = true;
        Pawn->bHasCross = true;
        Place(0.0, BodyRadius);
    }

    // The hero's centre at (X, Z), on foot or on the wheel, moving at Velocity.
    void Place(double X, double Z, bool bRiding = false, FVector2D Velocity = FVector2D(0.0, 0.0))
    {
        Pawn->CastlePos = FVector2D(X, Z);
        Pawn->CastleVel = Velocity;
        Pawn->bRiding = bRiding;
    }

    void Run(int32 Frames = 1) { Game.Tick(Frames, Step); }

    template <class T>
    T* SpawnAt(double X, double Z)
    {
        return Game.World()->template SpawnActor<T>(T::StaticClass(), FVector(X, 0.0, Z),
                                                    FRotator::ZeroRotator);
    }

    // The "Color" a shape's dynamic material shows; black without one.
    static FLinearColor ShapeColor(const UStaticMeshComponent* Shape)
    {
        const UMaterialInstanceDynamic* Instance =
            Shape ? Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0)) : nullptr;
        return Instance ? Instance->K2_GetVectorParameterValue(FName(TEXT("Color"))) : FLinearColor();
    }

    ACastlePawn* Pawn = nullptr;
};
