#pragma once

#include "Castle/CastlePawn.h"
#include "Castle/CastleProp.h"
#include "Components/SceneComponent.h"
#include "EngineUtils.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

// A world with the castle hero and no level: the hero waits for a level that never comes, so it keeps
// whatever state a test gives it while the props act on it. Frames of 1/64 s keep sums of frame times
// exact.
class FCastlePropStage
{
public:
    static constexpr float Step = 1.f / 64.f;

    explicit FCastlePropStage(bool bWithPawn = true)
    {
        if (bWithPawn)
        {
            Pawn = Game.Spawn<ACastlePawn>();
            EXPECT_NE(Pawn, nullptr);
        }
    }

    template <class T>
    T* AddProp(double X, double Z)
    {
        T* Prop = Game.Spawn<T>(FVector(X, 0.0, Z));
        EXPECT_NE(Prop, nullptr);
        return Prop;
    }

    // The hero's circle centred at (X, Z), at rest.
    void PlacePawn(double X, double Z, bool bRiding = false)
    {
        Pawn->CastlePos = FVector2D(X, Z);
        Pawn->CastleVel = FVector2D(0.0, 0.0);
        Pawn->bRiding = bRiding;
    }

    void Run(int32 Frames = 1) { Game.Tick(Frames, Step); }

    template <class T>
    int32 Count() const
    {
        int32 Found = 0;
        for (TActorIterator<T> It(Game.World()); It; ++It)
        {
            ++Found;
        }
        return Found;
    }

    template <class T>
    T* First() const
    {
        TActorIterator<T> It(Game.World());
        return It ? *It : nullptr;
    }

    FGameTestWorld Game;
    ACastlePawn* Pawn = nullptr;
};

// The component of the actor with that name, or null.
template <class T = USceneComponent>
T* FindComponent(const AActor* Actor, const TCHAR* Name)
{
    TArray<UActorComponent*> Components;
    Actor->GetComponents(Components);
    for (UActorComponent* Component : Components)
    {
        if (Component->GetName() == Name)
        {
            return Cast<T>(Component);
        }
    }
    return nullptr;
}

inline void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-3)
{
    EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << *Actual.ToString() << " != " << *Expected.ToString();
}
