#pragma once

// OpenGL 3.3 core entry points, linked from GLVND's libOpenGL. It dispatches to whichever context
// is current, GLX (an SDL window), EGL (SDL on Wayland, or surfaceless), so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
