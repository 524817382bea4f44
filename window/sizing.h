#pragma once

// The sizing rule of the main window, in twips (1/1440 inch), as single-precision
// values: the window is kept at or above a minimum outer size, the text box takes
// the room the window gives, and the frame sits directly below the text box.

#include <QList>
#include <QRect>

namespace kbc::sizing {

inline constexpr float kTwipsPerPixel = 15.0f;
inline constexpr float kMinimumWidth = 7500.0f;
inline constexpr float kMinimumHeight = 6000.0f;
inline constexpr float kWidthReserve = 600.0f;
inline constexpr float kHeightReserve = 3000.0f;

// The text box's size for an outer size, once the minimum is enforced.
struct WindowLayout {
    float textBoxWidth;
    float textBoxHeight;
};

WindowLayout layoutForWindow(float outerWidth, float outerHeight, float textBoxLeft);
float frameTopFor(float textBoxTop, float textBoxHeight);

constexpr float twipsFromPixels(int pixels) { return float(pixels) * kTwipsPerPixel; }

// A control as the design places it, in pixels, and the size its text needs now
// (another font, another scale, a translation).
struct Control {
    QRect design;
    QSize needed;
};

struct GrownPlaces {
    QList<QRect> places; // one for each control, in their order
    QSize growth;        // how much further right and down the controls reach than in the design
};

// Each control grows, never shrinks, to the size it needs, and keeps at least its
// design distance to every control left of it on its row and above it in its
// column: what sits right of or below a control that grew moves as far as needed.
// Where every design size is enough, every design place stays.
GrownPlaces grownPlaces(const QList<Control>& controls);
int pixelsFromTwips(float twips);

} // namespace kbc::sizing
