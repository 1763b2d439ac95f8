#version 120
// Unlit textured: the base map as it is.
varying vec2 vUV;

void main()
{
    gl_FragColor = texture2D(s0, vUV);
}
