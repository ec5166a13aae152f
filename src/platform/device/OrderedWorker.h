#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

/// Runs jobs on a thread of its own, one at a time and in the order asked, and hands each result to its
/// handler on the thread that asked, in a later turn of its event loop and in the same order.
///
/// Destroying the worker drops the jobs not yet begun and the results not yet handed over, and waits for the
/// job that runs.
class OrderedWorker
{
    struct Job;

public:
    /// One job asked for. Destroying it abandons the job: one not yet begun never runs, and the handler is
    /// never called.
    class Ticket
    {
    public:
        explicit Ticket(std::shared_ptr<Job> job);
        ~Ticket();
        Ticket(Ticket &&other) noexcept = default;
        Ticket &operator=(Ticket &&other) noexcept;
        Q_DISABLE_COPY(Ticket)

    private:
        void abandon();

        std::shared_ptr<Job> m_job;
    };

    /// The thread is named for what it does.
    explicit OrderedWorker(const QString &name);
    ~OrderedWorker();
    Q_DISABLE_COPY_MOVE(OrderedWorker)

    /// The work runs on the worker's thread; the handler, given its result, on this one. The handler may
    /// destroy the ticket.
    template <typename Work, typename Handler>
    [[nodiscard]] Ticket run(Work work, Handler handler)
    {
        using Result = std::invoke_result_t<Work &>;
        auto job = std::make_shared<TypedJob<Result>>();
        job->work = std::move(work);
        job->handler = std::move(handler);
        start(job);
        return Ticket(std::move(job));
    }

private:
    struct Job
    {
        virtual ~Job() = default;
        /// On the worker's thread.
        virtual void produce() = 0;
        /// On the asking thread, like everything that touches the handler.
        virtual void handOver() = 0;
        virtual void forgetHandler() = 0;

        std::atomic<bool> abandoned = false;
    };

    template <typename Result>
    struct TypedJob final : Job
    {
        void produce() override { result = std::exchange(work, nullptr)(); }
        /// The job lets go of the result and the handler here, since a ticket may outlive both by long.
        void handOver() override
        {
            const auto called = std::exchange(handler, nullptr);
            const std::optional<Result> given = std::exchange(result, std::nullopt);
            if (called) {
                called(*given);
            }
        }
        void forgetHandler() override { handler = nullptr; }

        std::function<Result()> work;
        std::function<void(const Result &)> handler;
        std::optional<Result> result;
    };

    void start(std::shared_ptr<Job> job);

    /// Receives the results on the thread that asked; those still on their way die with it.
    QObject m_receiver;
    /// One thread, so that the results come in the order asked and one job at a time holds its memory.
    QThreadPool m_thread;
};
