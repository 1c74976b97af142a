/*
 * Turns a frame count into seconds, giving 0 without a positive rate.
 */
#include "Audio/SoundData.h"

namespace ulvo::audio
{

double FSoundData::Duration() const
{
    if (SampleRate <= 0)
    {
        return 0.0;
    }
    return static_cast<double>(FrameCount()) / SampleRate;
}

} // namespace ulvo::audio
