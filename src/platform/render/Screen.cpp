/*
 * Keeps one process-wide record of screen size, density and platform, which the static setters
 * overwrite and the static getters read.
 */
#include "platform/render/Screen.h"

namespace Platform {
namespace {
struct ScreenState {
    int width = 1136;
    int height = 640;
    float dpi = 0;
    PlatformId platform = PlatformId::Desktop;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}
PlatformId Screen::Platform() {
    return State().platform;
}
void Screen::Set(int width, int height, float dpi) {
    // Sizes below 1 become 1, so dividing by either is defined: Set(0, 640, -1) stores 1, 640 and
    // 0.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
    State().dpi = dpi > 0 ? dpi : 0;
}
void Screen::SetPlatform(PlatformId id) {
    State().platform = id;
}

}  // namespace Platform
