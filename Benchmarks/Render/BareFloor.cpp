/*
 * Measures a minimal OpenGL frame: Create brings up a context with no window, links two programs,
 * and builds one sphere mesh and two render targets. Frame then uploads the shapes as instance
 * data, draws them into the first target, tone-maps that into the second and copies the pixels
 * out. All GL names live in FState and mean something only in its own context, so Frame and the
 * destructor make that context current first. Neither restores the caller's context, so code that
 * draws with another one must make it current again afterwards.
 */
#include "BareFloor.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// Must come before glcorearb.h, which otherwise declares only function pointer types and not the
// gl functions called directly below.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cmath>
#include <cstddef>
#include <numbers>

namespace ulvo::benchmarks
{
namespace
{

// Gives 9 rows of 17 vertices, 153 in all, and 16 * 8 * 6 = 768 indices. Finer values must keep
// the vertex count within the 16-bit indices.
constexpr int SphereSegments = 16, SphereRings = 8;

// The three row attributes become the columns of a mat3x4, so the transpose yields the usual
// 4-column transform. A point on a unit sphere is its own normal, so aPosition serves as both; the
// inverse transpose keeps normals right under uneven scale. The factor 50 makes an unscaled shape
// 100 units across.
const char* const SceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aRow0;
layout(location = 2) in vec4 aRow1;
layout(location = 3) in vec4 aRow2;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
flat out vec3 vColor;
void main()
{
    mat4x3 world = transpose(mat3x4(aRow0, aRow1, aRow2));
    mat3 linear = mat3(world);
    vNormal = transpose(inverse(linear)) * aPosition;
    vColor = aColor.rgb;
    gl_Position = uViewProj * vec4(world * vec4(aPosition * 50.0, 1.0), 1.0);
}
)";

// uLight points the way the light travels, hence the minus sign. The normal is normalised here
// because scale and interpolation both change its length.
const char* const SceneFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec3 vColor;
uniform vec3 uLight;
out vec4 FragColor;
void main()
{
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    FragColor = vec4(vColor * (0.15 + diffuse), 1.0);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so clip corners
// (-1,-1), (3,-1) and (-1,3). That single triangle covers the whole screen.
const char* const PostVertex = R"(#version 330 core
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Reads the scene pixel at the same position, which relies on both targets having the same size.
// The curve maps 1.0 to 0.5.
const char* const PostFragment = R"(#version 330 core
uniform sampler2D uScene;
out vec4 FragColor;
void main()
{
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    FragColor = vec4(c / (1.0 + c), 1.0);
}
)";

// Compile errors are not checked here: a shader that failed to compile makes the link fail, and
// Link reports that as 0.
GLuint Compile(GLenum Stage, const char* Source)
{
    const GLuint Shader = glCreateShader(Stage);
    glShaderSource(Shader, 1, &Source, nullptr);
    glCompileShader(Shader);
    return Shader;
}

GLuint Link(const char* Vertex, const char* Fragment)
{
    const GLuint Program = glCreateProgram();
    const GLuint VS = Compile(GL_VERTEX_SHADER, Vertex), FS = Compile(GL_FRAGMENT_SHADER, Fragment);
    glAttachShader(Program, VS);
    glAttachShader(Program, FS);
    glLinkProgram(Program);
    // An attached shader is only marked for deletion, and goes when the program does.
    glDeleteShader(VS);
    glDeleteShader(FS);
    GLint Ok = GL_FALSE;
    glGetProgramiv(Program, GL_LINK_STATUS, &Ok);
    return Ok ? Program : 0;
}

// Leaves the new framebuffer bound, which Create relies on to attach the depth buffer.
void Target(int Width, int Height, GLuint& OutTexture, GLuint& OutFramebuffer)
{
    glGenTextures(1, &OutTexture);
    glBindTexture(GL_TEXTURE_2D, OutTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &OutFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, OutFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, OutTexture, 0);
}

} // namespace

struct FBareFloor::FState
{
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
    int Width = 0, Height = 0;
    GLuint SceneProgram = 0, PostProgram = 0;
    GLuint SphereArray = 0, SphereVertices = 0, SphereIndices = 0, InstanceBuffer = 0, EmptyArray = 0;
    GLsizei IndexCount = 0;
    GLuint SceneTexture = 0, SceneFramebuffer = 0, Depth = 0, OutputTexture = 0, OutputFramebuffer = 0;
};

std::unique_ptr<FBareFloor> FBareFloor::Create(int Width, int Height, std::string* OutError)
{
    auto State = std::make_unique<FState>();
    auto GetPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    State->Display = GetPlatformDisplay
                         ? GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                         : EGL_NO_DISPLAY;
    EGLint Major = 0, Minor = 0;
    if (State->Display == EGL_NO_DISPLAY || !eglInitialize(State->Display, &Major, &Minor) ||
        !eglBindAPI(EGL_OPENGL_API))
    {
        *OutError = "no EGL surfaceless display";
        return nullptr;
    }
    const EGLint Attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No config is passed, since the context never gets a surface and draws only into framebuffer
    // objects.
    State->Context = eglCreateContext(State->Display, nullptr, EGL_NO_CONTEXT, Attributes);
    if (State->Context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(State->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, State->Context))
    {
        *OutError = "no OpenGL 3.3 core context";
        return nullptr;
    }
    State->Width = Width, State->Height = Height;
    State->SceneProgram = Link(SceneVertex, SceneFragment);
    State->PostProgram = Link(PostVertex, PostFragment);
    if (!State->SceneProgram || !State->PostProgram)
    {
        *OutError = "the bare floor's shaders do not build";
        return nullptr;
    }

    // A unit UV sphere, ring by ring.
    std::vector<float> Positions;
    std::vector<uint16_t> Indices;
    for (int Ring = 0; Ring <= SphereRings; ++Ring)
    {
        const float Polar = std::numbers::pi_v<float> * Ring / SphereRings;
        // The last column repeats the first one's position, so the index arithmetic needs no
        // wrap-around.
        for (int Seg = 0; Seg <= SphereSegments; ++Seg)
        {
            const float Azimuth = 2 * std::numbers::pi_v<float> * Seg / SphereSegments;
            Positions.insert(Positions.end(), {std::sin(Polar) * std::cos(Azimuth),
                                               std::sin(Polar) * std::sin(Azimuth), std::cos(Polar)});
        }
    }
    for (int Ring = 0; Ring < SphereRings; ++Ring)
    {
        for (int Seg = 0; Seg < SphereSegments; ++Seg)
        {
            const auto At = [](int R, int S) { return static_cast<uint16_t>(R * (SphereSegments + 1) + S); };
            // Two triangles per cell, for example 0, 17, 18 and 0, 18, 1 for the first. At each
            // pole one of the two has no area and draws nothing.
            Indices.insert(Indices.end(), {At(Ring, Seg), At(Ring + 1, Seg), At(Ring + 1, Seg + 1),
                                           At(Ring, Seg), At(Ring + 1, Seg + 1), At(Ring, Seg + 1)});
        }
    }
    State->IndexCount = static_cast<GLsizei>(Indices.size());
    glGenVertexArrays(1, &State->SphereArray);
    glGenVertexArrays(1, &State->EmptyArray);
    // Bound before the buffers because it records the index buffer binding and the attribute setup
    // that Frame gets back by binding it.
    glBindVertexArray(State->SphereArray);
    glGenBuffers(1, &State->SphereVertices);
    glBindBuffer(GL_ARRAY_BUFFER, State->SphereVertices);
    glBufferData(GL_ARRAY_BUFFER, Positions.size() * sizeof(float), Positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &State->SphereIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, State->SphereIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, Indices.size() * sizeof(uint16_t), Indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &State->InstanceBuffer);
    for (GLuint Attribute = 1; Attribute <= 4; ++Attribute)
    {
        glEnableVertexAttribArray(Attribute);
        // Advances once per instance instead of per vertex. The pointers are set in Frame, as they
        // depend on where each group starts.
        glVertexAttribDivisor(Attribute, 1);
    }

    Target(Width, Height, State->SceneTexture, State->SceneFramebuffer);
    glGenRenderbuffers(1, &State->Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, State->Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
    // Attaches to the scene framebuffer, still bound from the first Target call; the next call
    // binds the output one.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, State->Depth);
    Target(Width, Height, State->OutputTexture, State->OutputFramebuffer);
    return std::unique_ptr<FBareFloor>(new FBareFloor(std::move(State)));
}

FBareFloor::FBareFloor(std::unique_ptr<FState> InState) : State(std::move(InState)) {}

FBareFloor::~FBareFloor()
{
    MakeCurrent();
    glDeleteProgram(State->SceneProgram);
    glDeleteProgram(State->PostProgram);
    glDeleteVertexArrays(1, &State->SphereArray);
    glDeleteVertexArrays(1, &State->EmptyArray);
    const GLuint Buffers[] = {State->SphereVertices, State->SphereIndices, State->InstanceBuffer};
    glDeleteBuffers(3, Buffers);
    const GLuint Textures[] = {State->SceneTexture, State->OutputTexture};
    glDeleteTextures(2, Textures);
    const GLuint Framebuffers[] = {State->SceneFramebuffer, State->OutputFramebuffer};
    glDeleteFramebuffers(2, Framebuffers);
    glDeleteRenderbuffers(1, &State->Depth);
    // Released first, because a context that is still current is not destroyed until it stops
    // being so.
    eglMakeCurrent(State->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(State->Display, State->Context);
}

void FBareFloor::MakeCurrent()
{
    eglMakeCurrent(State->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, State->Context);
}

void FBareFloor::Frame(const FBareScene& Scene, std::vector<uint8_t>& OutRGBA)
{
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, State->SceneFramebuffer);
    glViewport(0, 0, State->Width, State->Height);
    glClearColor(0.02f, 0.02f, 0.03f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glUseProgram(State->SceneProgram);
    glUniformMatrix4fv(glGetUniformLocation(State->SceneProgram, "uViewProj"), 1, GL_FALSE, Scene.ViewProj);
    glUniform3fv(glGetUniformLocation(State->SceneProgram, "uLight"), 1, Scene.LightDirection);
    glBindVertexArray(State->SphereArray);
    glBindBuffer(GL_ARRAY_BUFFER, State->InstanceBuffer);
    // Fresh storage each frame lets the driver avoid waiting for draws that still use the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, (Scene.Large.size() + Scene.Small.size()) * sizeof(FBareShape), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, Scene.Large.size() * sizeof(FBareShape), Scene.Large.data());
    glBufferSubData(GL_ARRAY_BUFFER, Scene.Large.size() * sizeof(FBareShape),
                    Scene.Small.size() * sizeof(FBareShape), Scene.Small.data());
    size_t First = 0;
    for (const std::vector<FBareShape>* Group : {&Scene.Large, &Scene.Small})
    {
        for (GLuint Attribute = 0; Attribute < 4; ++Attribute)
        {
            // A shape takes 64 bytes: rows at 0, 16 and 32, colour at 48. After 1,000 large shapes
            // the small ones start at byte 64,000. OpenGL 3.3 has no base instance for a draw, so
            // the pointers move instead.
            const size_t Offset =
                (First * sizeof(FBareShape)) +
                (Attribute < 3 ? Attribute * 4 * sizeof(float) : offsetof(FBareShape, Color));
            glVertexAttribPointer(Attribute + 1, 4, GL_FLOAT, GL_FALSE, sizeof(FBareShape),
                                  reinterpret_cast<void*>(Offset));
        }
        // The engine's world is left-handed: its triangles arrive wound clockwise.
        glFrontFace(GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, State->IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(Group->size()));
        First += Group->size();
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, State->OutputFramebuffer);
    glUseProgram(State->PostProgram);
    // uScene is never set, so it keeps its default, texture unit 0, the unit bound here.
    glBindTexture(GL_TEXTURE_2D, State->SceneTexture);
    // The core profile refuses to draw without a vertex array bound, even when no attributes are
    // read.
    glBindVertexArray(State->EmptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    OutRGBA.resize(static_cast<size_t>(State->Width) * State->Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the output framebuffer, still bound, with the bottom row first. It waits for the
    // drawing to finish, so the time of a Frame call includes the rendering.
    glReadPixels(0, 0, State->Width, State->Height, GL_RGBA, GL_UNSIGNED_BYTE, OutRGBA.data());
}

} // namespace ulvo::benchmarks
