#include "CDiaImageImportReport.h"

#include "DlgCDiaImageImportReport.h"

namespace zv {

CDiaImageImportReport::CDiaImageImportReport(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaImageImportReport::kTemplate), parent) {}

void CDiaImageImportReport::SetReport(int imported, const QString& text) {
    m_imported = imported;
    m_text = text;
}

bool CDiaImageImportReport::OnInitDialog() {
    SetDlgItemInt(DlgCDiaImageImportReport::Count, m_imported);
    // The lines end in CR LF; the field breaks lines at LF alone.
    SetDlgItemText(DlgCDiaImageImportReport::Report,
                   QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
}

}  // namespace zv
