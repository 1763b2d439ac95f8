#version 120
// An icon or light ray as its picture is, faded by the vertex colour.
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    gl_FragColor = texture2D(s0, vUV) * vColour;
}
