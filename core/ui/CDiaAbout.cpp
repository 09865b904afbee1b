#include "CDiaAbout.h"

#include <QCoreApplication>
#include <QPainter>

#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CURLLinkButton.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kPictureArea = 1426;
constexpr int kTitle = 1766;
constexpr int kVersion = 1424;
constexpr int kLink = 1898;
constexpr int kCheckDontShow = 1586;
constexpr int kSupport = 32829;
constexpr int kSupportTopic = 43;
constexpr int kHelpTopic = 44;

const QString kSection = QStringLiteral("Misc");
const QString kKey = QStringLiteral("Option1");

}  // namespace

CDiaAbout::CDiaAbout(CSettingsStore& settings, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaAbout"), parent),
      m_settings(settings),
      m_programFolder(QCoreApplication::applicationDirPath()) {}

bool CDiaAbout::IsShownAtStart(const CSettingsStore& settings) {
    return settings.GetString(kSection, kKey) != QLatin1String("1");
}

QWidget* CDiaAbout::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id == kLink) return new CURLLinkButton(control.text, parent);
    return nullptr;
}

bool CDiaAbout::OnInitDialog() {
    QFont title = font();
    title.setPixelSize(14);
    title.setBold(true);
    title.setStyleHint(QFont::SansSerif);
    GetDlgItem(kTitle)->setFont(title);
    SetDlgItemText(kTitle, LoadString(128));
    SetDlgItemText(kVersion, QString());
    CheckDlgButton(kCheckDontShow, !IsShownAtStart(m_settings));
    // A missing or unreadable picture leaves the area empty.
    m_logo = QImage(m_programFolder + QLatin1Char('/') + LoadString(420));
    return true;
}

void CDiaAbout::paintEvent(QPaintEvent* event) {
    CDialogBase::paintEvent(event);
    if (m_logo.isNull()) return;
    QPainter painter(this);
    painter.drawImage(GetDlgItem(kPictureArea)->geometry(), m_logo);
}

void CDiaAbout::OnOK() {
    m_settings.PutString(kSection, kKey,
                         IsDlgButtonChecked(kCheckDontShow) ? QStringLiteral("1") : QStringLiteral("0"));
    EndDialog(IDOK);
}

void CDiaAbout::OnCommand(int id) {
    if (id == kSupport) SendHelpTopic(kSupportTopic);
}

void CDiaAbout::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
