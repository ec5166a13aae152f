#pragma once

#include "screen/RfbBytes.h"
#include "screen/rfb/VNCConst.h"
#include "screen/vnc/VNCClient.h"
#include "screen/vnc/VNCScreen.h"
#include "support/ManualClock.h"
#include "support/Printers.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

/// A screen client that notes what it asks for and what it logs.
class ScreenClientFixture : public testing::Test
{
protected:
    static constexpr QRgb WHITE = 0xFFFFFFFF;
    static constexpr QRgb BLACK = 0xFF000000;
    static constexpr QRgb RED = 0xFFFF0000;
    static constexpr QRgb GREEN = 0xFF00FF00;
    static constexpr QRgb BLUE = 0xFF0000FF;

    ScreenClientFixture()
    {
        QObject::connect(&client, &VNCClient::logged, &client, [this](const QString &line) { log += line; });
        QObject::connect(&client, &VNCClient::fullImageWanted, &client, [this] { ++fullImagesWanted; });
        QObject::connect(&client, &VNCClient::tightStatusWanted, &client,
                         [this](qint32 index) { statesWanted += index; });
    }

    /// Starts a share that draws every message at once.
    void start(QSize size, int bitsPerPixel = 32)
    {
        client.connect({size, bitsPerPixel});
        client.vncData({}, false, 1);
        log.clear();
    }

    void send(const QByteArray &message, qint32 updateIndex = 0)
    {
        client.vncData(message, true, updateIndex);
        finishReading();
    }
    /// Lets the client read what it reads in later turns of the event loop.
    void finishReading()
    {
        while (client.isReading()) {
            QCoreApplication::processEvents();
        }
    }
    void draw(const QByteArray &rectangle) { send(rfbbytes::update({rectangle})); }
    QList<QRgb> shown() const { return rfbbytes::pixelsOf(client.screen()->screenData()); }

    ManualClock clock;
    VNCClient client{clock};
    QStringList log;
    int fullImagesWanted = 0;
    QList<qint32> statesWanted;
};
