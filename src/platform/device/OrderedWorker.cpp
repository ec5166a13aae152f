/*
 * Passes each job through a one-thread pool and posts it back to the asking thread; ticket and
 * closures share the job, whose abandoned flag is checked at both stops.
 */
#include "platform/device/OrderedWorker.h"

OrderedWorker::Ticket::Ticket(std::shared_ptr<Job> job)
    : m_job(std::move(job))
{
}

OrderedWorker::Ticket::~Ticket()
{
    abandon();
}

OrderedWorker::Ticket &OrderedWorker::Ticket::operator=(Ticket &&other) noexcept
{
    if (this != &other) {
        abandon();
        m_job = std::move(other.m_job);
    }
    return *this;
}

void OrderedWorker::Ticket::abandon()
{
    if (m_job) {
        m_job->abandoned = true;
        m_job->forgetHandler();
    }
}

OrderedWorker::OrderedWorker(const QString &name)
{
    m_thread.setMaxThreadCount(1);
    m_thread.setObjectName(name);
}

OrderedWorker::~OrderedWorker()
{
    // Clearing first leaves only the running job to wait for, and the wait keeps m_receiver alive
    // while that job posts to it.
    m_thread.clear();
    m_thread.waitForDone();
}

void OrderedWorker::start(std::shared_ptr<Job> job)
{
    m_thread.start([job = std::move(job), receiver = &m_receiver] {
        if (job->abandoned) {
            return;
        }
        job->produce();
        QMetaObject::invokeMethod(
            receiver,
            [job] {
                // Checked again, since the ticket may have gone while the job ran or its result
                // was queued.
                if (!job->abandoned) {
                    job->handOver();
                }
            },
            Qt::QueuedConnection);
    });
}
