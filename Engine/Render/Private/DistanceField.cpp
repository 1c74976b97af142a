#include "DistanceField.h"

#include <algorithm>
#include <cmath>

namespace ulvo::render
{
namespace
{

// "No feature here": far beyond any real squared distance, yet small enough that doubles keep
// the small differences the envelope needs.
constexpr double Far = 1e12;

// Squared distance along one line to the nearest feature (where F is 0): the lower envelope of
// parabolas rooted at each sample.
void Transform1D(const double* F, int N, double* Out, std::vector<int>& V, std::vector<double>& Z)
{
    int K = 0;
    V[0] = 0;
    Z[0] = -Far, Z[1] = Far;
    for (int Q = 1; Q < N; ++Q)
    {
        const auto Meet = [&](int P)
        { return ((F[Q] + double(Q) * Q) - (F[P] + double(P) * P)) / (2.0 * (Q - P)); };
        double S = Meet(V[K]);
        while (K > 0 && S <= Z[K])
        {
            --K;
            S = Meet(V[K]);
        }
        if (S <= Z[K])
        {
            V[0] = Q; // the new parabola hides the first one everywhere
            Z[1] = Far;
            continue;
        }
        ++K;
        V[K] = Q;
        Z[K] = S;
        Z[K + 1] = Far;
    }
    K = 0;
    for (int Q = 0; Q < N; ++Q)
    {
        while (Z[K + 1] < Q)
        {
            ++K;
        }
        const double D = double(Q - V[K]);
        Out[Q] = D * D + F[V[K]];
    }
}

// Squared distance from every pixel to the nearest inside (or, with bInside false, outside) pixel.
std::vector<double> SquaredDistance(const std::vector<uint8_t>& Coverage, int W, int H, bool bInside)
{
    std::vector<double> Grid(static_cast<size_t>(W) * H);
    for (size_t I = 0; I < Grid.size(); ++I)
    {
        Grid[I] = ((Coverage[I] >= 128) == bInside) ? 0.0 : Far;
    }
    const int Longest = std::max(W, H);
    std::vector<double> Line(Longest), Result(Longest), Z(Longest + 1);
    std::vector<int> V(Longest);
    for (int X = 0; X < W; ++X)
    {
        for (int Y = 0; Y < H; ++Y)
        {
            Line[Y] = Grid[Y * W + X];
        }
        Transform1D(Line.data(), H, Result.data(), V, Z);
        for (int Y = 0; Y < H; ++Y)
        {
            Grid[Y * W + X] = Result[Y];
        }
    }
    for (int Y = 0; Y < H; ++Y)
    {
        Transform1D(&Grid[Y * W], W, Result.data(), V, Z);
        std::copy_n(Result.begin(), W, Grid.begin() + Y * W);
    }
    return Grid;
}

} // namespace

std::vector<uint8_t> CoverageToDistance(const std::vector<uint8_t>& Coverage, int W, int H, int Downsample,
                                        float PerPixel)
{
    const std::vector<double> ToInside = SquaredDistance(Coverage, W, H, true);
    const std::vector<double> ToOutside = SquaredDistance(Coverage, W, H, false);
    const int OutW = W / Downsample, OutH = H / Downsample;
    std::vector<uint8_t> Out(static_cast<size_t>(OutW) * OutH);
    for (int Y = 0; Y < OutH; ++Y)
    {
        for (int X = 0; X < OutW; ++X)
        {
            // Signed distance in source pixels, positive inside, the edge half a pixel out from
            // the last inside pixel; averaged over the block it shrinks into.
            float Sum = 0;
            for (int SY = 0; SY < Downsample; ++SY)
            {
                for (int SX = 0; SX < Downsample; ++SX)
                {
                    const size_t I = static_cast<size_t>(Y * Downsample + SY) * W + X * Downsample + SX;
                    Sum += ToInside[I] > 0 ? 0.5f - float(std::sqrt(ToInside[I]))
                                           : float(std::sqrt(ToOutside[I])) - 0.5f;
                }
            }
            const float Inward = Sum / (Downsample * Downsample) / Downsample;
            Out[Y * OutW + X] = static_cast<uint8_t>(std::clamp(128.0f + Inward * PerPixel, 0.0f, 255.0f));
        }
    }
    return Out;
}

} // namespace ulvo::render
