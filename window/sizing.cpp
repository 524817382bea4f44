#include "window/sizing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kbc::sizing {

WindowLayout layoutForWindow(float outerWidth, float outerHeight, float textBoxLeft)
{
    const float windowWidth = std::max(outerWidth, kMinimumWidth);
    const float windowHeight = std::max(outerHeight, kMinimumHeight);
    return {windowWidth - textBoxLeft - kWidthReserve, windowHeight - kHeightReserve};
}

float frameTopFor(float textBoxTop, float textBoxHeight) { return textBoxTop + textBoxHeight; }

namespace {

// Half-open spans [from, to) that share at least one pixel.
bool overlap(int from1, int to1, int from2, int to2) { return from1 < to2 && from2 < to1; }

QRect flipped(const QRect& r) { return {r.top(), r.left(), r.height(), r.width()}; }

// Moves each place right as far as the grown places left of it on its row need.
// Whatever pushes a control starts further left in the design, so in that order
// each control is placed before the ones it pushes.
void pushRight(const QList<QRect>& design, QList<QRect>& places)
{
    QList<qsizetype> order(design.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [&](qsizetype i) { return design[i].left(); });
    for (const qsizetype b : order) {
        for (qsizetype a = 0; a < design.size(); ++a) {
            const int gap = design[b].left() - (design[a].left() + design[a].width());
            const bool sameRow = overlap(design[a].top(), design[a].top() + design[a].height(), design[b].top(),
                                         design[b].top() + design[b].height());
            if (gap >= 0 && sameRow)
                places[b].moveLeft(std::max(places[b].left(), places[a].left() + places[a].width() + gap));
        }
    }
}

} // namespace

GrownPlaces grownPlaces(const QList<Control>& controls)
{
    QList<QRect> design;
    QList<QRect> places;
    for (const Control& control : controls) {
        design.append(control.design);
        places.append(QRect(control.design.topLeft(), control.design.size().expandedTo(control.needed)));
    }
    pushRight(design, places);
    // Down is right with the axes swapped.
    QList<QRect> flippedDesign;
    QList<QRect> flippedPlaces;
    for (qsizetype i = 0; i < design.size(); ++i) {
        flippedDesign.append(flipped(design[i]));
        flippedPlaces.append(flipped(places[i]));
    }
    pushRight(flippedDesign, flippedPlaces);

    GrownPlaces grown{{}, QSize(0, 0)};
    for (qsizetype i = 0; i < design.size(); ++i) {
        const QRect place = flipped(flippedPlaces[i]);
        grown.places.append(place);
        grown.growth = grown.growth.expandedTo(
            QSize(place.left() + place.width() - design[i].left() - design[i].width(),
                  place.top() + place.height() - design[i].top() - design[i].height()));
    }
    return grown;
}

int pixelsFromTwips(float twips) { return int(std::lround(twips / kTwipsPerPixel)); }

} // namespace kbc::sizing
