#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

class QPlainTextEdit;

namespace zentaro {

// The lines of a log page that a run writes faster than the page can lay them out: the first at
// once, then those of every 100 ms together, and the rest once the events in progress have
// returned. Each batch is painted at once without taking the user's input.
class LogBatch {
public:
    explicit LogBatch(QPlainTextEdit& page);
    LogBatch(const LogBatch&) = delete;
    LogBatch& operator=(const LogBatch&) = delete;

    void Append(const QString& line);
    // Shows what waits; before the page is read or written otherwise.
    void Flush();
    // Drops what waits, and the page's text.
    void Clear();

private:
    QPlainTextEdit& page_;
    QStringList pending_;
    QElapsedTimer sinceFlush_;
    QTimer flushLater_;
};

}  // namespace zentaro
