/*
 * Turns a log line into text as category, verbosity and message, leaving the verbosity out for
 * plain Log lines.
 */
#include "Logging/LogLine.h"

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
    switch (Verbosity)
    {
    case ELogVerbosity::NoLogging:
        return "NoLogging";
    case ELogVerbosity::Fatal:
        return "Fatal";
    case ELogVerbosity::Error:
        return "Error";
    case ELogVerbosity::Warning:
        return "Warning";
    case ELogVerbosity::Display:
        return "Display";
    case ELogVerbosity::Log:
        return "Log";
    case ELogVerbosity::Verbose:
        return "Verbose";
    case ELogVerbosity::VeryVerbose:
        return "VeryVerbose";
    // Values outside the list still give a printable string, never null.
    default:
        return "Unknown";
    }
}

FString FLogLine::ToString() const
{
    if (Verbosity == ELogVerbosity::Log)
        return Category + ": " + Message;
    // The leading :: is needed because the member ToString hides the free function.
    return Category + ": " + ::ToString(Verbosity) + ": " + Message;
}
