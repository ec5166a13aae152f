#pragma once

#include "platform/device/HttpClient.h"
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

public:
    enum Kind { CompanyLogo = 1, Banner = 2, Marketing = 3 };
    Q_ENUM(Kind)

    explicit KTLogoImageComponent(QQuickItem *parent = nullptr);

    static QUrl address(const AppContext &oslObj, int type);

    int type() const { return m_type; }
    void setType(int type);

signals:
    void typeChanged();

private:
    int m_type = 0;
    std::unique_ptr<HttpRequest> m_request;
};
