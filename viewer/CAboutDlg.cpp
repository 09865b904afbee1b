/*
 * Fills the about box from the options and writes its check box back to them on OK. The web link
 * is the one control made here, as a CURLLinkButton; the others are left to the base class.
 */
#include "CAboutDlg.h"

#include <QFont>

#include "COptions.h"
#include "CURLLinkButton.h"
#include "ViewerDlgCAboutDlg.h"

namespace zv::viewer {

CAboutDlg::CAboutDlg(COptions& options, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCAboutDlg::kTemplate), parent), m_options(options) {}

QWidget* CAboutDlg::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id != DlgCAboutDlg::Link) return nullptr;
    return new CURLLinkButton(control.text, parent);
}

bool CAboutDlg::OnInitDialog() {
    // The size is in pixels, so it does not follow the screen's font scaling in points.
    const auto boldOf = [](QWidget* label, int pixels) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setBold(true);
        font.setPixelSize(pixels);
        label->setFont(font);
    };
    boldOf(GetDlgItem(DlgCAboutDlg::Title), 18);
    boldOf(GetDlgItem(DlgCAboutDlg::Version), 14);
    // The value 1 ticks the box, so in this option 1 means that the dialog stays away at start.
    CheckDlgButton(DlgCAboutDlg::DontShowAtStart, m_options.GetShowAboutDlg() == 1);
    return true;
}

void CAboutDlg::OnOK() {
    m_options.SetShowAboutDlg(IsDlgButtonChecked(DlgCAboutDlg::DontShowAtStart) ? 1 : 0);
    EndDialog(1);
}

}  // namespace zv::viewer
