#pragma once

#include <functional>
#include <string>
#include <utility>

class QListWidget;
class QPlainTextEdit;

namespace zentaro {

class CatalogSession;

// What a catalogue window shows of its session: the table list as tick boxes that tick the
// session's tables, and the log. The window is told of every change and kept painted while the
// session works.
class CatalogSessionView {
public:
    // The session's table list.
    struct Tables {
        std::function<int()> count;
        std::function<std::string(int)> text;
        std::function<bool(int)> ticked;
        std::function<void(int, bool)> setTicked;
    };

    // With remakeChangedTables the list is made again when its tables change at the same count
    // (an owners list changes them).
    CatalogSessionView(QListWidget& list, bool remakeChangedTables);

    template <class FrontEnd>
    void Attach(FrontEnd& frontEnd, std::function<std::string(int)> text, std::function<void()> onChanged) {
        Attach(frontEnd, frontEnd.ProcessEvents,
               Tables{[&frontEnd] { return frontEnd.TableCount(); }, std::move(text),
                      [&frontEnd](int i) { return frontEnd.IsTicked(i); },
                      [&frontEnd](int i, bool on) { frontEnd.SetTicked(i, on); }},
               std::move(onChanged));
    }
    void Attach(CatalogSession& session, std::function<void()>& processEvents, Tables tables,
                std::function<void()> onChanged);
    // Leaves the session without the window; for the window's destructor.
    void Detach();

    const CatalogSession& Session() const { return *session_; }
    // Shows the session's tables in the list and its log in the memo.
    void Show(QPlainTextEdit& log);

private:
    QListWidget& list_;
    bool remakeChangedTables_;
    CatalogSession* session_ = nullptr;
    std::function<void()>* processEvents_ = nullptr;
    Tables tables_;
    bool filling_ = false;
};

}  // namespace zentaro
