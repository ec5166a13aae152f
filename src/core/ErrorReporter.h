#pragma once

#include "platform/device/HttpClient.h"
#include "platform/device/UncaughtError.h"

#include <vector>

class AppContext;

/// Sends the first few uncaught errors of a run to the support endpoint.
class ErrorReporter : public QObject
{
    Q_OBJECT

public:
    explicit ErrorReporter(AppContext &oslObj);

private:
    void onUncaughtError(const UncaughtError &error);

    AppContext &m_oslObj;
    std::vector<std::unique_ptr<HttpRequest>> m_reports;
};
