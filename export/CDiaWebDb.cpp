/*
 * Shows two check boxes for the data sets and writes them to the shared web settings. The keyword
 * tree box can be used only while data sets are to be made.
 */
#include "CDiaWebDb.h"

#include <QAbstractButton>

#include "COptionWeb.h"
#include "DlgCDiaWebDb.h"

namespace zv {

namespace {

namespace D = DlgCDiaWebDb;

constexpr int kHelpTopic = 95;

}  // namespace

CDiaWebDb::CDiaWebDb(COptionWeb& web, CSettingsStore& store, IPasswordVault& vault, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent),
      m_web(web),
      m_store(store),
      m_vault(vault) {}

bool CDiaWebDb::OnInitDialog() {
    CheckDlgButton(D::DbCreate, m_web.GetDbCreate() != 0);
    CheckDlgButton(D::UseKeywordTree, m_web.GetDbContentKeywordTree() != 0);
    connect(Item<QAbstractButton>(D::DbCreate), &QAbstractButton::clicked, this,
            [this] { EnableControls(); });
    // The clicked signal reports clicks, not a state set by code, so the loaded state needs this
    // first call.
    EnableControls();
    return true;
}

void CDiaWebDb::EnableControls() {
    EnableDlgItem(D::UseKeywordTree, IsDlgButtonChecked(D::DbCreate));
}

bool CDiaWebDb::SaveSettings() {
    m_web.SetDbCreate(IsDlgButtonChecked(D::DbCreate) ? 1 : 0);
    // Read even while the box is disabled, so the choice is kept for when data sets are switched
    // on again.
    m_web.SetDbContentKeywordTree(IsDlgButtonChecked(D::UseKeywordTree) ? 1 : 0);
    m_web.Save(m_store, m_vault);
    return true;
}

}  // namespace zv
