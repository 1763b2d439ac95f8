#version 120
// Grass quads: c0-c3 world-view-projection (transposed, as rows), c6.x the sway time, c7.x
// the wind, c8 and c9 the sun's ambient and diffuse colours, lit here once a vertex rather
// than once a pixel (grass_lit.frag.glsl). The normal's x and y are the sway
// direction and length; its z is 0 at the feet and the sway phase at the tops, so only the
// tops move.
attribute vec4 aPOSITION0;
attribute vec3 aNORMAL0;
attribute vec4 aCOLOR0;
attribute vec2 aTEXCOORD0;
varying vec4 vColour;
varying vec2 vUV;

void main()
{
    float top = step(0.001, aNORMAL0.z);
    float swing = sin(vsC[6].x * 2.0 + aNORMAL0.z * 8.0) * (1.0 + vsC[7].x);
    vec4 p = vec4(aPOSITION0.xyz + vec3(aNORMAL0.xy * swing * top, 0.0), 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vColour = vec4(aCOLOR0.rgb * clamp(vsC[8].rgb + vsC[9].rgb, 0.0, 1.0), aCOLOR0.a);
    vUV = aTEXCOORD0;
}
