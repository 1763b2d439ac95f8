#version 120
// Standard: c0-c3 world-view-projection and c4-c7 world (both transposed, as rows; the
// world's last row goes unused), c8 light direction, c9 light diffuse, c10 ambient, c11 the
// object's colour; c12 the material's colour, for the shader without base map.
attribute vec4 aPOSITION0;
attribute vec3 aNORMAL0;
attribute vec2 aTEXCOORD0;
varying vec2 vUV;
varying vec4 vLight;
varying vec4 vMaterial;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    gl_Position = d3dClip(vec4(dot(vsC[0], p), dot(vsC[1], p), dot(vsC[2], p), dot(vsC[3], p)));
    vec3 n = normalize(vec3(dot(vsC[4].xyz, aNORMAL0), dot(vsC[5].xyz, aNORMAL0), dot(vsC[6].xyz, aNORMAL0)));
    float lambert = max(dot(n, -normalize(vsC[8].xyz)), 0.0);
    vLight = vec4((vsC[10].rgb + vsC[9].rgb * lambert) * vsC[11].rgb, vsC[11].a);
    vMaterial = vsC[12];
    vUV = aTEXCOORD0;
}
