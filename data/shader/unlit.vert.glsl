#version 120
// Unlit textured: the transposed world-view-projection sits in c0-c3 as rows.
attribute vec4 aPOSITION0;
attribute vec2 aTEXCOORD0;
varying vec2 vUV;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vUV = aTEXCOORD0;
}
