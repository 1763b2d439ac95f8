#version 120
// Standard: the base map times the lighting of the vertex program; the material's alpha
// carries the object's opacity.
varying vec2 vUV;
varying vec4 vLight;
varying vec4 vMaterial;

void main()
{
    gl_FragColor = texture2D(s0, vUV) * vLight * vec4(1.0, 1.0, 1.0, vMaterial.a);
}
