#version 120
// Sprite quads: c0-c3 world-view-projection (transposed, as rows); the vertex colour carries
// the sprite's fade.
attribute vec4 aPOSITION0;
attribute vec4 aCOLOR0;
attribute vec2 aTEXCOORD0;
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vColour = aCOLOR0;
    vUV = aTEXCOORD0;
}
