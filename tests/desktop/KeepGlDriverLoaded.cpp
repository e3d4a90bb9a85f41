// The GL driver is loaded and unloaded with each display connection, and what it keeps until the
// process ends is then reported from an unknown module. Kept loaded, it is reported by name and
// the leak checker's suppressions (lsan.supp) cover it.

#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool s_driverKept = [] {
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0", "libGLX_mesa.so.0"})
        dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

} // namespace
