#version 120
// Objects for picking: c0-c3 world-view-projection (transposed, as rows).
attribute vec4 aPOSITION0;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
}
