#version 120
// Light shafts: the blurred mask (s0) sampled along the line towards the sun's place on the
// screen, each step weaker by the decay (c8), weighted (c7) over a length set by the density
// (c6), the sum scaled by the exposure (c9) and added over the scene. The sun is
// where the light comes from: the camera (c4) against the light's direction (c5), projected
// by the view-projection (c0-c3, rows). A sun behind the camera casts no shafts.
varying vec2 vUV;

void main()
{
    vec4 sun = vec4(psC[4].xyz - psC[5].xyz * 10000.0, 1.0);
    vec4 clip = sun.x * psC[0] + sun.y * psC[1] + sun.z * psC[2] + sun.w * psC[3];
    if (clip.w <= 0.0)
    {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec2 sunUV = vec2(clip.x / clip.w * 0.5 + 0.5, 0.5 - clip.y / clip.w * 0.5);
    vec2 stride = (vUV - sunUV) * psC[6].x / 24.0;
    vec2 uv = vUV;
    float decay = 1.0;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 24; ++i)
    {
        uv -= stride;
        sum += texture2D(s0, uv).rgb * decay * psC[7].x;
        decay *= psC[8].x;
    }
    gl_FragColor = vec4(sum * psC[9].x, 1.0);
}
