/*
 * Synthesises a 32-bar stereo music loop from oscillators, filtered noise and fixed note tables.
 * FBossMusicWriter places each note on a grid of sixteenth-note steps and adds its samples to
 * wrapping buffers: a dry bus and two effect sends. Once all parts are written, Mixdown turns the
 * sends into echo and reverb, blends them with the dry bus, saturates the sum and returns an
 * interleaved clip. The bar number drives the arrangement, through SectionOf and the chord table,
 * so drums, bass, arpeggio, pad and lead change together.
 */
#include "BossMusic.h"

#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ulvo::contentgen
{
namespace
{

// Handed to each oscillator and filter, so tuning, cutoffs and timing all rest on this one rate.
// Nothing above half of it, 11025 Hz, can be represented.
constexpr int kMusicRate = 22050;
constexpr double kBeatsPerMinute = 150;
constexpr int kStepsPerBar = 16; // sixteenth notes
constexpr int kBars = 32;
constexpr int kBarsPerSection = 8;
// 60 / 150 is 0.4 s a beat, and a quarter of that is 0.1 s a step.
constexpr double kStepSeconds = 60.0 / kBeatsPerMinute / 4.0;
// The added half rounds to the nearest frame, so a product a hair below 2205 is not cut to 2204.
// Whole frames per step keep the grid from drifting over the loop.
constexpr int64_t kStepFrames = static_cast<int64_t>(kStepSeconds * kMusicRate + 0.5);
// 2205 x 16 x 32 = 1,128,960 frames, or 51.2 seconds.
constexpr int64_t kLoopFrames = kStepFrames * kStepsPerBar * kBars;

// The order matters: SectionOf casts a section's index straight to this type. Each section lasts
// eight bars.
enum class ESection
{
    Drive,     // drums, bass and arpeggio set the pace
    Theme,     // the lead takes the tune
    Climax,    // the lead climbs, the drums double up
    Breakdown, // drops out, then builds back to the top of the loop
};

// Bars count from 0, so bar 20 gives 20 / 8 = 2, the Climax. Only bars 0 to 31 map to a named
// section.
ESection SectionOf(int Bar)
{
    return static_cast<ESection>(Bar / kBarsPerSection);
}

struct FChord
{
    int Root; // MIDI note, bass octave
    bool bMinor;
    // Three semitones above the root for minor, four for major: Dm gives 38, 41 and, with the
    // fifth, 45.
    int Third() const { return Root + (bMinor ? 3 : 4); }
    int Fifth() const { return Root + 7; }
};

constexpr FChord Dm{38, true};
constexpr FChord Bb{34, false};
constexpr FChord C{36, false};
constexpr FChord A{33, false}; // harmonic minor's major dominant, pulling back to D
constexpr FChord Gm{31, true};

// One chord a bar. Each section ends on A so every seam, the loop's included, resolves to D minor.
constexpr std::array<FChord, kBars> kChords = {
    Dm, Dm, Bb, Bb, C,  C,  A,  A, // Drive
    Dm, Bb, C,  A,  Dm, Bb, Gm, A, // Theme
    Bb, C,  Dm, Dm, Bb, C,  A,  A, // Climax
    Dm, Dm, Bb, Bb, Gm, Gm, A,  A  // Breakdown
};

// Bar counts from 0 like the chord table's index, and StartEighth runs from 0 to 7 within it.
struct FLeadNote
{
    int Bar;
    int StartEighth;
    int LengthEighths;
    int Note;
};

// Lead notes (MIDI), in the register where a saw lead cuts through the drums.
enum : int
{
    A4 = 69,
    Bb4 = 70,
    C5 = 72,
    Cs5 = 73,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    Bb5 = 82,
    C6 = 84,
    Cs6 = 85,
    D6 = 86,
    E6 = 88,
};

// Entries cover bars 8 to 23, so the lead is silent in Drive and Breakdown. Within a bar each note
// starts where the one before it ends, and the lengths add up to eight eighths; keep that when
// editing, or notes will overlap or leave gaps.
constexpr FLeadNote kLead[] = {
    // Theme: a rising call, answered a step higher.
    {8, 0, 3, D5},
    {8, 3, 1, A4},
    {8, 4, 1, D5},
    {8, 5, 1, E5},
    {8, 6, 2, F5},
    {9, 0, 2, F5},
    {9, 2, 2, D5},
    {9, 4, 2, Bb4},
    {9, 6, 2, D5},
    {10, 0, 3, E5},
    {10, 3, 1, C5},
    {10, 4, 1, E5},
    {10, 5, 1, F5},
    {10, 6, 2, G5},
    {11, 0, 4, A5},
    {11, 4, 1, G5},
    {11, 5, 1, F5},
    {11, 6, 1, E5},
    {11, 7, 1, Cs5},
    {12, 0, 3, D5},
    {12, 3, 1, A4},
    {12, 4, 1, D5},
    {12, 5, 1, E5},
    {12, 6, 2, F5},
    {13, 0, 3, Bb5},
    {13, 3, 1, A5},
    {13, 4, 2, G5},
    {13, 6, 2, F5},
    {14, 0, 2, G5},
    {14, 2, 1, F5},
    {14, 3, 1, E5},
    {14, 4, 2, D5},
    {14, 6, 2, Bb4},
    {15, 0, 2, A4},
    {15, 2, 2, Cs5},
    {15, 4, 2, E5},
    {15, 6, 2, A5},
    // Climax: long notes climbing to the top D, then falling back to the dominant.
    {16, 0, 6, Bb5},
    {16, 6, 1, A5},
    {16, 7, 1, Bb5},
    {17, 0, 6, C6},
    {17, 6, 1, Bb5},
    {17, 7, 1, C6},
    {18, 0, 8, D6},
    {19, 0, 2, C6},
    {19, 2, 2, A5},
    {19, 4, 2, F5},
    {19, 6, 2, A5},
    {20, 0, 4, Bb5},
    {20, 4, 4, D6},
    {21, 0, 4, C6},
    {21, 4, 4, E6},
    {22, 0, 6, Cs6},
    {22, 6, 2, E6},
    {23, 0, 8, A5},
};

constexpr double kEighthSeconds = kStepSeconds * 2;

// A stereo buffer that wraps: whatever runs past the end sounds at the start, which is what
// makes the loop seamless (a crash on bar 1 rings under bar 32's tail and vice versa).
class FLoopBuffer
{
public:
    FLoopBuffer() : Left(kLoopFrames, 0.0f), Right(kLoopFrames, 0.0f) {}

    // Sums into the buffer, so voices mix by being written in turn. A frame 100 past the end lands
    // on frame 100. Frame must not be negative, because the remainder would be negative too and
    // turn into a huge index.
    void Add(int64_t Frame, double L, double R)
    {
        const size_t Index = static_cast<size_t>(Frame % kLoopFrames);
        Left[Index] += static_cast<float>(L);
        Right[Index] += static_cast<float>(R);
    }

    std::vector<float> Left;
    std::vector<float> Right;
};

// Equal-power pan: -1 left, +1 right.
struct FPan
{
    // Maps -1..1 onto a quarter circle, so the squares of the two gains add up to 1 and loudness
    // stays even across the field. The centre gives about 0.71 each; the hi-hat's 0.3 gives about
    // 0.52 left and 0.85 right.
    explicit FPan(double Position)
        : L(std::cos((Position + 1.0) * kPi / 4.0)), R(std::sin((Position + 1.0) * kPi / 4.0))
    {
    }
    double L;
    double R;
};

// Steps are counted from the start of the loop: bar 1, step 2 is step 18, frame 39,690.
int64_t StepFrame(int Bar, int Step)
{
    return (static_cast<int64_t>(Bar) * kStepsPerBar + Step) * kStepFrames;
}

int64_t SecondsToFrames(double Seconds)
{
    return static_cast<int64_t>(Seconds * kMusicRate);
}

// Renders the tune onto three buses (dry, delay send, reverb send) and mixes them down.
class FBossMusicWriter
{
public:
    // The parts only add to the buses, so their order is free, but Mixdown must come last because
    // it reads the finished buses. A second call on the same writer would add the tune on top of
    // itself.
    FClip Write()
    {
        WriteDrums();
        WriteBass();
        WriteArpeggio();
        WritePad();
        WriteLead();
        return Mixdown();
    }

private:
    // Drums -------------------------------------------------------------------------------------

    void Kick(int64_t Start, double Velocity)
    {
        FOscillator Body;
        for (int64_t Frame = 0; Frame < SecondsToFrames(0.32); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            // The pitch drops from 165 Hz towards 45 Hz; after 28 ms it is at about 89 Hz. This
            // fast fall gives the drum its punch.
            const double Hz = 45 + 120 * std::exp(-T / 0.028);
            // A burst of noise that is gone within a few milliseconds and marks the attack.
            const double Click = DrumNoise.Noise() * std::exp(-T / 0.0015) * 0.25;
            // The tanh comes before the velocity, so a softer hit is quieter but keeps the same
            // saturated tone.
            const double Sample = std::tanh(1.6 * (Body.Sine(Hz, kMusicRate) * std::exp(-T / 0.16) + Click));
            Dry.Add(Start + Frame, Sample * Velocity * 0.62, Sample * Velocity * 0.62);
        }
    }

    // Two short sine tones form the body and high-passed noise the rattle. The noise decays more
    // slowly, so it makes up the tail.
    void Snare(int64_t Start, double Velocity)
    {
        FOscillator Low;
        FOscillator High;
        FBiquad Rattle;
        Rattle.SetHighPass(1100, 0.7, kMusicRate);
        for (int64_t Frame = 0; Frame < SecondsToFrames(0.24); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            const double Tone = 0.5 * Low.Sine(185, kMusicRate) * std::exp(-T / 0.045) +
                                0.25 * High.Sine(330, kMusicRate) * std::exp(-T / 0.03);
            const double Noise = Rattle.Process(DrumNoise.Noise()) * std::exp(-T / 0.075);
            const double Sample = (Tone + 0.8 * Noise) * Velocity * 0.42;
            Dry.Add(Start + Frame, Sample, Sample);
            // About a third of the snare goes to the reverb; the kick and hats stay fully dry,
            // which keeps the rhythm tight.
            ReverbSend.Add(Start + Frame, Sample * 0.35, Sample * 0.35);
        }
    }

    void HiHat(int64_t Start, double Velocity, bool bOpen)
    {
        const FPan Pan(0.3);
        const double Decay = bOpen ? 0.11 : 0.016;
        FBiquad Shimmer;
        Shimmer.SetHighPass(6500, 0.8, kMusicRate);
        // Five decay times leave under 1% of the level, so the cut-off is inaudible. That is 0.08
        // s for a closed hat and 0.55 s for an open one, which rings on over the hats after it.
        for (int64_t Frame = 0; Frame < SecondsToFrames(Decay * 5); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            const double Sample = Shimmer.Process(DrumNoise.Noise()) * std::exp(-T / Decay) * Velocity * 0.22;
            Dry.Add(Start + Frame, Sample * Pan.L, Sample * Pan.R);
        }
    }

    void Crash(int64_t Start, double Velocity)
    {
        // Filters carry state, so each side needs its own. With separate noise draws for left and
        // right, the crash sounds wide rather than centred.
        FBiquad BrightL;
        FBiquad BrightR;
        BrightL.SetHighPass(3800, 0.7, kMusicRate);
        BrightR.SetHighPass(3800, 0.7, kMusicRate);
        // Two seconds is longer than a bar of 1.6 s, so a crash rings into the next bar.
        for (int64_t Frame = 0; Frame < SecondsToFrames(2.0); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            // The 3 ms rise softens the start of the noise before the long decay takes over.
            const double Level = std::exp(-T / 0.45) * SmoothStep(0.0, 0.003, T) * Velocity * 0.2;
            const double L = BrightL.Process(DrumNoise.Noise()) * Level;
            const double R = BrightR.Process(DrumNoise.Noise()) * Level;
            Dry.Add(Start + Frame, L, R);
            ReverbSend.Add(Start + Frame, L * 0.4, R * 0.4);
        }
    }

    // Hits within one bar, as step numbers from 0 to 15.
    struct FBeat
    {
        std::vector<int> Kicks;
        std::vector<int> Snares;
    };

    static FBeat BeatFor(int Bar)
    {
        // The last bar of a section: 7, 15, 23 and 31. Bar 31 returns before the fill is added, as
        // its roll already hits every step.
        const bool bFillBar = Bar % kBarsPerSection == kBarsPerSection - 1;
        FBeat Beat;
        switch (SectionOf(Bar))
        {
        case ESection::Drive:
            Beat = {{0, 8, 10}, {4, 12}};
            break;
        case ESection::Theme:
            Beat = {{0, 6, 8, 10}, {4, 12}};
            break;
        case ESection::Climax:
            // Gallop into the top of the climb.
            Beat =
                Bar >= 20 ? FBeat{{0, 2, 4, 6, 8, 10, 12, 14}, {4, 12}} : FBeat{{0, 4, 8, 10, 12}, {4, 12}};
            break;
        case ESection::Breakdown:
            if (Bar < 28)
            {
                return {{0}, {8}}; // half time
            }
            if (Bar < 30)
            {
                return {{0, 8}, {4, 12}};
            }
            // Snare roll building back to the top: eighths, then sixteenths.
            Beat.Kicks = {0, 4, 8, 12};
            // Bar 30 gets 8 hits, on the even steps, and bar 31 gets 16.
            for (int Step = 0; Step < kStepsPerBar; Step += Bar == 30 ? 2 : 1)
            {
                Beat.Snares.push_back(Step);
            }
            return Beat;
        }
        if (bFillBar)
        {
            // Three more sixteenths after the backbeat on 12, leading into the next section.
            Beat.Snares.insert(Beat.Snares.end(), {13, 14, 15});
        }
        return Beat;
    }

    void WriteDrums()
    {
        for (int Bar = 0; Bar < kBars; ++Bar)
        {
            const FBeat Beat = BeatFor(Bar);
            for (int Step : Beat.Kicks)
            {
                // Kicks on the beat (steps 0, 4, 8, 12) are loudest; those between are slightly
                // softer.
                Kick(StepFrame(Bar, Step), Step % 4 == 0 ? 1.0 : 0.85);
            }
            // Must cover the same bars as the roll in BeatFor, or its hits would get the ordinary
            // accents.
            const bool bRoll = SectionOf(Bar) == ESection::Breakdown && Bar >= 30;
            for (int Step : Beat.Snares)
            {
                // The roll swells over its two bars; ordinary hits keep backbeats strongest.
                const double Roll = 0.35 + 0.65 * ((Bar - 30) * kStepsPerBar + Step) / (2.0 * kStepsPerBar);
                // Roll is worked out for each hit but means something only from bar 30 on. It
                // starts at 0.35, reaches 0.675 at the start of bar 31 and ends near 0.98 on its
                // last step.
                Snare(StepFrame(Bar, Step), bRoll ? Roll : (Step % 4 == 0 ? 1.0 : 0.6));
            }
            WriteHats(Bar);
            // Marks the first bar of each section, and bar 20, where the Climax kick switches to
            // steady eighths.
            if (Bar % kBarsPerSection == 0 || Bar == 20)
            {
                Crash(StepFrame(Bar, 0), SectionOf(Bar) == ESection::Breakdown ? 0.6 : 1.0);
            }
        }
    }

    void WriteHats(int Bar)
    {
        const ESection Section = SectionOf(Bar);
        if (Section == ESection::Breakdown && Bar < 28)
        {
            for (int Step = 0; Step < kStepsPerBar; Step += 4)
            {
                // The half-time bars get just the four offbeats: steps 2, 6, 10 and 14.
                HiHat(StepFrame(Bar, Step + 2), 0.5, false);
            }
            return;
        }
        for (int Step = 0; Step < kStepsPerBar; ++Step)
        {
            const bool bEighth = Step % 2 == 0;
            const bool bOffbeat = Step % 4 == 2;
            // The Theme adds quiet hats on the odd steps; its even steps fall through to the
            // accents below. The other sections play eighths alone, including the last four bars
            // of the Breakdown.
            if (Section == ESection::Theme && !bEighth)
            {
                HiHat(StepFrame(Bar, Step), 0.3, false);
            }
            else if (bEighth)
            {
                // Open hats fall on the Climax's offbeats, and their long decay fills the space up
                // to the next beat.
                const bool bOpen = Section == ESection::Climax && bOffbeat;
                HiHat(StepFrame(Bar, Step), bOffbeat ? 0.75 : 0.45, bOpen);
            }
        }
    }

    // Bass --------------------------------------------------------------------------------------

    void BassNote(int64_t Start, double Seconds, int Note, double Brightness)
    {
        constexpr double kRelease = 0.02;
        FOscillator Saw;
        FOscillator Sub;
        FBiquad Filter;
        const double Hz = MidiToHz(Note);
        for (int64_t Frame = 0; Frame < SecondsToFrames(Seconds + kRelease); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            // Refreshing the filter every 16 frames, about 0.7 ms, follows the sweep closely
            // without recomputing it for each sample. Frame 0 qualifies, so the filter is set
            // before its first use.
            if (Frame % 16 == 0)
            {
                // At full brightness the cutoff falls from 1660 Hz towards 160 Hz, giving each
                // note a plucked attack; at 0.3 it starts at 610 Hz and sounds much duller.
                Filter.SetLowPass(160 + 1500 * Brightness * std::exp(-T / 0.07), 1.3, kMusicRate);
            }
            // Fades in a straight line to zero over the release, so the note does not end in a
            // click.
            const double Gate = T < Seconds ? 1.0 : 1.0 - (T - Seconds) / kRelease;
            const double Envelope = SmoothStep(0.0, 0.003, T) * (0.7 + 0.3 * std::exp(-T / 0.08)) * Gate;
            // The square wave runs an octave below the saw and adds weight underneath it.
            const double Wave = Saw.Saw(Hz, kMusicRate) + 0.6 * Sub.Pulse(Hz * 0.5, 0.5, kMusicRate);
            const double Sample = std::tanh(1.4 * Filter.Process(Wave)) * Envelope * 0.32;
            Dry.Add(Start + Frame, Sample, Sample);
        }
    }

    void WriteBass()
    {
        // Octave jumps on the offbeats, the fifth pushing into the next bar.
        constexpr int kPattern[8] = {0, 0, 12, 0, 0, 7, 12, 7};
        for (int Bar = 0; Bar < kBars; ++Bar)
        {
            const FChord& Chord = kChords[Bar];
            if (SectionOf(Bar) == ESection::Breakdown && Bar < 28)
            {
                // One dull note of 1.4 s replaces the pattern in the half-time bars, leaving a
                // short gap before the next bar.
                BassNote(StepFrame(Bar, 0), kStepSeconds * 14, Chord.Root, 0.3);
                continue;
            }
            // Rises through 0.6, 0.7, 0.8 and 0.9 over bars 28 to 31, so the return to 1.0 at the
            // top of the loop completes the build.
            const double Brightness = SectionOf(Bar) == ESection::Breakdown ? 0.6 + 0.1 * (Bar - 28) : 1.0;
            for (int Eighth = 0; Eighth < 8; ++Eighth)
            {
                // A note lasts 0.17 s of its 0.2 s slot; with the 0.02 s release it still ends
                // before the next one, so repeated notes stay separate.
                BassNote(StepFrame(Bar, Eighth * 2), kEighthSeconds * 0.85, Chord.Root + kPattern[Eighth],
                         Brightness);
            }
        }
    }

    // Arpeggio ----------------------------------------------------------------------------------

    void ArpNote(int64_t Start, int Note, double Cutoff, double Pan)
    {
        const FPan Gains(Pan);
        FOscillator Pulse;
        FBiquad Filter;
        Filter.SetLowPass(Cutoff, 0.9, kMusicRate);
        const double Hz = MidiToHz(Note);
        // Longer than two steps, so neighbouring notes overlap and the pattern flows as a chord.
        for (int64_t Frame = 0; Frame < SecondsToFrames(0.22); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            const double Envelope = SmoothStep(0.0, 0.002, T) * std::exp(-T / 0.075);
            const double Sample = Filter.Process(Pulse.Pulse(Hz, 0.3, kMusicRate)) * Envelope * 0.15;
            Dry.Add(Start + Frame, Sample * Gains.L, Sample * Gains.R);
            // Both sides get the same amount, whatever the pan, because ApplyDelay creates its own
            // left and right movement.
            DelaySend.Add(Start + Frame, Sample * 0.45, Sample * 0.45);
        }
    }

    void WriteArpeggio()
    {
        // Up and down through the chord, two octaves above the bass.
        constexpr int kShape[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1};
        for (int Bar = 0; Bar < kBars; ++Bar)
        {
            const FChord& Chord = kChords[Bar];
            const int Base = Chord.Root + 24;
            // Root, third, fifth, octave and the third above it, from low to high, so that kShape
            // climbs and falls by index. For Dm they are 62, 65, 69, 74 and 77.
            const int Tones[5] = {Base, Chord.Third() + 24, Chord.Fifth() + 24, Base + 12,
                                  Chord.Third() + 36};
            // The breakdown opens the filter bar by bar, a build everyone can hear coming.
            const bool bBreakdown = SectionOf(Bar) == ESection::Breakdown;
            // Opens from 700 Hz in bar 24 by 350 Hz a bar to 3150 Hz in bar 31, close to the 3000
            // Hz of the other sections, so the loop restarts without a jump in tone.
            const double Cutoff = bBreakdown ? 700 + 350 * (Bar - 24) : 3000;
            for (int Step = 0; Step < kStepsPerBar; ++Step)
            {
                // Even steps lean left and odd steps right, so the line moves from side to side.
                ArpNote(StepFrame(Bar, Step), Tones[kShape[Step]], Cutoff, Step % 2 == 0 ? -0.35 : 0.35);
            }
        }
    }

    // Pad ---------------------------------------------------------------------------------------

    void PadNote(int64_t Start, double Seconds, int Note)
    {
        constexpr double kAttack = 0.25;
        constexpr double kRelease = 0.35;
        constexpr double kDetune = 1.004; // two saws a few cents apart, one each side
        FOscillator SawL;
        FOscillator SawR;
        // Starts the right saw partway through its cycle, so the two sides differ from the first
        // sample on.
        SawR.SetPhase(0.37);
        FBiquad FilterL;
        FBiquad FilterR;
        FilterL.SetLowPass(1100, 0.7, kMusicRate);
        FilterR.SetLowPass(1100, 0.7, kMusicRate);
        const double Hz = MidiToHz(Note);
        for (int64_t Frame = 0; Frame < SecondsToFrames(Seconds + kRelease); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            // The release runs past the chord's end, so the old chord fades out while the next one
            // fades in.
            const double Release = T < Seconds ? 1.0 : 1.0 - (T - Seconds) / kRelease;
            const double Envelope = SmoothStep(0.0, kAttack, T) * Release * 0.045;
            // One side is tuned down and the other up by the same ratio, which keeps the perceived
            // pitch centred on the note.
            const double L = FilterL.Process(SawL.Saw(Hz / kDetune, kMusicRate)) * Envelope;
            const double R = FilterR.Process(SawR.Saw(Hz * kDetune, kMusicRate)) * Envelope;
            Dry.Add(Start + Frame, L, R);
            ReverbSend.Add(Start + Frame, L * 0.6, R * 0.6);
        }
    }

    void WritePad()
    {
        // One held chord per run of equal bars, an octave above the bass.
        for (int Bar = 0; Bar < kBars;)
        {
            int End = Bar + 1;
            // The bounds test comes first, so the chord after the last bar is never read. Both
            // root and quality must match for bars to join.
            while (End < kBars && kChords[End].Root == kChords[Bar].Root &&
                   kChords[End].bMinor == kChords[Bar].bMinor)
            {
                ++End;
            }
            const FChord& Chord = kChords[Bar];
            // The two opening Dm bars become one chord of 2 x 16 x 0.1 = 3.2 s, without a second
            // attack halfway through.
            const double Seconds = (End - Bar) * kStepsPerBar * kStepSeconds;
            for (int Note : {Chord.Root + 12, Chord.Third() + 12, Chord.Fifth() + 12, Chord.Root + 24})
            {
                PadNote(StepFrame(Bar, 0), Seconds, Note);
            }
            // The loop header has no increment; End is at least Bar + 1, so this assignment is
            // what moves it on.
            Bar = End;
        }
    }

    // Lead --------------------------------------------------------------------------------------

    void LeadNote(int64_t Start, double Seconds, int Note, double Level)
    {
        constexpr double kRelease = 0.07;
        constexpr double kVibratoDelay = 0.18;
        constexpr double kVibratoHz = 5.5;
        constexpr double kVibratoSemitones = 0.22;
        FOscillator Saw;
        FOscillator Square;
        FOscillator Vibrato;
        FBiquad Filter;
        Filter.SetLowPass(2900, 0.8, kMusicRate);
        for (int64_t Frame = 0; Frame < SecondsToFrames(Seconds + kRelease); ++Frame)
        {
            const double T = static_cast<double>(Frame) / kMusicRate;
            // Vibrato fades in between 0.18 and 0.38 s. An eighth-note lasts about 0.18 s before
            // its release, so quick notes stay nearly straight and held notes come alive.
            const double Depth = kVibratoSemitones * SmoothStep(kVibratoDelay, kVibratoDelay + 0.2, T);
            // The wobble is added to the note number, not the frequency, so its depth of 0.22
            // semitones is the same for low and high notes.
            const double Hz = MidiToHz(Note + Depth * Vibrato.Sine(kVibratoHz, kMusicRate));
            const double Release = T < Seconds ? 1.0 : 1.0 - (T - Seconds) / kRelease;
            const double Envelope = SmoothStep(0.0, 0.012, T) * (0.8 + 0.2 * std::exp(-T / 0.1)) * Release;
            // The square is slightly sharp of the saw, and the slow beating between them thickens
            // the tone.
            const double Wave = Saw.Saw(Hz, kMusicRate) + 0.5 * Square.Pulse(Hz * 1.003, 0.5, kMusicRate);
            const double Sample = Filter.Process(Wave) * Envelope * Level;
            Dry.Add(Start + Frame, Sample, Sample);
            DelaySend.Add(Start + Frame, Sample * 0.3, Sample * 0.3);
            ReverbSend.Add(Start + Frame, Sample * 0.4, Sample * 0.4);
        }
    }

    void WriteLead()
    {
        constexpr double kLeadLevel = 0.24;
        for (const FLeadNote& Note : kLead)
        {
            // An eighth is two steps: the note at bar 8, eighth 3 starts on step 6 of that bar.
            const int64_t Start = StepFrame(Note.Bar, Note.StartEighth * 2);
            // Notes are held for 92% of their written length. Three eighths give 0.552 s instead
            // of 0.6, and the 0.07 s release bridges the gap to the next note.
            const double Seconds = Note.LengthEighths * kEighthSeconds * 0.92;
            LeadNote(Start, Seconds, Note.Note, kLeadLevel);
            if (SectionOf(Note.Bar) == ESection::Climax)
            {
                LeadNote(Start, Seconds, Note.Note - 12, kLeadLevel * 0.5); // octave below for weight
            }
        }
    }

    // Mixdown -----------------------------------------------------------------------------------

    // Runs a stateful effect round the loop twice and keeps the second lap, so its state at the
    // end of the loop is what carries into the start.
    template <typename FEffect>
    static void RunAroundLoop(FEffect&& Effect)
    {
        for (int Lap = 0; Lap < 2; ++Lap)
        {
            for (int64_t Frame = 0; Frame < kLoopFrames; ++Frame)
            {
                Effect(static_cast<size_t>(Frame), Lap == 1);
            }
        }
    }

    // Dotted-eighth ping-pong echo on the arpeggio and lead.
    FLoopBuffer ApplyDelay() const
    {
        // Three sixteenths make a dotted eighth: 6615 frames, or 0.3 s.
        constexpr size_t kDelayFrames = static_cast<size_t>(kStepFrames * 3);
        constexpr double kFeedback = 0.38;
        FLoopBuffer Wet;
        std::vector<double> LineL(kDelayFrames, 0.0);
        std::vector<double> LineR(kDelayFrames, 0.0);
        double DampL = 0;
        double DampR = 0;
        RunAroundLoop(
            [&](size_t Frame, bool bKeep)
            {
                const size_t Slot = Frame % kDelayFrames;
                // Both lines are read before either is written, because each one feeds the other
                // below.
                const double OutL = LineL[Slot];
                const double OutR = LineR[Slot];
                // Each repeat a little darker, like tape.
                DampL += 0.35 * (OutR - DampL);
                // The sides are crossed here: the left line's output feeds the right and the other
                // way round, which makes the echo bounce. The smoothing is a one-pole low-pass
                // that dulls each pass.
                DampR += 0.35 * (OutL - DampR);
                // New sound enters the left line alone, as a mono sum. It is heard first on the
                // left, then on the right at 0.38 of the level and slightly darker, then on the
                // left again.
                LineL[Slot] = 0.5 * (DelaySend.Left[Frame] + DelaySend.Right[Frame]) + DampL * kFeedback;
                LineR[Slot] = DampR * kFeedback;
                if (bKeep)
                {
                    Wet.Left[Frame] = static_cast<float>(OutL);
                    Wet.Right[Frame] = static_cast<float>(OutR);
                }
            });
        return Wet;
    }

    FLoopBuffer ApplyReverb() const
    {
        FLoopBuffer Wet;
        // One reverb per side, as each carries its own state. They differ just in the last
        // argument; the other settings must stay equal to keep the sides balanced.
        FReverb RoomL(kMusicRate, 1.0, 0.83, 0.4, 0);
        FReverb RoomR(kMusicRate, 1.0, 0.83, 0.4, 23);
        RunAroundLoop(
            [&](size_t Frame, bool bKeep)
            {
                // Both reverbs must run on the first lap too, although its output is dropped,
                // since that lap builds up the tail the kept lap starts with.
                const double L = RoomL.Process(ReverbSend.Left[Frame]);
                const double R = RoomR.Process(ReverbSend.Right[Frame]);
                if (bKeep)
                {
                    Wet.Left[Frame] = static_cast<float>(L);
                    Wet.Right[Frame] = static_cast<float>(R);
                }
            });
        return Wet;
    }

    FClip Mixdown() const
    {
        constexpr double kDelayLevel = 0.55;
        constexpr double kReverbLevel = 0.5;
        constexpr double kDrive = 1.3; // gentle saturation glues the mix and tames kick peaks
        const FLoopBuffer Echo = ApplyDelay();
        const FLoopBuffer Room = ApplyReverb();

        FClip Clip;
        Clip.SampleRate = kMusicRate;
        Clip.Channels = 2;
        Clip.Samples.resize(static_cast<size_t>(kLoopFrames) * 2);
        for (size_t Frame = 0; Frame < static_cast<size_t>(kLoopFrames); ++Frame)
        {
            const double L =
                Dry.Left[Frame] + kDelayLevel * Echo.Left[Frame] + kReverbLevel * Room.Left[Frame];
            const double R =
                Dry.Right[Frame] + kDelayLevel * Echo.Right[Frame] + kReverbLevel * Room.Right[Frame];
            // Samples are interleaved, left then right, hence two per frame.
            Clip.Samples[Frame * 2] = static_cast<float>(L);
            Clip.Samples[Frame * 2 + 1] = static_cast<float>(R);
        }
        // Levelling before the saturation makes the drive act on a known peak, however loud the
        // summed parts happen to be.
        NormalisePeak(Clip, 0.0);
        for (float& Sample : Clip.Samples)
        {
            // Dividing by tanh(1.3) maps full scale back to 1, while lower levels are lifted: 0.5
            // becomes about 0.66. The drums' peaks therefore stand out less against the rest.
            Sample = static_cast<float>(std::tanh(kDrive * Sample) / std::tanh(kDrive));
        }
        NormalisePeak(Clip, 1.0);
        return Clip;
    }

    // Shared by the kick's click, the snare, the hats and the crash. Each hit takes the next
    // values in the sequence, so adding, removing or reordering a drum hit changes the noise of
    // all later ones.
    FRandom DrumNoise{0x424F5353};
    FLoopBuffer Dry;
    // Fed by the arpeggio and the lead.
    FLoopBuffer DelaySend;
    // Fed by the snare, crash, pad and lead.
    FLoopBuffer ReverbSend;
};

} // namespace

// Each call builds a new writer, so the tune starts from silent buses and a freshly seeded noise
// source.
FClip MakeBossMusic()
{
    return FBossMusicWriter().Write();
}

} // namespace ulvo::contentgen
