/* A stand-in libXinerama.so.1 for the tests: Wine asks Xinerama for the
 * monitor layout when the X server has no RandR, and this one answers
 * with the heads named in CORVELLE_HEADS, "WxH+X+Y" joined by commas,
 * first the primary, e.g. "1280x1024+0+0,1280x1024+1280+0". Without the
 * variable it reports no Xinerama, so Wine sees one screen. */
#include <stdlib.h>

typedef struct _XDisplay Display;
typedef int Bool;

typedef struct {
    int screen_number;
    short x_org, y_org, width, height;
} XineramaScreenInfo;

static int parse_heads(XineramaScreenInfo* out, int capacity) {
    const char* text = getenv("CORVELLE_HEADS");
    int count = 0;
    while (text && *text && count < capacity) {
        char* end;
        long w = strtol(text, &end, 10);
        if (*end != 'x') return 0;
        long h = strtol(end + 1, &end, 10);
        if (*end != '+' && *end != '-') return 0;
        long x = strtol(end, &end, 10);
        if (*end != '+' && *end != '-') return 0;
        long y = strtol(end, &end, 10);
        if (w <= 0 || h <= 0) return 0;
        if (out) {
            out[count].screen_number = count;
            out[count].x_org = (short)x;
            out[count].y_org = (short)y;
            out[count].width = (short)w;
            out[count].height = (short)h;
        }
        ++count;
        if (*end == ',') ++end;
        else if (*end) return 0;
        text = end;
    }
    return count;
}

Bool XineramaQueryExtension(Display* display, int* event_base, int* error_base) {
    (void)display;
    *event_base = 0;
    *error_base = 0;
    return parse_heads(NULL, 64) > 0;
}

int XineramaQueryVersion(Display* display, int* major, int* minor) {
    (void)display;
    *major = 1;
    *minor = 1;
    return 1;
}

Bool XineramaIsActive(Display* display) {
    (void)display;
    return parse_heads(NULL, 64) > 0;
}

/* The caller frees the list with XFree, which is free(). */
XineramaScreenInfo* XineramaQueryScreens(Display* display, int* number) {
    (void)display;
    XineramaScreenInfo heads[64];
    int count = parse_heads(heads, 64);
    *number = 0;
    if (count <= 0) return NULL;
    XineramaScreenInfo* list = malloc(sizeof heads[0] * (size_t)count);
    if (!list) return NULL;
    for (int i = 0; i < count; ++i) list[i] = heads[i];
    *number = count;
    return list;
}
