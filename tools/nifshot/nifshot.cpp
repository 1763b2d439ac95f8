// Renders a NIF file headless on the OpenGL device and writes the picture as PNG.
//
//   nifshot [--light] [--volumes] [--time SECONDS] [--size WxH] [--shaders DIR] <input.nif> <output.png>
#include "tools/nifshot/NifShot.h"

int main(int argc, char** argv)
{
    return nifshot::Run(argc, argv);
}
