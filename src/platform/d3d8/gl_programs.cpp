// The generated programs of the OpenGL backend: one vertex program for each kind of vertex, one
// fragment program for each combination of stage and alpha-test state.
#include <cstdio>
#include <string>

#include "platform/d3d8/gl_internal.h"

namespace d3d8 {
namespace gl {

// Builds the GLSL text the backend draws with and compiles shaders. The vertex shader is fixed
// text; a define picks its RHW branch and has to follow the #version line, which GLSL wants first.
// FragmentSource assembles the fragment shader from a ProgramKey: each stage works on current and
// leaves its result there for the next, and the alpha test sees the last one. NormalPair reduces
// operations and arguments to the form ArgCode and OpCode expect.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
uniform vec2 uTarget;
uniform mat4 uWvp;
uniform vec2 uPixel;
uniform float uFlipY;
out vec4 vColor;
out vec2 vUv0;
out vec2 vUv1;
void main() {
#ifdef RHW
  float w = aPos.w != 0.0 ? 1.0 / aPos.w : 1.0;
  vec2 ndc = (aPos.xy + 0.5) / uTarget * 2.0 - 1.0;
  gl_Position = vec4(ndc * w, 0.0, w);
#else
  vec4 c = uWvp * vec4(aPos.xyz, 1.0);
  gl_Position = vec4(c.x + c.w * uPixel.x, -c.y + c.w * uPixel.y, 2.0 * c.z - c.w, c.w);
#endif
  gl_Position.y *= uFlipY;
  vColor = aColor;
  vUv0 = aUv0;
  vUv1 = aUv1;
}
)";

namespace {

// Operations outside the known range draw as Modulate, as the fixed-function stage did.
uint8_t NormalOp(uint32_t op) {
    return op >= top::Disable && op <= top::BlendCurrentAlpha ? op : 4;
}

// An argument is a source (diffuse, current, texture, factor; anything else reads white) and the
// complement and alpha-replicate modifiers.
uint8_t NormalArg(uint32_t a) {
    // Everything above TFactor collapses to one source, which keeps the index inside ArgCode's
    // table.
    uint32_t source = a & 15;
    if (source > ta::TFactor) source = ta::Specular;
    return static_cast<uint8_t>(source | (a & (ta::Complement | ta::AlphaReplicate)));
}

}  // namespace

// Arguments the operation does not read become 0, so settings that differ only there come out
// equal: SelectArg1 gives the same result for any arg2. The operation is reduced first because the
// tests below look at *o, not at op.
void NormalPair(uint32_t op, uint32_t arg1, uint32_t arg2, uint8_t* o, uint8_t* a1, uint8_t* a2) {
    *o = NormalOp(op);
    *a1 = *o == top::SelectArg2 || *o == top::Disable ? 0 : NormalArg(arg1);
    *a2 = *o == top::SelectArg1 || *o == top::Disable ? 0 : NormalArg(arg2);
}

namespace {

std::string ArgCode(uint8_t a) {
    static const char* const kSources[] = {"diffuse", "current", "tex", "uTFactor", "vec4(1.0)"};
    std::string r = kSources[a & 15];
    // Each modifier wraps the text so far. Both together on the texture give vec4((vec4(1.0) -
    // tex).a), so an alpha of 0.25 reads as 0.75 in all four channels.
    if (a & ta::Complement) r = "(vec4(1.0) - " + r + ")";
    if (a & ta::AlphaReplicate) r = "vec4(" + r + ".a)";
    return r;
}

// The result of an operation on the values a1 and a2 (declared by the caller).
const char* OpCode(uint8_t op) {
    // The text names variables that FragmentSource declares. mix(a2, a1, f) weighs a1 by f: f =
    // 0.25 gives a quarter of a1 and three quarters of a2.
    switch (op) {
        case top::SelectArg1:
            return "a1";
        case top::SelectArg2:
            return "a2";
        case top::Modulate2x:
            return "clamp(a1 * a2 * 2.0, 0.0, 1.0)";
        case top::Modulate4x:
            return "clamp(a1 * a2 * 4.0, 0.0, 1.0)";
        case top::Add:
            return "clamp(a1 + a2, 0.0, 1.0)";
        case top::AddSigned:
            return "clamp(a1 + a2 - 0.5, 0.0, 1.0)";
        case top::AddSigned2x:
            return "clamp((a1 + a2 - 0.5) * 2.0, 0.0, 1.0)";
        case top::Subtract:
            return "clamp(a1 - a2, 0.0, 1.0)";
        case top::AddSmooth:
            return "clamp(a1 + a2 - a1 * a2, 0.0, 1.0)";
        case top::BlendDiffuseAlpha:
            return "mix(a2, a1, diffuse.a)";
        case top::BlendTextureAlpha:
            return "mix(a2, a1, tex.a)";
        case top::BlendFactorAlpha:
            return "mix(a2, a1, uTFactor.a)";
        case top::BlendTextureAlphaPM:
            return "clamp(a1 + a2 * (1.0 - tex.a), 0.0, 1.0)";
        case top::BlendCurrentAlpha:
            return "mix(a2, a1, current.a)";
        default:
            return "a1 * a2";
    }
}

// A block computing one operation into `target` (".a" of the result when `alphaOnly`).
std::string OpBlock(const char* target, bool alphaOnly, uint8_t op, uint8_t a1, uint8_t a2) {
    // The braces let the colour and alpha operations of one stage both declare a1 and a2. Without
    // the parentheses, the .a in a1 * a2.a would bind to a2 alone.
    return std::string("    {\n      vec4 a1 = ") + ArgCode(a1) +
           ";\n      vec4 a2 = " + ArgCode(a2) + ";\n      " + target + " = " +
           (alphaOnly ? "(" : "") + OpCode(op) + (alphaOnly ? ").a" : "") + ";\n    }\n";
}

}  // namespace

std::string FragmentSource(const ProgramKey& key) {
    std::string src = R"(#version 330 core
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform vec4 uTFactor;
uniform vec4 uDiffuse;
uniform int uAlphaRef;
out vec4 oColor;
void main() {
)";
    src += key.constantDiffuse == kWhite            ? "  vec4 diffuse = vec4(1.0);\n"
           : key.constantDiffuse == kUniformDiffuse ? "  vec4 diffuse = uDiffuse;\n"
                                                    : "  vec4 diffuse = vColor;\n";
    src += "  vec4 current = diffuse;\n  vec4 tex = vec4(1.0);\n";
    // Two samplers and two coordinate sets are declared above, so stages may be at most 2 and
    // uvSet 0 or 1.
    for (int s = 0; s < key.stages; ++s) {
        const StageKey& st = key.stage[s];
        src += "  {\n";
        if (st.texture)
            src += std::string("    tex = texture(uTex") + char('0' + s) + ", vUv" +
                   char('0' + st.uvSet) + ");\n";
        else
            src += "    tex = vec4(1.0);\n";
        // a starts as the incoming alpha, which a disabled alpha operation passes on. Results stay
        // in c and a until both operations are done, because the alpha operation must still read
        // the current of the stage before.
        src += "    vec4 c;\n    float a = current.a;\n";
        src += OpBlock("c", false, st.colorOp, st.colorArg1, st.colorArg2);
        if (st.alphaOp != top::Disable)
            src += OpBlock("a", true, st.alphaOp, st.alphaArg1, st.alphaArg2);
        src += "    current = vec4(c.rgb, a);\n  }\n";
    }
    // 0 leaves the test out; other values index the table and must lie within 1 to 7.
    if (key.alphaFunc) {
        static const char* const kPass[] = {"",
                                            "false",
                                            "a < uAlphaRef",
                                            "a == uAlphaRef",
                                            "a <= uAlphaRef",
                                            "a > uAlphaRef",
                                            "a != uAlphaRef",
                                            "a >= uAlphaRef"};
        // Alpha is rounded to the 0 to 255 scale of uAlphaRef, so equality is exact: 0.5 gives
        // floor(128.0) = 128.
        src += "  int a = int(floor(current.a * 255.0 + 0.5));\n  if (!(";
        src += kPass[key.alphaFunc];
        // With testByAlpha a failing fragment still reaches blending, with alpha 0; factors of
        // source alpha and one minus source alpha then leave the target's colour as it was.
        src += key.testByAlpha ? ")) current.a = 0.0;\n" : ")) discard;\n";
    }
    src += "  oColor = current;\n}\n";
    return src;
}

GLuint Compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // A failed shader is reported and deleted here, and 0 is returned; otherwise the caller owns
    // the shader.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        ReportDrawingFault(std::string("d3d8: shader compile failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace gl
}  // namespace d3d8
