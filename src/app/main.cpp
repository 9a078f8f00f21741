/*
 * Hands RunApp the arguments after the program name and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return app::RunApp({argv + 1, argv + argc});
}
