/*
 * Hands Device the test's own clock and store; a dpi of zero or less becomes TABLET_DPI, and an
 * empty store folder becomes the temporary one.
 */
#include "support/TestDevice.h"

TestDevice::TestDevice(const Options &options)
    : Device(manualClock, {options.osDescription, options.dpi > 0 ? options.dpi : TABLET_DPI,
                           options.storeFolder.isEmpty() ? folder.path() : options.storeFolder})
{
}
