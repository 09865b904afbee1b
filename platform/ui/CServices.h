#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "CColorDialogService.h"
#include "CFontDialogService.h"
#include "CPrintDialogService.h"
#include "CTextQuestionService.h"

class QWidget;

namespace zv {

// Modal questions go through these services so that tests can script the answers and read what was shown.

class CMessageBoxService {
  public:
    virtual ~CMessageBoxService() = default;
    // A standard box: type holds the MB_ flags; returns the ID answer code.
    virtual int Show(QWidget* parent, const QString& text, const QString& caption, unsigned type) = 0;
    // Asked by the program's own modal boxes before they show themselves (kind names the box class):
    // a scripting service records the request and answers for the user; the real one returns nothing.
    virtual std::optional<int> Intercept(const QString& kind, const QString& text, const QString& caption) {
        Q_UNUSED(kind);
        Q_UNUSED(text);
        Q_UNUSED(caption);
        return std::nullopt;
    }
};

class CFileDialogService {
  public:
    virtual ~CFileDialogService() = default;
    // Filters in Qt's form ("Bilder (*.jpg *.tif);;Alle Dateien (*)"). An empty result means cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    virtual QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filter) = 0;
    virtual QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    virtual QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& folder) = 0;

    // A filter of the string table's form ("Text (*.txt)|*.txt|Alle Dateien (*.*)|*.*||") in Qt's form:
    // the texts joined by ";;", "(*.*)" read as "(*)".
    static QString QtFilter(const QString& tableFilter);
};

// Opens documents and addresses, and starts programs (the shell's "open", Explorer, the image program).
class CLauncher {
  public:
    virtual ~CLauncher() = default;
    virtual bool OpenDocument(const QString& pathOrUrl) = 0;
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

// The one place where the program finds these services. The program runs with the real ones; a test
// installs fakes for its duration with CServicesOverride.
class CServices {
  public:
    static CMessageBoxService& MessageBoxes();
    static CFileDialogService& FileDialogs();
    static CLauncher& Launcher();
    static CFontDialogService& FontDialogs();
    static CColorDialogService& ColorDialogs();
    static CPrintDialogService& PrintDialogs();
    static CTextQuestionService& TextQuestions();

  private:
    friend class CServicesOverride;
    static CMessageBoxService* s_messageBoxes;
    static CFileDialogService* s_fileDialogs;
    static CLauncher* s_launcher;
    static CFontDialogService* s_fontDialogs;
    static CColorDialogService* s_colorDialogs;
    static CPrintDialogService* s_printDialogs;
    static CTextQuestionService* s_textQuestions;
};

// Installs the given services (null keeps the current one) and puts the previous ones back when destroyed.
class CServicesOverride {
  public:
    CServicesOverride(CMessageBoxService* messageBoxes, CFileDialogService* fileDialogs, CLauncher* launcher,
                      CFontDialogService* fontDialogs = nullptr, CColorDialogService* colorDialogs = nullptr,
                      CPrintDialogService* printDialogs = nullptr,
                      CTextQuestionService* textQuestions = nullptr);
    ~CServicesOverride();
    CServicesOverride(const CServicesOverride&) = delete;
    CServicesOverride& operator=(const CServicesOverride&) = delete;

  private:
    CMessageBoxService* m_messageBoxes;
    CFileDialogService* m_fileDialogs;
    CLauncher* m_launcher;
    CFontDialogService* m_fontDialogs;
    CColorDialogService* m_colorDialogs;
    CPrintDialogService* m_printDialogs;
    CTextQuestionService* m_textQuestions;
};

// Shorthand for a standard box through the service.
int ZvMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned type);

}  // namespace zv
