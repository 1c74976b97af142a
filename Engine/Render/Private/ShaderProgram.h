#pragma once

#include "GL.h"

#include <string>

namespace ulvo::render
{

// A linked vertex + fragment program. Sources are prefixed with "#version 330 core" and Defines.
class FShaderProgram
{
public:
    FShaderProgram() = default;
    ~FShaderProgram();
    FShaderProgram(const FShaderProgram&) = delete;
    FShaderProgram& operator=(const FShaderProgram&) = delete;

    // False with the compiler's log in OutError (prefixed by Name) on failure.
    bool Build(const std::string& Name, const std::string& Defines, const std::string& VertexSource,
               const std::string& FragmentSource, std::string& OutError);

    bool IsValid() const { return Program != 0; }
    void Use() const { glUseProgram(Program); }
    GLint Uniform(const char* Name) const { return glGetUniformLocation(Program, Name); }
    // Binds the program's uniform block of that name (if it has one) to Binding.
    void BindBlock(const char* Name, GLuint Binding) const;
    // Points a sampler uniform at a texture unit.
    void BindSampler(const char* Name, GLint Unit) const;

private:
    GLuint Program = 0;
};

} // namespace ulvo::render
