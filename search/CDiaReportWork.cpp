/*
 * Edits a whole template: its texts, fonts, options and lines. Two kinds of change run side by
 * side. Adding, renaming, deleting and editing lines goes to the database at once through other
 * dialogs and classes, so Cancel here does not take it back. The texts, fonts, options and line
 * order are held in the controls and in m_fonts until OK writes them. The caller sets the template
 * number before running the dialog, and the template's type decides which controls can be used.
 */
#include "CDiaReportWork.h"

#include <QLineEdit>
#include <QListWidget>

#include "CDataReport.h"
#include "CDiaReportLine.h"
#include "CDiaReportLineNew.h"
#include "CRecReport.h"
#include "CRecReportLine.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaReportWork.h"
#include "FontColor.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 28;
constexpr int kTitleLength = 80;
constexpr int kFooterLength = 50;

}  // namespace

CDiaReportWork::CDiaReportWork(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReportWork::kTemplate), parent), m_databasePath(databasePath) {}

QListWidget* CDiaReportWork::Lines() const {
    return Item<QListWidget>(DlgCDiaReportWork::Lines);
}

bool CDiaReportWork::OnInitDialog() {
    namespace D = DlgCDiaReportWork;
    // The limits are set before the stored texts go in, so they hold for those as well as for
    // typing.
    for (const int id : {D::Title, D::Subtitle}) Item<QLineEdit>(id)->setMaxLength(kTitleLength);
    for (const int id : {D::FooterLeft, D::FooterCenter, D::FooterRight})
        Item<QLineEdit>(id)->setMaxLength(kFooterLength);
    Item<QLineEdit>(D::ImagesPerRow)->setMaxLength(3);
    CRecReport report(m_databasePath);
    report.Open();
    if (report.SeekNr(m_report)) {
        m_type = report.RPT_Type;
        SetDlgItemText(D::TemplateName, report.RPT_Name);
        SetDlgItemText(D::TypeName, CDataReport::GetTypeName(m_type));
        SetDlgItemText(D::Title, report.RPT_Title);
        SetDlgItemText(D::Subtitle, report.RPT_SubTitle);
        SetDlgItemText(D::FooterLeft, report.RPT_FeetLeft);
        SetDlgItemText(D::FooterCenter, report.RPT_FeetCenter);
        SetDlgItemText(D::FooterRight, report.RPT_FeetRight);
        CheckDlgButton(D::Separator, report.RPT_LineSplit);
        CheckDlgButton(D::UseThumbnails, report.RPT_ImageUseThumbs);
        SetDlgItemText(D::ImagesPerRow, QString::number(report.RPT_ImageCntPerLine));
        // The order must follow the values of EReportFont: the position is cast to that type here,
        // and OnFont uses the same value as its index into m_fonts.
        const std::array<const QByteArray*, 6> stored{&report.RPT_TitleFont, &report.RPT_SubTitleFont,
                                                      &report.RPT_RowFont,   &report.RPT_LineFont,
                                                      &report.RPT_FeetFont,  &report.RPT_HeadFont};
        // All six fonts are loaded although OnCommand offers five of them, because OK hands over
        // the whole array.
        for (std::size_t i = 0; i < stored.size(); ++i)
            m_fonts[i] = COpReportTemplate::EditorFont(*stored[i], static_cast<EReportFont>(i));
    }
    Lines()->addItems(COpReportTemplate(m_databasePath).LineNames(m_report));
    // Type 0 prints lines and columns, so the line controls and their two fonts are enabled for
    // it. Other types get the images per row instead.
    const bool table = m_type == 0;
    for (const int id : {D::Lines, D::NewLine, D::EditLine, D::LineUp, D::LineDown, D::RenameLine,
                         D::DeleteLine, D::LineFont, D::ColumnTitleFont, D::Separator})
        EnableDlgItem(id, table);
    EnableDlgItem(D::ImagesPerRow, !table);
    connect(Lines(), &QListWidget::itemDoubleClicked, this, [this] { OnEditLine(); });
    return true;
}

void CDiaReportWork::OnCommand(int id) {
    namespace D = DlgCDiaReportWork;
    switch (id) {
        case D::NewLine:
            return OnNewLine();
        case D::RenameLine:
            return OnRenameLine();
        case D::DeleteLine:
            return OnDeleteLine();
        case D::EditLine:
            return OnEditLine();
        case D::LineUp:
            return OnMoveLine(-1);
        case D::LineDown:
            return OnMoveLine(1);
        case D::TitleFont:
            return OnFont(EReportFont::Title);
        case D::SubtitleFont:
            return OnFont(EReportFont::Subtitle);
        case D::ColumnTitleFont:
            return OnFont(EReportFont::ColumnTitles);
        case D::LineFont:
            return OnFont(EReportFont::Lines);
        case D::FooterFont:
            return OnFont(EReportFont::Footer);
        default:
            return;
    }
}

std::optional<QString> CDiaReportWork::SelectedOrWarn() {
    const QListWidgetItem* item = Lines()->currentItem();
    // A list widget can have a current item that is not selected, so both are checked. The
    // handlers rely on this later, when they use the current row as the selected one.
    if (!item || !item->isSelected()) {
        ReportMessage(this, LoadString(Str::MsgSelectLine), MB_ICONWARNING);
        return std::nullopt;
    }
    return item->text();
}

void CDiaReportWork::OnNewLine() {
    CDiaReportLineNew dialog(m_databasePath, this);
    dialog.SetReportNumber(m_report);
    if (dialog.DoModal() != IDOK) return;
    // The dialog has already stored the line. The entry goes to the end, and its final place is
    // written with the order on OK.
    Lines()->addItem(dialog.GetName());
    Lines()->setCurrentRow(Lines()->count() - 1);
}

void CDiaReportWork::OnRenameLine() {
    const std::optional<QString> name = SelectedOrWarn();
    if (!name) return;
    CDiaReportLineNew dialog(m_databasePath, this);
    dialog.SetReportNumber(m_report);
    // A non-empty old name is what makes the dialog rename instead of add.
    dialog.SetOldName(*name);
    if (dialog.DoModal() != IDOK) return;
    // The list must show the stored name, because later actions and the order saved on OK find a
    // line by this text.
    Lines()->currentItem()->setText(dialog.GetName());
}

void CDiaReportWork::OnDeleteLine() {
    const std::optional<QString> name = SelectedOrWarn();
    if (!name) return;
    if (!ReportQuestion(this, LoadString(Str::AskDeleteLine).replace(QStringLiteral("%s"), *name),
                        MB_ICONWARNING))
        return;
    CRecReportLine lines(m_databasePath);
    lines.Open();
    // The record is deleted right after the question, while the list still holds the name.
    lines.DeleteLineByName(m_report, *name);
    // takeItem gives up ownership, so the entry has to be deleted here.
    delete Lines()->takeItem(Lines()->currentRow());
}

void CDiaReportWork::OnEditLine() {
    const std::optional<QString> name = SelectedOrWarn();
    if (!name) return;
    CDiaReportLine dialog(m_databasePath, this);
    // The number of the line is looked up from its name, so this has to come before DoModal, which
    // loads the fields.
    dialog.SetLine(m_report, *name);
    dialog.DoModal();
}

void CDiaReportWork::OnMoveLine(int step) {
    if (!SelectedOrWarn()) return;
    QListWidget* list = Lines();
    const int row = list->currentRow();
    const int target = row + step;
    // The first line cannot go up nor the last one down; such a step does nothing.
    if (target < 0 || target >= list->count()) return;
    // The entry is taken out before the insertion runs, so the target counts in the shortened
    // list. With three entries, moving row 1 down inserts at 2, which is then the end.
    list->insertItem(target, list->takeItem(row));
    list->setCurrentRow(target);
}

void CDiaReportWork::OnFont(EReportFont font) {
    // A reference into the array, so the assignment at the end replaces the stored font itself.
    LogFontData& current = m_fonts[static_cast<std::size_t>(font)];
    const std::optional<QFont> chosen =
        CServices::FontDialogs().GetFont(this, FontFromLogFont(current), QString(), true);
    // No font comes back when the choice is cancelled, and the current one stays.
    if (!chosen) return;
    current = LogFontFromFont(*chosen);
}

void CDiaReportWork::OnOK() {
    namespace D = DlgCDiaReportWork;
    CReportTemplateValues values;
    // The count is checked for type 1 alone. For a table the field is disabled, and imagesPerRow
    // keeps the initial value of the structure.
    if (m_type == 1) {
        const std::optional<int> perRow = WholeNumber(GetDlgItemText(D::ImagesPerRow));
        // Text that is no whole number is refused like 0 or 11, while 1 and 10 still pass. The
        // check stands before the first write, so a refusal leaves the stored template as it was.
        if (!perRow || *perRow < 1 || *perRow > 10) {
            ReportMessage(this, LoadString(Str::MsgImagesPerRow), MB_ICONWARNING);
            GotoDlgCtrl(D::ImagesPerRow);
            return;
        }
        values.imagesPerRow = *perRow;
    }
    values.title = GetDlgItemText(D::Title);
    values.subtitle = GetDlgItemText(D::Subtitle);
    values.footerLeft = GetDlgItemText(D::FooterLeft);
    values.footerCenter = GetDlgItemText(D::FooterCenter);
    values.footerRight = GetDlgItemText(D::FooterRight);
    values.lineSplit = IsDlgButtonChecked(D::Separator);
    values.useThumbnails = IsDlgButtonChecked(D::UseThumbnails);
    // The fonts go along whether or not they were changed, in the form EditorFont or the font
    // dialog gave them.
    values.fonts = m_fonts;
    COpReportTemplate templates(m_databasePath);
    templates.SaveTemplate(m_report, m_type, values);
    QStringList order;
    // Moves have changed the list alone so far; the names from top to bottom now give the order to
    // store.
    for (int row = 0; row < Lines()->count(); ++row) order << Lines()->item(row)->text();
    templates.SaveLineOrder(m_report, order);
    EndDialog(IDOK);
}

void CDiaReportWork::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
