#version 120
// Standard without base map: the material's colour times the lighting of the vertex program.
varying vec4 vLight;
varying vec4 vMaterial;

void main()
{
    gl_FragColor = vMaterial * vLight;
}
