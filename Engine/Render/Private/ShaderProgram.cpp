/*
 * Compiles a vertex and a fragment shader, links them into one program and connects its named
 * blocks and samplers. Build must succeed before the Bind calls, which look names up in the linked
 * program; each failure deletes what it made so far and leaves Program as it was.
 */
#include "ShaderProgram.h"

#include <vector>

namespace ulvo::render
{
namespace
{

GLuint Compile(GLenum Stage, const std::string& Defines, const std::string& Source, std::string& OutLog)
{
    // GLSL wants #version first. The #line restarts the numbering so that errors in the log count
    // from the top of Source; Defines must end in a newline, as a directive needs a line of its
    // own.
    const std::string Header = "#version 330 core\n" + Defines;
    const char* Parts[] = {Header.c_str(), "#line 1\n", Source.c_str()};
    const GLuint Shader = glCreateShader(Stage);
    glShaderSource(Shader, 3, Parts, nullptr);
    glCompileShader(Shader);
    GLint Ok = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &Ok);
    if (!Ok)
    {
        GLint Length = 0;
        glGetShaderiv(Shader, GL_INFO_LOG_LENGTH, &Length);
        // At least one zero byte, so an empty log still reads as an empty string.
        std::vector<char> Log(Length > 1 ? Length : 1, '\0');
        glGetShaderInfoLog(Shader, static_cast<GLsizei>(Log.size()), nullptr, Log.data());
        OutLog = Log.data();
        glDeleteShader(Shader);
        return 0;
    }
    return Shader;
}

} // namespace

FShaderProgram::~FShaderProgram()
{
    if (Program)
    {
        glDeleteProgram(Program);
    }
}

bool FShaderProgram::Build(const std::string& Name, const std::string& Defines,
                           const std::string& VertexSource, const std::string& FragmentSource,
                           std::string& OutError)
{
    std::string Log;
    const GLuint Vertex = Compile(GL_VERTEX_SHADER, Defines, VertexSource, Log);
    if (!Vertex)
    {
        OutError = Name + " vertex shader: " + Log;
        return false;
    }
    const GLuint Fragment = Compile(GL_FRAGMENT_SHADER, Defines, FragmentSource, Log);
    if (!Fragment)
    {
        glDeleteShader(Vertex);
        OutError = Name + " fragment shader: " + Log;
        return false;
    }
    const GLuint Linked = glCreateProgram();
    glAttachShader(Linked, Vertex);
    glAttachShader(Linked, Fragment);
    glLinkProgram(Linked);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(Vertex);
    glDeleteShader(Fragment);
    GLint Ok = GL_FALSE;
    glGetProgramiv(Linked, GL_LINK_STATUS, &Ok);
    if (!Ok)
    {
        GLint Length = 0;
        glGetProgramiv(Linked, GL_INFO_LOG_LENGTH, &Length);
        std::vector<char> Buffer(Length > 1 ? Length : 1, '\0');
        glGetProgramInfoLog(Linked, static_cast<GLsizei>(Buffer.size()), nullptr, Buffer.data());
        OutError = Name + " link: " + Buffer.data();
        glDeleteProgram(Linked);
        return false;
    }
    Program = Linked;
    return true;
}

void FShaderProgram::BindBlock(const char* Name, GLuint Binding) const
{
    const GLuint Index = glGetUniformBlockIndex(Program, Name);
    // A block the linker dropped as unused has no index, so variants can share the same calls.
    if (Index != GL_INVALID_INDEX)
    {
        glUniformBlockBinding(Program, Index, Binding);
    }
}

void FShaderProgram::BindSampler(const char* Name, GLint Unit) const
{
    const GLint Location = Uniform(Name);
    if (Location >= 0)
    {
        // glUniform1i acts on the current program, so this one stays bound afterwards.
        glUseProgram(Program);
        glUniform1i(Location, Unit);
    }
}

} // namespace ulvo::render
