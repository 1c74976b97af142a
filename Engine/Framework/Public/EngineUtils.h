/*
 * Walks a world's actors by class, either with an explicit iterator or a range-based for loop. The
 * range wraps the iterator, which copies the actor list once and then filters it lazily at each
 * step.
 */
#pragma once

#include "Engine/World.h"

// Visits the world's actors of a class (subclasses included) in spawn order, skipping destroyed ones.
template <class T>
class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* InWorld, UClass* InClass = T::StaticClass()) : Class(InClass)
    {
        if (InWorld)
        {
            // A copy lets the loop body spawn or destroy actors without disturbing the walk;
            // actors spawned meanwhile are not visited. It holds raw pointers, so finish the loop
            // before the world frees destroyed actors.
            Snapshot = InWorld->GetActors();
        }
        Advance();
    }

    explicit operator bool() const { return Index < Snapshot.Num(); }
    // The cast is unchecked and relies on Advance having matched Class, so InClass must be T or a
    // subclass.
    T* operator*() const { return static_cast<T*>(Snapshot[Index]); }
    T* operator->() const { return static_cast<T*>(Snapshot[Index]); }
    TActorIterator& operator++()
    {
        ++Index;
        Advance();
        return *this;
    }

private:
    void Advance()
    {
        while (Index < Snapshot.Num())
        {
            AActor* Actor = Snapshot[Index];
            if (IsValid(Actor) && !Actor->IsActorBeingDestroyed() && Actor->IsA(Class))
            {
                return;
            }
            ++Index;
        }
    }

    TArray<AActor*> Snapshot;
    UClass* Class = nullptr;
    int32 Index = 0;
};

template <class T>
class TActorRange
{
public:
    explicit TActorRange(const UWorld* InWorld) : World(InWorld) {}

    struct FIterator
    {
        TActorIterator<T> It;
        T* operator*() const { return *It; }
        FIterator& operator++()
        {
            ++It;
            return *this;
        }
        // Ignores its argument and only asks whether actors remain, which is enough for a
        // range-based for.
        bool operator!=(const FIterator&) const { return static_cast<bool>(It); }
    };
    FIterator begin() const { return FIterator{TActorIterator<T>(World)}; }
    FIterator end() const { return FIterator{TActorIterator<T>(nullptr)}; }

private:
    const UWorld* World;
};
