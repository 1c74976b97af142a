#pragma once

#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"

// One logged line, as sinks receive it.
struct FLogLine
{
    FString Category;
    ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
    FString Message;

    // "LogCategory: Warning: text"; Log-level lines omit the verbosity ("LogCategory: text").
    FString ToString() const;
};
