// The OpenGL ES functions SDL asks for by name, answered from this list. emscripten's own lookup knows
// every WebGL function and so brings them all, with their JavaScript, into the page (some 30 KB);
// SDL's ES 2 renderer and its window code ask only for these (SDL's SDL_gles2funcs.h and the queries
// of SDL_video.c and SDL_egl.c). A name not here is answered with null, as for a function the browser
// lacks.
#include <GLES2/gl2.h>

#include <cstring>

namespace {

using GlFunction = void (*)();
struct NamedGlFunction {
    const char* name;
    GlFunction function;
};

// clang-format off
#define GL_FUNCTION(name) {#name, reinterpret_cast<GlFunction>(name)}
// clang-format on
const NamedGlFunction kGlFunctions[] = {
    GL_FUNCTION(glActiveTexture),
    GL_FUNCTION(glAttachShader),
    GL_FUNCTION(glBindAttribLocation),
    GL_FUNCTION(glBindBuffer),
    GL_FUNCTION(glBindFramebuffer),
    GL_FUNCTION(glBindTexture),
    GL_FUNCTION(glBlendEquationSeparate),
    GL_FUNCTION(glBlendFuncSeparate),
    GL_FUNCTION(glBufferData),
    GL_FUNCTION(glBufferSubData),
    GL_FUNCTION(glCheckFramebufferStatus),
    GL_FUNCTION(glClear),
    GL_FUNCTION(glClearColor),
    GL_FUNCTION(glCompileShader),
    GL_FUNCTION(glCreateProgram),
    GL_FUNCTION(glCreateShader),
    GL_FUNCTION(glDeleteBuffers),
    GL_FUNCTION(glDeleteFramebuffers),
    GL_FUNCTION(glDeleteProgram),
    GL_FUNCTION(glDeleteShader),
    GL_FUNCTION(glDeleteTextures),
    GL_FUNCTION(glDisable),
    GL_FUNCTION(glDisableVertexAttribArray),
    GL_FUNCTION(glDrawArrays),
    GL_FUNCTION(glEnable),
    GL_FUNCTION(glEnableVertexAttribArray),
    GL_FUNCTION(glFinish),
    GL_FUNCTION(glFramebufferTexture2D),
    GL_FUNCTION(glGenBuffers),
    GL_FUNCTION(glGenFramebuffers),
    GL_FUNCTION(glGenTextures),
    GL_FUNCTION(glGetAttribLocation),
    GL_FUNCTION(glGetError),
    GL_FUNCTION(glGetFramebufferAttachmentParameteriv),
    GL_FUNCTION(glGetIntegerv),
    GL_FUNCTION(glGetProgramInfoLog),
    GL_FUNCTION(glGetProgramiv),
    GL_FUNCTION(glGetShaderInfoLog),
    GL_FUNCTION(glGetShaderiv),
    GL_FUNCTION(glGetString),
    GL_FUNCTION(glGetUniformLocation),
    GL_FUNCTION(glLinkProgram),
    GL_FUNCTION(glPixelStorei),
    GL_FUNCTION(glReadPixels),
    GL_FUNCTION(glScissor),
    GL_FUNCTION(glShaderBinary),
    GL_FUNCTION(glShaderSource),
    GL_FUNCTION(glTexImage2D),
    GL_FUNCTION(glTexParameteri),
    GL_FUNCTION(glTexSubImage2D),
    GL_FUNCTION(glUniform1i),
    GL_FUNCTION(glUniform4f),
    GL_FUNCTION(glUniformMatrix4fv),
    GL_FUNCTION(glUseProgram),
    GL_FUNCTION(glVertexAttribPointer),
    GL_FUNCTION(glViewport),
};
#undef GL_FUNCTION

}  // namespace

// In place of emscripten's: SDL looks every function up through EGL.
extern "C" void* eglGetProcAddress(const char* name) {
    for (const NamedGlFunction& f : kGlFunctions)
        if (std::strcmp(f.name, name) == 0) return reinterpret_cast<void*>(f.function);
    return nullptr;
}
