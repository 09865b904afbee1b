#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "CServices.h"
#include "ScriptedQuestions.h"

namespace zv::test {

// Answers message boxes from a queue and records every box asked for. With an empty queue a standard
// box answers its first button (OK or Ja) and a program box is not intercepted.
class CScriptedMessageBoxes : public CMessageBoxService {
  public:
    struct Shown {
        QString kind;  // "MessageBox" for standard boxes, else the box class
        QString text;
        QString caption;
        unsigned type = 0;
    };

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& ShownBoxes() const { return m_shown; }
    QStringList Texts() const;
    void Clear() { m_shown.clear(); }

    int Show(QWidget* parent, const QString& text, const QString& caption, unsigned type) override;
    std::optional<int> Intercept(const QString& kind, const QString& text, const QString& caption) override;

  private:
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
};

// Answers file and folder questions from a queue (an empty text means cancelled) and records them.
class CScriptedFileDialogs : public CFileDialogService {
  public:
    struct Asked {
        QString kind;  // "open", "openMany", "save", "folder"
        QString caption;
        QString folder;
        QString filter;
    };

    void Answer(const QString& path) { m_answers.push_back(QStringList{path}); }
    void AnswerMany(const QStringList& paths) { m_answers.push_back(paths); }
    const std::vector<Asked>& AskedDialogs() const { return m_asked; }

    QString GetOpenFileName(QWidget*, const QString& caption, const QString& folder,
                            const QString& filter) override;
    QStringList GetOpenFileNames(QWidget*, const QString& caption, const QString& folder,
                                 const QString& filter) override;
    QString GetSaveFileName(QWidget*, const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString GetExistingDirectory(QWidget*, const QString& caption, const QString& folder) override;

  private:
    QStringList Next();

    std::deque<QStringList> m_answers;
    std::vector<Asked> m_asked;
};

// Records what would have been opened or started, and answers with a set result.
class CRecordingLauncher : public CLauncher {
  public:
    struct Call {
        QString program;        // empty for OpenDocument
        QStringList arguments;  // the document for OpenDocument
    };

    void SetResult(bool result) { m_result = result; }
    const std::vector<Call>& Calls() const { return m_calls; }

    bool OpenDocument(const QString& pathOrUrl) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;

  private:
    bool m_result = true;
    std::vector<Call> m_calls;
};

// Installs all the fakes for the lifetime of the object.
class CScriptedServices {
  public:
    CScriptedServices()
        : m_override(&messageBoxes, &fileDialogs, &launcher, &fontDialogs, &colorDialogs, &printDialogs,
                     &textQuestions) {}

    CScriptedMessageBoxes messageBoxes;
    CScriptedFileDialogs fileDialogs;
    CRecordingLauncher launcher;
    CScriptedFontDialogs fontDialogs;
    CScriptedColorDialogs colorDialogs;
    CScriptedPrintDialogs printDialogs;
    CScriptedTextQuestions textQuestions;

  private:
    CServicesOverride m_override;
};

}  // namespace zv::test
