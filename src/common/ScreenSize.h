#pragma once

class ScreenFacts;

namespace ScreenSize {

/// The density class over 160.
double FACTOR(const ScreenFacts &screen);

/// Whether the stage, as it is now, measures more than six inches across.
bool IS_TABLET(const ScreenFacts &screen);

} // namespace ScreenSize
