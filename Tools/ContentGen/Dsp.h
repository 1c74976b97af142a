#pragma once

// Small signal-processing kit for the content generators. Everything is deterministic: noise
// comes from a seeded generator, never from the clock.

#include <cmath>
#include <cstdint>
#include <vector>

namespace ulvo::contentgen
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double MidiToHz(double Note);
// 0 at Edge0, 1 at Edge1, smooth in between.
double SmoothStep(double Edge0, double Edge1, double X);

// xorshift64*: fast, good enough for audio noise, identical on every run.
class FRandom
{
public:
    explicit FRandom(uint64_t Seed) : State(Seed ? Seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    // Uniform in [-1, 1).
    double Noise() { return static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }

private:
    uint64_t State;
};

// Noise that wanders smoothly: a new random target every 1/Rate seconds, cosine-blended.
class FSmoothNoise
{
public:
    FSmoothNoise(uint64_t Seed, double Rate, double SampleRate);
    double Next();

private:
    FRandom Random;
    double Step;
    double Phase = 0;
    double From = 0;
    double To = 0;
};

// Two-pole filter with the usual cookbook shapes. Coefficients may be reset every sample for
// sweeps; the state carries over.
class FBiquad
{
public:
    void SetLowPass(double Hz, double Q, double SampleRate);
    void SetHighPass(double Hz, double Q, double SampleRate);
    // Peak gain 1 at Hz.
    void SetBandPass(double Hz, double Q, double SampleRate);
    double Process(double X);

private:
    void SetCoefficients(double B0, double B1, double B2, double A0, double A1, double A2);

    double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
};

// Band-limited oscillators (PolyBLEP), so bright waves do not alias at low sample rates.
class FOscillator
{
public:
    // Phase in cycles, advanced by Hz / SampleRate per call.
    double Saw(double Hz, double SampleRate);
    double Pulse(double Hz, double Width, double SampleRate);
    double Sine(double Hz, double SampleRate);
    void SetPhase(double Cycles) { Phase = Cycles; }

private:
    double Advance(double Hz, double SampleRate);
    double Phase = 0;
};

// Schroeder-style room: parallel combs into series all-passes, one channel.
class FReverb
{
public:
    FReverb(double SampleRate, double RoomScale, double Feedback, double Damping, int Spread);
    double Process(double X);

private:
    struct FComb
    {
        std::vector<double> Line;
        size_t Index = 0;
        double Store = 0;
    };
    struct FAllPass
    {
        std::vector<double> Line;
        size_t Index = 0;
    };

    std::vector<FComb> Combs;
    std::vector<FAllPass> AllPasses;
    double Feedback;
    double Damping;
};

} // namespace ulvo::contentgen
