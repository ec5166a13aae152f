/*
 * Gives jobs to a worker that runs them apart from the test, and checks the fate of their results
 * at two awkward moments: when the worker is destroyed with work under way, and when a handler
 * destroys the ticket it was called for. Handlers write to plain locals of the test, so each case
 * keeps those alive until events have been processed.
 */
#include "platform/device/OrderedWorker.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <semaphore>

using namespace Qt::StringLiterals;

TEST(OrderedWorker, NeverHandsOverAResultOnceTheWorkerIsGone)
{
    auto worker = std::make_unique<OrderedWorker>(u"Test"_s);
    std::binary_semaphore begun(0);
    std::binary_semaphore released(0);
    int handled = 0;
    const OrderedWorker::Ticket running = worker->run(
        [&] {
            begun.release();
            released.acquire();
            return 1;
        },
        [&](int) { ++handled; });
    const OrderedWorker::Ticket queued = worker->run([] { return 2; }, [&](int) { ++handled; });
    // Waits until the first job is really running, so the worker is destroyed with one job begun
    // and another behind it.
    begun.acquire();
    // The job must be let go before the reset, because a destructor that waits for it would
    // otherwise never return.
    released.release();

    worker.reset();
    // Gives a result that was already on its way the chance to arrive; without this the count
    // would be zero whatever the worker did.
    processEvents();

    EXPECT_EQ(handled, 0);
}

TEST(OrderedWorker, LetsGoOfAResultOnceHandedOverAlsoWhenTheHandlerEndsItsOwnTicket)
{
    OrderedWorker worker(u"Test"_s);
    // A weak pointer, so that the test itself doesn't keep the result alive.
    std::weak_ptr<int> kept;
    std::optional<OrderedWorker::Ticket> keptTicket;
    std::optional<OrderedWorker::Ticket> endedTicket;
    bool ended = false;
    keptTicket = worker.run([] { return std::make_shared<int>(1); },
                            [&](const std::shared_ptr<int> &result) { kept = result; });
    endedTicket = worker.run([] { return 2; },
                             [&](int) {
                                 // The handler goes on to use its captures after its ticket is
                                 // gone, so they have to survive the reset.
                                 endedTicket.reset();
                                 ended = true;
                             });

    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_TRUE(kept.expired()) << "The ticket still holds the result that it handed over.";
}
