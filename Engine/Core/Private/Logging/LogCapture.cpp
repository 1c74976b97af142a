/*
 * Records the log lines broadcast during the object's lifetime, so they can be counted by text or
 * verbosity.
 */
#include "Logging/LogCapture.h"

#include "Logging/LogSinks.h"

FLogCapture::FLogCapture()
{
    // The sink holds this pointer, so the object must keep its address until the destructor
    // removes the sink.
    SinkHandle = FLogSinks::Add([this](const FLogLine& Line) { Lines.Add(Line); });
}

FLogCapture::~FLogCapture()
{
    FLogSinks::Remove(SinkHandle);
}

int32 FLogCapture::CountContaining(const TCHAR* Text) const
{
    int32 Count = 0;
    for (const FLogLine& Line : Lines)
    {
        if (Line.Message.Contains(Text, ESearchCase::CaseSensitive))
            ++Count;
    }
    return Count;
}

int32 FLogCapture::CountAtVerbosity(ELogVerbosity::Type Verbosity) const
{
    int32 Count = 0;
    for (const FLogLine& Line : Lines)
    {
        // Exact match; more severe lines are not included.
        if (Line.Verbosity == Verbosity)
            ++Count;
    }
    return Count;
}
