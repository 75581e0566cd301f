/*
 * Draws OpenGL without a display by binding an OSMesa context to a pixel buffer on the heap.
 * Creation leaves the new context current, and the read-back functions that call GL work on
 * whichever context is current, so a caller with several must switch before reading. The surface
 * callbacks wrap the same create and destroy calls and find their record through the user pointer.
 * The record owns its context until the destroy callback or the release function frees it.
 */
#include "common/headless_gl.h"

#include <GL/osmesa.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A program that links the vendor-neutral GL library ahead of OSMesa sends every gl* call to a
// dispatcher that knows nothing of OSMesa contexts: nothing is drawn and glGetString answers
// null. Detect that once a context is current and say how to fix the link.
int HeadlessGL_DispatchReaches() {
    // Only meaningful with a context current: without one, null would say nothing about the link.
    int result = glGetString(GL_VERSION) != nullptr ? 1 : 0;
    if (result == 0) {
        std::fprintf(stderr, "headless GL: gl* calls do not reach OSMesa; link libOSMesa before libOpenGL/libGLX\n");
    }
    return result;
}

}  // namespace

HeadlessGL* HeadlessGL_Create(int width, int height) {
    HeadlessGL* result = nullptr;
    if (width > 0 && height > 0) {
        // Name and value pairs, ended by the final 0. Neither a stencil nor an accumulation buffer
        // is requested.
        const int attributes[] = {OSMESA_FORMAT, OSMESA_RGBA, OSMESA_DEPTH_BITS, 24, OSMESA_STENCIL_BITS, 0,
                                  OSMESA_ACCUM_BITS, 0, 0};
        OSMesaContext context = OSMesaCreateContextAttribs(attributes, nullptr);
        if (context == nullptr) {
            // Older OSMesa builds lack the attribute form.
            context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        }
        if (context != nullptr) {
            // Widened before multiplying, so large sizes do not overflow int. 640 x 480 needs
            // 1228800 bytes.
            size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
            unsigned char* pixels = static_cast<unsigned char*>(std::calloc(bytes, 1));
            // The order matters: the buffer must exist before it is bound, and the dispatch check
            // needs the binding. The first failure skips the rest.
            if (pixels != nullptr && OSMesaMakeCurrent(context, pixels, GL_UNSIGNED_BYTE, width, height) &&
                HeadlessGL_DispatchReaches()) {
                result = new HeadlessGL{context, width, height, pixels};
            } else {
                // The context may already be bound to the buffer when only the dispatch check
                // failed, so it is unbound before both are released. Freeing a null buffer does
                // nothing.
                OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
                std::free(pixels);
                OSMesaDestroyContext(context);
            }
        }
    }
    return result;
}

void HeadlessGL_Destroy(HeadlessGL* gl) {
    if (gl != nullptr) {
        OSMesaContext context = static_cast<OSMesaContext>(gl->context);
        // Unbinds only if this context is the current one, so destroying it leaves another current
        // context in place. The buffer is freed last because the context renders into it.
        if (OSMesaGetCurrentContext() == context) {
            OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        }
        OSMesaDestroyContext(context);
        std::free(gl->pixels);
        delete gl;
    }
}

int HeadlessGL_MakeCurrent(HeadlessGL* gl) {
    int result = 0;
    if (gl != nullptr) {
        result = OSMesaMakeCurrent(static_cast<OSMesaContext>(gl->context), gl->pixels, GL_UNSIGNED_BYTE,
                                   gl->width, gl->height) ? 1 : 0;
    }
    return result;
}

HeadlessPixel HeadlessGL_PixelRead(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glFinish();
    // Keeps padding out of the packed rows. The setting stays in the current context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return HeadlessPixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::vector<uint8_t> HeadlessGL_FrameRead(int width, int height) {
    std::vector<uint8_t> frame;
    if (width > 0 && height > 0) {
        // Must be sized first: glReadPixels writes through the raw pointer and knows nothing of
        // the vector's length. A size that is not positive returns an empty frame.
        frame.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    }
    return frame;
}

// Looks up a pixel in a frame already read, so no context is needed. With width 10, pixel (3, 2)
// starts at (2 * 10 + 3) * 4 = 92. The x < width test stops a read from running into the next row,
// and the frame's size bounds y. Outside the frame the result is all zeros.
HeadlessPixel HeadlessGL_FramePixel(const std::vector<uint8_t>& frame, int width, int x, int y) {
    HeadlessPixel pixel{0, 0, 0, 0};
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    if (x >= 0 && y >= 0 && x < width && at + 4 <= frame.size()) {
        pixel = HeadlessPixel{frame[at], frame[at + 1], frame[at + 2], frame[at + 3]};
    }
    return pixel;
}

namespace {

int Surface_ContextCreate(void* user) {
    HeadlessSurface* host = static_cast<HeadlessSurface*>(user);
    host->createCount++;
    // A repeated create replaces the earlier context instead of leaking it. The count above
    // includes attempts that fail.
    HeadlessGL_Destroy(host->gl);
    host->gl = HeadlessGL_Create(host->width, host->height);
    return host->gl != nullptr ? 1 : 0;
}

void Surface_BuffersSwap(void* user) {
    HeadlessSurface* host = static_cast<HeadlessSurface*>(user);
    host->swapCount++;
    if (host->gl != nullptr) {
        // There is no second buffer to flip; finishing the commands completes the image in the
        // client buffer.
        glFinish();
    }
}

void Surface_ContextDestroy(void* user) {
    HeadlessSurface* host = static_cast<HeadlessSurface*>(user);
    host->destroyCount++;
    HeadlessGL_Destroy(host->gl);
    // Cleared so that a later destroy or release finds null and does nothing.
    host->gl = nullptr;
}

}  // namespace

SceneSurface* HeadlessGL_Surface(HeadlessSurface* host, int width, int height) {
    // Clears the context pointer without destroying what it points at, so a host in use must be
    // released before it is set up again.
    std::memset(host, 0, sizeof(*host));
    host->width = width;
    host->height = height;
    host->surface.user = host;
    host->surface.contextCreate = Surface_ContextCreate;
    host->surface.buffersSwap = Surface_BuffersSwap;
    host->surface.contextDestroy = Surface_ContextDestroy;
    return &host->surface;
}

// Leaves destroyCount alone, so that count reflects callbacks only.
void HeadlessGL_SurfaceRelease(HeadlessSurface* host) {
    HeadlessGL_Destroy(host->gl);
    host->gl = nullptr;
}
