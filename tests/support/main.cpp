/*
 * Lets GoogleMock take its flags, prepares the environment before the Application is made, then
 * runs the tests.
 */
#include "platform/device/Application.h"
#include "support/TestProcess.h"

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    prepareTestProcess();
    const Application application(argc, argv);
    return RUN_ALL_TESTS();
}
