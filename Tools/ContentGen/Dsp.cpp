/*
 * Generates and shapes sound one sample per call, with each noise source, oscillator, filter and
 * reverb keeping its own running state. Separate voices or channels therefore need separate
 * objects, called in sample order. A filter's coefficients are kept apart from its history, so
 * setting them mid-sound does not restart it. Oscillators use their phase before advancing it, and
 * saw and pulse waves then have their jumps softened.
 */
#include "Dsp.h"

#include <algorithm>

namespace ulvo::contentgen
{

double MidiToHz(double Note)
{
    return 440.0 * std::pow(2.0, (Note - 69.0) / 12.0);
}

// The edges must differ. Edge0 above Edge1 gives a falling curve. A quarter of the way along, the
// result is 0.0625 x 2.5 = 0.15625.
double SmoothStep(double Edge0, double Edge1, double X)
{
    const double T = std::clamp((X - Edge0) / (Edge1 - Edge0), 0.0, 1.0);
    return T * T * (3.0 - 2.0 * T);
}

uint64_t FRandom::Next()
{
    State ^= State >> 12;
    State ^= State << 25;
    State ^= State >> 27;
    // The multiplication scrambles only the returned value, not the state. A state of zero would
    // stay zero for good, hence the constructor's substitute seed.
    return State * 0x2545F4914F6CDD1Dull;
}

// Random is declared before To, so it is seeded by the time To draws the first target. From starts
// at 0, so the noise sets off from zero.
FSmoothNoise::FSmoothNoise(uint64_t Seed, double Rate, double SampleRate)
    : Random(Seed), Step(Rate / SampleRate), To(Random.Noise())
{
}

double FSmoothNoise::Next()
{
    Phase += Step;
    // A single subtraction brings the phase back under 1 only while Rate is no higher than
    // SampleRate.
    if (Phase >= 1.0)
    {
        Phase -= 1.0;
        From = To;
        To = Random.Noise();
    }
    const double Blend = 0.5 - 0.5 * std::cos(kPi * Phase);
    return From + (To - From) * Blend;
}

void FBiquad::SetLowPass(double Hz, double Q, double SampleRate)
{
    // The cap stays below half the sample rate, where the sine and so Alpha would fall to zero; at
    // 22050 Hz it is 9922.5 Hz. Q must be above zero.
    const double W = kTwoPi * std::min(Hz, SampleRate * 0.45) / SampleRate;
    const double Alpha = std::sin(W) / (2.0 * Q);
    const double C = std::cos(W);
    SetCoefficients((1 - C) / 2, 1 - C, (1 - C) / 2, 1 + Alpha, -2 * C, 1 - Alpha);
}

void FBiquad::SetHighPass(double Hz, double Q, double SampleRate)
{
    const double W = kTwoPi * std::min(Hz, SampleRate * 0.45) / SampleRate;
    const double Alpha = std::sin(W) / (2.0 * Q);
    const double C = std::cos(W);
    SetCoefficients((1 + C) / 2, -(1 + C), (1 + C) / 2, 1 + Alpha, -2 * C, 1 - Alpha);
}

void FBiquad::SetBandPass(double Hz, double Q, double SampleRate)
{
    const double W = kTwoPi * std::min(Hz, SampleRate * 0.45) / SampleRate;
    const double Alpha = std::sin(W) / (2.0 * Q);
    const double C = std::cos(W);
    SetCoefficients(Alpha, 0, -Alpha, 1 + Alpha, -2 * C, 1 - Alpha);
}

void FBiquad::SetCoefficients(double InB0, double InB1, double InB2, double A0, double InA1, double InA2)
{
    B0 = InB0 / A0;
    B1 = InB1 / A0;
    B2 = InB2 / A0;
    A1 = InA1 / A0;
    A2 = InA2 / A0;
}

double FBiquad::Process(double X)
{
    const double Y = B0 * X + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
    X2 = X1;
    X1 = X;
    Y2 = Y1;
    Y1 = Y;
    return Y;
}

namespace
{

// Smooths the jump of a discontinuous wave over the sample either side of it.
double PolyBlep(double T, double Dt)
{
    // Dt is the part of a cycle one sample covers. The correction climbs to 1 just before the wrap
    // and restarts from -1 just after it, so a saw meets its jump at 0 from both sides.
    if (T < Dt)
    {
        T /= Dt;
        return T + T - T * T - 1.0;
    }
    if (T > 1.0 - Dt)
    {
        T = (T - 1.0) / Dt;
        return T * T + T + T + 1.0;
    }
    return 0.0;
}

} // namespace

double FOscillator::Advance(double Hz, double SampleRate)
{
    const double Current = Phase;
    Phase += Hz / SampleRate;
    Phase -= std::floor(Phase);
    return Current;
}

double FOscillator::Saw(double Hz, double SampleRate)
{
    const double Dt = Hz / SampleRate;
    const double T = Advance(Hz, SampleRate);
    return 2.0 * T - 1.0 - PolyBlep(T, Dt);
}

double FOscillator::Pulse(double Hz, double Width, double SampleRate)
{
    const double Dt = Hz / SampleRate;
    const double T = Advance(Hz, SampleRate);
    double Value = T < Width ? 1.0 : -1.0;
    Value += PolyBlep(T, Dt);
    // Phase since the falling edge, wrapped into 0..1: T = 0.1 with Width 0.25 gives 0.85.
    double Falling = T - Width;
    Falling -= std::floor(Falling);
    Value -= PolyBlep(Falling, Dt);
    // Keep the wave centred whatever its width.
    return Value - (2.0 * Width - 1.0);
}

double FOscillator::Sine(double Hz, double SampleRate)
{
    return std::sin(kTwoPi * Advance(Hz, SampleRate));
}

namespace
{

// Mutually prime delay lengths (at 44.1 kHz) keep the combs from ringing together.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllPassLengths[] = {556, 441};
constexpr double kAllPassFeedback = 0.5;
constexpr double kReferenceRate = 44100.0;

} // namespace

FReverb::FReverb(double SampleRate, double RoomScale, double InFeedback, double InDamping, int Spread)
    : Feedback(InFeedback), Damping(InDamping)
{
    const double Scale = SampleRate / kReferenceRate * RoomScale;
    for (int Length : kCombLengths)
    {
        FComb Comb;
        // At 22050 Hz with RoomScale 1 and Spread 0, 1116 becomes 558. Each length must come to at
        // least 1, because Process indexes the line and takes a remainder by its size.
        Comb.Line.assign(static_cast<size_t>((Length + Spread) * Scale), 0.0);
        Combs.push_back(std::move(Comb));
    }
    for (int Length : kAllPassLengths)
    {
        FAllPass AllPass;
        AllPass.Line.assign(static_cast<size_t>((Length + Spread) * Scale), 0.0);
        AllPasses.push_back(std::move(AllPass));
    }
}

double FReverb::Process(double X)
{
    double Sum = 0;
    for (FComb& Comb : Combs)
    {
        // Reading a slot before overwriting it makes the delay the full line length. Store
        // low-passes what is fed back, so a higher Damping dulls the echoes faster.
        const double Out = Comb.Line[Comb.Index];
        Comb.Store = Out * (1.0 - Damping) + Comb.Store * Damping;
        Comb.Line[Comb.Index] = X + Comb.Store * Feedback;
        Comb.Index = (Comb.Index + 1) % Comb.Line.size();
        Sum += Out;
    }
    double Y = Sum / static_cast<double>(Combs.size());
    for (FAllPass& AllPass : AllPasses)
    {
        // A single input of 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one line
        // length apart.
        const double Delayed = AllPass.Line[AllPass.Index];
        AllPass.Line[AllPass.Index] = Y + Delayed * kAllPassFeedback;
        AllPass.Index = (AllPass.Index + 1) % AllPass.Line.size();
        Y = Delayed - Y;
    }
    return Y;
}

} // namespace ulvo::contentgen
