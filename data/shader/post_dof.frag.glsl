#version 120
// Depth of field: the blurred scene (s0) over the sharp one, as opaque as the point is out of
// focus. The depth map (s1) holds projected depth; the inverse view-projection (c0-c3, rows)
// turns it back into a world point, whose distance from the camera (c4) is compared with the
// focus distance (c5) and the half focus area (c6), fading in over the near (c7) and far (c8)
// distances up to the maximum blur (c9).
varying vec2 vUV;

void main()
{
    float z = texture2D(s1, vUV).r;
    vec4 ndc = vec4(vUV.x * 2.0 - 1.0, 1.0 - vUV.y * 2.0, z, 1.0);
    vec4 w = ndc.x * psC[0] + ndc.y * psC[1] + ndc.z * psC[2] + ndc.w * psC[3];
    float d = distance(w.xyz / w.w, psC[4].xyz);
    float focus = psC[5].x;
    float halfArea = psC[6].x;
    float nearBlur = clamp((focus - halfArea - d) / max(psC[7].x, 1.0), 0.0, 1.0);
    float farBlur = clamp((d - focus - halfArea) / max(psC[8].x, 1.0), 0.0, 1.0);
    float blur = max(nearBlur, farBlur) * psC[9].x;
    gl_FragColor = vec4(texture2D(s0, vUV).rgb, clamp(blur, 0.0, 1.0));
}
