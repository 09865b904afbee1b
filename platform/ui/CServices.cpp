/*
 * Holds the Qt versions of several services and the pointers through which callers reach whichever
 * version is in force. The pointers start at file-local objects, and the accessors follow them
 * anew on each call, so a swap takes effect at once. CServicesOverride saves the pointers,
 * replaces some of them and puts them back when destroyed; nested overrides must therefore end in
 * reverse order. The pointers own nothing and are changed without a lock.
 */
#include "CServices.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "WinTypes.h"

namespace zv {
namespace {

// Translates the MB_ flags into a QMessageBox with German button texts and maps the button pressed
// back to its ID code. The type value is read in separate parts: icon, set of buttons and default
// button.
class CQtMessageBoxService final : public CMessageBoxService {
  public:
    int Show(QWidget* parent, const QString& text, const QString& caption, unsigned type) override {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (type & MB_ICONMASK) {
            case MB_ICONERROR:
                box.setIcon(QMessageBox::Critical);
                break;
            case MB_ICONQUESTION:
                box.setIcon(QMessageBox::Question);
                break;
            case MB_ICONWARNING:
                box.setIcon(QMessageBox::Warning);
                break;
            case MB_ICONINFORMATION:
                box.setIcon(QMessageBox::Information);
                break;
            // Without a known icon flag the box shows no icon.
            default:
                break;
        }
        struct Button {
            const char* text;
            int id;
            QMessageBox::ButtonRole role;
        };
        // The order of the rows matters: the default-button flag chooses a row by its index. Where
        // a button appears in the box is decided by QMessageBox from its role.
        std::vector<Button> buttons;
        switch (type & MB_TYPEMASK) {
            case MB_OKCANCEL:
                buttons = {{"OK", IDOK, QMessageBox::AcceptRole},
                           {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
                break;
            case MB_ABORTRETRYIGNORE:
                buttons = {{"Abbrechen", IDABORT, QMessageBox::RejectRole},
                           {"Wiederholen", IDRETRY, QMessageBox::AcceptRole},
                           {"Ignorieren", IDIGNORE, QMessageBox::AcceptRole}};
                break;
            case MB_YESNOCANCEL:
                buttons = {{"Ja", IDYES, QMessageBox::YesRole},
                           {"Nein", IDNO, QMessageBox::NoRole},
                           {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
                break;
            case MB_YESNO:
                buttons = {{"Ja", IDYES, QMessageBox::YesRole}, {"Nein", IDNO, QMessageBox::NoRole}};
                break;
            case MB_RETRYCANCEL:
                buttons = {{"Wiederholen", IDRETRY, QMessageBox::AcceptRole},
                           {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
                break;
            default:
                // Serves MB_OK and also every type without a case of its own.
                buttons = {{"OK", IDOK, QMessageBox::AcceptRole}};
                break;
        }
        std::vector<std::pair<QPushButton*, int>> made;
        made.reserve(buttons.size());
        for (const Button& b : buttons) {
            made.emplace_back(box.addButton(QString::fromUtf8(b.text), b.role), b.id);
        }
        // Counts from 0, so MB_DEFBUTTON2 gives 1. An index beyond the buttons is ignored:
        // MB_OKCANCEL with MB_DEFBUTTON3 gives 2, but only 0 and 1 exist, and no default is set
        // here.
        const std::size_t defaultIndex = (type & MB_DEFBUTTON3) ? 2 : ((type & MB_DEFBUTTON2) ? 1 : 0);
        if (defaultIndex < made.size()) box.setDefaultButton(made[defaultIndex].first);
        box.exec();
        // The buttons are custom ones, for which the result of exec is no standard button code, so
        // the answer is found by comparing pointers.
        for (const auto& [button, id] : made) {
            if (box.clickedButton() == button) return id;
        }
        // Closed by Esc or the window's close box: the answer of the cancelling button, else the only one.
        const unsigned kind = type & MB_TYPEMASK;
        // A yes/no box has no cancelling button, so closing it counts as no.
        if (kind == MB_YESNO) return IDNO;
        if (kind == MB_OK) return IDOK;
        return IDCANCEL;
    }
};

// Hands each question to QFileDialog's static functions, which return an empty string or list on
// cancel, just as the interface promises.
class CQtFileDialogService final : public CFileDialogService {
  public:
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) override {
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    }
    QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }
    QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& folder) override {
        return QFileDialog::getExistingDirectory(parent, caption, folder);
    }
};

class CDesktopLauncher final : public CLauncher {
  public:
    bool OpenDocument(const QString& pathOrUrl) override {
        // Accepts a file path as well as an address typed without its scheme. Text that gives no
        // valid URL returns false without the desktop being asked.
        const QUrl url = QUrl::fromUserInput(pathOrUrl);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        // The program runs on its own and outlives this one; true means only that it was started,
        // not that it succeeded.
        return QProcess::startDetached(program, arguments);
    }
};

CQtMessageBoxService g_qtMessageBoxes;
CQtFileDialogService g_qtFileDialogs;
CDesktopLauncher g_desktopLauncher;
CQtFontDialogService g_qtFontDialogs;
CQtColorDialogService g_qtColorDialogs;
CQtPrintDialogService g_qtPrintDialogs;
CQtTextQuestionService g_qtTextQuestions;

}  // namespace

// These pointers are never null: they start at the objects above, and CServicesOverride, the only
// other class with access, skips null arguments. The accessors rely on this and do not check.
CMessageBoxService* CServices::s_messageBoxes = &g_qtMessageBoxes;
CFileDialogService* CServices::s_fileDialogs = &g_qtFileDialogs;
CLauncher* CServices::s_launcher = &g_desktopLauncher;
CFontDialogService* CServices::s_fontDialogs = &g_qtFontDialogs;
CColorDialogService* CServices::s_colorDialogs = &g_qtColorDialogs;
CPrintDialogService* CServices::s_printDialogs = &g_qtPrintDialogs;
CTextQuestionService* CServices::s_textQuestions = &g_qtTextQuestions;

CMessageBoxService& CServices::MessageBoxes() {
    return *s_messageBoxes;
}
CFileDialogService& CServices::FileDialogs() {
    return *s_fileDialogs;
}
CLauncher& CServices::Launcher() {
    return *s_launcher;
}
CFontDialogService& CServices::FontDialogs() {
    return *s_fontDialogs;
}
CColorDialogService& CServices::ColorDialogs() {
    return *s_colorDialogs;
}
CPrintDialogService& CServices::PrintDialogs() {
    return *s_printDialogs;
}
CTextQuestionService& CServices::TextQuestions() {
    return *s_textQuestions;
}

// The initialiser list saves all seven pointers before the body replaces any, including those that
// stay as they are, so the destructor can restore them without knowing which were changed. The
// services passed in must live at least as long as this object.
CServicesOverride::CServicesOverride(CMessageBoxService* messageBoxes, CFileDialogService* fileDialogs,
                                     CLauncher* launcher, CFontDialogService* fontDialogs,
                                     CColorDialogService* colorDialogs, CPrintDialogService* printDialogs,
                                     CTextQuestionService* textQuestions)
    : m_messageBoxes(CServices::s_messageBoxes),
      m_fileDialogs(CServices::s_fileDialogs),
      m_launcher(CServices::s_launcher),
      m_fontDialogs(CServices::s_fontDialogs),
      m_colorDialogs(CServices::s_colorDialogs),
      m_printDialogs(CServices::s_printDialogs),
      m_textQuestions(CServices::s_textQuestions) {
    if (messageBoxes) CServices::s_messageBoxes = messageBoxes;
    if (fileDialogs) CServices::s_fileDialogs = fileDialogs;
    if (launcher) CServices::s_launcher = launcher;
    if (fontDialogs) CServices::s_fontDialogs = fontDialogs;
    if (colorDialogs) CServices::s_colorDialogs = colorDialogs;
    if (printDialogs) CServices::s_printDialogs = printDialogs;
    if (textQuestions) CServices::s_textQuestions = textQuestions;
}

// Puts back what was in force at construction, which may be an outer override's service rather
// than the Qt one.
CServicesOverride::~CServicesOverride() {
    CServices::s_messageBoxes = m_messageBoxes;
    CServices::s_fileDialogs = m_fileDialogs;
    CServices::s_launcher = m_launcher;
    CServices::s_fontDialogs = m_fontDialogs;
    CServices::s_colorDialogs = m_colorDialogs;
    CServices::s_printDialogs = m_printDialogs;
    CServices::s_textQuestions = m_textQuestions;
}

// The table form alternates name and pattern. "Text (*.txt)|*.txt|Alle Dateien (*.*)|*.*||" splits
// into four parts, the empty ones at the end being dropped; the loop takes parts 0 and 2 and
// returns "Text (*.txt);;Alle Dateien (*)". The separate patterns are not used, so each name must
// carry its own in brackets. A last name without a pattern is left out.
QString CFileDialogService::QtFilter(const QString& tableFilter) {
    const QStringList parts = tableFilter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // Qt can take the dot in *.* literally, which would hide files without an extension.
        name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}

// The service is looked up at the time of the call, so an override in force also receives boxes
// opened this way.
int ZvMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned type) {
    return CServices::MessageBoxes().Show(parent, text, caption, type);
}

}  // namespace zv
