/*
 * Checks the HTTP client against a local web server: how fields are encoded, which answers count
 * as failures, and when a request gives up. The fixture stores the one reply a test waits for, and
 * noteReply has to be called for each new request because it clears the reply before.
 */
#include "devserver/web/WebServer.h"
#include "support/Printers.h"
#include "support/TestDevice.h"
#include "support/TestProcess.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Delivery = devserver::WebResponse::Delivery;

class Http : public testing::Test
{
protected:
    HttpRequest::Handler noteReply()
    {
        m_reply.reset();
        // A missing body is noted as "failed", while reply() says "no reply" if the handler was
        // never called, so the two cannot be confused.
        return [this](const auto &body) { m_reply = body.value_or("failed"); };
    }

    QByteArray reply()
    {
        return waitUntil([this] { return hasReply(); }) ? *m_reply : "no reply";
    }
    bool hasReply() const { return m_reply.has_value(); }

    devserver::WebServer web;
    TestDevice device;

private:
    std::optional<QByteArray> m_reply;
};

TEST_F(Http, SendsFieldsUnharmedToANameUnderLocalhost)
{
    web.serve("/page", "hello");
    // Plus signs, ampersands, equals signs and percent signs have a meaning of their own in an
    // encoded form, so each would be damaged if it were sent bare.
    const FormFields fields{{"text", "a+b c&d=é%"}};
    // The handle has to be kept until the reply is there, since dropping it abandons the request.
    const auto request =
        device.http().post(HttpClient::withQuery(web.address("/page"), {{"q", "1+1"}}), fields, noteReply());

    EXPECT_EQ(reply(), "hello");
    const devserver::WebRequest received = web.requests().last();
    EXPECT_EQ(received.fields, Value::Record({{"q", "1+1"}, {"text", "a+b c&d=é%"}}));
    EXPECT_EQ(received.headers["host"], "www.localhost:" + QByteArray::number(web.port()));
}

TEST_F(Http, FailsOnErrorsOtherSchemesAndEndlessBodies)
{
    const QUrl file = QUrl::fromLocalFile(sourcePath("packages.txt"));
    web.respond("/hang-up", {.delivery = Delivery::HangUp});
    // A redirect must not lead from HTTP to a local file, even though the file exists and could be
    // read.
    web.respond("/to-file", {.status = 302, .headers = {{"Location", file.toEncoded()}}});
    web.serveEndless("/endless", QByteArray(1 << 20, 'x'));
    for (const QUrl &address : {file, QUrl("data:,text"), web.address("/missing"), web.address("/hang-up"),
                                web.address("/to-file"), web.address("/endless")}) {
        const auto request = device.http().get(address, noteReply());
        EXPECT_EQ(reply(), "failed") << address.toString().toStdString();
    }
}

TEST_F(Http, GivesUpOnASilentServerButSaysNothingOnceAbandoned)
{
    web.respond("/silent", {.delivery = Delivery::Never});
    auto request = device.http().get(web.address("/silent"), noteReply());
    device.clock().advance(HttpClient::TIME_OUT);
    EXPECT_EQ(reply(), "failed");

    request = device.http().get(web.address("/silent"), noteReply());
    // Dropping the handle withdraws the handler, so not even the time-out is reported.
    request.reset();
    device.clock().advance(HttpClient::TIME_OUT);
    processEvents();
    EXPECT_FALSE(hasReply());
}

TEST(WebAddress, IsHttpUnlessItNamesAnotherScheme)
{
    const std::pair<const char *, const char *> cases[] = {
        {" example.org/a ", "http://example.org/a"},
        {"www.localhost:8080/a", "http://www.localhost:8080/a"},
        {"httpd.example.org", "http://httpd.example.org"},
        {"HTTPS://example.org", "https://example.org"},
        {"example.org/?a=%20&b=%u0141", "http://example.org/?a=%20&b=%25u0141"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto &[text, address] : cases) {
        // A refused address has no value and is compared as an empty text.
        EXPECT_EQ(network::webAddress(text).value_or(QUrl()).toEncoded(), address) << text;
    }
}
