// The desktop links Debian's compiled stb (libstb.a); the browser build compiles the
// implementations its headers carry, once, here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
