#pragma once

#include "Containers/Array.h"
#include "Logging/LogLine.h"

// Collects the lines logged while it lives (for tests).
class FLogCapture
{
public:
    FLogCapture();
    ~FLogCapture();
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    const TArray<FLogLine>& GetLines() const { return Lines; }
    // Lines whose message contains Text (case-sensitive).
    int32 CountContaining(const TCHAR* Text) const;
    bool Contains(const TCHAR* Text) const { return CountContaining(Text) > 0; }
    int32 CountAtVerbosity(ELogVerbosity::Type Verbosity) const;
    void Clear() { Lines.Reset(); }

private:
    TArray<FLogLine> Lines;
    int32 SinkHandle = INDEX_NONE;
};
