#version 120
// Shadow map generation: the transposed world-view-projection of the light camera in c0-c3.
attribute vec4 aPOSITION0;
varying float vDepth;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    vec4 clip = vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p));
    vDepth = clip.z / clip.w;
    gl_Position = d3dClip(clip);
}
