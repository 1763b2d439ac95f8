/*
 * Passes the command line to envshot::Run, whose result becomes the exit code.
 */
#include "tools/envshot/EnvShot.h"

int main(int argc, char** argv)
{
    return envshot::Run(argc, argv);
}
