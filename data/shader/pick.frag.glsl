#version 120
// An object in the pick colour (c0).
void main()
{
    gl_FragColor = psC[0];
}
