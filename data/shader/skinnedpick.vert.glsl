#version 120
// Skinned objects for picking: c0-c3 view-projection (transposed, as rows), from c10 the bone
// palette as in skinning.vert.glsl.
attribute vec4 aPOSITION0;
attribute vec4 aBLENDWEIGHT0;
attribute vec4 aBLENDINDICES0;

void main()
{
    vec4 p = vec4(aPOSITION0.xyz, 1.0);
    float weights[4];
    weights[0] = aBLENDWEIGHT0.x;
    weights[1] = aBLENDWEIGHT0.y;
    weights[2] = aBLENDWEIGHT0.z;
    weights[3] = 1.0 - aBLENDWEIGHT0.x - aBLENDWEIGHT0.y - aBLENDWEIGHT0.z;
    vec4 world = vec4(0.0, 0.0, 0.0, 1.0);
    for (int k = 0; k < 4; ++k)
    {
        int row = 10 + 3 * int(aBLENDINDICES0[k] + 0.5);
        world.xyz += weights[k] * vec3(dot(vsC[row], p), dot(vsC[row + 1], p), dot(vsC[row + 2], p));
    }
    gl_Position = d3dClip(vec4(dot(vsC[0], world), dot(vsC[1], world), dot(vsC[2], world), dot(vsC[3], world)));
}
