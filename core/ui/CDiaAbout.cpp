#include "CDiaAbout.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CURLLinkButton.h"
#include "DeferredImages.h"
#include "DlgCDiaAbout.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kSupportTopic = 43;
constexpr int kHelpTopic = 44;
// Far more than the program's own logo; a larger file is no logo of ours.
constexpr qint64 kLogoMaxBytes = qint64{8} * 1024 * 1024;

const QString kSection = QStringLiteral("Misc");
const QString kKey = QStringLiteral("Option1");

}  // namespace

CDiaAbout::CDiaAbout(CSettingsStore& settings, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaAbout::kTemplate), parent),
      m_settings(settings),
      m_programFolder(QCoreApplication::applicationDirPath()) {}

bool CDiaAbout::IsShownAtStart(const CSettingsStore& settings) {
    return settings.GetString(kSection, kKey) != QLatin1String("1");
}

QWidget* CDiaAbout::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id == DlgCDiaAbout::Link) return new CURLLinkButton(control.text, parent);
    return nullptr;
}

bool CDiaAbout::OnInitDialog() {
    QFont title = font();
    title.setPixelSize(14);
    title.setBold(true);
    title.setStyleHint(QFont::SansSerif);
    GetDlgItem(DlgCDiaAbout::Title)->setFont(title);
    SetDlgItemText(DlgCDiaAbout::Title, LoadString(Str::AppVersionTitle));
    SetDlgItemText(DlgCDiaAbout::Version, QString());
    CheckDlgButton(DlgCDiaAbout::CheckDontShow, !IsShownAtStart(m_settings));
    // A missing or unreadable picture leaves the area empty. Read as the bitmap it is: a picture read by its
    // content first loads every image-format plugin, which would slow down every start.
    QFile logo(m_programFolder + QLatin1Char('/') + LoadString(Str::LogoFile));
    if (logo.open(QIODevice::ReadOnly)) m_logo = ReadImageAs(logo.read(kLogoMaxBytes), "bmp");
    return true;
}

void CDiaAbout::paintEvent(QPaintEvent* event) {
    CDialogBase::paintEvent(event);
    if (m_logo.isNull()) return;
    QPainter painter(this);
    painter.drawImage(GetDlgItem(DlgCDiaAbout::PictureArea)->geometry(), m_logo);
}

void CDiaAbout::OnOK() {
    m_settings.PutString(
        kSection, kKey,
        IsDlgButtonChecked(DlgCDiaAbout::CheckDontShow) ? QStringLiteral("1") : QStringLiteral("0"));
    EndDialog(IDOK);
}

void CDiaAbout::OnCommand(int id) {
    if (id == DlgCDiaAbout::Support) SendHelpTopic(kSupportTopic);
}

void CDiaAbout::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
