#include "CDiaDirSelect.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaDirSelect.h"
#include "FolderHelpers.h"
#include "FolderRoots.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kMaxPathLength = 200;
constexpr int kRootRole = Qt::UserRole + 1;

QIcon RootIcon(CFolderRoot::Kind kind) {
    QStyle* style = QApplication::style();
    switch (kind) {
        case CFolderRoot::kRemovable:
            return style->standardIcon(QStyle::SP_DriveFDIcon);
        case CFolderRoot::kOptical:
            return style->standardIcon(QStyle::SP_DriveCDIcon);
        case CFolderRoot::kNetwork:
            return style->standardIcon(QStyle::SP_DriveNetIcon);
        case CFolderRoot::kHome:
            return style->standardIcon(QStyle::SP_DirHomeIcon);
        case CFolderRoot::kFixed:
            break;
    }
    return style->standardIcon(QStyle::SP_DriveHDIcon);
}

QIcon FolderIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}

// The subfolders of path in name order (hidden ones left out); empty when it cannot be listed.
QStringList SubFolders(const QString& path) {
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool HasSubFolder(const QString& path) {
    return !SubFolders(path).isEmpty();
}

void AddPlaceholder(QTreeWidgetItem* item) {
    item->addChild(new QTreeWidgetItem(QStringList{QString()}));
}

QString JoinPath(const QString& parent, const QString& child) {
    return parent.endsWith(QLatin1Char('/')) ? parent + child : parent + QLatin1Char('/') + child;
}

QTreeWidgetItem* FindChild(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text) return parent->child(i);
    }
    return nullptr;
}

}  // namespace

CDiaDirSelect::CDiaDirSelect(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaDirSelect::kTemplate), parent) {}

QTreeWidget* CDiaDirSelect::Tree() const {
    return Item<QTreeWidget>(DlgCDiaDirSelect::Tree);
}

QString CDiaDirSelect::ItemPath(const QTreeWidgetItem* item) {
    QString path;
    for (const QTreeWidgetItem* i = item; i; i = i->parent()) {
        path = path.isEmpty() ? i->text(0) : JoinPath(i->text(0), path);
    }
    return path;
}

bool CDiaDirSelect::OnInitDialog() {
    auto* edit = Item<QLineEdit>(DlgCDiaDirSelect::Edit);
    edit->setMaxLength(kMaxPathLength);
    edit->setText(m_path);
    QTreeWidget* tree = Tree();
    tree->setRootIsDecorated(true);
    tree->setSortingEnabled(false);
    connect(tree, &QTreeWidget::itemExpanded, this, &CDiaDirSelect::OnExpanded);
    connect(tree, &QTreeWidget::itemCollapsed, this, &CDiaDirSelect::OnCollapsed);
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current) Item<QLineEdit>(DlgCDiaDirSelect::Edit)->setText(ItemPath(current));
    });
    AddRoots();
    OpenAlongPath(m_path);
    return true;
}

void CDiaDirSelect::AddRoots() {
    for (const CFolderRoot& root :
         ListFolderRoots(QDir::homePath(), MountedFileSystems(), m_hideRemovable != 0)) {
        auto* item = new QTreeWidgetItem(QStringList{root.path});
        item->setIcon(0, RootIcon(root.kind));
        item->setData(0, kRootRole, true);
        // Removable media get an expand button without being read.
        if (root.kind == CFolderRoot::kRemovable || HasSubFolder(root.path)) AddPlaceholder(item);
        Tree()->addTopLevelItem(item);
    }
}

void CDiaDirSelect::OnExpanded(QTreeWidgetItem* item) {
    qDeleteAll(item->takeChildren());
    const QString path = ItemPath(item);
    const QStringList folders = SubFolders(path);
    for (const QString& name : folders) {
        auto* child = new QTreeWidgetItem(QStringList{name});
        child->setIcon(0, FolderIcon());
        if (HasSubFolder(JoinPath(path, name))) AddPlaceholder(child);
        item->addChild(child);
    }
    if (folders.isEmpty() && !item->data(0, kRootRole).toBool() && !QFileInfo(path).isReadable()) {
        AddPlaceholder(item);
    }
}

void CDiaDirSelect::OnCollapsed(QTreeWidgetItem* item) {
    // Read afresh on the next opening.
    qDeleteAll(item->takeChildren());
    if (item->data(0, kRootRole).toBool() || HasSubFolder(ItemPath(item))) AddPlaceholder(item);
}

void CDiaDirSelect::OpenAlongPath(const QString& path) {
    if (path.isEmpty()) return;
    QTreeWidget* tree = Tree();
    // The root that holds the path most closely (the home folder before "/").
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* candidate = tree->topLevelItem(i);
        const QString rootPath = candidate->text(0);
        const bool holds = path == rootPath || path.startsWith(JoinPath(rootPath, QString()));
        if (holds && (!root || rootPath.size() > root->text(0).size())) root = candidate;
    }
    if (!root) return;
    QStringList parts = path.mid(root->text(0).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QTreeWidgetItem* item = root;
    while (!parts.isEmpty()) {
        item->setExpanded(true);
        QTreeWidgetItem* child = FindChild(item, parts.takeFirst());
        if (!child) return;  // the walk ends; the edit field keeps the given path
        item = child;
    }
    item->setExpanded(true);
    tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
    tree->setCurrentItem(item);
}

void CDiaDirSelect::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CDiaDirSelect::OnOK() {
    m_path = GetDlgItemText(DlgCDiaDirSelect::Edit);
    if (m_path.isEmpty()) {
        Inform(775);
        return;
    }
    QString checked = m_path;
    switch (CheckFolderPath(checked)) {
        case kFolderExists: {
            const QFileInfo info(checked);
            if (!info.isReadable() || !info.isExecutable()) {
                Inform(9612);
                return;
            }
            break;
        }
        case kFolderNoDrive:
            Inform(778);
            return;
        case kFolderInvalid:
            Inform(776);
            return;
        case kFolderMissing:
            // A folder that is not there is no choice: "Nein" keeps the dialog open.
            if (ZvMessageBox(this, LoadString(Str::AskCreateMissingFolder), LoadString(Str::CaptionQuestion),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            if (!CreateFolderPath(checked)) {
                ZvMessageBox(this, LoadString(Str::MsgCannotCreate), LoadString(Str::CaptionInformation),
                             MB_OK | MB_ICONWARNING);
                return;
            }
            break;
        default:
            return;
    }
    EndDialog(IDOK);
}

void CDiaDirSelect::OnHelpKey() {
    SendHelpTopic(0);
}

}  // namespace zv
