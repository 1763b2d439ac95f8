#version 120
// Horizon (c1) to zenith (c0) by the elevation of the ray from the dome's centre, darkened by
// the weather (c2.x) as the sky colour is: weather 1 halves it.
varying vec3 vModel;

void main()
{
    float elevation = clamp(vModel.z / max(length(vModel), 0.0001), 0.0, 1.0);
    vec3 sky = mix(psC[1].rgb, psC[0].rgb, elevation) * (1.0 - 0.5 * psC[2].x);
    gl_FragColor = vec4(sky, 1.0);
}
