#version 120
// Lit textured: the base map times the lighting of the vertex program.
varying vec2 vUV;
varying vec4 vColor;

void main()
{
    gl_FragColor = texture2D(s0, vUV) * vColor;
}
