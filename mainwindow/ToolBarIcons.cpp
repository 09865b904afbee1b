#include "ToolBarIcons.h"

#include <QFile>
#include <QHash>
#include <QPixmap>
#include <utility>

#include "CommandIds.h"
#include "DeferredImages.h"

namespace zv {

namespace {

// One distinct picture per tool-bar command.
const QHash<int, QString>& IconNames() {
    static const QHash<int, QString> names = {
        {Cmd::Navigator, "compass"},
        {Cmd::ImportDigitalPictures, "document-import"},
        {Cmd::FilePicture, "view-list-details"},
        {Cmd::FileDigitalPicture, "view-preview"},
        {Cmd::FileLightTable, "games-config-board"},
        {Cmd::FileObject, "object-group"},
        {Cmd::FileKeyword, "tag"},
        {Cmd::KeywordTree, "view-list-tree"},
        {Cmd::QuickSearch, "edit-find"},
        {Cmd::ProSearch, "zoom-select"},
        {Cmd::HierarchicalSearch, "view-filter"},
        {Cmd::ShowAllPictures, "edit-clear"},
        {Cmd::FilePictureFolder, "folder-open"},
        {Cmd::InsertMarkedIntoFolder, "folder-add"},
        {Cmd::RecordDelete, "edit-delete"},
        {Cmd::ContentTree, "tag-folder"},
        {Cmd::ExportCdRomViewer, "document-export"},
        {Cmd::RecordNew, "document-new"},
        {Cmd::FileSave, "document-save"},
        {Cmd::DeleteCurrentRecord, "edit-delete-remove"},
        {Cmd::Refresh, "view-refresh"},
        {Cmd::NavFirst, "go-first"},
        {Cmd::NavBackTen, "media-seek-backward"},
        {Cmd::NavPrevious, "go-previous"},
        {Cmd::NavToNumber, "go-jump"},
        {Cmd::NavNext, "go-next"},
        {Cmd::NavForwardTen, "media-seek-forward"},
        {Cmd::NavLast, "go-last"},
        {Cmd::RotateLeft, "object-rotate-left"},
        {Cmd::RotateRight, "object-rotate-right"},
        {Cmd::MirrorHorizontal, "object-flip-horizontal"},
        {Cmd::MirrorVertical, "object-flip-vertical"},
        {Cmd::ReportTemplates, "story-editor"},
        {Cmd::FilePrint, "document-print"},
        {Cmd::Help, "help-contextual"},
    };
    return names;
}

}  // namespace

QIcon ToolBarIcon(int commandId, const QPalette& palette) {
    const QString name = IconNames().value(commandId);
    if (name.isEmpty()) return QIcon();
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return QIcon();
    // The theme draws in its text colour; the look's colours keep the pictures readable on dark bars, and
    // a disabled picture in the look's disabled colour stays visible where a generated grey one may not.
    const QByteArray svg = file.readAll();
    QIcon icon;
    for (const auto& [group, mode] :
         {std::pair{QPalette::Active, QIcon::Normal}, std::pair{QPalette::Disabled, QIcon::Disabled}}) {
        QByteArray drawn = svg;
        drawn.replace("#232629", palette.color(group, QPalette::WindowText).name().toLatin1());
        const QImage image = ReadImageAs(drawn, "svg");
        if (image.isNull()) return QIcon();
        icon.addPixmap(QPixmap::fromImage(image), mode);
    }
    return icon;
}

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/icons/ZelvoriaLogo.svg"));
}

}  // namespace zv
