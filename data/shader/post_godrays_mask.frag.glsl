#version 120
// What can shine: the scene (s1) where the depth map (s0) shows nothing in front of the far
// plane (the sky), black elsewhere.
varying vec2 vUV;

void main()
{
    float z = texture2D(s0, vUV).r;
    vec3 scene = texture2D(s1, vUV).rgb;
    gl_FragColor = vec4(scene * step(0.9999, z), 1.0);
}
