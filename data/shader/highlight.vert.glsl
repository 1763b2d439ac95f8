#version 120
// Highlight: c0-c3 the transposed world-view-projection as rows, c4 the selection colour.
attribute vec4 aPOSITION0;
varying vec4 vColor;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vColor = vec4(vsC[4].rgb, 1.0);
}
