/*
 * Gathers log lines and writes them to the page in batches, so that a flood of lines does not
 * redraw it each time.
 */
#include "scripting/ui/LogBatch.h"

#include <QPlainTextEdit>

namespace zentaro {

namespace {
constexpr int kBatchMs = 100;
}  // namespace

LogBatch::LogBatch(QPlainTextEdit& page) : page_(page) {
    flushLater_.setSingleShot(true);
    flushLater_.setInterval(kBatchMs);
    // With the page as context, Qt drops the connection when the page is destroyed.
    QObject::connect(&flushLater_, &QTimer::timeout, &page_, [this] { Flush(); });
}

void LogBatch::Append(const QString& line) {
    pending_.append(line);
    // Lines at 0, 30 and 60 ms: the first shows at once, the second starts the timer, and both
    // later ones appear together at about 130 ms.
    if (!sinceFlush_.isValid() || sinceFlush_.elapsed() >= kBatchMs) {
        Flush();
    } else if (!flushLater_.isActive()) {
        flushLater_.start();
    }
}

void LogBatch::Flush() {
    flushLater_.stop();
    sinceFlush_.start();
    if (pending_.isEmpty()) {
        return;
    }
    page_.appendPlainText(pending_.join('\n'));
    pending_.clear();
    // Paints at once, without waiting for the event loop, which a running script may hold up.
    page_.viewport()->repaint();
}

void LogBatch::Clear() {
    flushLater_.stop();
    pending_.clear();
    page_.clear();
}

}  // namespace zentaro
