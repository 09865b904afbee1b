#include "CErrorBoundary.h"

#include <sqlite3.h>

#include <QApplication>

#include "CDbException.h"
#include "CServices.h"
#include "CStringTable.h"
#include "WinTypes.h"

namespace zv {

CErrorLogScope* CErrorLogScope::s_current = nullptr;

CErrorLogScope::CErrorLogScope(Writer writer) : m_writer(std::move(writer)), m_previous(s_current) {
    s_current = this;
}

CErrorLogScope::~CErrorLogScope() {
    s_current = m_previous;
}

bool CErrorBoundary::Run(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Report(parent, error);
    }
    return false;
}

namespace {

// The program's sentences on engine failures (string table, core texts).
enum : int {
    kEngineBusy = 28600,
    kEngineDamaged = 28601,
    kEngineFull = 28602,
    kEngineReadOnly = 28603,
    kEngineIo = 28604,
    kEngineRefused = 28605,
    kEngineCantOpen = 28606,
    kEngineOther = 28607,
};

// What failed and what to do, by the engine's primary result code.
int EngineSentence(int code) {
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return kEngineBusy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return kEngineDamaged;
        case SQLITE_FULL:
            return kEngineFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return kEngineReadOnly;
        case SQLITE_IOERR:
            return kEngineIo;
        case SQLITE_CONSTRAINT:
            return kEngineRefused;
        case SQLITE_CANTOPEN:
            return kEngineCantOpen;
        default:
            return kEngineOther;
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
    return text.isEmpty() ? LoadString(61705) : text;
}

void CErrorBoundary::Report(QWidget* parent, const std::exception& error) {
    Report(parent, Text(error));
}

void CErrorBoundary::Report(QWidget* parent, const QString& text) {
    if (CErrorLogScope::s_current && CErrorLogScope::s_current->m_writer)
        CErrorLogScope::s_current->m_writer(QStringLiteral("Error: ") + text);
    QString caption = LoadString(57344);
    if (caption.isEmpty()) caption = QApplication::applicationName();
    ZvMessageBox(parent, text, caption, MB_OK | MB_ICONERROR);
}

}  // namespace zv
