#version 120
// Sky pieces: c0-c3 world-view-projection (transposed, as rows), c4-c7 and c8-c11 the two
// cloud texture transforms; their row 2 is the scroll. The model position goes on for the
// dome's elevation, the depth for the shadow-map passes.
attribute vec4 aPOSITION0;
attribute vec4 aCOLOR0;
attribute vec2 aTEXCOORD0;
attribute vec2 aTEXCOORD1;
varying vec4 vColour;
varying vec2 vUV0;
varying vec2 vUV1;
varying vec2 vUV2;
varying vec3 vModel;
varying float vDepth;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    vec4 clip = vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p));
    gl_Position = d3dClip(clip);
    vDepth = clip.z / clip.w;
    vColour = aCOLOR0;
    vUV0 = aTEXCOORD0 + vsC[6].xy;
    vUV1 = aTEXCOORD0 + vsC[10].xy;
    vUV2 = aTEXCOORD1;
    vModel = aPOSITION0.xyz;
}
