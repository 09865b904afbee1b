/*
 * Catches what an action throws, turns it into a text for the user, logs it and shows it in a
 * message box. Run leads to Report, which gets its wording from Text; database errors get a
 * sentence chosen by result code. The log writer and the caption come from the innermost living
 * CErrorLogScope, reached through one static pointer.
 */
#include "CErrorBoundary.h"

#include <sqlite3.h>

#include <QApplication>

#include "CDbException.h"
#include "CServices.h"
#include "CStringTable.h"
#include "SharedStringIds.h"
#include "WinTypes.h"

namespace zv {

CErrorLogScope* CErrorLogScope::s_current = nullptr;

CErrorLogScope::CErrorLogScope(Writer writer, QString caption)
    : m_writer(std::move(writer)), m_caption(std::move(caption)), m_previous(s_current) {
    s_current = this;
}

// Scopes nest like a stack and have to end in reverse order of their creation, or the pointer is
// left on a scope that is gone.
CErrorLogScope::~CErrorLogScope() {
    s_current = m_previous;
}

bool CErrorBoundary::Run(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // The action's local objects are already destroyed here, so their clean-up is done before
        // the box appears.
        Report(parent, error);
    }
    return false;
}

namespace {

// What failed and what to do, by the engine's primary result code.
int EngineSentence(int code) {
    // SQLite's extended codes carry the primary code in the low byte: 266, a read error, gives 266
    // & 0xFF = 10, which is SQLITE_IOERR.
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return shared::Str::EngineBusy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return shared::Str::EngineDamaged;
        case SQLITE_FULL:
            return shared::Str::EngineFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return shared::Str::EngineReadOnly;
        case SQLITE_IOERR:
            return shared::Str::EngineIo;
        case SQLITE_CONSTRAINT:
            return shared::Str::EngineRefused;
        case SQLITE_CANTOPEN:
            return shared::Str::EngineCantOpen;
        default:
            return shared::Str::EngineOther;
    }
}

}  // namespace

QString CErrorBoundary::Text(const std::exception& error) {
    if (const auto* engine = dynamic_cast<const CDbException*>(&error)) {
        // The user reads what failed and what to do; the engine's own words stay below for support.
        const QString sentence = LoadString(EngineSentence(engine->Code()));
        return sentence.isEmpty() ? engine->Message() : sentence + QStringLiteral("\n\n") + engine->Message();
    }
    const QString text = QString::fromUtf8(error.what());
    return text.isEmpty() ? LoadString(shared::Str::CommandFailed) : text;
}

void CErrorBoundary::Report(QWidget* parent, const std::exception& error) {
    Report(parent, Text(error));
}

void CErrorBoundary::Report(QWidget* parent, const QString& text) {
    // The log entry is written before the box opens. An empty writer is skipped, since calling it
    // would throw.
    if (CErrorLogScope::s_current && CErrorLogScope::s_current->m_writer)
        CErrorLogScope::s_current->m_writer(QStringLiteral("Error: ") + text);
    QString caption = CErrorLogScope::s_current ? CErrorLogScope::s_current->m_caption : QString();
    if (caption.isEmpty()) caption = QApplication::applicationName();
    ZvMessageBox(parent, text, caption, MB_OK | MB_ICONERROR);
}

}  // namespace zv
