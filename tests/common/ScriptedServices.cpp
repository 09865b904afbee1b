/*
 * Replaces message boxes, file dialogs and the launcher with fakes that record each request and
 * return at once. Boxes and dialogs use up their queued answers first in, first out, and fall back
 * to a default when the queue is empty. The launcher has no queue: it returns the same set result
 * for each call until that is changed.
 */
#include "ScriptedServices.h"

#include "WinTypes.h"

namespace zv::test {

QStringList CScriptedMessageBoxes::Texts() const {
    QStringList texts;
    for (const Shown& s : m_shown) texts << s.text;
    return texts;
}

// A queued answer is returned as it is, without checking that the box has such a button. Show and
// Intercept share one queue, so answers must follow the order of both kinds of box together.
int CScriptedMessageBoxes::Show(QWidget*, const QString& text, const QString& caption, unsigned type) {
    m_shown.push_back({QStringLiteral("MessageBox"), text, caption, type});
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // The mask strips icon and default-button flags, so MB_YESNO combined with an icon still
    // answers IDYES. Kinds not listed, such as MB_OKCANCEL, end at IDOK.
    const unsigned kind = type & MB_TYPEMASK;
    if (kind == MB_YESNO || kind == MB_YESNOCANCEL) return IDYES;
    if (kind == MB_ABORTRETRYIGNORE) return IDABORT;
    if (kind == MB_RETRYCANCEL) return IDRETRY;
    return IDOK;
}

std::optional<int> CScriptedMessageBoxes::Intercept(const QString& kind, const QString& text,
                                                    const QString& caption) {
    m_shown.push_back({kind, text, caption, 0});
    // No value tells the caller that the box was not intercepted; it is recorded all the same.
    if (m_answers.empty()) return std::nullopt;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QStringList CScriptedFileDialogs::Next() {
    if (m_answers.empty()) return {};
    QStringList answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString CScriptedFileDialogs::GetOpenFileName(QWidget*, const QString& caption, const QString& folder,
                                              const QString& filter) {
    m_asked.push_back({QStringLiteral("open"), caption, folder, filter});
    // value(0) gives an empty text for an empty list, so an unscripted dialog counts as cancelled.
    return Next().value(0);
}

QStringList CScriptedFileDialogs::GetOpenFileNames(QWidget*, const QString& caption, const QString& folder,
                                                   const QString& filter) {
    m_asked.push_back({QStringLiteral("openMany"), caption, folder, filter});
    return Next();
}

QString CScriptedFileDialogs::GetSaveFileName(QWidget*, const QString& caption, const QString& folder,
                                              const QString& filter) {
    m_asked.push_back({QStringLiteral("save"), caption, folder, filter});
    return Next().value(0);
}

QString CScriptedFileDialogs::GetExistingDirectory(QWidget*, const QString& caption, const QString& folder) {
    m_asked.push_back({QStringLiteral("folder"), caption, folder, QString()});
    return Next().value(0);
}

bool CRecordingLauncher::OpenDocument(const QString& pathOrUrl) {
    m_calls.push_back({QString(), QStringList{pathOrUrl}});
    return m_result;
}

bool CRecordingLauncher::StartProgram(const QString& program, const QStringList& arguments) {
    m_calls.push_back({program, arguments});
    return m_result;
}

}  // namespace zv::test
