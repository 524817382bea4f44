#pragma once

// The sizing rule of the main window, in twips (1/1440 inch), as single-precision
// values: the window is kept at or above a minimum outer size, the text box takes
// the room the window gives, and the frame sits directly below the text box.

namespace kbc::sizing {

inline constexpr float kTwipsPerPixel = 15.0f;
inline constexpr float kMinimumWidth = 7500.0f;
inline constexpr float kMinimumHeight = 6000.0f;
inline constexpr float kWidthReserve = 600.0f;
inline constexpr float kHeightReserve = 3000.0f;

struct WindowLayout {
    float windowWidth;  // the outer size after the minimum is enforced
    float windowHeight;
    float textBoxWidth;
    float textBoxHeight;
};

WindowLayout layoutForWindow(float outerWidth, float outerHeight, float textBoxLeft);
float frameTopFor(float textBoxTop, float textBoxHeight);

constexpr float twipsFromPixels(int pixels) { return float(pixels) * kTwipsPerPixel; }
int pixelsFromTwips(float twips);

} // namespace kbc::sizing
