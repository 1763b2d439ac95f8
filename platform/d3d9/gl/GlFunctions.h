/*
 * Declares a table of OpenGL function pointers and redirects the usual gl names to it, so drawing
 * code reads as ordinary OpenGL calls. One macro list drives both the members of the table and
 * their lookup in LoadGlFunctions, while the #defines at the end are written out by hand.
 * LoadGlFunctions must have returned true before a gl call is made, as the pointers are null until
 * then. The table is shared by the whole process, and a call acts on the context current on the
 * calling thread.
 */
#pragma once
// The OpenGL entry points. They are called through the vendor-neutral dispatch library
// (libOpenGL), which serves contexts made by EGL and by GLX alike, but that library is opened
// when the first context is made, not when the program starts: the headless game, the
// recording device's users and most tools never draw with OpenGL and need not load it.
// Each name below stands for its entry in the table LoadGlFunctions fills; a new entry point
// goes into the list (the library is not linked, so one missing from it fails the link).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

// Names are written without the gl prefix, which the expanding macro adds: X(Clear) becomes the
// member Clear and the lookup of "glClear". Each name is required, so a library that lacks one
// makes LoadGlFunctions fail as a whole. A new entry also needs its #define below; with the list
// entry alone, a call would still go to the header's prototype and fail to link.
#define SKYROUTE_GL_ENTRY_POINTS(X) \
    X(ActiveTexture) X(AlphaFunc) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindFramebuffer) \
    X(BindRenderbuffer) X(BindTexture) X(BlendColor) X(BlendEquation) X(BlendFunc) X(BlitFramebuffer) \
    X(BufferData) X(BufferSubData) X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ClearDepth) X(ClearStencil) \
    X(ClientActiveTexture) X(Color4f) X(ColorMask) X(ColorMaterial) X(ColorPointer) X(CompileShader) \
    X(CompressedTexImage2D) X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) \
    X(DeleteFramebuffers) X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) \
    X(DepthFunc) X(DepthMask) X(DepthRange) X(Disable) X(DisableClientState) X(DisableVertexAttribArray) \
    X(DrawArrays) X(DrawRangeElements) X(Enable) X(EnableClientState) X(EnableVertexAttribArray) X(Flush) \
    X(Fogf) X(Fogfv) X(Fogi) X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers) \
    X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures) X(GetActiveUniform) X(GetError) X(GetIntegerv) \
    X(GetProgramInfoLog) X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetStringi) \
    X(GetUniformLocation) X(Hint) X(LightModelfv) X(LightModeli) X(Lightf) X(Lightfv) X(LinkProgram) \
    X(LoadIdentity) X(LoadMatrixf) X(Materialf) X(Materialfv) X(MatrixMode) X(MultMatrixf) X(Normal3f) \
    X(NormalPointer) X(PixelStorei) X(PointSize) X(PolygonMode) X(PolygonOffset) X(PopMatrix) \
    X(ProvokingVertex) X(PushMatrix) X(ReadPixels) X(RenderbufferStorage) X(Scissor) X(SecondaryColor3f) \
    X(SecondaryColorPointer) X(ShadeModel) X(ShaderSource) X(StencilFunc) X(StencilMask) X(StencilOp) \
    X(TexCoordPointer) X(TexEnvf) X(TexEnvfv) X(TexEnvi) X(TexGenfv) X(TexGeni) X(TexImage2D) X(TexParameterf) \
    X(TexParameterfv) X(TexParameteri) X(Uniform1f) X(Uniform1i) X(Uniform1iv) X(Uniform4fv) X(Uniform4iv) \
    X(UseProgram) X(VertexAttribPointer) X(VertexPointer) X(Viewport)

// LoadGlFunctions fills a local table and copies it to the global one only after each lookup has
// succeeded, so after a failure the global pointers are all still null, not partly set.
struct GlEntryPoints
{
// decltype takes the pointer type from the prototype in the GL headers, so the signature need not
// be repeated. Its operand is not evaluated, so it makes no reference to the library's symbol. The
// expansion has to come before the #defines below: a pasted token is scanned again for macros, so
// glClear would by then turn into g_glEntryPoints.Clear and the member would not compile.
#define SKYROUTE_GL_ENTRY_MEMBER(name) decltype(&::gl##name) name = nullptr;
    SKYROUTE_GL_ENTRY_POINTS(SKYROUTE_GL_ENTRY_MEMBER)
#undef SKYROUTE_GL_ENTRY_MEMBER
};

// Opens the dispatch library and fills the table once; false with why when the library or
// one of the entry points is missing. Safe to call from any thread.
bool LoadGlFunctions(std::string& why);

// Written once, while the static local in LoadGlFunctions is initialized. A thread that has itself
// returned from that call sees the finished table; a thread that has not called it has no such
// guarantee by itself.
extern GlEntryPoints g_glEntryPoints;

// These macros take no arguments, so the name is replaced wherever it stands, also where a
// function's address is taken. The GL headers must be included before them, or their prototypes
// would be rewritten too. A #define whose name is not in the list fails to compile where it is
// used, since the table has no such member.
#define glActiveTexture g_glEntryPoints.ActiveTexture
#define glAlphaFunc g_glEntryPoints.AlphaFunc
#define glAttachShader g_glEntryPoints.AttachShader
#define glBindAttribLocation g_glEntryPoints.BindAttribLocation
#define glBindBuffer g_glEntryPoints.BindBuffer
// Drawing and reading have separate bindings, so GlSurface::ReadBack can bind its source for
// reading without disturbing the draw target.
#define glBindFramebuffer g_glEntryPoints.BindFramebuffer
#define glBindRenderbuffer g_glEntryPoints.BindRenderbuffer
#define glBindTexture g_glEntryPoints.BindTexture
#define glBlendColor g_glEntryPoints.BlendColor
#define glBlendEquation g_glEntryPoints.BlendEquation
#define glBlendFunc g_glEntryPoints.BlendFunc
#define glBlitFramebuffer g_glEntryPoints.BlitFramebuffer
#define glBufferData g_glEntryPoints.BufferData
#define glBufferSubData g_glEntryPoints.BufferSubData
#define glCheckFramebufferStatus g_glEntryPoints.CheckFramebufferStatus
#define glClear g_glEntryPoints.Clear
#define glClearColor g_glEntryPoints.ClearColor
#define glClearDepth g_glEntryPoints.ClearDepth
#define glClearStencil g_glEntryPoints.ClearStencil
#define glClientActiveTexture g_glEntryPoints.ClientActiveTexture
#define glColor4f g_glEntryPoints.Color4f
#define glColorMask g_glEntryPoints.ColorMask
#define glColorMaterial g_glEntryPoints.ColorMaterial
#define glColorPointer g_glEntryPoints.ColorPointer
#define glCompileShader g_glEntryPoints.CompileShader
#define glCompressedTexImage2D g_glEntryPoints.CompressedTexImage2D
#define glCreateProgram g_glEntryPoints.CreateProgram
#define glCreateShader g_glEntryPoints.CreateShader
#define glCullFace g_glEntryPoints.CullFace
#define glDeleteBuffers g_glEntryPoints.DeleteBuffers
#define glDeleteFramebuffers g_glEntryPoints.DeleteFramebuffers
#define glDeleteProgram g_glEntryPoints.DeleteProgram
#define glDeleteRenderbuffers g_glEntryPoints.DeleteRenderbuffers
#define glDeleteShader g_glEntryPoints.DeleteShader
#define glDeleteTextures g_glEntryPoints.DeleteTextures
#define glDepthFunc g_glEntryPoints.DepthFunc
#define glDepthMask g_glEntryPoints.DepthMask
#define glDepthRange g_glEntryPoints.DepthRange
#define glDisable g_glEntryPoints.Disable
#define glDisableClientState g_glEntryPoints.DisableClientState
#define glDisableVertexAttribArray g_glEntryPoints.DisableVertexAttribArray
#define glDrawArrays g_glEntryPoints.DrawArrays
#define glDrawRangeElements g_glEntryPoints.DrawRangeElements
#define glEnable g_glEntryPoints.Enable
#define glEnableClientState g_glEntryPoints.EnableClientState
#define glEnableVertexAttribArray g_glEntryPoints.EnableVertexAttribArray
#define glFlush g_glEntryPoints.Flush
#define glFogf g_glEntryPoints.Fogf
#define glFogfv g_glEntryPoints.Fogfv
#define glFogi g_glEntryPoints.Fogi
#define glFramebufferRenderbuffer g_glEntryPoints.FramebufferRenderbuffer
#define glFramebufferTexture2D g_glEntryPoints.FramebufferTexture2D
#define glFrontFace g_glEntryPoints.FrontFace
#define glGenBuffers g_glEntryPoints.GenBuffers
#define glGenFramebuffers g_glEntryPoints.GenFramebuffers
#define glGenRenderbuffers g_glEntryPoints.GenRenderbuffers
#define glGenTextures g_glEntryPoints.GenTextures
#define glGetActiveUniform g_glEntryPoints.GetActiveUniform
// Recorded errors stay until they are read, so a check made with this also reports errors of
// earlier calls. GlSurface::MakeFramebuffer therefore drains it in a loop before returning.
#define glGetError g_glEntryPoints.GetError
#define glGetIntegerv g_glEntryPoints.GetIntegerv
#define glGetProgramInfoLog g_glEntryPoints.GetProgramInfoLog
#define glGetProgramiv g_glEntryPoints.GetProgramiv
#define glGetShaderInfoLog g_glEntryPoints.GetShaderInfoLog
#define glGetShaderiv g_glEntryPoints.GetShaderiv
#define glGetString g_glEntryPoints.GetString
#define glGetStringi g_glEntryPoints.GetStringi
#define glGetUniformLocation g_glEntryPoints.GetUniformLocation
#define glHint g_glEntryPoints.Hint
#define glLightModelfv g_glEntryPoints.LightModelfv
#define glLightModeli g_glEntryPoints.LightModeli
#define glLightf g_glEntryPoints.Lightf
#define glLightfv g_glEntryPoints.Lightfv
#define glLinkProgram g_glEntryPoints.LinkProgram
#define glLoadIdentity g_glEntryPoints.LoadIdentity
#define glLoadMatrixf g_glEntryPoints.LoadMatrixf
#define glMaterialf g_glEntryPoints.Materialf
#define glMaterialfv g_glEntryPoints.Materialfv
#define glMatrixMode g_glEntryPoints.MatrixMode
#define glMultMatrixf g_glEntryPoints.MultMatrixf
#define glNormal3f g_glEntryPoints.Normal3f
#define glNormalPointer g_glEntryPoints.NormalPointer
// Pixel store settings last in the context until changed, which is why GlSurface::ReadBack puts
// the pack row length back to 0 after reading.
#define glPixelStorei g_glEntryPoints.PixelStorei
#define glPointSize g_glEntryPoints.PointSize
#define glPolygonMode g_glEntryPoints.PolygonMode
#define glPolygonOffset g_glEntryPoints.PolygonOffset
#define glPopMatrix g_glEntryPoints.PopMatrix
// The dispatch library exports names whatever the driver supports, so a non-null pointer does not
// prove that the current context implements the call.
#define glProvokingVertex g_glEntryPoints.ProvokingVertex
#define glPushMatrix g_glEntryPoints.PushMatrix
#define glReadPixels g_glEntryPoints.ReadPixels
#define glRenderbufferStorage g_glEntryPoints.RenderbufferStorage
#define glScissor g_glEntryPoints.Scissor
#define glSecondaryColor3f g_glEntryPoints.SecondaryColor3f
#define glSecondaryColorPointer g_glEntryPoints.SecondaryColorPointer
#define glShadeModel g_glEntryPoints.ShadeModel
#define glShaderSource g_glEntryPoints.ShaderSource
#define glStencilFunc g_glEntryPoints.StencilFunc
#define glStencilMask g_glEntryPoints.StencilMask
#define glStencilOp g_glEntryPoints.StencilOp
#define glTexCoordPointer g_glEntryPoints.TexCoordPointer
#define glTexEnvf g_glEntryPoints.TexEnvf
#define glTexEnvfv g_glEntryPoints.TexEnvfv
#define glTexEnvi g_glEntryPoints.TexEnvi
#define glTexGenfv g_glEntryPoints.TexGenfv
#define glTexGeni g_glEntryPoints.TexGeni
#define glTexImage2D g_glEntryPoints.TexImage2D
#define glTexParameterf g_glEntryPoints.TexParameterf
#define glTexParameterfv g_glEntryPoints.TexParameterfv
#define glTexParameteri g_glEntryPoints.TexParameteri
#define glUniform1f g_glEntryPoints.Uniform1f
#define glUniform1i g_glEntryPoints.Uniform1i
#define glUniform1iv g_glEntryPoints.Uniform1iv
#define glUniform4fv g_glEntryPoints.Uniform4fv
#define glUniform4iv g_glEntryPoints.Uniform4iv
#define glUseProgram g_glEntryPoints.UseProgram
#define glVertexAttribPointer g_glEntryPoints.VertexAttribPointer
#define glVertexPointer g_glEntryPoints.VertexPointer
#define glViewport g_glEntryPoints.Viewport
