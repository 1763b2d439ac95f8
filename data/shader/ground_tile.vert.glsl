#version 120
// Ground tile: c0-c3 world-view-projection and c4-c7 world (both transposed, as rows), c8 the
// sun's direction, c9 its ambient and c10 its diffuse colour, c11-c14 the light's
// view-projection (rows; a point is a row vector), c15 the caustics repeats per surface
// repeat, c16 the camera, c17 the fog density (the weather's own value: the device's fog takes a
// thousandth of it), c18 and c19 the linear fog's near and far distances, b0 linear fog. The vertex colour carries the blend-map coordinates (r, g) and
// the overlay value (b); texture set 1 the deep-sea value.
attribute vec4 aPOSITION0;
attribute vec3 aNORMAL0;
attribute vec4 aCOLOR0;
attribute vec2 aTEXCOORD0;
attribute vec2 aTEXCOORD1;
varying vec2 vBlendUV;
varying vec2 vSurfaceUV;
varying vec2 vCausticsUV;
varying vec4 vShadow;
varying vec3 vWorld;
varying vec3 vNormal;
varying vec4 vLight;
varying float vOverlay;
varying float vDeepSea;
varying float vFog;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    vec4 clip = vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p));
    gl_Position = d3dClip(clip);
    vWorld = vec3(dot(vsC[4], p), dot(vsC[5], p), dot(vsC[6], p));
    vNormal = normalize(vec3(dot(vsC[4].xyz, aNORMAL0), dot(vsC[5].xyz, aNORMAL0), dot(vsC[6].xyz, aNORMAL0)) + vec3(0.0, 0.0, 1e-6));
    float lambert = max(dot(vNormal, -normalize(vsC[8].xyz + vec3(0.0, 0.0, -1e-6))), 0.0);
    vLight = vec4(vsC[9].rgb, lambert);
    vShadow = vWorld.x * vsC[11] + vWorld.y * vsC[12] + vWorld.z * vsC[13] + vsC[14];
    vBlendUV = aCOLOR0.rg;
    vOverlay = aCOLOR0.b;
    vSurfaceUV = aTEXCOORD0;
    vCausticsUV = aTEXCOORD0 * vsC[15].x;
    vDeepSea = aTEXCOORD1.x;
    // The depth in view (clip w): the camera's position is only set for normal-mapped ground.
    float depth = clip.w;
    vFog = vsB[0] ? clamp((vsC[19].x - depth) / max(vsC[19].x - vsC[18].x, 1e-3), 0.0, 1.0)
                  : exp(-0.001 * vsC[17].x * depth);
}
