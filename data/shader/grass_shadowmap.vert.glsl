#version 120
// Swayed grass into the shadow map: c0-c3 the light camera's world-view-projection
// (transposed, as rows), c6.x the sway time, c7.x the wind; the sway as in grass.vert.glsl.
attribute vec4 aPOSITION0;
attribute vec3 aNORMAL0;
attribute vec2 aTEXCOORD0;
varying float vDepth;
varying vec2 vUV;

void main()
{
    float top = step(0.001, aNORMAL0.z);
    float swing = sin(vsC[6].x * 2.0 + aNORMAL0.z * 8.0) * (1.0 + vsC[7].x);
    vec4 p = vec4(aPOSITION0.xyz + vec3(aNORMAL0.xy * swing * top, 0.0), 1.0);
    vec4 clip = vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p));
    vDepth = clip.z / clip.w;
    vUV = aTEXCOORD0;
    gl_Position = d3dClip(clip);
}
