#version 120
// Grass whose vertex colour carries the sun's light already (grass.vert.glsl): the tuft's
// picture times that colour, whose alpha is the fade.
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    gl_FragColor = texture2D(s0, vUV) * vColour;
}
