#pragma once

#include <QUrl>

#include "shell/logic/dialogs/SupportRequest.h"

namespace zentaro {

// The request as the address the desktop opens: the support web form with the values in its
// query, or a mail to the support address with the subject and a body of product lines. Every
// value is percent-encoded, so a subject with "&", "#" or "+" arrives as typed.
QUrl SupportFormUrl(const SupportRequest& request);
QUrl SupportMailUrl(const SupportRequest& request);

}  // namespace zentaro
