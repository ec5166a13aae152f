#pragma once

#include "platform/device/HttpClient.h"
#include "platform/device/PictureDecoder.h"
#include "ui/pictures/PictureView.h"

class AppContext;

/// A picture that the room's company has uploaded to the service. Its place stays empty while it loads and
/// when it cannot be had.
class KTLogoImageComponent : public PictureView
{
    Q_OBJECT
    QML_ELEMENT
    /// Every write loads the picture anew.
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
    /// The most that a form gives the picture, at 160 dpi; the picture is decoded no taller.
    Q_PROPERTY(double shownHeight READ shownHeight CONSTANT)
    /// The picture is on its way, or being decoded.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    enum Kind { CompanyLogo = 1, Banner = 2, Marketing = 3 };
    Q_ENUM(Kind)

    explicit KTLogoImageComponent(QQuickItem *parent = nullptr);

    static QUrl address(const AppContext &oslObj, int type);

    int type() const { return m_type; }
    void setType(int type);
    static double shownHeight() { return SHOWN_HEIGHT; }
    bool isLoading() const { return m_request != nullptr || m_decoding != nullptr; }

signals:
    void typeChanged();
    void loadingChanged();

private:
    static constexpr double SHOWN_HEIGHT = 44;

    void onFetched(const std::optional<QByteArray> &body);

    int m_type = 0;
    std::unique_ptr<HttpRequest> m_request;
    std::unique_ptr<PictureJob> m_decoding;
};
