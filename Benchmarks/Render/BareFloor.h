#pragma once

// The bare floor the renderer is measured against: a plain program on its own EGL surfaceless
// context, knowing nothing of the engine, that draws a scene's shapes the simplest way that
// works: every shape as a lit sphere mesh, in two instanced calls (the large shapes, then the
// small ones), into an 8-bit target with depth, one full-screen post pass into a second target,
// and a read-back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ulvo::benchmarks
{

// One shape: its world transform's top three rows (column-major 4x3 as rows of 4) and colour.
struct FBareShape
{
    float Rows[3][4];
    float Color[4];
};

struct FBareScene
{
    float ViewProj[16]; // column-major, world to clip
    float LightDirection[3];
    std::vector<FBareShape> Large;
    std::vector<FBareShape> Small;
};

class FBareFloor
{
public:
    // Null (with OutError) when there is no EGL surfaceless OpenGL 3.3 context.
    static std::unique_ptr<FBareFloor> Create(int Width, int Height, std::string* OutError);
    ~FBareFloor();

    // Draws the scene, runs the post pass and reads the picture back into OutRGBA.
    void Frame(const FBareScene& Scene, std::vector<uint8_t>& OutRGBA);
    // Makes its context current (the renderer measured beside it has its own).
    void MakeCurrent();

private:
    struct FState;
    explicit FBareFloor(std::unique_ptr<FState> InState);
    std::unique_ptr<FState> State;
};

} // namespace ulvo::benchmarks
