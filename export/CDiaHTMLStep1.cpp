/*
 * Asks for the gallery folder: the text field holds it until CheckAndSave accepts it, puts it into
 * the option shared with the other pages and saves that.
 */
#include "CDiaHTMLStep1.h"

#include <QLineEdit>

#include "CDiaDirSelect.h"
#include "COptionHTML.h"
#include "DlgCDiaHTMLStep1.h"
#include "TargetFolderCheck.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 76;
constexpr int kPathLength = 255;
namespace D = DlgCDiaHTMLStep1;
}  // namespace

CDiaHTMLStep1::CDiaHTMLStep1(COptionHTML& option, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent), m_option(option), m_store(store) {}

bool CDiaHTMLStep1::OnInitDialog() {
    Item<QLineEdit>(D::Folder)->setMaxLength(kPathLength);
    SetDlgItemText(D::Folder, m_option.GetPath());
    return true;
}

void CDiaHTMLStep1::OnCommand(int id) {
    if (id != D::Browse) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(D::Folder));
    // A cancelled picker leaves the typed folder as it is; a chosen one is not checked before
    // CheckAndSave.
    if (picker.DoModal() == IDOK) SetDlgItemText(D::Folder, picker.GetPath());
}

bool CDiaHTMLStep1::CheckAndSave() {
    QString folder = GetDlgItemText(D::Folder);
    // An existing gallery folder is written into as it is: pages and images are replaced one by one.
    if (!CheckTargetFolder(this, folder, false)) {
        GotoDlgCtrl(D::Folder);
        return false;
    }
    // Reached only with an accepted folder, so a refusal leaves the option and the store as they
    // were.
    m_option.SetPath(folder);
    m_option.Save(m_store);
    return true;
}

}  // namespace zv
