/*
 * Hands the arguments to RunVeltrano() and returns its exit status.
 */
#include "shell/VeltranoApplication.h"

int main(int argc, char** argv)
{
    return RunVeltrano(argc, argv);
}
