#version 120
// The shadow map's two channels: the depth from the light (0 near .. 1 far) and its square,
// which the scene shaders turn into a soft shadow.
varying vec4 vClip;

void main()
{
    float depth = vClip.z / vClip.w;
    gl_FragColor = vec4(depth, depth * depth, 0.0, 1.0);
}
