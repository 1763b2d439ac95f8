#version 120
// Water: c0-c3 world-view-projection and c4-c7 world (transposed, as rows); c8-c10 the
// mirror camera's world-to-camera rows, c12.x its frustum's half extent; c13 the camera,
// c14 wind and time; c15-c18 the two normal layers' scales and motions; c19-c22 matBump.
attribute vec4 aPOSITION0;
attribute vec2 aTEXCOORD0;
varying vec3 vReflection;
varying vec3 vWorld;
varying vec3 vToEye;
varying vec2 vNormal0;
varying vec2 vNormal1;
varying vec2 vBump;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vec4 world = vec4(dot(vsC[4], p), dot(vsC[5], p), dot(vsC[6], p), 1.0);
    vWorld = world.xyz;
    vToEye = vsC[13].xyz - world.xyz;
    // Where the mirror camera saw this point: its picture's rows run from the top.
    vec3 view = vec3(dot(vsC[8], world), dot(vsC[9], world), dot(vsC[10], world));
    float e = max(vsC[12].x, 0.0001);
    vReflection = vec3(0.5 * view.x / e + 0.5 * view.z, -0.5 * view.y / e + 0.5 * view.z, view.z);
    float time = vsC[14].z;
    vNormal0 = aTEXCOORD0 * vsC[15].x + vsC[16].xy * time;
    vNormal1 = aTEXCOORD0 * vsC[17].x + vsC[18].xy * time;
    vBump = vec2(dot(vsC[19].xy, aTEXCOORD0), dot(vsC[20].xy, aTEXCOORD0));
}
