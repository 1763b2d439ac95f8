#version 120
// Skinned and lit: c0-c3 view-projection (transposed, as rows), c4 light direction, c5 light
// diffuse, c6 ambient, c7 the object's colour, c8 the material's colour; from c10 the bone
// palette, three rows per bone (skin to world). Three weights are stored, the fourth is what
// they leave; the indices are the partition's palette slots.
attribute vec4 aPOSITION0;
attribute vec4 aBLENDWEIGHT0;
attribute vec4 aBLENDINDICES0;
attribute vec3 aNORMAL0;
varying vec4 vLight;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    vec4 n = vec4(aNORMAL0, 0.0);
    float weights[4];
    weights[0] = aBLENDWEIGHT0.x;
    weights[1] = aBLENDWEIGHT0.y;
    weights[2] = aBLENDWEIGHT0.z;
    weights[3] = 1.0 - aBLENDWEIGHT0.x - aBLENDWEIGHT0.y - aBLENDWEIGHT0.z;
    vec4 world = vec4(0.0, 0.0, 0.0, 1.0);
    vec3 normal = vec3(0.0);
    for (int k = 0; k < 4; ++k)
    {
        int row = 10 + 3 * int(aBLENDINDICES0[k] + 0.5);
        world.xyz += weights[k] * vec3(dot(vsC[row], p), dot(vsC[row + 1], p), dot(vsC[row + 2], p));
        normal += weights[k] * vec3(dot(vsC[row], n), dot(vsC[row + 1], n), dot(vsC[row + 2], n));
    }
    gl_Position = d3dClip(vec4(dot(vsC[0], world), dot(vsC[1], world), dot(vsC[2], world), dot(vsC[3], world)));
    float lambert = max(dot(normalize(normal), -normalize(vsC[4].xyz)), 0.0);
    vLight = vec4((vsC[6].rgb + vsC[5].rgb * lambert) * vsC[7].rgb * vsC[8].rgb, vsC[8].a);
}
