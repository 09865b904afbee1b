#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "CColorDialogService.h"
#include "CFontDialogService.h"
#include "CPrintDialogService.h"
#include "CTextQuestionService.h"

namespace zv::test {

// Each fake answers from its queue and records what was asked. An empty queue cancels, so a test that
// scripts nothing changes nothing and never prints.

class CScriptedFontDialogs : public CFontDialogService {
  public:
    struct Asked {
        QFont initial;
        QString caption;
        bool effects = false;
    };

    void Answer(const QFont& font) { m_answers.emplace_back(font); }
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    const std::vector<Asked>& AskedDialogs() const { return m_asked; }

    std::optional<QFont> GetFont(QWidget*, const QFont& initial, const QString& caption,
                                 bool effects) override;

  private:
    std::deque<std::optional<QFont>> m_answers;
    std::vector<Asked> m_asked;
};

class CScriptedColorDialogs : public CColorDialogService {
  public:
    struct Asked {
        QColor initial;
        QString caption;
    };

    void Answer(const QColor& color) { m_answers.emplace_back(color); }
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    const std::vector<Asked>& AskedDialogs() const { return m_asked; }

    std::optional<QColor> GetColor(QWidget*, const QColor& initial, const QString& caption) override;

  private:
    std::deque<std::optional<QColor>> m_answers;
    std::vector<Asked> m_asked;
};

// An answer with OK may set the printer as the user would (output file, pages, orientation).
class CScriptedPrintDialogs : public CPrintDialogService {
  public:
    struct Asked {
        QString kind;  // "print" or "setup"
        int minPage = 0;
        int maxPage = 0;
    };
    using Choice = std::function<void(QPrinter&)>;

    void Answer(Choice choose = {}) { m_answers.push_back(std::move(choose)); }
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    const std::vector<Asked>& AskedDialogs() const { return m_asked; }

    bool Print(QWidget*, QPrinter& printer, int minPage, int maxPage) override;
    bool Setup(QWidget*, QPrinter& printer) override;

  private:
    bool Next(QPrinter& printer);

    std::deque<std::optional<Choice>> m_answers;
    std::vector<Asked> m_asked;
};

class CScriptedTextQuestions : public CTextQuestionService {
  public:
    void Answer(const QString& text) { m_answers.emplace_back(text); }
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    const std::vector<CTextQuestion>& AskedQuestions() const { return m_asked; }

    // An answer longer than the question's limit is cut to it, as the edit would.
    std::optional<QString> Ask(QWidget*, const CTextQuestion& question) override;

  private:
    std::deque<std::optional<QString>> m_answers;
    std::vector<CTextQuestion> m_asked;
};

}  // namespace zv::test
