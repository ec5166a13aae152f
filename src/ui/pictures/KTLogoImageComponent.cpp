/*
 * Loads a company's picture in two steps: setType requests the bytes, and onFetched hands them to
 * the decoder, whose callback fills the view. m_request and m_decoding hold the step under way,
 * and loading is derived from them, so their order matters.
 */
#include "ui/pictures/KTLogoImageComponent.h"

#include "common/AppContext.h"
#include "ui/UiContext.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

static_assert(KTLogoImageComponent::CompanyLogo == Constants::COMPANY_KTIMAGE
              && KTLogoImageComponent::Banner == Constants::BANNER_KTIMAGE
              && KTLogoImageComponent::Marketing == Constants::MARKETING_KTIMAGE);

namespace {

/// The service keeps the logo of one company under another's number.
constexpr double COMPANY_WITH_BORROWED_LOGO = 2;
constexpr double COMPANY_THAT_LENDS_LOGO = 1024;

} // namespace

KTLogoImageComponent::KTLogoImageComponent(QQuickItem *parent)
    : PictureView(parent)
{
    alignLeft();
}

QUrl KTLogoImageComponent::address(const AppContext &oslObj, int type)
{
    double company = oslObj.invocation().companyID;
    // Type 1 for company 2 asks for company 1024; a banner for company 2 still asks for 2.
    if (company == COMPANY_WITH_BORROWED_LOGO && type == CompanyLogo) {
        company = COMPANY_THAT_LENDS_LOGO;
    }
    const QString kind = QString::number(type);
    FormFields fields{{u"type"_s, kind}, {u"companyID"_s, Value(company).toText()}};

    const Value &versions = oslObj.roomProperties().imageVersion;
    // A list is read at the type's number, anything else by its text; a version that counts as
    // false is left out.
    if (const Value version = versions.isList() ? versions.at(type) : versions[kind]; version.toBool()) {
        fields.append({u"version"_s, version.toText()});
    }
    if (type == Banner || type == Marketing) {
        fields.append({u"roomID"_s, Value(oslObj.room().roomID).toText()});
    }
    return HttpClient::withQuery(QUrl(oslObj.serviceURL() + u"/get_image.php"_s), fields);
}

void KTLogoImageComponent::setType(int type)
{
    m_type = type;
    emit typeChanged();
    // Needs an object that belongs to a QML engine; without one qmlEngine gives null.
    const AppContext &oslObj = UiContext::of(*qmlEngine(this)).oslObj();
    m_decoding.reset();
    m_request = oslObj.http().get(address(oslObj, type),
                                  [this](const std::optional<QByteArray> &body) { onFetched(body); });
    emit loadingChanged();
}

void KTLogoImageComponent::onFetched(const std::optional<QByteArray> &body)
{
    AppContext &oslObj = UiContext::of(*qmlEngine(this)).oslObj();
    // A form is never wider than the screen, whichever way the screen is turned.
    const QSize screen = oslObj.device().screen().mainScreenBounds().size();
    const QSize shown(std::max(screen.width(), screen.height()),
                      static_cast<int>(std::lround(oslObj.constants().getDPIBasedValue(SHOWN_HEIGHT))));
    // A body that failed to come is decoded as empty bytes, so it takes the same path.
    m_decoding = oslObj.device().pictures().decode(
        {body.value_or(QByteArray()), shown, PictureRequest::Fit::Inside}, [this](const Picture &picture) {
            m_decoding.reset();
            setImage(picture.image);
            emit loadingChanged();
        });
    // Released only after m_decoding is set, so loading stays true between the steps.
    m_request.reset();
}
