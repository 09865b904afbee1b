#include "CErrorBoundary.h"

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

QString CErrorBoundary::Text(const std::exception& error) {
    if (const auto* engine = dynamic_cast<const CDbException*>(&error)) return engine->Message();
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
