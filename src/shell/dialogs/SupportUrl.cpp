/*
 * Turns a support request into an address for the desktop to open. Both public functions only
 * choose the address and the fields, and WithQuery does the encoding for both.
 */
#include "shell/dialogs/SupportUrl.h"

#include <QUrlQuery>
#include <utility>
#include <vector>

namespace zentaro {

namespace {

// The items keep their order in the query. The query goes in already encoded: a value "C++ & Co"
// becomes "C%2B%2B%20%26%20Co".
QUrl WithQuery(const QString& address, const std::vector<std::pair<QString, std::string>>& items) {
    QUrlQuery query;
    for (const auto& [key, value] : items) {
        query.addQueryItem(key, QString::fromStdString(value));
    }
    QUrl url(address);
    // QUrlQuery leaves "+" alone, which a web form reads as a blank.
    url.setQuery(query.toString(QUrl::FullyEncoded).replace("+", "%2B"), QUrl::StrictMode);
    return url;
}

}  // namespace

QUrl SupportFormUrl(const SupportRequest& request) {
    return WithQuery(SupportRequest::kFormAddress, {{"ts2", request.templateVersion},
                                                    {"vers", request.version},
                                                    {"db", request.database},
                                                    {"cat", request.category},
                                                    {"sub", request.subject},
                                                    {"os", request.system}});
}

QUrl SupportMailUrl(const SupportRequest& request) {
    // CR LF is the line break of a mailto body and travels as "%0D%0A". The body ends in a blank
    // line, below which the user writes.
    const std::string body = "Product info:\r\n4_PV:" + request.version + "\r\n5_TV:" + request.templateVersion +
                             "\r\n7_Db:" + request.database + "\r\n8_OS:" + request.system +
                             "\r\n9_Cat:" + request.category + "\r\n\r\nYour message:\r\n\r\n";
    return WithQuery(QString("mailto:") + SupportRequest::kMailAddress, {{"subject", request.subject}, {"body", body}});
}

}  // namespace zentaro
