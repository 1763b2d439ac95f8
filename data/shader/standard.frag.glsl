#version 120
// Standard: the base map times the lighting of the vertex program.
varying vec2 vUV;
varying vec4 vLight;

void main()
{
    gl_FragColor = texture2D(s0, vUV) * vLight;
}
