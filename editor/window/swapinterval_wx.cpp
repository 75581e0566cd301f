// The swap interval through GLX, in a file of its own: the X11 headers' macros stay away from
// the toolkit's. Debian's wxWidgets draws through GLX (its EGL canvas is not built).
#include <GL/glx.h>

#include <cstring>

#include "window/pacing_wx.h"

namespace {

typedef void (*SwapIntervalExt)(Display*, GLXDrawable, int);
typedef int (*SwapIntervalMesa)(unsigned int);
typedef int (*SwapIntervalSgi)(int);

// The extension name appears as a whole word of the list.
int Offers(const char* list, const char* name) {
    int found = 0;
    size_t length = std::strlen(name);
    for (const char* p = list != nullptr ? std::strstr(list, name) : nullptr; p != nullptr && !found;
         p = std::strstr(p + length, name)) {
        found = (p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0');
    }
    return found;
}

void* Function(const char* name) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

int FramePacing_SwapIntervalSet(int interval) {
    int set = 0;
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (display != nullptr && drawable != 0) {
        const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
        if (Offers(extensions, "GLX_EXT_swap_control") && Function("glXSwapIntervalEXT") != nullptr) {
            reinterpret_cast<SwapIntervalExt>(Function("glXSwapIntervalEXT"))(display, drawable, interval);
            set = 1;
        } else if (Offers(extensions, "GLX_MESA_swap_control") && Function("glXSwapIntervalMESA") != nullptr) {
            set = reinterpret_cast<SwapIntervalMesa>(Function("glXSwapIntervalMESA"))(
                      static_cast<unsigned int>(interval)) == 0;
        } else if (interval > 0 && Offers(extensions, "GLX_SGI_swap_control") &&
                   Function("glXSwapIntervalSGI") != nullptr) {
            // The SGI form cannot turn the synchronisation off.
            set = reinterpret_cast<SwapIntervalSgi>(Function("glXSwapIntervalSGI"))(interval) == 0;
        }
    }
    return set;
}
