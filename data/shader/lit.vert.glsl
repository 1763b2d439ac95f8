#version 120
// Lit textured: c0-c3 world-view-projection and c4-c6 world (both transposed, as rows),
// c7 light direction, c8 light diffuse, c9 ambient, c10 the material's diffuse colour.
attribute vec4 aPOSITION0;
attribute vec3 aNORMAL0;
attribute vec2 aTEXCOORD0;
varying vec2 vUV;
varying vec4 vColor;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vec3 n = normalize(vec3(dot(vsC[4].xyz, aNORMAL0), dot(vsC[5].xyz, aNORMAL0), dot(vsC[6].xyz, aNORMAL0)));
    float lambert = max(dot(n, -normalize(vsC[7].xyz)), 0.0);
    vColor = vec4((vsC[9].rgb + vsC[8].rgb * lambert) * vsC[10].rgb, vsC[10].a);
    vUV = aTEXCOORD0;
}
