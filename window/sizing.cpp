#include "window/sizing.h"

#include <algorithm>
#include <cmath>

namespace kbc::sizing {

WindowLayout layoutForWindow(float outerWidth, float outerHeight, float textBoxLeft)
{
    WindowLayout layout;
    layout.windowWidth = std::max(outerWidth, kMinimumWidth);
    layout.windowHeight = std::max(outerHeight, kMinimumHeight);
    layout.textBoxWidth = layout.windowWidth - textBoxLeft - kWidthReserve;
    layout.textBoxHeight = layout.windowHeight - kHeightReserve;
    return layout;
}

float frameTopFor(float textBoxTop, float textBoxHeight) { return textBoxTop + textBoxHeight; }

int pixelsFromTwips(float twips) { return int(std::lround(twips / kTwipsPerPixel)); }

} // namespace kbc::sizing
