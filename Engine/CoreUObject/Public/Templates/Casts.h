#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

#include <type_traits>

class UObject;

// The engine's checked downcast: null unless Src is an instance of To (or a subclass).
// Goes through UObject so that unrelated types cast (to null) as they do in the engine.
template <class To, class From>
To* Cast(From* Src)
{
    UObject* Object = Src;
    return Object && Object->IsA(To::StaticClass()) ? static_cast<To*>(Object) : nullptr;
}

template <class To, class From>
const To* Cast(const From* Src)
{
    const UObject* Object = Src;
    return Object && Object->IsA(To::StaticClass()) ? static_cast<const To*>(Object) : nullptr;
}

template <class To, class From>
To* Cast(const TObjectPtr<From>& Src)
{
    return Cast<To>(Src.Get());
}

// As Cast, for callers that know the type; a mismatch is a programming error and aborts.
template <class To, class From>
To* CastChecked(From* Src);

template <class To, class From>
To* CastChecked(const TObjectPtr<From>& Src)
{
    return CastChecked<To>(Src.Get());
}

// Only an instance of exactly To, not of its subclasses.
template <class To, class From>
To* ExactCast(From* Src)
{
    UObject* Object = Src;
    return Object && Object->GetClass() == To::StaticClass() ? static_cast<To*>(Object) : nullptr;
}

class UClass;
[[noreturn]] void ReportFailedCastChecked(const UObject* Src, const UClass* TargetClass);

template <class To, class From>
To* CastChecked(From* Src)
{
    To* Result = Cast<To>(Src);
    if (Src && !Result)
    {
        ReportFailedCastChecked(Src, To::StaticClass());
    }
    return Result;
}
