#pragma once

#include "Logging/LogVerbosity.h"

// A named log category with a run-time verbosity. Constant-initialised, so lines logged from static
// initialisers in any order find their category ready.
class FLogCategoryBase
{
public:
    constexpr FLogCategoryBase(const TCHAR* InName, ELogVerbosity::Type InDefaultVerbosity)
        : Name(InName), Verbosity(InDefaultVerbosity), DefaultVerbosity(InDefaultVerbosity)
    {
    }

    const TCHAR* GetCategoryName() const { return Name; }
    ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
    void SetVerbosity(ELogVerbosity::Type InVerbosity) { Verbosity = InVerbosity; }
    void ResetVerbosity() { Verbosity = DefaultVerbosity; }
    bool IsSuppressed(ELogVerbosity::Type LineVerbosity) const { return LineVerbosity > Verbosity; }

private:
    const TCHAR* Name;
    ELogVerbosity::Type Verbosity;
    ELogVerbosity::Type DefaultVerbosity;
};

// The compile-time ceiling is part of the type, so lines above it are discarded without a run-time test.
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
    static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

    constexpr explicit FLogCategory(const TCHAR* InName) : FLogCategoryBase(InName, InDefaultVerbosity) {}
};
