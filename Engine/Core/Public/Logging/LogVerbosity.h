#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
// Lower is more severe. A category logs a line when the line's verbosity is at or below its own.
enum Type : uint8
{
    NoLogging = 0,
    Fatal,
    Error,
    Warning,
    Display,
    Log,
    Verbose,
    VeryVerbose,
    All = VeryVerbose,
    NumVerbosity,
};
} // namespace ELogVerbosity

const TCHAR* ToString(ELogVerbosity::Type Verbosity);
