#include "ToolBarIcons.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <array>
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

// The theme draws in its text colour; the look's colours keep the pictures readable on dark bars, and a
// disabled picture in the look's disabled colour stays visible where a generated grey one may not. Each
// of the two is drawn when first asked for: a start shows few of them, and most commands are disabled.
class CToolBarIconEngine : public QIconEngine {
  public:
    CToolBarIconEngine(QByteArray svg, const QPalette& palette)
        : m_svg(std::move(svg)),
          m_colours{palette.color(QPalette::Active, QPalette::WindowText).name().toLatin1(),
                    palette.color(QPalette::Disabled, QPalette::WindowText).name().toLatin1()} {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Drawn(mode).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn(mode).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn(mode).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Drawn(mode).pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Drawn(mode).availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("CToolBarIconEngine"); }
    QIconEngine* clone() const override { return new CToolBarIconEngine(*this); }

  private:
    // The icon holding the picture for mode, drawn now if it is not yet.
    const QIcon& Drawn(QIcon::Mode mode) {
        const int kind = mode == QIcon::Disabled ? 1 : 0;
        if (!m_drawn[kind]) {
            m_drawn[kind] = true;
            QByteArray svg = m_svg;
            svg.replace("#232629", m_colours[kind]);
            const QImage image = ReadImageAs(svg, "svg");
            if (!image.isNull())
                m_icon.addPixmap(QPixmap::fromImage(image), kind == 1 ? QIcon::Disabled : QIcon::Normal);
        }
        return m_icon;
    }

    QByteArray m_svg;
    std::array<QByteArray, 2> m_colours;  // window text: active, disabled
    std::array<bool, 2> m_drawn{};
    QIcon m_icon;
};

}  // namespace

QIcon ToolBarIcon(int commandId, const QPalette& palette) {
    const QString name = IconNames().value(commandId);
    if (name.isEmpty()) return QIcon();
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly)) return QIcon();
    return QIcon(new CToolBarIconEngine(file.readAll(), palette));
}

QIcon ProgramIcon() {
    // Made when first shown: an icon read from an SVG file loads the icon-engine plugin.
    return DeferredIcon([] { return QIcon(QStringLiteral(":/icons/ZelvoriaLogo.svg")); }, true);
}

}  // namespace zv
