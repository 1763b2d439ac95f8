#version 120
// The outline texture over the frame: its red in the selection colour (c0), its green in
// the hover colour (c1); the outline's strength is the blend's alpha.
varying vec2 vUV;

void main()
{
    vec4 outline = texture2D(s0, vUV);
    vec3 colour = psC[0].rgb * outline.r + psC[1].rgb * outline.g;
    float strength = clamp(outline.r + outline.g, 0.0, 1.0);
    gl_FragColor = vec4(strength > 0.0 ? colour / strength : colour, strength);
}
