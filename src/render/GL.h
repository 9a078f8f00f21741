#pragma once
// The one way into OpenGL. The renderer keeps to what OpenGL ES 3.0 / WebGL 2 also offer, so
// the desktop's core 3.3 and the phones' and browser's ES 3 run the same calls. On the
// desktop the system's libGL exports the core entry points directly.

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(ISLAND_GLES)
#define ISLAND_GL_ES 1
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
