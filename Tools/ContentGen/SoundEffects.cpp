/*
 * Synthesises the one-shot effects sample by sample. Each maker starts from a silent mono clip,
 * mixes oscillators and filtered noise under time envelopes, bends the sum through tanh, then
 * normalises the peak and fades the tail. Oscillators, filters and noise sources are locals that
 * carry state from one sample to the next, so samples have to be computed in order and one effect
 * cannot disturb another. The noise seeds are constants.
 */
#include "SoundEffects.h"

#include "Dsp.h"

#include <algorithm>

namespace ulvo::contentgen
{
namespace
{

constexpr int kEffectRate = 48000;
constexpr double kEffectPeakDb = 1.0;

FClip MakeMonoClip(double Seconds)
{
    FClip Clip;
    Clip.SampleRate = kEffectRate;
    Clip.Channels = 1;
    // The length is cut down to whole samples: 0.25 s at 48000 Hz is 12000 of them.
    Clip.Samples.assign(static_cast<size_t>(Seconds * kEffectRate), 0.0f);
    return Clip;
}

// A formant: one resonance of the throat, gliding between two centres over the roar.
struct FFormant
{
    double StartHz;
    double EndHz;
    double Q;
    double Gain;
};

// An open "aaa" closing toward "ooo", as the jaw shuts at the end of the roar.
constexpr FFormant kRoarFormants[] = {
    {650, 420, 3.5, 1.0},
    {1150, 800, 4.0, 0.55},
    {2500, 2200, 5.0, 0.25},
    {3400, 3100, 6.0, 0.12},
};

} // namespace

FClip MakeBossRoar()
{
    constexpr double kLength = 1.35;
    constexpr double kSwellEnd = 0.14;    // the roar opens up
    constexpr double kReleaseStart = 0.9; // and dies away
    constexpr double kPeakPitch = 175;
    // The fall between the two pitches is geometric, which the ear hears as an even slide: halfway
    // it is at about 104 Hz, not at the 118.5 Hz mean.
    constexpr double kEndPitch = 62;
    constexpr double kGrowlHz = 27; // the rattle of a big cat's vocal folds
    constexpr double kRoomWet = 0.22;

    FClip Clip = MakeMonoClip(kLength);
    FRandom Noise(0x524F4152);
    FSmoothNoise PitchJitter(11, 18, kEffectRate);
    FSmoothNoise GrowlJitter(12, 9, kEffectRate);
    FOscillator Voice;
    FOscillator Growl;
    FOscillator Sub;
    FBiquad Formants[std::size(kRoarFormants)];
    FBiquad Chest;
    Chest.SetLowPass(320, 0.9, kEffectRate);
    FBiquad Air;
    Air.SetHighPass(90, 0.7, kEffectRate);
    FReverb Room(kEffectRate, 1.1, 0.8, 0.35, 0);

    for (size_t Index = 0; Index < Clip.Samples.size(); ++Index)
    {
        const double T = static_cast<double>(Index) / kEffectRate;
        // Stays 0 during the swell and then runs to 1 at the end of the clip; at 0.745 s it is
        // 0.5. Pitch, formants and loudness all follow it, so they move together.
        const double Progress = std::clamp((T - kSwellEnd) / (kLength - kSwellEnd), 0.0, 1.0);
        const double Envelope = SmoothStep(0.0, kSwellEnd, T) * (1.0 - 0.3 * Progress) *
                                (T > kReleaseStart ? std::exp(-(T - kReleaseStart) / 0.11) : 1.0);

        // Pitch swells up, then falls away in a long growl.
        double Pitch = T < kSwellEnd ? 120 + (kPeakPitch - 120) * T / kSwellEnd
                                     : kPeakPitch * std::pow(kEndPitch / kPeakPitch, Progress);
        // The jitter scales the pitch instead of adding hertz, so the wobble stays in proportion
        // as the voice drops.
        Pitch *= 1.0 + 0.07 * PitchJitter.Next();

        const double Saw = Voice.Saw(Pitch, kEffectRate);
        // Beating every other cycle (period doubling) gives the roar its rough, torn edge.
        const double SubOctave = Sub.Sine(Pitch * 0.5, kEffectRate);
        // With the sine between -1 and 1, this gain swings from 0.55 to 1.45.
        const double Rough = 1.0 + 0.45 * SubOctave;
        // The gain runs from 0.1 to 1, so the growl never silences the voice completely.
        const double Flutter =
            0.55 + 0.45 * Growl.Sine(kGrowlHz * (1.0 + 0.2 * GrowlJitter.Next()), kEffectRate);
        const double Breath = Noise.Noise();
        const double Source = (0.8 * Saw * Rough + 0.9 * Breath) * Flutter * Envelope;

        double Throat = Chest.Process(Source) * 0.7;
        for (size_t Band = 0; Band < std::size(kRoarFormants); ++Band)
        {
            const FFormant& Formant = kRoarFormants[Band];
            // Retuning a filter is costly and the glide is slow, so 3000 updates a second are
            // enough. Index 0 passes the test too, which tunes the filters before their first
            // sample.
            if (Index % 16 == 0)
            {
                const double Hz = Formant.StartHz + (Formant.EndHz - Formant.StartHz) * Progress;
                Formants[Band].SetBandPass(Hz, Formant.Q, kEffectRate);
            }
            Throat += Formants[Band].Process(Source) * Formant.Gain * 2.2;
        }
        // The high-pass comes before tanh so that deep rumble does not use up the drive. The
        // sub-octave below is added after both, and so keeps its weight.
        const double Driven = std::tanh(2.2 * Air.Process(Throat));
        const double Body = 0.3 * SubOctave * Envelope; // sub-octave weight under the growl
        const double Dry = Driven + Body;
        Clip.Samples[Index] = static_cast<float>(Dry + kRoomWet * Room.Process(Dry));
    }
    // Dry sound, sub-octave and reverb together can exceed 1, so the level is set once the whole
    // clip is known.
    NormalisePeak(Clip, kEffectPeakDb);
    FadeTail(Clip, 0.05);
    return Clip;
}

FClip MakeDamageThump()
{
    constexpr double kLength = 0.3;
    constexpr double kStartHz = 190;
    constexpr double kEndHz = 52;

    FClip Clip = MakeMonoClip(kLength);
    FRandom Noise(0x4F4F4621);
    FOscillator Body;
    FOscillator Punch;
    FBiquad Click;
    Click.SetBandPass(3200, 0.9, kEffectRate);
    FBiquad Thud;
    Thud.SetLowPass(700, 0.8, kEffectRate);

    for (size_t Index = 0; Index < Clip.Samples.size(); ++Index)
    {
        const double T = static_cast<double>(Index) / kEffectRate;
        // The 2 ms ramp softens just the two tones; the noise parts skip it, so the hit keeps its
        // sharp front.
        const double Attack = SmoothStep(0.0, 0.002, T);
        // Drops from 190 Hz toward 52 Hz; after 35 ms it is at about 103 Hz.
        const double Hz = kEndHz + (kStartHz - kEndHz) * std::exp(-T / 0.035);
        const double Low = Body.Sine(Hz, kEffectRate) * std::exp(-T / 0.09);
        const double Mid = Punch.Sine(Hz * 2.4, kEffectRate) * 0.3 * std::exp(-T / 0.025);
        // One noise value feeds both filters, so the click and the duller thud come from the same
        // burst.
        const double White = Noise.Noise();
        const double Snap = Click.Process(White) * 1.4 * std::exp(-T / 0.004);
        const double Cloth = Thud.Process(White) * 0.35 * std::exp(-T / 0.04);
        Clip.Samples[Index] = static_cast<float>(std::tanh(1.8 * (Attack * (Low + Mid) + Snap + Cloth)));
    }
    NormalisePeak(Clip, kEffectPeakDb);
    FadeTail(Clip, 0.03);
    return Clip;
}

FClip MakeWhipCrack()
{
    constexpr double kLength = 0.25;
    constexpr double kCrackAt = 0.16;
    constexpr double kEchoAt = kCrackAt + 0.007; // the tip snaps twice as it turns
    constexpr double kWhooshLow = 350;
    constexpr double kWhooshHigh = 4200;

    FClip Clip = MakeMonoClip(kLength);
    FRandom Noise(0x57484950);
    FBiquad Whoosh;
    FBiquad CrackBand;
    CrackBand.SetHighPass(1800, 0.7, kEffectRate);
    FBiquad EchoBand;
    EchoBand.SetHighPass(2600, 0.7, kEffectRate);
    FBiquad Tail;
    Tail.SetBandPass(1400, 1.2, kEffectRate);

    for (size_t Index = 0; Index < Clip.Samples.size(); ++Index)
    {
        const double T = static_cast<double>(Index) / kEffectRate;
        const double White = Noise.Noise();

        // The lash accelerating through the air: rising in pitch and loudness until the crack.
        const double Sweep = std::clamp(T / kCrackAt, 0.0, 1.0);
        // The sweep is geometric, passing about 1212 Hz halfway to the crack. Index 0 is included,
        // so the filter is tuned before its first use.
        if (Index % 8 == 0)
        {
            Whoosh.SetBandPass(kWhooshLow * std::pow(kWhooshHigh / kWhooshLow, Sweep), 1.6, kEffectRate);
        }
        // Grows from 0 to 0.6 at the crack, with about 0.21 at the halfway point, then dies within
        // a few hundredths of a second.
        const double WhooshLevel =
            0.6 * std::pow(Sweep, 1.5) * (T < kCrackAt ? 1.0 : std::exp(-(T - kCrackAt) / 0.01));
        double Sample = Whoosh.Process(White) * WhooshLevel;

        // The crack: a sonic-boom N-wave and a burst of bright noise, then a smaller second snap.
        if (T >= kCrackAt)
        {
            const double Since = T - kCrackAt;
            // Each half of the wave lasts 0.2 ms, about ten samples at this rate: first all +1,
            // then all -1.
            const double NWave = Since < 0.0004 ? (Since < 0.0002 ? 1.0 : -1.0) : 0.0;
            const double Burst = CrackBand.Process(White) * std::exp(-Since / 0.006) * 1.3;
            const double Ring = Tail.Process(White) * std::exp(-Since / 0.03) * 0.25;
            Sample += NWave + Burst + Ring;
        }
        if (T >= kEchoAt)
        {
            // This filter first runs at the echo, so its state starts from rest and the second
            // snap has its own onset.
            Sample += EchoBand.Process(White) * std::exp(-(T - kEchoAt) / 0.004) * 0.6;
        }
        Clip.Samples[Index] = static_cast<float>(std::tanh(1.5 * Sample));
    }
    NormalisePeak(Clip, kEffectPeakDb);
    FadeTail(Clip, 0.02);
    return Clip;
}

} // namespace ulvo::contentgen
