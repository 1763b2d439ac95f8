#version 120
// Skinned and lit: the material's colour lit by the vertex program; its alpha carries the
// object's opacity.
varying vec4 vLight;

void main()
{
    gl_FragColor = vLight;
}
