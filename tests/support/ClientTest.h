#pragma once

#include "support/Printers.h"
#include "support/TestClient.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

/// The fixture of a test with one server and one client. The client has not opened a link yet.
class ClientTest : public testing::Test
{
protected:
    explicit ClientTest(const ClientOptions &options = {})
        : client(server, options)
    {
    }

    /// Each of these returns when the client has handled the news.
    void setKey(const QString &key, const Value &value)
    {
        server.room().state().set(key, value);
        client.sync();
    }

    void removeKey(const QString &key)
    {
        server.room().state().remove(key);
        client.sync();
    }

    void call(const QString &name, const Value::List &arguments = {})
    {
        server.media().callAll(name, arguments);
        client.sync();
    }

    /// The arguments of each call of that name that the client has sent so far.
    QList<Value::List> sent(const QString &name)
    {
        client.sync();
        return server.media().calls(name);
    }

    devserver::Server server;
    TestClient client;
    Window &window = client.window;
};
